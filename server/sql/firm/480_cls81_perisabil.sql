-- Perishability profiles: per month the shelf-life days a sold lot must still have (indirect and direct
-- distribution), and the season intervals of the year; articles point to a profile through
-- NARTOBJ.CODPERISABIL. Nothing here commits.

CREATE SEQUENCE IF NOT EXISTS seq_perisabil START 1000;
CREATE TABLE IF NOT EXISTS perisabil (
  codperisabil numeric PRIMARY KEY,
  denumire varchar(100) NOT NULL,
  obs varchar(200)
);
-- Column order is read by position: 2 luna_ini, 3 luna_fin, 4 nrzile, 6 nrziledir.
CREATE TABLE IF NOT EXISTS perisabil1 (
  codperisabil1 numeric NOT NULL,
  codperisabil numeric NOT NULL REFERENCES perisabil (codperisabil) ON DELETE CASCADE,
  luna_ini numeric,
  luna_fin numeric,
  nrzile numeric,
  obs1 varchar(200),
  nrziledir numeric,
  PRIMARY KEY (codperisabil, codperisabil1)
);
-- 2 luna_ini, 3 luna_fin, 4 zi_ini, 5 zi_fin.
CREATE TABLE IF NOT EXISTS perisabil2 (
  codperisabil2 numeric NOT NULL,
  codperisabil numeric NOT NULL REFERENCES perisabil (codperisabil) ON DELETE CASCADE,
  luna_ini numeric,
  luna_fin numeric,
  zi_ini numeric,
  zi_fin numeric,
  tipsezon numeric DEFAULT 1,
  stocmediu numeric,
  obs1 varchar(200),
  PRIMARY KEY (codperisabil, codperisabil2)
);
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS codperisabil numeric;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_perisabil', NULL, 'codperisabil numeric, denumire varchar(100), obs varchar(200)'),
  ('tmp_perisabil1', NULL, 'codperisabil1 numeric, codperisabil numeric, luna_ini numeric, luna_fin numeric, '
                           'nrzile numeric, obs1 varchar(200), nrziledir numeric'),
  ('tmp_perisabil2', NULL, 'codperisabil2 numeric, codperisabil numeric, luna_ini numeric, luna_fin numeric, '
                           'zi_ini numeric, zi_fin numeric, tipsezon numeric, stocmediu numeric, obs1 varchar(200)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_perisabil AS
  SELECT p.codperisabil, p.denumire, p.obs FROM perisabil p;

CREATE OR REPLACE FUNCTION pkg_perisabil_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_perisabil');
  CALL create_qlv_temp('tmp_perisabil1');
  CALL create_qlv_temp('tmp_perisabil2');
  DELETE FROM pg_temp.tmp_perisabil;
  DELETE FROM pg_temp.tmp_perisabil1;
  DELETE FROM pg_temp.tmp_perisabil2;
END $$;

CREATE OR REPLACE FUNCTION pkg_perisabil_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_perisabil_empty_temptables();
  INSERT INTO pg_temp.tmp_perisabil SELECT codperisabil, denumire, obs FROM perisabil WHERE codperisabil = pcod;
  INSERT INTO pg_temp.tmp_perisabil1
    SELECT codperisabil1, codperisabil, luna_ini, luna_fin, nrzile, obs1, nrziledir
      FROM perisabil1 WHERE codperisabil = pcod;
  INSERT INTO pg_temp.tmp_perisabil2
    SELECT codperisabil2, codperisabil, luna_ini, luna_fin, zi_ini, zi_fin, tipsezon, stocmediu, obs1
      FROM perisabil2 WHERE codperisabil = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_perisabil_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_perisabil_empty_temptables();
  INSERT INTO pg_temp.tmp_perisabil (codperisabil, denumire) VALUES (0, '');
END $$;

CREATE OR REPLACE FUNCTION pkg_perisabil_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM perisabil WHERE codperisabil = pcod FOR UPDATE NOWAIT;
END $$;

-- The profile and both interval lists written whole.
CREATE OR REPLACE FUNCTION pkg_perisabil_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_perisabil LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Profilul de perisabilitate nu este incarcat');
  END IF;
  IF COALESCE(trim(m.denumire), '') = '' THEN
    PERFORM qlv_eroare('Introdu denumirea !');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(m.codperisabil, 0) <= 0 THEN nextval('seq_perisabil') ELSE m.codperisabil END;
  INSERT INTO perisabil (codperisabil, denumire, obs) VALUES (id, m.denumire, m.obs)
  ON CONFLICT (codperisabil) DO UPDATE SET denumire = EXCLUDED.denumire, obs = EXCLUDED.obs;
  DELETE FROM perisabil1 WHERE codperisabil = id;
  DELETE FROM perisabil2 WHERE codperisabil = id;
  INSERT INTO perisabil1 (codperisabil1, codperisabil, luna_ini, luna_fin, nrzile, obs1, nrziledir)
    SELECT row_number() OVER (ORDER BY luna_ini, codperisabil1), id, luna_ini, luna_fin, COALESCE(nrzile, 0), obs1,
           COALESCE(nrziledir, 0)
      FROM pg_temp.tmp_perisabil1;
  INSERT INTO perisabil2 (codperisabil2, codperisabil, luna_ini, luna_fin, zi_ini, zi_fin, tipsezon, stocmediu, obs1)
    SELECT row_number() OVER (ORDER BY luna_ini, zi_ini, codperisabil2), id, luna_ini, luna_fin, zi_ini, zi_fin,
           COALESCE(tipsezon, 1), stocmediu, obs1
      FROM pg_temp.tmp_perisabil2;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_perisabil_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM nartobj WHERE codperisabil = pcod) THEN
    PERFORM qlv_eroare('Profilul de perisabilitate este folosit de articole');
  END IF;
  DELETE FROM perisabil1 WHERE codperisabil = pcod;
  DELETE FROM perisabil2 WHERE codperisabil = pcod;
  DELETE FROM perisabil WHERE codperisabil = pcod;
END $$;

-- An article object's extended name for messages: its name (the article's when it has none) and its external
-- code; empty for an unknown object.
CREATE OR REPLACE FUNCTION pkg_selectarticole_getdenobiectext(quelvar_result INOUT varchar, pcodobiect INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE(NULLIF(o.denumire, ''), a.den_articol)
         || CASE WHEN COALESCE(o.codextern, '') <> '' THEN ' (' || o.codextern || ')' ELSE '' END
    INTO quelvar_result
    FROM nartobj o LEFT JOIN nart a ON a.codarticol = o.codarticol
   WHERE o.codobiect = pcodobiect;
  quelvar_result := COALESCE(quelvar_result, '');
END $$;
