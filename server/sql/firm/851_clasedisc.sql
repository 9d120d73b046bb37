-- Discount classes: the tree by which the credit notes' lines are grouped, with dotted symbols that repeat the
-- ancestors', the working table the classes module loads and saves, the view with the node kind and the number of
-- subclasses, and the package behind them.
ALTER TABLE nclasedisc ADD COLUMN IF NOT EXISTS simbol varchar(60), ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS codparinte numeric DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_nclasedisc START 1000;
-- 0 code, 1 name, 2 full symbol, 3 level, 4 node kind (0 for a new class), 5 parent.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nclasedisc', NULL, 'codclasedisc numeric, den_clasedisc varchar(100), simbol varchar(60), nivel numeric, '
                           'tipnod numeric, codparinte numeric')
ON CONFLICT DO NOTHING;

-- the node kind is 1 for a class without subclasses (a leaf of the tree), 0 for one with subclasses
CREATE OR REPLACE VIEW v_nclasedisc AS
  SELECT c.codclasedisc, c.den_clasedisc, c.simbol, COALESCE(c.nivel, 1) nivel,
         CASE WHEN n.nr > 0 THEN 0 ELSE 1 END tipnod, COALESCE(c.codparinte, 0) codparinte, n.nr nranalitice
    FROM nclasedisc c
   CROSS JOIN LATERAL (SELECT count(*) nr FROM nclasedisc x
                        WHERE x.codparinte = c.codclasedisc AND x.codclasedisc <> c.codclasedisc) n;

CREATE OR REPLACE FUNCTION pkg_clasedisc_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclasedisc;
END $$;
CREATE OR REPLACE FUNCTION pkg_clasedisc_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_clasedisc_empty_temptables();
  INSERT INTO pg_temp.tmp_nclasedisc (codclasedisc, den_clasedisc, simbol, nivel, tipnod, codparinte)
    SELECT codclasedisc, den_clasedisc, simbol, nivel, tipnod, codparinte FROM v_nclasedisc WHERE codclasedisc = pcod;
END $$;
CREATE OR REPLACE FUNCTION pkg_clasedisc_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_clasedisc_empty_temptables();
  INSERT INTO pg_temp.tmp_nclasedisc (codclasedisc, codparinte, tipnod, nivel) VALUES (0, 0, 0, 1);
END $$;
CREATE OR REPLACE FUNCTION pkg_clasedisc_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nclasedisc WHERE codclasedisc = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_clasedisc_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  parinte numeric;
BEGIN
  SELECT count(*), max(codclasedisc), max(codparinte) INTO n, vechi, parinte FROM pg_temp.tmp_nclasedisc;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Clasa nu este incarcata (%s randuri in TMP_NCLASEDISC)', n));
  END IF;
  IF COALESCE(parinte, 0) > 0 AND NOT EXISTS (SELECT 1 FROM nclasedisc WHERE codclasedisc = parinte) THEN
    PERFORM qlv_eroare('Clasa parinte nu exista !');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nclasedisc') ELSE vechi END;
  IF COALESCE(parinte, 0) = id THEN
    PERFORM qlv_eroare('O clasa nu poate fi propria subclasa !');
  END IF;
  PERFORM qlv_scrie_master('nclasedisc', 'tmp_nclasedisc', 'codclasedisc', id);
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_clasedisc_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM nclasedisc WHERE codparinte = pcod AND codclasedisc <> pcod) THEN
    PERFORM qlv_eroare('Nu poti sterge o clasa care are subclase !');
  END IF;
  DELETE FROM nclasedisc WHERE codclasedisc = pcod;
END $$;
