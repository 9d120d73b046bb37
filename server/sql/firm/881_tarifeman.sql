-- Labour tariffs: a named hourly rate in a currency, held as monthly descriptions (each valid from its start month
-- until the month before the next one starts; ALSTART/ALSTOP keep that period as year x 12 + month); the working
-- tables the data module loads and saves, the view of each tariff's rate in the working month, the package.
ALTER TABLE tarifeman ADD COLUMN IF NOT EXISTS codextern varchar(30), ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1;
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
              AND table_name = 'tarifeman1' AND column_name = 'codtarifeman1') THEN
    ALTER TABLE tarifeman1 RENAME COLUMN codtarifeman1 TO codtarif1;
  END IF;
END $$;
ALTER TABLE tarifeman1 ADD COLUMN IF NOT EXISTS anstart numeric, ADD COLUMN IF NOT EXISTS lunastart numeric;
CREATE SEQUENCE IF NOT EXISTS seq_tarifeman START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_tarifeman1 START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_tarifeman', NULL, 'codtarif numeric, denumire varchar(100), codextern varchar(30), codmoneda numeric, '
                          'activ numeric'),
  ('tmp_tarifeman1', NULL, 'codtarif1 numeric, codtarif numeric, tarif numeric, anstart numeric, lunastart numeric, '
                           'ansfarsit numeric, lunasfarsit numeric')
ON CONFLICT DO NOTHING;

-- Each tariff with the rate and description in force in the session's working month (none: rate 0, key 0).
CREATE OR REPLACE VIEW v_tarifeman AS
  SELECT t.codtarif, t.denumire, COALESCE(t.activ, 1) activ, COALESCE(d.tarif, 0) tarif,
         COALESCE(d.codtarif1, 0) codtarif1, t.codextern, COALESCE(t.codmoneda, 0) codmoneda, m.den_moneda
    FROM tarifeman t
    LEFT JOIN LATERAL (SELECT x.tarif, x.codtarif1 FROM tarifeman1 x
                        WHERE x.codtarif = t.codtarif AND qlv_luna_lucru_cod() BETWEEN x.alstart AND x.alstop
                        ORDER BY x.alstart DESC LIMIT 1) d ON true
    LEFT JOIN nmonede m ON m.codmoneda = t.codmoneda
   WHERE t.codtarif > 0;

-- The descriptions' periods of a tariff from their start months.
CREATE OR REPLACE FUNCTION qlv_tarifeman_perioade(pcodtarif numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE tarifeman1 t SET alstart = t.anstart * 12 + t.lunastart,
         alstop = COALESCE((SELECT min(n.anstart * 12 + n.lunastart) - 1 FROM tarifeman1 n
                             WHERE n.codtarif = t.codtarif AND n.anstart * 12 + n.lunastart > t.anstart * 12 + t.lunastart),
                           9999 * 12 + 12)
   WHERE t.codtarif = pcodtarif AND t.anstart IS NOT NULL;
END $$;

CREATE OR REPLACE FUNCTION pkg_tarifeman_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_tarifeman;
  DELETE FROM pg_temp.tmp_tarifeman1;
END $$;
CREATE OR REPLACE FUNCTION pkg_tarifeman_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_tarifeman_empty_temptables();
  INSERT INTO pg_temp.tmp_tarifeman (codtarif, denumire, codextern, codmoneda, activ)
    SELECT codtarif, denumire, codextern, codmoneda, activ FROM tarifeman WHERE codtarif = pcod;
  INSERT INTO pg_temp.tmp_tarifeman1 (codtarif1, codtarif, tarif, anstart, lunastart)
    SELECT codtarif1, codtarif, tarif, anstart, lunastart FROM tarifeman1 WHERE codtarif = pcod
     ORDER BY anstart, lunastart;
END $$;
CREATE OR REPLACE FUNCTION pkg_tarifeman_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_tarifeman_empty_temptables();
  INSERT INTO pg_temp.tmp_tarifeman (codtarif, codmoneda, activ) VALUES (0, 0, 1);
END $$;
CREATE OR REPLACE FUNCTION pkg_tarifeman_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM tarifeman WHERE codtarif = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_tarifeman_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codtarif) INTO n, vechi FROM pg_temp.tmp_tarifeman;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Tariful nu este incarcat (%s randuri in TMP_TARIFEMAN)', n));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_tarifeman') ELSE vechi END;
  PERFORM qlv_scrie_master('tarifeman', 'tmp_tarifeman', 'codtarif', id);
  UPDATE pg_temp.tmp_tarifeman1 SET codtarif = id;
  PERFORM qlv_scrie_detaliu('tarifeman1', 'tmp_tarifeman1', 'codtarif1', 'codtarif1', 'codtarif', id,
                            'seq_tarifeman1');
  PERFORM qlv_tarifeman_perioade(id);
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_tarifeman_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM tarifeman1 WHERE codtarif = pcod;
  DELETE FROM tarifeman WHERE codtarif = pcod;
