-- Price categories, the languages of translated texts, and the clone of a category under a new name.
-- TMP_NCATPRET keeps the shape of NCATPRET (the retail sync copies it whole, name in DENUMIRE); the views show
-- the name as DEN_CATPRET. Nothing here commits.

ALTER TABLE ncatpret ADD COLUMN IF NOT EXISTS simbol varchar(20), ADD COLUMN IF NOT EXISTS procdinimplicit numeric(9,4);
CREATE SEQUENCE IF NOT EXISTS seq_ncatpret START 1000;

-- The text of a kind of price category.
CREATE OR REPLACE FUNCTION qlv_tip_categ(ptip numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE ptip
    WHEN 1 THEN 'nominal cu TVA' WHEN 2 THEN 'nominal fara TVA' WHEN 3 THEN '% adaos aplicat la PU inregistrare'
    WHEN 4 THEN '% adaos aplicat la PU achizitie' WHEN 5 THEN '% diminuare PU maximal'
    WHEN 6 THEN '% din stoc aplicat la PU inregistrare' WHEN 7 THEN '% din stoc aplicat la PU achizitie'
    WHEN 8 THEN '% distributie aplicat la PU inregistrare' WHEN 9 THEN '% distributie aplicat la PU achizitie'
    WHEN 10 THEN '% adaos aplicat la ultimul PU achizitie'
    WHEN 11 THEN '% adaos aplicat la ultimul PU achizitie in valuta' ELSE '' END)::varchar(100)
$$;

CREATE FUNCTION pkg_categpret_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ncatpret;
  INSERT INTO pg_temp.tmp_ncatpret SELECT * FROM ncatpret WHERE codcatpret = pcod;
END $$;

CREATE FUNCTION pkg_categpret_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ncatpret;
  INSERT INTO pg_temp.tmp_ncatpret (codcatpret, tip) VALUES (0, 1);
END $$;

CREATE FUNCTION pkg_categpret_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_ncatpret;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Categoria nu este incarcata (%s randuri in TMP_NCATPRET)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_ncatpret;
  IF pnew = 1 OR COALESCE(m.codcatpret, 0) <= 0 THEN
    id := nextval('seq_ncatpret');
    INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (id, m.denumire, COALESCE(m.tip, 1));
  ELSE
    id := m.codcatpret;
  END IF;
  UPDATE ncatpret SET denumire = m.denumire, tip = COALESCE(m.tip, 1), rotunjire = COALESCE(m.rotunjire, rotunjire),
                      simbol = m.simbol, procdinimplicit = m.procdinimplicit
   WHERE codcatpret = id;
  precid := id;
END $$;

CREATE FUNCTION pkg_categpret_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM pretm WHERE codcatpret = pcod) THEN
    PERFORM qlv_eroare('Categoria are preturi');
  END IF;
  DELETE FROM ncatpret WHERE codcatpret = pcod;
END $$;

CREATE FUNCTION pkg_categpret_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ncatpret WHERE codcatpret = pcod FOR UPDATE NOWAIT;
END $$;

