-- Work places of production: the place (manual, fixed asset, machine; a generic set-up place names the place it sets
-- up), its lines (identifiers with their default hours a day), the set-up programme of a generic place and the day
-- hours of the lines; the working tables the data module loads and saves, the views and the package behind them.
ALTER TABLE locmunca ADD COLUMN IF NOT EXISTS simbol varchar(30), ADD COLUMN IF NOT EXISTS dsv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS special numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codlocdef numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS minuteon numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS minuteoff numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fara_gant numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS rezervat10 numeric DEFAULT 0;
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
              AND table_name = 'locmunca1' AND column_name = 'codlocmunca1') THEN
    ALTER TABLE locmunca1 RENAME COLUMN codlocmunca1 TO codloc1;
  END IF;
END $$;
ALTER TABLE locmunca1 ADD COLUMN IF NOT EXISTS nickname varchar(50), ADD COLUMN IF NOT EXISTS codgest numeric;
CREATE TABLE IF NOT EXISTS locmunca2 (codlocmunca2 numeric PRIMARY KEY, codloc1 numeric, codloc numeric,
  codloc1asoc numeric, orestart numeric(15,3) DEFAULT 0, datastart date, orestop numeric(15,3) DEFAULT 0,
  datastop date, minuneon numeric DEFAULT 0, minuneoff numeric DEFAULT 0, codlocasoc numeric,
  oreactiv numeric(15,3) DEFAULT 0);
CREATE TABLE IF NOT EXISTS orelm (codorelm numeric PRIMARY KEY, datalm date, codlm numeric, codlm1 numeric,
  ore numeric DEFAULT 0, saptamana numeric DEFAULT 0);
