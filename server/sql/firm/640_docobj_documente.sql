-- The files attached to documents and records: the working table of one record's files, its table routines, the
-- lists the attachments window locates a record in (one per family), and a document's display name.

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_documente', 'documente', NULL)
ON CONFLICT DO NOTHING;

-- The record whose files are worked on is the session's (PKG_DOCUMENTE.SET_VARIABILE): code and type.
CREATE OR REPLACE FUNCTION pkg_documente_tipdoc() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('PKG_DOCUMENTE.TIPDOC', true), ''), '0')::numeric
$$;

CREATE OR REPLACE FUNCTION pkg_documente_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_documente;
END $$;

-- Loads the files of the record (the code given, the session's type), newest last.
CREATE OR REPLACE FUNCTION pkg_documente_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_documente_empty_temptables();
  INSERT INTO pg_temp.tmp_documente SELECT * FROM documente
   WHERE coddoc = pcod AND tipdoc = pkg_documente_tipdoc() ORDER BY coddocument;
END $$;

CREATE OR REPLACE FUNCTION pkg_documente_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_documente_empty_temptables();
END $$;

CREATE OR REPLACE FUNCTION pkg_documente_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM documente WHERE coddoc = pcod AND tipdoc = pkg_documente_tipdoc() FOR UPDATE NOWAIT;
END $$;

-- The window writes each file at once (add and delete); the record itself has nothing to write back.
CREATE OR REPLACE FUNCTION pkg_documente_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := COALESCE(NULLIF(current_setting('PKG_DOCUMENTE.CODDOC', true), ''), '0')::numeric;
END $$;

CREATE OR REPLACE FUNCTION pkg_documente_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM documente WHERE coddoc = pcod AND tipdoc = pkg_documente_tipdoc();
END $$;

-- Adds a file to the session's record; the answer is its code.
CREATE OR REPLACE FUNCTION pkg_documente_adauga(quelvar_result INOUT numeric, pnumefisier INOUT varchar,
                                                pcontinut INOUT bytea)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cod numeric := COALESCE(NULLIF(current_setting('PKG_DOCUMENTE.CODDOC', true), ''), '0')::numeric;
BEGIN
  IF cod = 0 OR pkg_documente_tipdoc() = 0 THEN
    PERFORM qlv_eroare('Nu este ales documentul caruia i se ataseaza fisierul');
  END IF;
  IF COALESCE(trim(pnumefisier), '') = '' THEN
    PERFORM qlv_eroare('Fisierul nu are nume');
  END IF;
  INSERT INTO documente (tipdoc, coddoc, numefisier, continut, userid)
  VALUES (pkg_documente_tipdoc(), cod, trim(pnumefisier), pcontinut, qlv_userid())
  RETURNING coddocument INTO quelvar_result;
END $$;

-- Deletes one file of the session's record (a file of another record is left alone).
CREATE OR REPLACE FUNCTION pkg_documente_sterge(pcoddocument numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM documente WHERE coddocument = pcoddocument
     AND coddoc = COALESCE(NULLIF(current_setting('PKG_DOCUMENTE.CODDOC', true), ''), '0')::numeric
     AND tipdoc = pkg_documente_tipdoc();
END $$;

-- The records of each family, the code first.
ALTER TABLE nparttr ADD COLUMN IF NOT EXISTS delegat varchar(100);
CREATE OR REPLACE VIEW v_doc_npart AS SELECT codpart AS coddoc, den_part AS denumire FROM npart;
CREATE OR REPLACE VIEW v_doc_nart AS SELECT codarticol AS coddoc, den_articol AS denumire FROM nart;
CREATE OR REPLACE VIEW v_doc_npers AS
  SELECT codpers AS coddoc, trim(COALESCE(nume, '') || ' ' || COALESCE(prenume, '')) AS denumire FROM npers;
CREATE OR REPLACE VIEW v_doc_ngest AS SELECT codgest AS coddoc, den_gest AS denumire FROM ngest;
CREATE OR REPLACE VIEW v_doc_deleg AS SELECT codparttr AS coddoc, delegat AS denumire FROM nparttr;
CREATE OR REPLACE VIEW v_doc_intrari AS
  SELECT codintr AS coddoc, trim(COALESCE(seriadoc, '') || ' ' || COALESCE(nrdoc::text, '')) AS denumire FROM intrari;

-- A document's display name: as the lists name it.
CREATE OR REPLACE FUNCTION pkg_expert_get_den_doc(quelvar_result INOUT varchar, pcoddoc INOUT numeric,
                                                  ptipdoc INOUT numeric, pindexdoc INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT r.quelvar_result INTO quelvar_result FROM pkg_list_base_utils_getdendoc(NULL, pcoddoc, ptipdoc, pindexdoc) r;
END $$;
