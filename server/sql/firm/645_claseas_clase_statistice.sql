-- Statistical and web article classes (one tree table, web classes with tip 1): dotted symbols that repeat the
-- ancestors', levels, the working table the data module loads and saves, the browse view with the number of
-- subclasses, and the package behind them (on the class trees' routines, 644).
CREATE TABLE IF NOT EXISTS nclaseas (codclaseas numeric PRIMARY KEY, simbol varchar(30), den_claseas varchar(100));
ALTER TABLE nclaseas ALTER COLUMN simbol TYPE varchar(60);
ALTER TABLE nclaseas ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS nranalitice numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codparinte numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_nclaseas START 1000;
-- 0 code, 1 name, 2 full symbol, 3 subclasses, 4 level, 5 kind (1 web), 6 parent.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nclaseas', NULL, 'codclaseas numeric, den_claseas varchar(100), simbol varchar(60), nranalitice numeric, '
                         'nivel numeric, tip numeric, codparinte numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_nclaseas AS
  SELECT c.codclaseas, c.den_claseas, c.simbol, c.nivel,
         (SELECT count(*) FROM nclaseas x WHERE x.codparinte = c.codclaseas AND x.codclaseas <> c.codclaseas)
           nranalitice,
         c.codparinte, COALESCE(c.tip, 0) tip
    FROM nclaseas c
   WHERE c.codclaseas > 0;

CREATE OR REPLACE FUNCTION pkg_claseas_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclaseas;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseas_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_incarca('nclaseas', 'codclaseas', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseas_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_noua('nclaseas', 'codclaseas');
  UPDATE pg_temp.tmp_nclaseas SET tip = 0;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseas_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_blocheaza('nclaseas', 'codclaseas', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseas_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_clasa_scrie('nclaseas', 'codclaseas', pnew);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseas_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_sterge('nclaseas', 'codclaseas', pcod);
END $$;
