-- Analysis descriptors with their values, the values' lookup and the levels of a project decoded by their
-- descriptors (a level's local index and its descriptor's name), and the package that loads and saves them.
ALTER TABLE descriptori ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS descriptori1 (
  coddescriptor1 numeric PRIMARY KEY,
  coddescriptor numeric NOT NULL,
  valoare varchar(100),
  codasociat numeric,
  denasociat varchar(100)
);
CREATE INDEX IF NOT EXISTS descriptori1_descriptor ON descriptori1 (coddescriptor);
CREATE SEQUENCE IF NOT EXISTS seq_descriptori START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_descriptori1 START 1000;

CREATE OR REPLACE VIEW v_descriptori AS SELECT coddescriptor, den_descriptor, simbol, tip FROM descriptori;
CREATE OR REPLACE VIEW v_descriptori1 AS
  SELECT coddescriptor1, coddescriptor, valoare, codasociat, denasociat FROM descriptori1;
CREATE OR REPLACE VIEW v_decode_descript AS
  SELECT a.codanaliza, a.indexlocal, a.coddescriptor, d.den_descriptor
    FROM analiza1 a LEFT JOIN descriptori d ON d.coddescriptor = a.coddescriptor;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_descriptori', NULL, 'coddescriptor numeric, den_descriptor varchar(100), simbol varchar(20), tip numeric'),
  ('tmp_descriptori1', NULL, 'coddescriptor1 numeric, coddescriptor numeric, valoare varchar(100), '
                             'codasociat numeric, denasociat varchar(100)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_descriptori_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_descriptori');
  DELETE FROM pg_temp.tmp_descriptori;
  CALL create_qlv_temp('tmp_descriptori1');
  DELETE FROM pg_temp.tmp_descriptori1;
END $$;

CREATE OR REPLACE FUNCTION pkg_descriptori_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_descriptori_empty_temptables();
  INSERT INTO pg_temp.tmp_descriptori (coddescriptor, den_descriptor, simbol, tip) SELECT coddescriptor, den_descriptor, simbol, tip FROM descriptori WHERE coddescriptor = pcod;
  INSERT INTO pg_temp.tmp_descriptori1 (coddescriptor1, coddescriptor, valoare, codasociat, denasociat) SELECT coddescriptor1, coddescriptor, valoare, codasociat, denasociat FROM descriptori1 WHERE coddescriptor = pcod ORDER BY coddescriptor1;
END $$;

CREATE OR REPLACE FUNCTION pkg_descriptori_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_descriptori_empty_temptables();
  INSERT INTO pg_temp.tmp_descriptori (coddescriptor, tip) VALUES (0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_descriptori_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM descriptori WHERE coddescriptor = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_descriptori_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_descriptori;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Inregistrarea nu este incarcata (%s randuri in TMP_DESCRIPTORI)', n));
  END IF;
  SELECT coddescriptor INTO vechi FROM pg_temp.tmp_descriptori;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_descriptori') ELSE vechi END;
  PERFORM qlv_scrie_master('descriptori', 'tmp_descriptori', 'coddescriptor', id);
  PERFORM qlv_scrie_detaliu('descriptori1', 'tmp_descriptori1', 'coddescriptor1', 'coddescriptor1', 'coddescriptor', id, 'seq_descriptori1');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_descriptori_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM descriptori1 WHERE coddescriptor = pcod;
  DELETE FROM descriptori WHERE coddescriptor = pcod;
END $$;

