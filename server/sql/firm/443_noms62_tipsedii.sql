-- Partner location types: the unrestricted flag, the allowed classes and articles (both kept in NTIPSEDII1, which
-- the sale check reads: a row names a class or an article), the browse view and the working tables.
ALTER TABLE ntipsedii ADD COLUMN IF NOT EXISTS iclasa numeric DEFAULT 1;
CREATE SEQUENCE IF NOT EXISTS seq_ntipsedii START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ntipsedii1 START 1000;
CREATE OR REPLACE VIEW v_tipsedii AS SELECT codtipsediu, denumire, iclasa, contronly FROM ntipsedii;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ntipsedii', NULL, 'codtipsediu numeric, denumire varchar(100), iclasa numeric, contronly numeric'),
  ('tmp_ntipsedii1', NULL, 'codtipsediu1 numeric, codtipsediu numeric, codclasea numeric, x numeric, '
                           'denclasea varchar(100)'),
  ('tmp_ntipsedii2', NULL, 'codtipsediu2 numeric, codtipsediu numeric, x numeric, codobiect numeric, x2 numeric, '
                           'denobiect varchar(200)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_tipsedii_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_ntipsedii');
  CALL create_qlv_temp('tmp_ntipsedii1');
  CALL create_qlv_temp('tmp_ntipsedii2');
  DELETE FROM pg_temp.tmp_ntipsedii;
  DELETE FROM pg_temp.tmp_ntipsedii1;
  DELETE FROM pg_temp.tmp_ntipsedii2;
END $$;

CREATE OR REPLACE FUNCTION pkg_tipsedii_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_tipsedii_empty_temptables();
  INSERT INTO pg_temp.tmp_ntipsedii SELECT codtipsediu, denumire, iclasa, contronly FROM ntipsedii
   WHERE codtipsediu = pcod;
  INSERT INTO pg_temp.tmp_ntipsedii1 (codtipsediu1, codtipsediu, codclasea, denclasea)
    SELECT t.codtipsediu1, t.codtipsediu, t.codclasa, NULL FROM ntipsedii1 t
     WHERE t.codtipsediu = pcod AND t.codclasa IS NOT NULL;
  INSERT INTO pg_temp.tmp_ntipsedii2 (codtipsediu2, codtipsediu, codobiect, denobiect)
    SELECT t.codtipsediu1, t.codtipsediu, t.codobiect, NULL FROM ntipsedii1 t
     WHERE t.codtipsediu = pcod AND t.codobiect IS NOT NULL;
END $$;

CREATE OR REPLACE FUNCTION pkg_tipsedii_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_tipsedii_empty_temptables();
  INSERT INTO pg_temp.tmp_ntipsedii (codtipsediu, denumire, iclasa, contronly) VALUES (0, '', 1, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_tipsedii_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ntipsedii WHERE codtipsediu = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_tipsedii_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric;
  id numeric;
BEGIN
  SELECT codtipsediu INTO vechi FROM pg_temp.tmp_ntipsedii LIMIT 1;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_ntipsedii') ELSE vechi END;
  DELETE FROM ntipsedii WHERE codtipsediu = id;
  INSERT INTO ntipsedii (codtipsediu, denumire, iclasa, contronly)
    SELECT id, denumire, iclasa, contronly FROM pg_temp.tmp_ntipsedii LIMIT 1;
  -- the lists are written whole
  DELETE FROM ntipsedii1 WHERE codtipsediu = id;
  INSERT INTO ntipsedii1 (codtipsediu1, codtipsediu, codclasa)
    SELECT nextval('seq_ntipsedii1'), id, codclasea FROM pg_temp.tmp_ntipsedii1 WHERE codclasea IS NOT NULL;
  INSERT INTO ntipsedii1 (codtipsediu1, codtipsediu, codobiect)
    SELECT nextval('seq_ntipsedii1'), id, codobiect FROM pg_temp.tmp_ntipsedii2 WHERE codobiect IS NOT NULL;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_tipsedii_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM ntipsedii1 WHERE codtipsediu = pcod;
  DELETE FROM ntipsedii WHERE codtipsediu = pcod;
END $$;
