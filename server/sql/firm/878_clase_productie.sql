-- Product and intervention classes: class trees with dotted symbols that repeat the ancestors', levels, the
-- working tables the data modules load and save, the browse views with the number of subclasses, and the
-- packages behind them (the article classes' twin, 645).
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
  PERFORM pkg_claseprod_empty_temptables();
  INSERT INTO pg_temp.tmp_nclaseprod (codclaseprod, den_claseprod, simbol, obs, nivel, nranalitice, codparinte)
    SELECT codclaseprod, den_claseprod, simbol, obs, nivel, nranalitice, codparinte FROM v_nclaseprod WHERE codclaseprod = pcod;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseprod_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_claseprod_empty_temptables();
  INSERT INTO pg_temp.tmp_nclaseprod (codclaseprod, codparinte, nranalitice, nivel) VALUES (0, 0, 0, 1);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseprod_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nclaseprod WHERE codclaseprod = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseprod_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  parinte numeric;
BEGIN
  SELECT count(*), max(codclaseprod), max(codparinte) INTO n, vechi, parinte FROM pg_temp.tmp_nclaseprod;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Clasa nu este incarcata (%s randuri in TMP_NCLASEPROD)', n));
  END IF;
  IF COALESCE(parinte, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM nclaseprod WHERE codclaseprod = parinte) THEN
    PERFORM qlv_eroare('Clasa parinte nu exista');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nclaseprod') ELSE vechi END;
  IF id = parinte THEN
    PERFORM qlv_eroare('O clasa nu poate fi propriul parinte');
  END IF;
  PERFORM qlv_scrie_master('nclaseprod', 'tmp_nclaseprod', 'codclaseprod', id);
  UPDATE nclaseprod c SET nranalitice = (SELECT count(*) FROM nclaseprod x WHERE x.codparinte = c.codclaseprod AND x.codclaseprod <> c.codclaseprod)
   WHERE c.codclaseprod IN (id, COALESCE(parinte, 0));
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseprod_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  p numeric := (SELECT codparinte FROM nclaseprod WHERE codclaseprod = pcod);
BEGIN
  IF EXISTS (SELECT 1 FROM nclaseprod WHERE codparinte = pcod AND codclaseprod <> pcod) THEN
    PERFORM qlv_eroare('Nu poti sterge o clasa care are subclase !');
  END IF;
  DELETE FROM nclaseprod WHERE codclaseprod = pcod;
  UPDATE nclaseprod c SET nranalitice = (SELECT count(*) FROM nclaseprod x WHERE x.codparinte = c.codclaseprod AND x.codclaseprod <> c.codclaseprod)
   WHERE c.codclaseprod = p;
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
  PERFORM pkg_claseint_empty_temptables();
  INSERT INTO pg_temp.tmp_nclaseint (codclaseint, den_claseint, simbol, obs, nivel, nranalitice, codparinte)
    SELECT codclaseint, den_claseint, simbol, obs, nivel, nranalitice, codparinte FROM v_nclaseint WHERE codclaseint = pcod;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseint_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_claseint_empty_temptables();
  INSERT INTO pg_temp.tmp_nclaseint (codclaseint, codparinte, nranalitice, nivel) VALUES (0, 0, 0, 1);
END $$;
CREATE OR REPLACE FUNCTION pkg_claseint_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nclaseint WHERE codclaseint = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseint_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  parinte numeric;
BEGIN
  SELECT count(*), max(codclaseint), max(codparinte) INTO n, vechi, parinte FROM pg_temp.tmp_nclaseint;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Clasa nu este incarcata (%s randuri in TMP_NCLASEINT)', n));
  END IF;
  IF COALESCE(parinte, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM nclaseint WHERE codclaseint = parinte) THEN
    PERFORM qlv_eroare('Clasa parinte nu exista');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nclaseint') ELSE vechi END;
  IF id = parinte THEN
    PERFORM qlv_eroare('O clasa nu poate fi propriul parinte');
  END IF;
  PERFORM qlv_scrie_master('nclaseint', 'tmp_nclaseint', 'codclaseint', id);
  UPDATE nclaseint c SET nranalitice = (SELECT count(*) FROM nclaseint x WHERE x.codparinte = c.codclaseint AND x.codclaseint <> c.codclaseint)
   WHERE c.codclaseint IN (id, COALESCE(parinte, 0));
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_claseint_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  p numeric := (SELECT codparinte FROM nclaseint WHERE codclaseint = pcod);
BEGIN
  IF EXISTS (SELECT 1 FROM nclaseint WHERE codparinte = pcod AND codclaseint <> pcod) THEN
    PERFORM qlv_eroare('Nu poti sterge o clasa care are subclase !');
  END IF;
  DELETE FROM nclaseint WHERE codclaseint = pcod;
  UPDATE nclaseint c SET nranalitice = (SELECT count(*) FROM nclaseint x WHERE x.codparinte = c.codclaseint AND x.codclaseint <> c.codclaseint)
   WHERE c.codclaseint = p;
END $$;
