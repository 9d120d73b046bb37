-- Trades: the nomenclature, its browse view and the working table its module edits.
CREATE TABLE IF NOT EXISTS nmeserii (codmeserie numeric PRIMARY KEY);
ALTER TABLE nmeserii ADD COLUMN IF NOT EXISTS den_meserie varchar(100);
CREATE SEQUENCE IF NOT EXISTS seq_nmeserii START 1000;
CREATE OR REPLACE VIEW v_nmeserii AS SELECT codmeserie, den_meserie FROM nmeserii;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_nmeserii', 'nmeserii', NULL) ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_nmeserii_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_nmeserii');
  DELETE FROM pg_temp.tmp_nmeserii;
  INSERT INTO pg_temp.tmp_nmeserii SELECT * FROM nmeserii WHERE codmeserie = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_nmeserii_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_nmeserii');
  DELETE FROM pg_temp.tmp_nmeserii;
  INSERT INTO pg_temp.tmp_nmeserii (codmeserie, den_meserie) VALUES (0, '');
END $$;

CREATE OR REPLACE FUNCTION pkg_nmeserii_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nmeserii WHERE codmeserie = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_nmeserii_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric;
  id numeric;
BEGIN
  SELECT codmeserie INTO vechi FROM pg_temp.tmp_nmeserii LIMIT 1;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nmeserii') ELSE vechi END;
  PERFORM qlv_scrie_master('nmeserii', 'tmp_nmeserii', 'codmeserie', id);
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_nmeserii_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nmeserii WHERE codmeserie = pcod;
END $$;
