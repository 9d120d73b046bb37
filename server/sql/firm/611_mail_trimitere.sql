-- A mail staged by the e-mail form in the session's working tables and handed to the mail package: kind 1 the
-- server sends it (on the sandbox it is only queued, nothing leaves the machine), kind 99 the client already
-- sent it and the server records it, kind 2 waits for the server's job. Either way it joins the mail log with its
-- attachments and documents. Given only its first argument (1 at once, 0 by the job) it takes the certificate
-- window's staged mail (pkg_mail_utils_prepare_mail_certif).
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_mailuri', NULL, 'sender varchar(200), recipients varchar(4000), subject varchar(1000), host varchar(200), '
   'port numeric, domain varchar(100), coddoc1 numeric, coddoc numeric, tipdoc numeric, webserver numeric, '
   'msg text, eroare varchar(2000)'),
  ('tmp_mailuri1', NULL, 'filename varchar(300), attachfile bytea'),
  ('tmp_mailuridocs', NULL, 'coddoc numeric, tipdoc numeric, coddoc1 numeric, codagenda numeric');

ALTER TABLE mailuri ALTER COLUMN recipients TYPE varchar(4000), ALTER COLUMN subject TYPE varchar(1000),
  ALTER COLUMN host TYPE varchar(200);
ALTER TABLE mailuri ADD COLUMN IF NOT EXISTS tip numeric, ADD COLUMN IF NOT EXISTS codserver numeric,
  ADD COLUMN IF NOT EXISTS coddoc numeric, ADD COLUMN IF NOT EXISTS coddoc1 numeric,
  ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS webserver numeric;
CREATE TABLE IF NOT EXISTS mailuridocs (
  codmail numeric NOT NULL CONSTRAINT fk_mailuridocs_mailuri REFERENCES mailuri ON DELETE CASCADE,
  coddoc numeric,
  tipdoc numeric,
  coddoc1 numeric,
  codagenda numeric
);
CREATE INDEX IF NOT EXISTS mailuridocs_codmail ON mailuridocs (codmail);
CREATE INDEX IF NOT EXISTS mailuridocs_doc ON mailuridocs (coddoc, tipdoc);
CREATE SEQUENCE IF NOT EXISTS seq_mailuri_codmail;

CREATE FUNCTION pkg_mail_utils_prepare_mail(pserver numeric, pparam numeric, ptip numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  cod numeric;
  n integer := 0;
BEGIN
  IF pparam IS NULL AND ptip IS NULL THEN
    PERFORM pkg_mail_utils_prepare_mail_certif(COALESCE(pserver, 0) <> 0);
    RETURN;
  END IF;
  IF ptip IS NULL OR ptip NOT IN (1, 2, 99) THEN
    PERFORM qlv_eroare(format('Tip de mail necunoscut: %s', COALESCE(ptip::text, 'NULL')));
  END IF;
  FOR m IN SELECT * FROM pg_temp.tmp_mailuri LOOP
    n := n + 1;
    IF n > 1 THEN
      PERFORM qlv_eroare('Se pregateste un singur mail odata');
    END IF;
    cod := nextval('seq_mailuri_codmail');
    IF EXISTS (SELECT 1 FROM mailuri WHERE codmail >= cod) THEN
      cod := (SELECT max(codmail) + 1 FROM mailuri);
      PERFORM setval('seq_mailuri_codmail', cod::bigint);
    END IF;
    INSERT INTO mailuri (codmail, sender, recipients, subject, message, userid, data, status, eroare, host, port,
                         domain, tip, codserver, coddoc, coddoc1, tipdoc, webserver)
    VALUES (cod, m.sender, m.recipients, m.subject, m.msg, qlv_userid(), current_date, 0,
            CASE WHEN ptip = 99 THEN m.eroare END, m.host, m.port, m.domain, ptip, COALESCE(pserver, 0), m.coddoc,
            m.coddoc1, m.tipdoc, m.webserver);
    INSERT INTO mailuri1 (codmail, filename, attachfile) SELECT cod, filename, attachfile FROM pg_temp.tmp_mailuri1;
    INSERT INTO mailuridocs (codmail, coddoc, tipdoc, coddoc1, codagenda)
      SELECT cod, coddoc, tipdoc, coddoc1, codagenda FROM pg_temp.tmp_mailuridocs;
  END LOOP;
  IF n = 0 THEN
    PERFORM qlv_eroare('Nu este pregatit niciun mail');
  END IF;
END $$;
