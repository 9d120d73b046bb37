-- Secondary CAEN activities of the sales declaration, one chosen per management unit (NGEST.CODCAENSEC).
CREATE TABLE IF NOT EXISTS caensec (
  codcaensec numeric PRIMARY KEY,
  cod varchar(10),
  denumire varchar(250)
);
CREATE SEQUENCE IF NOT EXISTS seq_caensec START 1000;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_caensec', 'caensec', NULL) ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_caensec_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_caensec;
END $$;

CREATE OR REPLACE FUNCTION pkg_caensec_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_caensec_empty_temptables();
  INSERT INTO pg_temp.tmp_caensec SELECT * FROM caensec WHERE codcaensec = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_caensec_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_caensec_empty_temptables();
  INSERT INTO pg_temp.tmp_caensec (codcaensec) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_caensec_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM caensec WHERE codcaensec = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_caensec_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_caensec;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Inregistrarea nu este incarcata (%s randuri in TMP_CAENSEC)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_caensec;
  IF pnew = 1 OR COALESCE(m.codcaensec, 0) <= 0 THEN
    id := nextval('seq_caensec');
    INSERT INTO caensec (codcaensec, cod, denumire) VALUES (id, m.cod, m.denumire);
  ELSE
    id := m.codcaensec;
    UPDATE caensec SET cod = m.cod, denumire = m.denumire WHERE codcaensec = id;
  END IF;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_caensec_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM caensec WHERE codcaensec = pcod;
END $$;
