-- The article price history: the supplements included in a stock batch's value (its supplement-free price), and
-- the two printed histories of an article (list 364 its entries, list 365 its sales), newest first.
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS supliment numeric(15,4) DEFAULT 0;

CREATE OR REPLACE FUNCTION pkg_list_base_istoricpretintr_setparams(pcodobiect numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_ISTORICPRETINTR.CODOBIECT', COALESCE(pcodobiect, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_istoricpretintr_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_ISTORICPRETINTR.CODOBIECT', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (prefixdoc, nrdoc, datadoc, furnizor, cant, den_um1, pachiz_ron, den_moneda, curs, '
    'pachiz_val, pval_doc, pachiz_ron_fs, datanir, den_subunit, den_gest, obs) '
    'SELECT (COALESCE(d.prefixdoc, '''') || COALESCE(d.seriadoc, ''''))::varchar, '
    '  CASE WHEN d.nrdoc::text ~ ''^[0-9]+$'' THEN d.nrdoc::numeric END, d.datadoc, p.den_part, ns.cantnir, u.den_um1, '
    '  round(COALESCE(ns.pret, 0) - COALESCE(ns.adaos, 0), 4), m.den_moneda, round(COALESCE(d.curs, 1), 4), '
    '  round(ns.puval, 4), CASE WHEN COALESCE(d.moneda, 0) <> 0 THEN round(i1.pu, 4) END, '
    '  round(CASE WHEN COALESCE(ns.supliment, 0) <> 0 AND COALESCE(ns.cantnir, 0) <> 0 '
    '    THEN COALESCE(ns.pret, 0) - COALESCE(ns.adaos, 0) - ns.supliment / ns.cantnir '
    '    ELSE COALESCE(ns.pret, 0) - COALESCE(ns.adaos, 0) END, 4), '
    '  nr.datanir, s.den_subunit, g.den_gest, i1.obs '
    'FROM nirstoc ns JOIN nir nr ON nr.codnir = ns.codnir AND COALESCE(nr.operat, 0) = 1 AND COALESCE(nr.anulat, 0) = 0 '
    'JOIN intrari d ON d.codintr = nr.codintr LEFT JOIN intrari1 i1 ON i1.codintr1 = ns.codintr1 '
    'LEFT JOIN npart p ON p.codpart = d.partener LEFT JOIN nmonede m ON m.codmoneda = COALESCE(d.moneda, 0) '
    'LEFT JOIN num1 ub ON ub.codum1 = ns.umsec LEFT JOIN num1 u ON u.codum = ub.codum AND u.secundara = 0 '
    'LEFT JOIN nsubunit s ON s.codsubunit = d.subunitatea LEFT JOIN ngest g ON g.codgest = nr.gest '
    'WHERE ns.codobiect = $1 AND ns.codtransf1 IS NULL ORDER BY d.datadoc DESC', n) USING vcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_istoricpreties_setparams(pcodobiect numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_ISTORICPRETIES.CODOBIECT', COALESCE(pcodobiect, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_istoricpreties_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_ISTORICPRETIES.CODOBIECT', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (prefixdoc, nrdoc, datadoc, client, pu_doc, cant, den_um1, pachiz_ron, den_moneda, curs, '
    'pachiz_val, montransf, curstransf, putransf, datanir, den_subunit, den_gest, obs) '
    'SELECT (COALESCE(es.prefixdoc, '''') || COALESCE(es.seriadoc, ''''))::varchar, '
    '  CASE WHEN es.nrdoc::text ~ ''^[0-9]+$'' THEN es.nrdoc::numeric END, es.datadoc, p.den_part, round(es1.pu, 4), '
    '  round(l1.cant, 5), u.den_um1, round(COALESCE(ns.pret, 0) - COALESCE(ns.adaos, 0), 4), m.den_moneda, '
    '  round(COALESCE(es.curs, 1), 4), round(ns.puval, 4), mt.simbol, es.cursdoc, '
    '  round(es1.pu / COALESCE(NULLIF(COALESCE(es.cursdoc, 1), 0), 1), 4), nr.datanir, s.den_subunit, g.den_gest, es1.obs '
    'FROM iesiri1 es1 JOIN iesiri es ON es.codies = es1.codies AND COALESCE(es.tipdoc, 0) <> 26 '
    'JOIN livr1 l1 ON l1.codies1 = es1.codies1 JOIN livr lv ON lv.codlivr = l1.codlivr AND lv.tiplivr IN (16, 19, 20, 21, 22) '
    'LEFT JOIN nirstoc ns ON ns.codnirstoc = l1.codnirstoc LEFT JOIN nir nr ON nr.codnir = ns.codnir '
    'LEFT JOIN npart p ON p.codpart = es.partener LEFT JOIN nmonede m ON m.codmoneda = COALESCE(es.moneda, 0) '
    'LEFT JOIN nmonede mt ON mt.codmoneda = es.monedatransf '
    'LEFT JOIN num1 ub ON ub.codum1 = ns.umsec LEFT JOIN num1 u ON u.codum = ub.codum AND u.secundara = 0 '
    'LEFT JOIN nsubunit s ON s.codsubunit = es.subunitatea LEFT JOIN ngest g ON g.codgest = nr.gest '
    'WHERE es1.codobiect = $1 ORDER BY es.datadoc DESC', n) USING vcod;
END $$;

-- ---- OSS VAT rates of services by country -----------------------------------------------------------------------
-- One row per named rate of a destination country; its validity intervals by month (ALSTART..ALSTOP the first and
-- last month of an interval as year * 12 + month, kept by the post), each with the account collecting the VAT.
CREATE TABLE IF NOT EXISTS tvaserv (
  codtvaserv numeric PRIMARY KEY,
  denumire varchar(100),
  codtara numeric,
  tipcota numeric DEFAULT 0,
  procent numeric(15,4) DEFAULT 0);
CREATE TABLE IF NOT EXISTS tvaserv1 (
  codtvaserv1 numeric PRIMARY KEY,
  codtvaserv numeric NOT NULL CONSTRAINT fk_tvaserv1_tvaserv REFERENCES tvaserv,
  codcont numeric,
  anstart numeric,
  lunastart numeric,
  alstart numeric,
  alstop numeric);
CREATE SEQUENCE IF NOT EXISTS seq_tvaserv START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_tvaserv', NULL, 'codtvaserv numeric, denumire varchar(100), codtara numeric, tipcota numeric, '
                        'procent numeric(15,4), codcont numeric, simbol varchar(30)'),
  ('tmp_tvaserv1', NULL, 'codtvaserv1 numeric, codtvaserv numeric, codcont numeric, anstart numeric, '
                         'lunastart numeric, ansfarsit numeric, lunasfarsit numeric, alstart numeric, alstop numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_tvaserv_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_tvaserv;
  DELETE FROM pg_temp.tmp_tvaserv1;
END $$;

CREATE OR REPLACE FUNCTION pkg_tvaserv_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_tvaserv_empty_temptables();
  INSERT INTO pg_temp.tmp_tvaserv (codtvaserv, denumire, codtara, tipcota, procent, codcont, simbol)
    SELECT t.codtvaserv, t.denumire, t.codtara, t.tipcota, t.procent, t1.codcont, c.simbol
      FROM tvaserv t
      LEFT JOIN tvaserv1 t1 ON t1.codtvaserv = t.codtvaserv AND qlv_luna_lucru_cod() BETWEEN t1.alstart AND t1.alstop
      LEFT JOIN ncont c ON c.codcont = t1.codcont
     WHERE t.codtvaserv = pcod LIMIT 1;
  INSERT INTO pg_temp.tmp_tvaserv1 (codtvaserv1, codtvaserv, codcont, anstart, lunastart, alstart, alstop)
    SELECT codtvaserv1, codtvaserv, codcont, anstart, lunastart, alstart, alstop FROM tvaserv1 WHERE codtvaserv = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_tvaserv_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_tvaserv_empty_temptables();
  INSERT INTO pg_temp.tmp_tvaserv (codtvaserv, tipcota, procent) VALUES (0, 0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_tvaserv_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM tvaserv WHERE codtvaserv = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_tvaserv_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_tvaserv LIMIT 1;
  IF m IS NULL THEN
    PERFORM qlv_eroare('Cota de TVA nu are date');
  END IF;
  IF COALESCE(m.codtara, 0) = 0 THEN
    PERFORM qlv_eroare('Selecteaza tara !');
  END IF;
  IF COALESCE(m.procent, 0) = 0 THEN
    PERFORM qlv_eroare('Introdu cota de TVA !');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(m.codtvaserv, 0) <= 0 THEN nextval('seq_tvaserv') ELSE m.codtvaserv END;
  INSERT INTO tvaserv (codtvaserv, denumire, codtara, tipcota, procent)
    VALUES (id, m.denumire, m.codtara, COALESCE(m.tipcota, 0), m.procent)
    ON CONFLICT (codtvaserv) DO UPDATE SET denumire = EXCLUDED.denumire, codtara = EXCLUDED.codtara,
      tipcota = EXCLUDED.tipcota, procent = EXCLUDED.procent;
  DELETE FROM tvaserv1 WHERE codtvaserv = id;
  -- each interval ends the month before the next one starts; the last one stays open
  INSERT INTO tvaserv1 (codtvaserv1, codtvaserv, codcont, anstart, lunastart, alstart, alstop)
    SELECT nextval('seq_tvaserv'), id, NULLIF(codcont, 0), anstart, lunastart, anstart * 12 + lunastart,
           COALESCE(lead(anstart * 12 + lunastart) OVER (ORDER BY anstart * 12 + lunastart) - 1, 999999)
      FROM pg_temp.tmp_tvaserv1 WHERE anstart IS NOT NULL AND lunastart IS NOT NULL;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_tvaserv_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM tvaserv1 WHERE codtvaserv = pcod;
  DELETE FROM tvaserv WHERE codtvaserv = pcod;
END $$;
