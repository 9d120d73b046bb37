-- Uncertain-client types: the small nomenclature a compensation's header names by CODTIPPARTINCERT (client type
-- and taxation type), edited one record at a time through its working table; nothing here commits.

CREATE TABLE IF NOT EXISTS tippartincert (
  codtippartincert numeric PRIMARY KEY,
  tipclient varchar(100) NOT NULL,
  tipimpozitare varchar(100)
);
CREATE SEQUENCE IF NOT EXISTS seq_tippartincert START 1;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_tippartincert', NULL, 'codtippartincert numeric, tipclient varchar(100), tipimpozitare varchar(100)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_tippartincert;
  INSERT INTO pg_temp.tmp_tippartincert
    SELECT codtippartincert, tipclient, tipimpozitare FROM tippartincert WHERE codtippartincert = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_tippartincert;
  INSERT INTO pg_temp.tmp_tippartincert (codtippartincert) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_tippartincert LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Tipul de client incert nu este incarcat');
  END IF;
  IF COALESCE(trim(m.tipclient), '') = '' THEN
    PERFORM qlv_eroare('Introdu tip client');
  END IF;
  IF pnew = 1 OR COALESCE(m.codtippartincert, 0) <= 0 THEN
    id := nextval('seq_tippartincert');
    INSERT INTO tippartincert (codtippartincert, tipclient, tipimpozitare) VALUES (id, m.tipclient, m.tipimpozitare);
  ELSE
    id := m.codtippartincert;
    UPDATE tippartincert SET tipclient = m.tipclient, tipimpozitare = m.tipimpozitare WHERE codtippartincert = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Tipul de client incert %s nu mai exista', id));
    END IF;
  END IF;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM tippartincert WHERE codtippartincert = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM tippartincert WHERE codtippartincert = pcod FOR UPDATE NOWAIT;
END $$;