CREATE INDEX IF NOT EXISTS ix_orelm_lm ON orelm (codlm);
CREATE SEQUENCE IF NOT EXISTS seq_locmunca START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_locmunca1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_locmunca2 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_orelm START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_locmunca', NULL, 'codloc numeric, simbol varchar(30), denumire varchar(200), tip numeric, dsv numeric, '
                         'special numeric, codlocdef numeric, minuteon numeric, minuteoff numeric, fara_gant numeric, '
                         'rezervat10 numeric'),
  ('tmp_locmunca1', NULL, 'codloc1 numeric, codloc numeric, codmifix numeric, ore numeric, codutilaj numeric, '
                          'nickname varchar(50), codgest numeric, den_gest varchar(100), denumire varchar(200)'),
  ('tmp_locmunca2', NULL, 'codlocmunca2 numeric, codloc1 numeric, codloc numeric, codloc1asoc numeric, '
                          'orestart numeric, datastart date, orestop numeric, datastop date, minuneon numeric, '
                          'minuneoff numeric, codlocasoc numeric, oreactiv numeric, denlocasoc varchar(200), '
                          'denloc1asoc varchar(50)'),
  ('tmp_orelm', NULL, 'codorelm numeric, datalm date, codlm numeric, codlm1 numeric, ore numeric, saptamana numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_locmunca AS
  SELECT l.codloc, l.simbol, l.denumire, COALESCE(l.special, 0) special,
         (CASE WHEN l.tip = 0 THEN 'Manual' WHEN l.tip = 1 THEN 'Mijloc fix' WHEN l.tip = 2 THEN 'Utilaj'
               ELSE ' ' END)::varchar tipstring,
         l.tip, l.codlocdef, COALESCE(l.fara_gant, 0) fara_gant
    FROM locmunca l
   WHERE l.codloc > 0;
CREATE OR REPLACE VIEW v_lista_locmunca AS
  SELECT l.codloc, l.simbol, l.denumire, l.tipstring FROM v_locmunca l;

CREATE OR REPLACE FUNCTION pkg_locmunca_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_locmunca;
  DELETE FROM pg_temp.tmp_locmunca1;
  DELETE FROM pg_temp.tmp_locmunca2;
  DELETE FROM pg_temp.tmp_orelm;
END $$;
CREATE OR REPLACE FUNCTION pkg_locmunca_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_locmunca_empty_temptables();
  INSERT INTO pg_temp.tmp_locmunca (codloc, simbol, denumire, tip, dsv, special, codlocdef, minuteon, minuteoff,
                                    fara_gant, rezervat10)
    SELECT codloc, simbol, denumire, tip, dsv, special, codlocdef, minuteon, minuteoff, fara_gant, rezervat10
      FROM locmunca WHERE codloc = pcod;
  INSERT INTO pg_temp.tmp_locmunca1 (codloc1, codloc, codmifix, ore, codutilaj, nickname, codgest, den_gest)
    SELECT l.codloc1, l.codloc, l.codmifix, l.ore, l.codutilaj, l.nickname, l.codgest, g.den_gest
      FROM locmunca1 l LEFT JOIN ngest g ON g.codgest = l.codgest WHERE l.codloc = pcod ORDER BY l.codloc1;
  INSERT INTO pg_temp.tmp_locmunca2 (codlocmunca2, codloc1, codloc, codloc1asoc, orestart, datastart, orestop,
                                     datastop, minuneon, minuneoff, codlocasoc, oreactiv, denlocasoc, denloc1asoc)
    SELECT p.codlocmunca2, p.codloc1, p.codloc, p.codloc1asoc, p.orestart, p.datastart, p.orestop, p.datastop,
           p.minuneon, p.minuneoff, p.codlocasoc, p.oreactiv, a.denumire, a1.nickname
      FROM locmunca2 p LEFT JOIN locmunca a ON a.codloc = p.codlocasoc
      LEFT JOIN locmunca1 a1 ON a1.codloc1 = p.codloc1asoc WHERE p.codloc = pcod;
  INSERT INTO pg_temp.tmp_orelm (codorelm, datalm, codlm, codlm1, ore, saptamana)
    SELECT codorelm, datalm, codlm, codlm1, ore, saptamana FROM orelm WHERE codlm = pcod;
END $$;
CREATE OR REPLACE FUNCTION pkg_locmunca_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_locmunca_empty_temptables();
  INSERT INTO pg_temp.tmp_locmunca (codloc, tip, dsv, special, codlocdef, minuteon, minuteoff, fara_gant, rezervat10)
    VALUES (0, 0, 0, 0, 0, 0, 0, 0, 0);
END $$;
CREATE OR REPLACE FUNCTION pkg_locmunca_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM locmunca WHERE codloc = pcod FOR UPDATE NOWAIT;
END $$;
-- The place, then its lines (new ones get keys), then the programme and the day hours on the lines' real keys.
CREATE OR REPLACE FUNCTION pkg_locmunca_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  vechi_k numeric[];
  noi_k numeric[];
BEGIN
  SELECT count(*), max(codloc) INTO n, vechi FROM pg_temp.tmp_locmunca;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Locul de munca nu este incarcat (%s randuri in TMP_LOCMUNCA)', n));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_locmunca') ELSE vechi END;
  PERFORM qlv_scrie_master('locmunca', 'tmp_locmunca', 'codloc', id);
  UPDATE pg_temp.tmp_locmunca1 SET codloc = id;
  SELECT array_agg(cheie_veche), array_agg(cheie_noua) INTO vechi_k, noi_k
    FROM qlv_scrie_detaliu('locmunca1', 'tmp_locmunca1', 'codloc1', 'codloc1', 'codloc', id, 'seq_locmunca1');
  UPDATE pg_temp.tmp_locmunca2 t SET codloc1 = k.noua
    FROM unnest(vechi_k, noi_k) AS k(veche, noua) WHERE k.veche = t.codloc1;
  UPDATE pg_temp.tmp_locmunca2 SET codloc = id;
  PERFORM qlv_scrie_detaliu('locmunca2', 'tmp_locmunca2', 'codlocmunca2', 'codlocmunca2', 'codloc', id,
                            'seq_locmunca2');
  UPDATE pg_temp.tmp_orelm t SET codlm1 = k.noua
    FROM unnest(vechi_k, noi_k) AS k(veche, noua) WHERE k.veche = t.codlm1;
  UPDATE pg_temp.tmp_orelm SET codlm = id;
  PERFORM qlv_scrie_detaliu('orelm', 'tmp_orelm', 'codorelm', 'codorelm', 'codlm', id, 'seq_orelm');
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_locmunca_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM prodman WHERE codloc = pcod) THEN
    PERFORM qlv_eroare('Loc de munca asociat pe retete !');
  END IF;
  DELETE FROM orelm WHERE codlm = pcod;
  DELETE FROM locmunca2 WHERE codloc = pcod;
  DELETE FROM locmunca1 WHERE codloc = pcod;
  DELETE FROM locmunca WHERE codloc = pcod;
END $$;
