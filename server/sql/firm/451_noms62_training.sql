-- Training: trainers, themes with their trainees, courses made of themes with their trainees, and job functions
-- with the courses and themes they require; each loaded into its working tables and saved by its package.
CREATE TABLE IF NOT EXISTS formatori (
  codformator numeric PRIMARY KEY,
  den_formator varchar(100),
  codpers numeric,
  telefon varchar(20),
  email varchar(100)
);
ALTER TABLE teme ADD COLUMN IF NOT EXISTS ore numeric(10,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS pret numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codformator numeric, ADD COLUMN IF NOT EXISTS codcurs numeric;
CREATE TABLE IF NOT EXISTS cursuri (codcurs numeric PRIMARY KEY, den_curs varchar(200));
ALTER TABLE cursuri1 ADD COLUMN IF NOT EXISTS indexlocal numeric;
CREATE INDEX IF NOT EXISTS cursuri1_curs ON cursuri1 (codcurs);
CREATE TABLE IF NOT EXISTS functii (codfunctie numeric PRIMARY KEY, denumire varchar(200));
CREATE TABLE IF NOT EXISTS functii1 (
  codfunctii1 numeric PRIMARY KEY,
  codfunctie numeric NOT NULL,
  indexlocal numeric,
  codtema numeric,
  codcurs numeric,
  codfunctie1 numeric
);
-- trainees of a theme (y) and of a course (x)
CREATE TABLE IF NOT EXISTS nperscursy (
  codnperscurs numeric PRIMARY KEY, codpers numeric, codtema numeric, codcurs numeric, stare numeric DEFAULT 0,
  data date, nota numeric(5,2), dataplan date
);
CREATE TABLE IF NOT EXISTS nperscursx (
  codnperscurs numeric PRIMARY KEY, codpers numeric, codcurs numeric, codtema numeric, stare numeric DEFAULT 0,
  data date, nota numeric(5,2), dataplan date
);
CREATE SEQUENCE IF NOT EXISTS seq_formatori START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_teme START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_cursuri START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_cursuri1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_functii START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_functii1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_nperscurs START 1000;

-- The modules read these by position: the name at 1, a trainer's phone at 3, a course line's theme at 3, a
-- trainee's person at 1, state at 4, date at 5 and planned date at 7.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_formatori', NULL, 'codformator numeric, den_formator varchar(100), codpers numeric, telefon varchar(20), '
                          'email varchar(100)'),
  ('tmp_teme', NULL, 'codtema numeric, den_tema varchar(200), ore numeric(10,2), pret numeric(15,2), '
                     'codformator numeric, codcurs numeric'),
  ('tmp_cursuri', NULL, 'codcurs numeric, den_curs varchar(200)'),
  ('tmp_cursuri1', NULL, 'codcursuri1 numeric, codcurs numeric, indexlocal numeric, codtema numeric'),
  ('tmp_functii', NULL, 'codfunctie numeric, denumire varchar(200)'),
  ('tmp_functii1', NULL, 'codfunctii1 numeric, codfunctie numeric, indexlocal numeric, codtema numeric, '
                         'codcurs numeric, codfunctie1 numeric'),
  ('tmp_nperscursy', NULL, 'codnperscurs numeric, codpers numeric, codtema numeric, codcurs numeric, '
                           'stare numeric, data date, nota numeric(5,2), dataplan date')
ON CONFLICT DO NOTHING;
-- The course trainees' working table had only the person and the course; it takes the trainee layout (the
-- names it had stay).
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nperscursx', NULL, 'codnperscurs numeric, codpers numeric, codcurs numeric, codtema numeric, '
                           'stare numeric, data date, nota numeric(5,2), dataplan date')
ON CONFLICT (nume) DO UPDATE SET baza = EXCLUDED.baza, coloane = EXCLUDED.coloane;

CREATE OR REPLACE FUNCTION pkg_formatori_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_formatori');
  DELETE FROM pg_temp.tmp_formatori;
END $$;

CREATE OR REPLACE FUNCTION pkg_formatori_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_formatori_empty_temptables();
  INSERT INTO pg_temp.tmp_formatori (codformator, den_formator, codpers, telefon, email) SELECT codformator, den_formator, codpers, telefon, email FROM formatori WHERE codformator = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_formatori_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_formatori_empty_temptables();
  INSERT INTO pg_temp.tmp_formatori (codformator) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_formatori_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM formatori WHERE codformator = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_formatori_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_formatori;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Inregistrarea nu este incarcata (%s randuri in TMP_FORMATORI)', n));
  END IF;
  SELECT codformator INTO vechi FROM pg_temp.tmp_formatori;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_formatori') ELSE vechi END;
  PERFORM qlv_scrie_master('formatori', 'tmp_formatori', 'codformator', id);
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_formatori_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM formatori WHERE codformator = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_teme_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_teme');
  DELETE FROM pg_temp.tmp_teme;
  CALL create_qlv_temp('tmp_nperscursy');
  DELETE FROM pg_temp.tmp_nperscursy;
END $$;

