-- The partner records (GENERAL, by the document's own type and code), obligations and settlements of an input,
-- output or customs import, between the firm tables and the working tables the document's obligation objects edit
-- (each open document module its own rows). A document's own settlements are those its obligations make; what
-- other documents settle of its obligations is theirs: never loaded as its own, never removed by its save.

-- The document's stored obligations.
CREATE OR REPLACE FUNCTION qlv_oblig_document_coduri(ptipdoc numeric, pcoddoc numeric) RETURNS SETOF numeric
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN QUERY SELECT o.codobligpif FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral
                WHERE g.tipdoc = ptipdoc AND g.coddoc = pcoddoc;
END $$;

-- Loads the document's rows and the copies the checks compare with.
CREATE OR REPLACE FUNCTION qlv_oblig_document_citeste(ptipdoc numeric, pcoddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_general', 'tmp_obligpif', 'tmp_obligpif_initial', 'tmp_stingere',
                           'tmp_stingere_initial'] LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
  PERFORM qlv_trezor_citeste('general', 'tmp_general', format('x.tipdoc = %L AND x.coddoc = $1', ptipdoc), pcoddoc);
  PERFORM qlv_trezor_citeste('obligpif', 'tmp_obligpif',
    format('x.codobligpif IN (SELECT qlv_oblig_document_coduri(%L, $1))', ptipdoc), pcoddoc);
  PERFORM qlv_trezor_citeste('stingere', 'tmp_stingere',
    format('x.codstingatorpif IN (SELECT qlv_oblig_document_coduri(%L, $1))', ptipdoc), pcoddoc);
  INSERT INTO pg_temp.tmp_obligpif_initial SELECT * FROM pg_temp.tmp_obligpif;
  INSERT INTO pg_temp.tmp_stingere_initial SELECT * FROM pg_temp.tmp_stingere;
END $$;

-- Writes the working tables back for document (ptipdoc, pcoddoc): new rows take keys (what names a temporary key
-- follows it), the document's rows the client removed go, the rest is written over. An obligation another document
-- settled cannot go (its settlement would go with it). The rests are worked out again at the end: an obligation is
-- written with the rest it was loaded with, and a payment saved meanwhile changed it.
CREATE OR REPLACE FUNCTION qlv_oblig_document_scrie(ptipdoc numeric, pcoddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cod numeric;
BEGIN
  PERFORM qlv_trezor_chei_noi('tmp_general', 'codgeneral', 'seq_general', ARRAY['tmp_obligpif.codgeneral']);
  PERFORM qlv_trezor_chei_noi('tmp_obligpif', 'codobligpif', 'seq_obligpif',
                              ARRAY['tmp_stingere.codstingatorpif', 'tmp_stingere.codstinspif',
                                    'tmp_obligpif.codobligasociat']);
  PERFORM qlv_trezor_chei_noi('tmp_stingere', 'codstingere', 'seq_stingere', NULL);
  UPDATE pg_temp.tmp_general SET tipdoc = ptipdoc, coddoc = pcoddoc;
  -- an obligation written by the window's obligation objects leaves its VAT empty; the stored row holds 0
  UPDATE pg_temp.tmp_obligpif SET tva = 0 WHERE tva IS NULL;

  SELECT min(s.codstinspif) INTO cod
    FROM stingere s
   WHERE s.codstinspif IN (SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc))
     AND s.codstinspif NOT IN (SELECT codobligpif FROM pg_temp.tmp_obligpif)
     AND COALESCE(s.codstingatorpif, 0) NOT IN (SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc));
  IF cod IS NOT NULL THEN
    PERFORM qlv_eroare(format('Obligatia %s este stinsa de alte documente si nu poate fi stearsa !', cod));
  END IF;

  DELETE FROM stingere s
   WHERE s.codstingatorpif IN (SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc))
     AND s.codstingere NOT IN (SELECT codstingere FROM pg_temp.tmp_stingere);
  DELETE FROM obligpif o
   WHERE o.codobligpif IN (SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc))
     AND o.codobligpif NOT IN (SELECT codobligpif FROM pg_temp.tmp_obligpif);
  DELETE FROM general g
   WHERE g.tipdoc = ptipdoc AND g.coddoc = pcoddoc AND g.codgeneral NOT IN (SELECT codgeneral FROM pg_temp.tmp_general);

  PERFORM qlv_trezor_scrie('general', 'tmp_general', 'codgeneral');
  PERFORM qlv_trezor_scrie('obligpif', 'tmp_obligpif', 'codobligpif');
  PERFORM qlv_trezor_scrie('stingere', 'tmp_stingere', 'codstingere');
  -- the obligation's own document, as the routines reading obligations by document find it
  UPDATE obligpif SET tipdoc = ptipdoc, coddoc = pcoddoc
   WHERE codobligpif IN (SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc))
     AND (tipdoc IS DISTINCT FROM ptipdoc OR coddoc IS DISTINCT FROM pcoddoc);
  PERFORM qlv_oblig_rest_dupa_scriere(ARRAY(SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc)));
END $$;

-- Removes the document's partner records, obligations and its own settlements; refused while another document
-- settles one of its obligations.
CREATE OR REPLACE FUNCTION qlv_oblig_document_sterge(ptipdoc numeric, pcoddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM stingere s
              WHERE s.codstinspif IN (SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc))
                AND COALESCE(s.codstingatorpif, 0) NOT IN (SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc))) THEN
    PERFORM qlv_eroare('Documentul are obligatii stinse de alte documente si nu poate fi sters !');
  END IF;
  DELETE FROM stingere WHERE codstingatorpif IN (SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc));
  DELETE FROM obligpif WHERE codobligpif IN (SELECT qlv_oblig_document_coduri(ptipdoc, pcoddoc));
  DELETE FROM general WHERE tipdoc = ptipdoc AND coddoc = pcoddoc;
END $$;
