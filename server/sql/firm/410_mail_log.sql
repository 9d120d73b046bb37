-- The log of e-mails sent and received through the server, their attachments, and the resend of a logged mail.
-- On the sandbox a resend is only recorded: no mail leaves the machine.
CREATE TABLE IF NOT EXISTS mailuri (
  codmail numeric PRIMARY KEY,
  sender varchar(200),
  recipients varchar(500),
  subject varchar(300),
  message text,
  userid numeric,
  data date,
  status numeric DEFAULT 0,
  eroare varchar(2000),
  host varchar(100),
  port numeric,
  domain varchar(100)
);
CREATE TABLE IF NOT EXISTS mailuri1 (
  codmail numeric NOT NULL,
  filename varchar(300),
  attachfile bytea
);
CREATE INDEX IF NOT EXISTS mailuri1_codmail ON mailuri1 (codmail);
CREATE TABLE IF NOT EXISTS mailuri_retransmise (
  codmail numeric NOT NULL,
  cand timestamp DEFAULT now()
);

CREATE FUNCTION pkg_mail_utils_resendmail(pcodmail numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  INSERT INTO mailuri_retransmise (codmail) VALUES (pcodmail);
END $$;
