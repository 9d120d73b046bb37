-- Product and intervention classes: class trees with dotted symbols that repeat the ancestors', levels, the
-- working tables the data modules load and save, the browse views with the number of subclasses, and the
-- packages behind them, on the class trees' routines (644).
CREATE TABLE IF NOT EXISTS nclaseint (codclaseint numeric PRIMARY KEY, den_claseint varchar(100));
ALTER TABLE nclaseprod ADD COLUMN IF NOT EXISTS simbol varchar(60), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS nranalitice numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codparinte numeric DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_nclaseprod START 1000;
-- 0 code, 1 name, 2 full symbol, 3 remark, 4 level, 5 subclasses, 6 parent.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nclaseprod', NULL, 'codclaseprod numeric, den_claseprod varchar(100), simbol varchar(60), obs varchar(200), nivel numeric, '
                    'nranalitice numeric, codparinte numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_nclaseprod AS
  SELECT c.codclaseprod, c.den_claseprod, c.simbol, c.obs, c.nivel,
         (SELECT count(*) FROM nclaseprod x WHERE x.codparinte = c.codclaseprod AND x.codclaseprod <> c.codclaseprod) nranalitice,
         c.codparinte
    FROM nclaseprod c
   WHERE c.codclaseprod > 0;

CREATE OR REPLACE FUNCTION pkg_claseprod_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclaseprod;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseprod_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_incarca('nclaseprod', 'codclaseprod', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseprod_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_noua('nclaseprod', 'codclaseprod');
END $$;
CREATE OR REPLACE FUNCTION pkg_claseprod_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_blocheaza('nclaseprod', 'codclaseprod', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseprod_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_clasa_scrie('nclaseprod', 'codclaseprod', pnew);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseprod_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_sterge('nclaseprod', 'codclaseprod', pcod);
END $$;

ALTER TABLE nclaseint ADD COLUMN IF NOT EXISTS simbol varchar(60), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS nranalitice numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codparinte numeric DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_nclaseint START 1000;
-- 0 code, 1 name, 2 full symbol, 3 remark, 4 level, 5 subclasses, 6 parent.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nclaseint', NULL, 'codclaseint numeric, den_claseint varchar(100), simbol varchar(60), obs varchar(200), nivel numeric, '
                    'nranalitice numeric, codparinte numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_nclaseint AS
  SELECT c.codclaseint, c.den_claseint, c.simbol, c.obs, c.nivel,
         (SELECT count(*) FROM nclaseint x WHERE x.codparinte = c.codclaseint AND x.codclaseint <> c.codclaseint) nranalitice,
         c.codparinte
    FROM nclaseint c
   WHERE c.codclaseint > 0;

CREATE OR REPLACE FUNCTION pkg_claseint_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclaseint;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseint_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_incarca('nclaseint', 'codclaseint', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseint_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_noua('nclaseint', 'codclaseint');
END $$;
CREATE OR REPLACE FUNCTION pkg_claseint_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_blocheaza('nclaseint', 'codclaseint', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseint_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_clasa_scrie('nclaseint', 'codclaseint', pnew);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseint_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_clasa_sterge('nclaseint', 'codclaseint', pcod);
END $$;
