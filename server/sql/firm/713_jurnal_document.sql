-- The journal a document's save made in the session (TMP_JURNAL, TMP_JURNAL1) replaces the one stored for the
-- document: the document packages call it once the document has its code, and the deletes take the stored one.
CREATE OR REPLACE FUNCTION qlv_jurnal_document_sterge(ptipdoc numeric, pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM jurnal WHERE tipdoc = ptipdoc AND coddoc = pcod;
  DELETE FROM jurnal1 WHERE tipdoc = ptipdoc AND coddoc = pcod;
END $$;

CREATE OR REPLACE FUNCTION qlv_jurnal_document_scrie(ptipdoc numeric, pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_jurnal');
  CALL create_qlv_temp('tmp_jurnal1');
  UPDATE pg_temp.tmp_jurnal SET coddoc = pcod, tipdoc = ptipdoc;
  UPDATE pg_temp.tmp_jurnal1 SET coddoc = pcod, tipdoc = ptipdoc;
  PERFORM qlv_jurnal_document_sterge(ptipdoc, pcod);
  INSERT INTO jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, valoare, valoarev, obs, an, luna,
                      subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod, valoare_ifrs,
                      valoarev_ifrs)
  SELECT nextval('seq_jurnal'), coddoc, tipdoc, indexlocal, contd, contc, gest, valoare, valoarev, obs, an, luna,
         subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod, valoare_ifrs, valoarev_ifrs
    FROM pg_temp.tmp_jurnal ORDER BY abs(codjurnal);
  INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, indexlocal, codbazad, tipbazad, icontbazad, coddescrd, icontd,
                       tipcontd, analiticcontd, codbazac, tipbazac, icontbazac, coddescrc, icontc, tipcontc,
                       analiticcontc, gest, valoare, valoarev, obs, an, luna, dirty, subunitatea, datadoc, document,
                       codcentru, valoaregrup, codanalizanod, valoare_ifrs, valoarev_ifrs)
  SELECT nextval('seq_jurnal1'), coddoc, tipdoc, indexlocal, codbazad, tipbazad, icontbazad, coddescrd, icontd,
         tipcontd, analiticcontd, codbazac, tipbazac, icontbazac, coddescrc, icontc, tipcontc, analiticcontc, gest,
         valoare, valoarev, obs, an, luna, dirty, subunitatea, datadoc, document, codcentru, valoaregrup,
         codanalizanod, valoare_ifrs, valoarev_ifrs
    FROM pg_temp.tmp_jurnal1 ORDER BY abs(codjurnal1);
END $$;