-- A new category of the same kind under the new name, with the prices of the original.
CREATE FUNCTION pkg_categpret_cloneaza_categoria(quelvar_result INOUT numeric, pcod INOUT numeric, pden INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  id numeric := nextval('seq_ncatpret');
BEGIN
  IF NOT EXISTS (SELECT 1 FROM ncatpret WHERE codcatpret = pcod) THEN
    PERFORM qlv_eroare(format('Categoria %s nu exista', COALESCE(pcod::text, 'NULL')));
  END IF;
  INSERT INTO ncatpret (codcatpret, denumire, tip, rotunjire, simbol, procdinimplicit)
    SELECT id, pden, tip, rotunjire, simbol, procdinimplicit FROM ncatpret WHERE codcatpret = pcod;
  INSERT INTO pretm (codobiect, codcatpret, pret, anstart, lunastart, datamodif)
    SELECT codobiect, id, pret, anstart, lunastart, datamodif FROM pretm WHERE codcatpret = pcod;
  quelvar_result := id;
END $$;

-- Languages of translated texts.
CREATE TABLE IF NOT EXISTS nlimba (codlimba numeric PRIMARY KEY, denlimba varchar(50));
CREATE TABLE IF NOT EXISTS nartobjtrad (
  codnartobjtrad numeric PRIMARY KEY, codobiect numeric, codlimba numeric, denumire varchar(200)
);
CREATE TABLE IF NOT EXISTS natrtrad (codnatrtrad numeric PRIMARY KEY, codlimba numeric, codvalatr numeric,
                                     valoare varchar(100));
CREATE SEQUENCE IF NOT EXISTS seq_nlimba START 100;
CREATE SEQUENCE IF NOT EXISTS seq_nartobjtrad START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_natrtrad START 1000;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nlimba', 'nlimba', NULL),
  ('tmp_nartobjtrad', NULL, 'codnartobjtrad numeric, codobiect numeric, codlimba numeric, denumire varchar(200)'),
  ('tmp_natrtrad', 'natrtrad', NULL)
ON CONFLICT DO NOTHING;

CREATE FUNCTION pkg_limba_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nlimba;
  DELETE FROM pg_temp.tmp_nartobjtrad;
  DELETE FROM pg_temp.tmp_natrtrad;
  INSERT INTO pg_temp.tmp_nlimba SELECT * FROM nlimba WHERE codlimba = pcod;
  INSERT INTO pg_temp.tmp_nartobjtrad SELECT * FROM nartobjtrad WHERE codlimba = pcod;
  INSERT INTO pg_temp.tmp_natrtrad SELECT * FROM natrtrad WHERE codlimba = pcod;
END $$;

CREATE FUNCTION pkg_limba_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nlimba;
  DELETE FROM pg_temp.tmp_nartobjtrad;
  DELETE FROM pg_temp.tmp_natrtrad;
  INSERT INTO pg_temp.tmp_nlimba (codlimba) VALUES (0);
END $$;

CREATE FUNCTION pkg_limba_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_nlimba LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Limba nu este incarcata');
  END IF;
  IF pnew = 1 OR COALESCE(m.codlimba, 0) <= 0 THEN
    id := nextval('seq_nlimba');
    INSERT INTO nlimba (codlimba, denlimba) VALUES (id, m.denlimba);
  ELSE
    id := m.codlimba;
    UPDATE nlimba SET denlimba = m.denlimba WHERE codlimba = id;
  END IF;
  DELETE FROM nartobjtrad WHERE codlimba = id;
  INSERT INTO nartobjtrad (codnartobjtrad, codobiect, codlimba, denumire)
    SELECT CASE WHEN COALESCE(t.codnartobjtrad, 0) > 0 THEN t.codnartobjtrad ELSE nextval('seq_nartobjtrad') END,
           t.codobiect, id, t.denumire
      FROM pg_temp.tmp_nartobjtrad t;
  DELETE FROM natrtrad WHERE codlimba = id;
  INSERT INTO natrtrad (codnatrtrad, codlimba, codvalatr, valoare)
    SELECT CASE WHEN COALESCE(t.codnatrtrad, 0) > 0 THEN t.codnatrtrad ELSE nextval('seq_natrtrad') END, id,
           t.codvalatr, t.valoare
      FROM pg_temp.tmp_natrtrad t;
  precid := id;
END $$;

CREATE FUNCTION pkg_limba_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nartobjtrad WHERE codlimba = pcod;
  DELETE FROM natrtrad WHERE codlimba = pcod;
  DELETE FROM nlimba WHERE codlimba = pcod;
END $$;

CREATE FUNCTION pkg_limba_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nlimba WHERE codlimba = pcod FOR UPDATE NOWAIT;
END $$;
