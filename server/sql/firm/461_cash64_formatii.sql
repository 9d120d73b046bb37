-- Work teams: the team, its work places and its persons' hours, the working tables the data module loads and
-- saves and the package behind them. The client reads the work places by position. Nothing here commits.
ALTER TABLE formatii ADD COLUMN IF NOT EXISTS den_formatie varchar(100), ADD COLUMN IF NOT EXISTS simbol varchar(20),
  ADD COLUMN IF NOT EXISTS codgest numeric;
CREATE SEQUENCE IF NOT EXISTS seq_formatii START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_formatii1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_orepontaj START 100000;
-- 0 key, 1 the team, 2 the work place, 3 the running index, 4 the work place's name.
CREATE TABLE IF NOT EXISTS formatii1 (
  codformatii1 numeric PRIMARY KEY,
  codformatie numeric NOT NULL,
  locmunca numeric,
  indexlocal numeric,
  den_locmunca varchar(100)
);
-- 0 key, 1 the person, then the team, the name, salary and hours.
CREATE TABLE IF NOT EXISTS orepontaj (
  codorepontaj numeric PRIMARY KEY,
  codpers numeric,
  codformatie numeric,
  numeprenume varchar(100),
  salar numeric(15,2),
  ore numeric(10,2)
);
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_formatii', 'formatii', NULL),
  ('tmp_formatii1', 'formatii1', NULL),
  ('tmp_orepontaj', 'orepontaj', NULL)
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_formatii AS
  SELECT f.codformatie, f.den_formatie, f.simbol, f.codgest, g.den_gest
    FROM formatii f LEFT JOIN ngest g ON g.codgest = f.codgest;

CREATE OR REPLACE FUNCTION pkg_formatii_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_formatii;
  DELETE FROM pg_temp.tmp_formatii1;
  DELETE FROM pg_temp.tmp_orepontaj;
END $$;
CREATE OR REPLACE FUNCTION pkg_formatii_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_formatii_empty_temptables();
  PERFORM qlv_cfg_citeste('formatii', 'tmp_formatii', 'codformatie', pcod);
  INSERT INTO pg_temp.tmp_formatii1 (codformatii1, codformatie, locmunca, indexlocal, den_locmunca)
    SELECT codformatii1, codformatie, locmunca, indexlocal, den_locmunca FROM formatii1 WHERE codformatie = pcod
     ORDER BY indexlocal;
  PERFORM qlv_cfg_citeste('orepontaj', 'tmp_orepontaj', 'codformatie', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_formatii_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_formatii_empty_temptables();
  INSERT INTO pg_temp.tmp_formatii (codformatie, den_formatie) VALUES (0, '');
END $$;
CREATE OR REPLACE FUNCTION pkg_formatii_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM formatii WHERE codformatie = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_formatii_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codformatie) INTO n, vechi FROM pg_temp.tmp_formatii;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Formatia nu este incarcata (%s randuri in TMP_FORMATII)', n));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_formatii') ELSE vechi END;
  -- the older name column the document lookups read follows the team's own
  UPDATE pg_temp.tmp_formatii SET denumire = den_formatie;
  PERFORM qlv_scrie_master('formatii', 'tmp_formatii', 'codformatie', id);
  PERFORM qlv_scrie_detaliu('formatii1', 'tmp_formatii1', 'codformatii1', 'codformatii1', 'codformatie', id,
                            'seq_formatii1');
  PERFORM qlv_scrie_detaliu('orepontaj', 'tmp_orepontaj', 'codorepontaj', 'codorepontaj', 'codformatie', id,
                            'seq_orepontaj');
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_formatii_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM formatii1 WHERE codformatie = pcod;
  DELETE FROM orepontaj WHERE codformatie = pcod;
  DELETE FROM formatii WHERE codformatie = pcod;
END $$;