CREATE OR REPLACE FUNCTION pkg_teme_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_teme_empty_temptables();
  INSERT INTO pg_temp.tmp_teme (codtema, den_tema, ore, pret, codformator, codcurs) SELECT codtema, den_tema, ore, pret, codformator, codcurs FROM teme WHERE codtema = pcod;
  INSERT INTO pg_temp.tmp_nperscursy (codnperscurs, codpers, codtema, codcurs, stare, data, nota, dataplan) SELECT codnperscurs, codpers, codtema, codcurs, stare, data, nota, dataplan FROM nperscursy WHERE codtema = pcod ORDER BY codnperscurs;
END $$;

CREATE OR REPLACE FUNCTION pkg_teme_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_teme_empty_temptables();
  INSERT INTO pg_temp.tmp_teme (codtema) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_teme_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM teme WHERE codtema = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_teme_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_teme;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Inregistrarea nu este incarcata (%s randuri in TMP_TEME)', n));
  END IF;
  SELECT codtema INTO vechi FROM pg_temp.tmp_teme;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_teme') ELSE vechi END;
  PERFORM qlv_scrie_master('teme', 'tmp_teme', 'codtema', id);
  PERFORM qlv_scrie_detaliu('nperscursy', 'tmp_nperscursy', 'codnperscurs', 'codnperscurs', 'codtema', id, 'seq_nperscurs');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_teme_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nperscursy WHERE codtema = pcod;
  DELETE FROM teme WHERE codtema = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_cursuri_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_cursuri');
  DELETE FROM pg_temp.tmp_cursuri;
  CALL create_qlv_temp('tmp_cursuri1');
  DELETE FROM pg_temp.tmp_cursuri1;
  CALL create_qlv_temp('tmp_nperscursx');
  DELETE FROM pg_temp.tmp_nperscursx;
END $$;

CREATE OR REPLACE FUNCTION pkg_cursuri_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_cursuri_empty_temptables();
  INSERT INTO pg_temp.tmp_cursuri (codcurs, den_curs) SELECT codcurs, den_curs FROM cursuri WHERE codcurs = pcod;
  INSERT INTO pg_temp.tmp_cursuri1 (codcursuri1, codcurs, indexlocal, codtema) SELECT codcursuri1, codcurs, indexlocal, codtema FROM cursuri1 WHERE codcurs = pcod ORDER BY indexlocal;
  INSERT INTO pg_temp.tmp_nperscursx (codnperscurs, codpers, codcurs, codtema, stare, data, nota, dataplan) SELECT codnperscurs, codpers, codcurs, codtema, stare, data, nota, dataplan FROM nperscursx WHERE codcurs = pcod ORDER BY codnperscurs;
END $$;

CREATE OR REPLACE FUNCTION pkg_cursuri_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_cursuri_empty_temptables();
  INSERT INTO pg_temp.tmp_cursuri (codcurs) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_cursuri_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM cursuri WHERE codcurs = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_cursuri_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_cursuri;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Inregistrarea nu este incarcata (%s randuri in TMP_CURSURI)', n));
  END IF;
  SELECT codcurs INTO vechi FROM pg_temp.tmp_cursuri;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_cursuri') ELSE vechi END;
  PERFORM qlv_scrie_master('cursuri', 'tmp_cursuri', 'codcurs', id);
  PERFORM qlv_scrie_detaliu('cursuri1', 'tmp_cursuri1', 'codcursuri1', 'codcursuri1', 'codcurs', id, 'seq_cursuri1');
  PERFORM qlv_scrie_detaliu('nperscursx', 'tmp_nperscursx', 'codnperscurs', 'codnperscurs', 'codcurs', id, 'seq_nperscurs');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_cursuri_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM cursuri1 WHERE codcurs = pcod;
  DELETE FROM nperscursx WHERE codcurs = pcod;
  DELETE FROM cursuri WHERE codcurs = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_functii_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_functii');
  DELETE FROM pg_temp.tmp_functii;
  CALL create_qlv_temp('tmp_functii1');
  DELETE FROM pg_temp.tmp_functii1;
END $$;

CREATE OR REPLACE FUNCTION pkg_functii_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_functii_empty_temptables();
  INSERT INTO pg_temp.tmp_functii (codfunctie, denumire) SELECT codfunctie, denumire FROM functii WHERE codfunctie = pcod;
  INSERT INTO pg_temp.tmp_functii1 (codfunctii1, codfunctie, indexlocal, codtema, codcurs, codfunctie1) SELECT codfunctii1, codfunctie, indexlocal, codtema, codcurs, codfunctie1 FROM functii1 WHERE codfunctie = pcod ORDER BY indexlocal;
END $$;

CREATE OR REPLACE FUNCTION pkg_functii_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_functii_empty_temptables();
  INSERT INTO pg_temp.tmp_functii (codfunctie) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_functii_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM functii WHERE codfunctie = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_functii_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_functii;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Inregistrarea nu este incarcata (%s randuri in TMP_FUNCTII)', n));
  END IF;
  SELECT codfunctie INTO vechi FROM pg_temp.tmp_functii;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_functii') ELSE vechi END;
  PERFORM qlv_scrie_master('functii', 'tmp_functii', 'codfunctie', id);
  PERFORM qlv_scrie_detaliu('functii1', 'tmp_functii1', 'codfunctii1', 'codfunctii1', 'codfunctie', id, 'seq_functii1');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_functii_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM functii1 WHERE codfunctie = pcod;
  DELETE FROM functii WHERE codfunctie = pcod;
END $$;

