-- The masks nomenclature's working tables and save routines (a mask with the articles it is meant for), and the
-- serials lookup's working table. Nothing here commits.

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_mascaserart', NULL, 'codmasca numeric, masca varchar(300)'),
  ('tmp_mascaserart1', NULL, 'codmasca1 numeric, codmasca numeric, codarticol numeric'),
  ('tmp_nserii', NULL, 'codserie numeric, serie varchar(50), codobiect numeric, codarticol numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_mascaserart_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_mascaserart');
  CALL create_qlv_temp('tmp_mascaserart1');
  DELETE FROM pg_temp.tmp_mascaserart;
  DELETE FROM pg_temp.tmp_mascaserart1;
END $$;

CREATE OR REPLACE FUNCTION pkg_mascaserart_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_mascaserart_empty_temptables();
  INSERT INTO pg_temp.tmp_mascaserart SELECT codmasca, masca FROM mascaserart WHERE codmasca = pcod;
  INSERT INTO pg_temp.tmp_mascaserart1 SELECT codmasca1, codmasca, codarticol FROM mascaserart1 WHERE codmasca = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_mascaserart_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_mascaserart_empty_temptables();
  INSERT INTO pg_temp.tmp_mascaserart (codmasca, masca) VALUES (0, '');
END $$;

CREATE OR REPLACE FUNCTION pkg_mascaserart_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM mascaserart WHERE codmasca = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_mascaserart_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric;
  id numeric;
BEGIN
  SELECT codmasca INTO vechi FROM pg_temp.tmp_mascaserart LIMIT 1;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_mascaserart') ELSE vechi END;
  INSERT INTO mascaserart (codmasca, masca) SELECT id, COALESCE(masca, '') FROM pg_temp.tmp_mascaserart LIMIT 1
  ON CONFLICT (codmasca) DO UPDATE SET masca = EXCLUDED.masca;
  DELETE FROM mascaserart1 WHERE codmasca = id;
  INSERT INTO mascaserart1 (codmasca1, codmasca, codarticol)
    SELECT nextval('seq_mascaserart'), id, codarticol FROM pg_temp.tmp_mascaserart1 WHERE codarticol IS NOT NULL;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_mascaserart_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE nart SET codmasca = NULL WHERE codmasca = pcod;
  DELETE FROM mascaserart WHERE codmasca = pcod;
END $$;

-- The serials lookup only reads: its record is the serial as the lookup view shows it.
CREATE OR REPLACE FUNCTION pkg_serii_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_nserii');
  DELETE FROM pg_temp.tmp_nserii;
  INSERT INTO pg_temp.tmp_nserii SELECT codserie, serie, codobiect, codarticol FROM v_serii_obiect WHERE codserie = pcod;
END $$;