END $$;

-- The operations' values of the recipes priced by the description's tariff, at the description's rate, and their
-- recipes' labour totals. The filter (PKG_PRODCOMP.SetParamsT) compares the recipes' dates: 0 all, 1 active
-- recipes only, 2 and 3 those dated between the two dates. A description key of 0 takes every tariff at its rate
-- of the start date's month.
CREATE OR REPLACE FUNCTION pkg_prodcomp_updatevalmandintarif(pcodtarif numeric, ptipfiltru numeric, pdatastart varchar,
  pdatastop varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vstart date := CASE WHEN COALESCE(pdatastart, '') = '' THEN DATE '1900-01-01' ELSE to_date(pdatastart, 'DD.MM.YYYY') END;
  vstop date := CASE WHEN COALESCE(pdatastop, '') = '' THEN DATE '9999-12-31' ELSE to_date(pdatastop, 'DD.MM.YYYY') END;
  vluna numeric := extract(year FROM vstart) * 12 + extract(month FROM vstart);
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS qlv_retete_tarif (codprodcomp numeric) ON COMMIT DROP;
  DELETE FROM pg_temp.qlv_retete_tarif;
  INSERT INTO pg_temp.qlv_retete_tarif
    SELECT p.codprodcomp FROM prodcomp p
     WHERE (COALESCE(ptipfiltru, 0) <> 1 OR COALESCE(p.inactiv, 0) = 0)
       AND (COALESCE(ptipfiltru, 0) NOT IN (2, 3) OR p.data BETWEEN vstart AND vstop);
  IF COALESCE(pcodtarif, 0) <> 0 THEN
    UPDATE prodman m SET valoare = round(COALESCE(d.tarif, 0) * COALESCE(m.tu, 0) / 60
                                         / CASE WHEN COALESCE(m.bps, 0) < 1 THEN 1 ELSE trunc(m.bps) END, 7)
      FROM tarifeman1 d
     WHERE d.codtarif1 = pcodtarif AND m.codtarif = d.codtarif
       AND m.codprodcomp IN (SELECT codprodcomp FROM pg_temp.qlv_retete_tarif);
  ELSE
    UPDATE prodman m SET valoare = round(COALESCE(t.tarif, 0) * COALESCE(m.tu, 0) / 60
                                         / CASE WHEN COALESCE(m.bps, 0) < 1 THEN 1 ELSE trunc(m.bps) END, 7)
      FROM tarifeman1 t
     WHERE t.codtarif = m.codtarif AND vluna BETWEEN t.alstart AND t.alstop
       AND m.codprodcomp IN (SELECT codprodcomp FROM pg_temp.qlv_retete_tarif);
  END IF;
  UPDATE prodcomp p SET totalman = (SELECT COALESCE(sum(valoare), 0) FROM prodman m WHERE m.codprodcomp = p.codprodcomp)
   WHERE p.codprodcomp IN (SELECT codprodcomp FROM pg_temp.qlv_retete_tarif)
     AND EXISTS (SELECT 1 FROM prodman m WHERE m.codprodcomp = p.codprodcomp);
END $$;
