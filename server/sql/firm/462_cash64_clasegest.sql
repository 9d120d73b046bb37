-- Management-unit classes: the class tree with its dotted symbols and levels, the working table the data module
-- loads and saves, the browse view with the number of subclasses, and the package behind them.
ALTER TABLE nclaseg ADD COLUMN IF NOT EXISTS simbol varchar(60), ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS nranalitice numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codparinte numeric DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_nclaseg START 1000;
-- 0 code, 1 name, 2 full symbol, 3 level, 4 subclasses (0 for a new class), 5 parent.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nclaseg', NULL, 'codclaseg numeric, den_claseg varchar(100), simbol varchar(60), nivel numeric, '
                        'nranalitice numeric, codparinte numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_nclasegest AS
  SELECT c.codclaseg, c.den_claseg, c.simbol, c.nivel,
         (SELECT count(*) FROM nclaseg x WHERE x.codparinte = c.codclaseg AND x.codclaseg <> c.codclaseg) nranalitice,
         c.codparinte
    FROM nclaseg c;

CREATE OR REPLACE FUNCTION pkg_clasegest_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclaseg;
END $$;
CREATE OR REPLACE FUNCTION pkg_clasegest_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_clasegest_empty_temptables();
  INSERT INTO pg_temp.tmp_nclaseg (codclaseg, den_claseg, simbol, nivel, nranalitice, codparinte)
    SELECT codclaseg, den_claseg, simbol, nivel, nranalitice, codparinte FROM v_nclasegest WHERE codclaseg = pcod;
END $$;
CREATE OR REPLACE FUNCTION pkg_clasegest_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_clasegest_empty_temptables();
  INSERT INTO pg_temp.tmp_nclaseg (codclaseg, codparinte, nranalitice) VALUES (0, 0, 0);
END $$;
CREATE OR REPLACE FUNCTION pkg_clasegest_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nclaseg WHERE codclaseg = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_clasegest_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codclaseg) INTO n, vechi FROM pg_temp.tmp_nclaseg;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Clasa nu este incarcata (%s randuri in TMP_NCLASEG)', n));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nclaseg') ELSE vechi END;
  PERFORM qlv_scrie_master('nclaseg', 'tmp_nclaseg', 'codclaseg', id);
  UPDATE nclaseg c SET nranalitice = (SELECT count(*) FROM nclaseg x WHERE x.codparinte = c.codclaseg)
   WHERE c.codclaseg IN (id, (SELECT codparinte FROM nclaseg WHERE codclaseg = id));
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_clasegest_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  p numeric := (SELECT codparinte FROM nclaseg WHERE codclaseg = pcod);
BEGIN
  DELETE FROM nclaseg WHERE codclaseg = pcod;
  UPDATE nclaseg c SET nranalitice = (SELECT count(*) FROM nclaseg x WHERE x.codparinte = c.codclaseg)
   WHERE c.codclaseg = p;
END $$;
