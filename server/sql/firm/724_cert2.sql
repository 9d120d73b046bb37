-- The certificate form's working record: the certificate's columns in the order the form reads them, with the
-- article object's name, codes and producer and the input invoice its goods came with; and the certificate mail:
-- one staged row per partner, with the certificate's file, handed to the mail package.
UPDATE qlv_temp_def SET baza = NULL, coloane =
  'codcertif numeric, nrcertif varchar(30), dataprimire date, fisier bytea, codpart numeric, codobiect numeric, '
  'codserie numeric, numefisier varchar(200), ext varchar(20), subunitate numeric, userid numeric, '
  'datacreare timestamp(0), provenienta varchar(100), codtara numeric, obs varchar(200), tippart numeric DEFAULT 0, '
  'codgest numeric, carnetdoc numeric, seriadoc varchar(20), denobiect varchar(200), productie numeric DEFAULT 0, '
  'codproducator numeric, codextern_obj varchar(30), codintern_obj varchar(30), factprefix varchar(20), '
  'factnr varchar(30), factdata varchar(10), arecarnetdoc numeric DEFAULT 0'
 WHERE nume = 'tmp_certif';

-- The invoice behind a certificate: the input of the first stock serial position that carries it.
CREATE OR REPLACE FUNCTION pkg_certif_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_certif_empty_temptables();
  INSERT INTO pg_temp.tmp_certif (codcertif, nrcertif, dataprimire, fisier, codpart, codobiect, codserie, numefisier,
                                  ext, subunitate, userid, datacreare, provenienta, codtara, obs, tippart, codgest,
                                  carnetdoc, seriadoc, denobiect, productie, codproducator, codextern_obj,
                                  codintern_obj, factprefix, factnr, factdata, arecarnetdoc)
  SELECT c.codcertif, c.nrcertif, c.dataprimire, c.fisier, c.codpart, c.codobiect, c.codserie, c.numefisier, c.ext,
         c.subunitate, c.userid, c.datacreare, c.provenienta, c.codtara, c.obs, c.tippart, c.codgest, c.carnetdoc,
         c.seriadoc, o.denumire, c.productie, o.codproducator, o.codextern, o.codintern, f.prefixdoc,
         f.nrdoc::varchar, to_char(f.datadoc, 'dd.mm.yyyy'), c.arecarnetdoc
    FROM certif c
    LEFT JOIN nartobj o ON o.codobiect = c.codobiect
    LEFT JOIN LATERAL (SELECT i.prefixdoc, i.nrdoc, i.datadoc
                         FROM nirser ns JOIN nirstoc s ON s.codnirstoc = ns.codnirstoc
                         JOIN intrari1 i1 ON i1.codintr1 = s.codintr1 JOIN intrari i ON i.codintr = i1.codintr
                        WHERE ns.codcertif = c.codcertif ORDER BY ns.codnirser LIMIT 1) f ON true
   WHERE c.codcertif = pcod;
  INSERT INTO pg_temp.tmp_certifc SELECT * FROM certifc WHERE codcertif = pcod;
END $$;

-- The certificate mail's columns of the mail working table.
UPDATE qlv_temp_def SET coloane = coloane || ', message text, attachfile1 bytea, filename1 varchar(300)'
 WHERE nume = 'tmp_mailuri' AND coloane NOT LIKE '%attachfile1%';

-- The staged certificate mail in the shape the mail package records: its text and its one attachment. Instant
-- mails the server sends (kind 1), the others wait for the server's job (kind 2); on the sandbox both are only
-- recorded.
CREATE OR REPLACE FUNCTION pkg_mail_utils_prepare_mail_certif(pinstant boolean) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_mailuri1');
  CALL create_qlv_temp('tmp_mailuridocs');
  DELETE FROM pg_temp.tmp_mailuri1;
  DELETE FROM pg_temp.tmp_mailuridocs;
  UPDATE pg_temp.tmp_mailuri SET msg = message WHERE msg IS NULL;
  INSERT INTO pg_temp.tmp_mailuri1 (filename, attachfile)
    SELECT filename1, attachfile1 FROM pg_temp.tmp_mailuri WHERE attachfile1 IS NOT NULL OR filename1 IS NOT NULL;
  PERFORM pkg_mail_utils_prepare_mail(0, 0, CASE WHEN pinstant THEN 1 ELSE 2 END);
END $$;
