-- Supplementary article characteristics: the working table and the save routines of their card.
CREATE TABLE IF NOT EXISTS ncarsupart (codcarsupart numeric PRIMARY KEY, den_carsupart varchar(100), culoare numeric);
ALTER TABLE ncarsupart ADD COLUMN IF NOT EXISTS den_carsupart varchar(100), ADD COLUMN IF NOT EXISTS culoare numeric;
CREATE SEQUENCE IF NOT EXISTS seq_ncarsupart_codcarsupart;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ncarsupart', NULL, 'codcarsupart numeric, den_carsupart varchar(100), culoare numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_nomcarsupart_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_ncarsupart');
  DELETE FROM pg_temp.tmp_ncarsupart;
  INSERT INTO pg_temp.tmp_ncarsupart SELECT codcarsupart, den_carsupart, culoare FROM ncarsupart
   WHERE codcarsupart = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomcarsupart_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_ncarsupart');
  DELETE FROM pg_temp.tmp_ncarsupart;
  INSERT INTO pg_temp.tmp_ncarsupart (codcarsupart, den_carsupart) VALUES (0, '');
END $$;

CREATE OR REPLACE FUNCTION pkg_nomcarsupart_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ncarsupart WHERE codcarsupart = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomcarsupart_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric;
  id numeric;
BEGIN
  SELECT codcarsupart INTO vechi FROM pg_temp.tmp_ncarsupart LIMIT 1;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_ncarsupart_codcarsupart') ELSE vechi END;
  INSERT INTO ncarsupart (codcarsupart, den_carsupart, culoare)
    SELECT id, den_carsupart, NULLIF(culoare, 0) FROM pg_temp.tmp_ncarsupart LIMIT 1
  ON CONFLICT (codcarsupart) DO UPDATE SET den_carsupart = EXCLUDED.den_carsupart, culoare = EXCLUDED.culoare;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomcarsupart_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM ncarsupart WHERE codcarsupart = pcod;
END $$;
