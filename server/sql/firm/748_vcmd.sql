-- The sales window's commands: the e-invoice state of a document's header and its status row.

-- the header's e-invoice state, shown by the window and read back after the status row is stored
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS ef_idincarcare varchar(30), ADD COLUMN IF NOT EXISTS ef_iddescarcare varchar(30),
  ADD COLUMN IF NOT EXISTS ef_status varchar(30), ADD COLUMN IF NOT EXISTS ef_tipmediu numeric;
UPDATE qlv_temp_def SET coloane = coloane || ', ef_idincarcare varchar(30), ef_iddescarcare varchar(30), ef_status varchar(30), ef_tipmediu numeric'
 WHERE nume = 'tmp_iesiri' AND coloane NOT LIKE '%ef_idincarcare%';

-- the status row of a declaration: the columns of the status file the declarations program leaves
ALTER TABLE statusdecl ADD COLUMN IF NOT EXISTS tipmediu numeric, ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS compname varchar(50),
  ADD COLUMN IF NOT EXISTS mesaje text, ADD COLUMN IF NOT EXISTS cif varchar(30),
  ADD COLUMN IF NOT EXISTS serie_certif varchar(250);
CREATE SEQUENCE IF NOT EXISTS seq_statusdecl_vcmd START 1000;

-- The session's copy of one status row, in the status file's column order (the window copies by position). The
-- retail exchange keeps its own copy of the stored rows under the working-table name, so this one is apart.
CREATE OR REPLACE FUNCTION pkg_iesiri_statusdecl_sesiune() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('pg_temp.tmp_statusdecl') IS NOT NULL AND NOT EXISTS (
       SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass('pg_temp.tmp_statusdecl') AND attnum = 17
          AND attname = 'uit' AND NOT attisdropped) THEN
    DROP TABLE pg_temp.tmp_statusdecl;
  END IF;
  CREATE TEMP TABLE IF NOT EXISTS tmp_statusdecl (
    codstatusdecl numeric, tipdoc numeric, coddoc numeric, idincarcare varchar(30), iddescarcare varchar(30),
    dataincarcare timestamp, stare varchar(30), tipmediu numeric, username varchar(30), an numeric, luna numeric,
    compname varchar(50), filename varchar(255), mesaje text, cif varchar(30), serie_certif varchar(250),
    uit varchar(50)) ON COMMIT PRESERVE ROWS;
END $$;

-- Loads the document's status row of that kind (the e-invoice: the document's kind; e-Transport: kind + 100).
CREATE OR REPLACE FUNCTION pkg_iesiri_getefactura(pcod numeric, ptip numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_iesiri_statusdecl_sesiune();
  DELETE FROM pg_temp.tmp_statusdecl;
  INSERT INTO pg_temp.tmp_statusdecl
  SELECT s.codstatusdecl, s.tipdoc, s.coddoc, s.idincarcare, s.iddescarcare, s.dataincarcare, s.stare, s.tipmediu,
         s.username, s.an, s.luna, s.compname, s.filename, s.mesaje, s.cif, s.serie_certif, s.uit
    FROM statusdecl s
   WHERE s.coddoc = pcod AND s.tipdoc = ptip
   ORDER BY s.codstatusdecl DESC
   LIMIT 1;
END $$;

-- Stores the session's status row (row id -1: a new row) and shows its state in the document's header.
CREATE OR REPLACE FUNCTION pkg_iesiri_postefactura() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  v_cod numeric;
BEGIN
  PERFORM pkg_iesiri_statusdecl_sesiune();
  FOR r IN SELECT * FROM pg_temp.tmp_statusdecl LOOP
    v_cod := r.codstatusdecl;
    IF v_cod IS NULL OR v_cod <= 0 OR NOT EXISTS (SELECT 1 FROM statusdecl WHERE codstatusdecl = v_cod) THEN
      v_cod := nextval('seq_statusdecl_vcmd');
      INSERT INTO statusdecl (codstatusdecl, codies, coddoc, tipdoc) VALUES (v_cod,
        CASE WHEN r.tipdoc < 100 AND EXISTS (SELECT 1 FROM iesiri WHERE codies = r.coddoc) THEN r.coddoc END,
        r.coddoc, r.tipdoc);
      UPDATE pg_temp.tmp_statusdecl SET codstatusdecl = v_cod WHERE codstatusdecl IS NOT DISTINCT FROM r.codstatusdecl;
    END IF;
    UPDATE statusdecl SET idincarcare = r.idincarcare, iddescarcare = r.iddescarcare, dataincarcare = r.dataincarcare,
           stare = r.stare, tipmediu = r.tipmediu, username = r.username, an = r.an, luna = r.luna,
           compname = r.compname, filename = r.filename, mesaje = r.mesaje, cif = r.cif,
           serie_certif = r.serie_certif, uit = r.uit
     WHERE codstatusdecl = v_cod;
    IF r.tipdoc < 100 THEN
      UPDATE iesiri SET ef_idincarcare = r.idincarcare, ef_iddescarcare = r.iddescarcare, ef_status = r.stare,
             ef_tipmediu = r.tipmediu
       WHERE codies = r.coddoc;
    ELSE
      UPDATE iesiri SET et_idincarcare = r.idincarcare, et_iddescarcare = r.iddescarcare,
             et_tipmediu = r.tipmediu, uit = COALESCE(r.uit, uit)
       WHERE codies = r.coddoc;
    END IF;
  END LOOP;
END $$;

-- A receipt that differs from its invoice by a few cents: the difference goes into the VAT of the invoice's line
-- of most VAT, and the header's VAT and value follow the lines.
CREATE OR REPLACE FUNCTION pkg_iesiri_distribuie_diferenta_factura(pcod numeric, pdif numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  v_linie numeric;
BEGIN
  SELECT codies1 INTO v_linie FROM iesiri1 WHERE codies = pcod ORDER BY abs(COALESCE(tva, 0)) DESC, codies1 LIMIT 1;
  IF v_linie IS NULL THEN
    RETURN;
  END IF;
  UPDATE iesiri1 SET tva = COALESCE(tva, 0) + pdif WHERE codies1 = v_linie;
  UPDATE iesiri SET tvadoc = (SELECT COALESCE(sum(tva), 0) FROM iesiri1 WHERE codies = pcod),
         valdoc = COALESCE(valdoc, 0) + pdif
   WHERE codies = pcod;
END $$;
