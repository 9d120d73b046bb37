-- Addresses of management units and persons, contact persons, attached files, the documents package's session
-- variables and the standard number books of a subunit.

ALTER TABLE nagenda ADD COLUMN codgest numeric CONSTRAINT fk_nagenda_ngest REFERENCES ngest,
  ADD COLUMN codpers numeric CONSTRAINT fk_nagenda_npers REFERENCES npers;

CREATE TABLE nperscontact (
  codpersc numeric PRIMARY KEY,
  codpart numeric CONSTRAINT fk_nperscontact_npart REFERENCES npart,
  nume varchar(100),
  prenume varchar(100),
  telefon varchar(100),
  email varchar(200),
  functie varchar(100),
  tip numeric DEFAULT 1,
  implicit numeric DEFAULT 0
);

-- Files attached to a document.
CREATE SEQUENCE seq_documente_coddocument;
CREATE TABLE documente (
  coddocument numeric PRIMARY KEY DEFAULT nextval('seq_documente_coddocument'),
  tipdoc numeric NOT NULL,
  coddoc numeric NOT NULL,
  numefisier varchar(255),
  continut bytea,
  userid numeric,
  datacreare timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX documente_doc_ix ON documente (coddoc, tipdoc);

-- The document that server routines of the documents package work on, in the session.
CREATE FUNCTION pkg_documente_set_variabile(pcoddoc numeric, ptipdoc numeric, pskema varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_DOCUMENTE.CODDOC', COALESCE(pcoddoc, 0)::text, false);
  PERFORM set_config('PKG_DOCUMENTE.TIPDOC', COALESCE(ptipdoc, 0)::text, false);
  PERFORM set_config('PKG_DOCUMENTE.SKEMA', COALESCE(pskema, ''), false);
END $$;

-- Number books: one per subunit and document type of the standard list.
ALTER TABLE doccarnete ADD COLUMN subunitatea numeric CONSTRAINT fk_doccarnete_nsubunit REFERENCES nsubunit,
  ADD COLUMN tipdoc numeric;
CREATE SEQUENCE seq_doccarnete_codcarnet START 100000;
CREATE SEQUENCE seq_doclink_coddoclink START 100000;
CREATE TABLE carnete_standard (
  tipdoc numeric PRIMARY KEY,
  serie varchar(6) NOT NULL
);
INSERT INTO carnete_standard (tipdoc, serie) VALUES (1, 'NIR'), (2, 'FACT'), (3, 'AVZ'), (4, 'CHIT'), (5, 'TRANS');

-- Generates the standard number books the subunit does not have yet; the answer is how many were made.
CREATE FUNCTION pkg_nomsubunit_genereazacarnete(quelvar_result INOUT numeric, pcodsubunit INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  presc varchar;
  r record;
  c numeric;
BEGIN
  SELECT COALESCE(numepresc, codsubunit::text) INTO presc FROM nsubunit WHERE codsubunit = pcodsubunit;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Subunitatea %s nu exista', COALESCE(pcodsubunit::text, 'NULL')));
  END IF;
  quelvar_result := 0;
  FOR r IN SELECT s.* FROM carnete_standard s
            WHERE NOT EXISTS (SELECT 1 FROM doccarnete d WHERE d.subunitatea = pcodsubunit AND d.tipdoc = s.tipdoc)
            ORDER BY s.tipdoc LOOP
    c := nextval('seq_doccarnete_codcarnet');
    INSERT INTO doccarnete (codcarnet, serie, startnr, endnr, nrcurent, subunitatea, tipdoc)
    VALUES (c, left(r.serie || presc, 10), 1, 999999, 0, pcodsubunit, r.tipdoc);
    INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (nextval('seq_doclink_coddoclink'), c, r.tipdoc);
    quelvar_result := quelvar_result + 1;
  END LOOP;
END $$;
