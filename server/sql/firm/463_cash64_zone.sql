-- Zones: the columns the zone card edits, the working table and the package behind the data module. The client
-- reads the name at position 1.
ALTER TABLE nzone ADD COLUMN IF NOT EXISTS simbol varchar(20), ADD COLUMN IF NOT EXISTS obs varchar(200);
CREATE SEQUENCE IF NOT EXISTS seq_nzone START 1000;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_nzone', 'nzone', NULL) ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_nzone_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nzone;
END $$;
CREATE OR REPLACE FUNCTION pkg_nzone_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nzone_empty_temptables();
  PERFORM qlv_cfg_citeste('nzone', 'tmp_nzone', 'codzona', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_nzone_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nzone_empty_temptables();
  INSERT INTO pg_temp.tmp_nzone (codzona) VALUES (0);
END $$;
CREATE OR REPLACE FUNCTION pkg_nzone_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nzone WHERE codzona = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_nzone_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codzona) INTO n, vechi FROM pg_temp.tmp_nzone;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Zona nu este incarcata (%s randuri in TMP_NZONE)', n));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nzone') ELSE vechi END;
  PERFORM qlv_scrie_master('nzone', 'tmp_nzone', 'codzona', id);
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_nzone_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nzone WHERE codzona = pcod;
END $$;
