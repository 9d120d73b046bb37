-- A generic document family (head DOCGEN, lines DOCGEN1) and a nomenclature (NOMGEN), edited the way every
-- document of the suite is: the client loads a record into its session working tables, edits the rows there and
-- the package's post procedure writes them back. No routine commits: the client's transaction decides.

CREATE TABLE docgen (
  coddoc numeric PRIMARY KEY,
  nrdoc varchar(20),
  datadoc date,
  codpart numeric,
  obs varchar(200),
  valoare numeric(15,2) DEFAULT 0
);
CREATE TABLE docgen1 (
  coddoc1 numeric PRIMARY KEY,
  coddoc numeric NOT NULL CONSTRAINT fk_docgen1_docgen REFERENCES docgen (coddoc),
  nrcrt numeric,
  codobiect numeric,
  cantitate numeric(15,3) DEFAULT 0,
  pret numeric(15,2) DEFAULT 0,
  obs varchar(200)
);
CREATE INDEX docgen1_coddoc ON docgen1 (coddoc);
CREATE TABLE nomgen (
  codnom numeric PRIMARY KEY,
  dennom varchar(100),
  obs varchar(200)
);
CREATE SEQUENCE seq_docgen START 1000;
CREATE SEQUENCE seq_docgen1 START 1000;
CREATE SEQUENCE seq_nomgen START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_docgen', 'docgen', NULL),
  ('tmp_docgen1', 'docgen1', NULL),
  ('tmp_docgen1_initial', 'docgen1', NULL),
  ('tmp_nomgen', 'nomgen', NULL);

-- Loads document pcod with its lines (and the lines as loaded) into this session's working tables.
CREATE FUNCTION pkg_docgen_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_docgen;
  DELETE FROM pg_temp.tmp_docgen1;
  DELETE FROM pg_temp.tmp_docgen1_initial;
  INSERT INTO pg_temp.tmp_docgen SELECT * FROM docgen WHERE coddoc = pcod;
  INSERT INTO pg_temp.tmp_docgen1 SELECT * FROM docgen1 WHERE coddoc = pcod ORDER BY nrcrt, coddoc1;
  INSERT INTO pg_temp.tmp_docgen1_initial SELECT * FROM pg_temp.tmp_docgen1;
END $$;

-- Empties every working table of the family (the head's clear-all procedure).
CREATE FUNCTION pkg_docgen_empty_docgen_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_docgen;
  DELETE FROM pg_temp.tmp_docgen1;
  DELETE FROM pg_temp.tmp_docgen1_initial;
END $$;

-- One blank new document in the head's working table (code 0 until it is posted).
CREATE FUNCTION pkg_docgen_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_docgen;
  INSERT INTO pg_temp.tmp_docgen (coddoc, datadoc, valoare) VALUES (0, current_date, 0);
END $$;

-- Writes the working tables back; returns the document's code in precid.
CREATE FUNCTION pkg_docgen_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_docgen;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_DOCGEN)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_docgen;
  IF pnew = 1 OR COALESCE(m.coddoc, 0) <= 0 THEN
    id := nextval('seq_docgen');
    INSERT INTO docgen (coddoc, nrdoc, datadoc, codpart, obs, valoare)
      VALUES (id, m.nrdoc, m.datadoc, m.codpart, m.obs, COALESCE(m.valoare, 0));
  ELSE
    id := m.coddoc;
    UPDATE docgen SET nrdoc = m.nrdoc, datadoc = m.datadoc, codpart = m.codpart, obs = m.obs,
                      valoare = COALESCE(m.valoare, 0)
     WHERE coddoc = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Documentul %s nu mai exista', id));
    END IF;
  END IF;
  -- new lines carry temporary keys (0 or negative) until now
  UPDATE pg_temp.tmp_docgen1 SET coddoc1 = nextval('seq_docgen1') WHERE COALESCE(coddoc1, 0) <= 0;
  UPDATE pg_temp.tmp_docgen1 SET coddoc = id;
  DELETE FROM docgen1 d WHERE d.coddoc = id AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_docgen1 t WHERE t.coddoc1 = d.coddoc1);
  UPDATE docgen1 d SET nrcrt = t.nrcrt, codobiect = t.codobiect, cantitate = COALESCE(t.cantitate, 0),
                       pret = COALESCE(t.pret, 0), obs = t.obs
    FROM pg_temp.tmp_docgen1 t WHERE t.coddoc1 = d.coddoc1 AND d.coddoc = id;
  INSERT INTO docgen1 (coddoc1, coddoc, nrcrt, codobiect, cantitate, pret, obs)
    SELECT t.coddoc1, id, t.nrcrt, t.codobiect, COALESCE(t.cantitate, 0), COALESCE(t.pret, 0), t.obs
      FROM pg_temp.tmp_docgen1 t WHERE NOT EXISTS (SELECT 1 FROM docgen1 d WHERE d.coddoc1 = t.coddoc1);
  precid := id;
END $$;

CREATE FUNCTION pkg_docgen_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM docgen1 WHERE coddoc = pcod;
  DELETE FROM docgen WHERE coddoc = pcod;
END $$;

-- Oracle-side lock; on PostgreSQL the client locks through LOCKDOCEDITAT.
CREATE FUNCTION pkg_docgen_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM docgen WHERE coddoc = pcod FOR UPDATE NOWAIT;
END $$;

-- The number and book the document had before the edit (0, 0 for a new one).
CREATE FUNCTION pkg_docgen_setnrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_DOCGEN.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_DOCGEN.CARNET_I', COALESCE(pcarnet, 0)::text, false);
END $$;

-- The nomenclature: one table, no lines.
CREATE FUNCTION pkg_nomgen_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nomgen;
  INSERT INTO pg_temp.tmp_nomgen SELECT * FROM nomgen WHERE codnom = pcod;
END $$;

CREATE FUNCTION pkg_nomgen_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nomgen;
  INSERT INTO pg_temp.tmp_nomgen (codnom) VALUES (0);
END $$;

CREATE FUNCTION pkg_nomgen_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nomgen;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Inregistrarea nu este incarcata (%s randuri in TMP_NOMGEN)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_nomgen;
  IF m.dennom IS NULL OR trim(m.dennom) = '' THEN
    PERFORM qlv_eroare('Denumirea este obligatorie');
  END IF;
  IF pnew = 1 OR COALESCE(m.codnom, 0) <= 0 THEN
    id := nextval('seq_nomgen');
    INSERT INTO nomgen (codnom, dennom, obs) VALUES (id, m.dennom, m.obs);
  ELSE
    id := m.codnom;
    UPDATE nomgen SET dennom = m.dennom, obs = m.obs WHERE codnom = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Inregistrarea %s nu mai exista', id));
    END IF;
  END IF;
  precid := id;
END $$;

-- A row that document lines name stays: the lines would lose what they stand for.
CREATE FUNCTION pkg_nomgen_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM docgen1 WHERE codobiect = pcod) THEN
    PERFORM qlv_eroare(format('Inregistrarea %s este folosita in documente', pcod));
  END IF;
  DELETE FROM nomgen WHERE codnom = pcod;
END $$;

CREATE FUNCTION pkg_nomgen_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nomgen WHERE codnom = pcod FOR UPDATE NOWAIT;
END $$;
