-- Statistical and web article classes: a class whose symbol prefixes the names of its articles.
ALTER TABLE nclaseas ADD COLUMN IF NOT EXISTS prefix numeric DEFAULT 0;
-- 7 the prefix mark, after the columns the data module reads by position
SELECT qlv_temp_adauga_coloane('tmp_nclaseas', ARRAY['prefix numeric']);

CREATE OR REPLACE VIEW v_nclaseas AS
  SELECT c.codclaseas, c.den_claseas, c.simbol, c.nivel,
         (SELECT count(*) FROM nclaseas x WHERE x.codparinte = c.codclaseas AND x.codclaseas <> c.codclaseas)
           nranalitice,
         c.codparinte, COALESCE(c.tip, 0) tip, c.codident, COALESCE(c.prefix, 0) prefix
    FROM nclaseas c
   WHERE c.codclaseas > 0;

CREATE OR REPLACE FUNCTION pkg_claseas_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_claseas_empty_temptables();
  INSERT INTO pg_temp.tmp_nclaseas (codclaseas, den_claseas, simbol, nranalitice, nivel, tip, codparinte, prefix)
    SELECT codclaseas, den_claseas, simbol, nranalitice, nivel, tip, codparinte, prefix FROM v_nclaseas
     WHERE codclaseas = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_claseas_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_claseas_empty_temptables();
  INSERT INTO pg_temp.tmp_nclaseas (codclaseas, codparinte, nranalitice, nivel, tip, prefix)
    VALUES (0, 0, 0, 1, 0, 0);
END $$;
