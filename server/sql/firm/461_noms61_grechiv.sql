-- Equivalence groups: the groups, their members (NECHIV, one generic member per group) and the working tables of
-- the group card. Nothing here commits.

CREATE SEQUENCE IF NOT EXISTS seq_grechiv START 1000;
CREATE TABLE IF NOT EXISTS grechiv (
  codgrechiv numeric PRIMARY KEY,
  denumire varchar(100),
  cod varchar(30),
  ind numeric DEFAULT 0
);
ALTER TABLE grechiv ADD COLUMN IF NOT EXISTS denumire varchar(100), ADD COLUMN IF NOT EXISTS cod varchar(30),
  ADD COLUMN IF NOT EXISTS ind numeric DEFAULT 0;
ALTER TABLE nechiv ADD COLUMN IF NOT EXISTS paritate numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS generic numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ind numeric DEFAULT 0;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_grechiv', NULL, 'codgrechiv numeric, denumire varchar(100), cod varchar(30), ind numeric'),
  ('tmp_grechivmembri', NULL, 'indexlocal numeric, codgrupa numeric, codobiect numeric, paritate numeric DEFAULT 1, '
                              'generic numeric DEFAULT 0, ind numeric, denobiectechiv varchar(200), den_um varchar(30), '
                              'codextern varchar(30), codintern varchar(30), codcatalog varchar(30)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_grechiv_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_grechiv');
  CALL create_qlv_temp('tmp_grechivmembri');
  DELETE FROM pg_temp.tmp_grechiv;
  DELETE FROM pg_temp.tmp_grechivmembri;
END $$;

CREATE OR REPLACE FUNCTION pkg_grechiv_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_grechiv_empty_temptables();
  INSERT INTO pg_temp.tmp_grechiv SELECT codgrechiv, denumire, cod, ind FROM grechiv WHERE codgrechiv = pcod;
  INSERT INTO pg_temp.tmp_grechivmembri (indexlocal, codgrupa, codobiect, paritate, generic, ind, denobiectechiv,
                                         den_um, codextern, codintern, codcatalog)
    SELECT row_number() OVER (ORDER BY e.ind, e.codobiect), e.codgrupa, e.codobiect, e.paritate, e.generic, e.ind,
           o.denumire, u.den_um, o.codextern, o.codintern, a.codexternart
      FROM nechiv e JOIN nartobj o ON o.codobiect = e.codobiect JOIN nart a ON a.codarticol = o.codarticol
      LEFT JOIN num u ON u.codum = a.codum
     WHERE e.codgrupa = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_grechiv_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_grechiv_empty_temptables();
  INSERT INTO pg_temp.tmp_grechiv (codgrechiv, denumire, cod, ind) VALUES (0, '', '', 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_grechiv_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM grechiv WHERE codgrechiv = pcod FOR UPDATE NOWAIT;
END $$;

-- The group and its members written whole; an object taken from another group leaves it (the card asked first).
CREATE OR REPLACE FUNCTION pkg_grechiv_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric;
  id numeric;
BEGIN
  SELECT codgrechiv INTO vechi FROM pg_temp.tmp_grechiv LIMIT 1;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_grechiv') ELSE vechi END;
  INSERT INTO grechiv (codgrechiv, denumire, cod, ind)
    SELECT id, denumire, cod, ind FROM pg_temp.tmp_grechiv LIMIT 1
  ON CONFLICT (codgrechiv) DO UPDATE SET denumire = EXCLUDED.denumire, cod = EXCLUDED.cod, ind = EXCLUDED.ind;
  DELETE FROM nechiv WHERE codgrupa = id
     OR codobiect IN (SELECT codobiect FROM pg_temp.tmp_grechivmembri WHERE codobiect IS NOT NULL);
  INSERT INTO nechiv (codgrupa, codobiect, paritate, generic, ind)
    SELECT DISTINCT ON (codobiect) id, codobiect, paritate, COALESCE(generic, 0), COALESCE(ind, 0)
      FROM pg_temp.tmp_grechivmembri WHERE codobiect IS NOT NULL ORDER BY codobiect, indexlocal;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_grechiv_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nechiv WHERE codgrupa = pcod;
  DELETE FROM grechiv WHERE codgrechiv = pcod;
END $$;
