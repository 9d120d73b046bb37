-- Accounting notes (document type 35): the records the save and delete rules look at, the working tables of one
-- note, its views, the package that loads, locks, saves and deletes a note, and the rebuild's packets of notes.

-- Prepaid expenses and deferred income taken from note lines, fixed-asset improvements settled by price-change
-- transfers, and the tax-declaration rows of documents.
CREATE TABLE IF NOT EXISTS cheltavans (codcheltavans numeric PRIMARY KEY);
ALTER TABLE cheltavans ADD COLUMN IF NOT EXISTS codnc1 numeric;
CREATE INDEX IF NOT EXISTS cheltavans_nc1 ON cheltavans (codnc1);
ALTER TABLE imbmifixlink ADD COLUMN IF NOT EXISTS codnc1 numeric, ADD COLUMN IF NOT EXISTS codtransf1 numeric,
  ADD COLUMN IF NOT EXISTS cant numeric(17,6) DEFAULT 0;
CREATE INDEX IF NOT EXISTS imbmifixlink_nc1 ON imbmifixlink (codnc1);
ALTER TABLE transf ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0;
ALTER TABLE transf1 ADD COLUMN IF NOT EXISTS codtransf numeric;
CREATE TABLE IF NOT EXISTS taxdecl (codtaxdecl numeric PRIMARY KEY, tipdoc numeric, coddoc numeric);

-- The user extension rows of notes and lines.
CREATE TABLE IF NOT EXISTS ncext (codncext numeric PRIMARY KEY, codnc numeric);
CREATE TABLE IF NOT EXISTS nc1ext (codnc1ext numeric PRIMARY KEY, codnc1 numeric);
CREATE SEQUENCE IF NOT EXISTS seq_nc START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_nc1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_ncext START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nc1ext START 100000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nc', 'nc', NULL),
  ('tmp_nc1', 'nc1', NULL),
  ('tmp_ncext', 'ncext', NULL),
  ('tmp_nc1ext', 'nc1ext', NULL)
ON CONFLICT (nume) DO UPDATE SET baza = EXCLUDED.baza, coloane = NULL;

-- ---- views -----------------------------------------------------------------------------------------------------
CREATE OR REPLACE VIEW v_nc AS
  SELECT n.codnc, n.nrdoc, n.datadoc, n.part, n.jurnaltva, n.tiptva, n.tiptranz, n.valoare, n.moneda, n.curs,
         n.obs AS obsnc, n.an, n.luna, n.subunitatea, n.sablon, p.den_part, c.denumire, c.serie
    FROM nc n
    LEFT JOIN npart p ON p.codpart = n.part
    LEFT JOIN doccarnete c ON c.codcarnet = n.carnetdoc;
CREATE OR REPLACE VIEW v_lista_nc AS
  SELECT n.codnc, n.nrdoc, n.datadoc, n.an, n.luna, n.subunitatea, n.sablon, n.jurnaltva, n.valoare
    FROM nc n;
CREATE OR REPLACE VIEW v_nc_sabloane AS
  SELECT n.codnc, n.nrdoc, n.datadoc,
         CASE n.tiptranz WHEN 1 THEN 'Tranzactie interna' WHEN 2 THEN 'Livrare/Achizitie intracomunitara'
                         WHEN 3 THEN 'Export/Import servicii' ELSE '' END AS atiptranz,
         CASE n.tiptva WHEN 1 THEN 'taxare normala' WHEN 2 THEN 'taxare inversa' WHEN 3 THEN 'tranzactie triunghiulara'
                       ELSE '' END AS atiptva,
         CASE n.jurnaltva WHEN 1 THEN 'Inregistrare clasica' WHEN 2 THEN 'Jurnal cumparari' WHEN 3 THEN 'Jurnal vanzari'
                          WHEN 4 THEN 'Cheltuieli cu clasa 9' WHEN 5 THEN 'Salarii' ELSE '' END AS ajurnaltva,
         m.den_moneda AS denmoneda, n.obs, n.valoare, p.den_part
    FROM nc n
    LEFT JOIN npart p ON p.codpart = n.part
    LEFT JOIN nmonede m ON m.codmoneda = COALESCE(n.moneda, 0)
   WHERE n.sablon = 1;

-- ---- PKG_NC ----------------------------------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_nc_empty_nc_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_nc', 'tmp_nc1', 'tmp_general', 'tmp_obligpif', 'tmp_obligpif_initial', 'tmp_ncext',
                           'tmp_nc1ext', 'tmp_orepontaj', 'tmp_jurnal', 'tmp_jurnal1', 'tmp_rulaj'] LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
END $$;

-- Loads note pcod: header, lines, the lines' general records and obligations (and the obligations as loaded), the
-- extension rows.
CREATE OR REPLACE FUNCTION pkg_nc_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  linii constant text := 'x.codnc1 IN (SELECT codnc1 FROM nc1 WHERE codnc = $1)';
BEGIN
  PERFORM pkg_nc_empty_nc_temptables();
  PERFORM qlv_trezor_citeste('nc', 'tmp_nc', 'x.codnc = $1', pcod);
  PERFORM qlv_trezor_citeste('nc1', 'tmp_nc1', 'x.codnc = $1', pcod);
  PERFORM qlv_trezor_citeste('general', 'tmp_general',
    'x.tipdoc = 35 AND x.coddoc IN (SELECT codnc1 FROM nc1 WHERE codnc = $1)', pcod);
  PERFORM qlv_trezor_citeste('obligpif', 'tmp_obligpif',
    'x.codgeneral IN (SELECT g.codgeneral FROM general g JOIN nc1 l ON l.codnc1 = g.coddoc WHERE g.tipdoc = 35 AND l.codnc = $1)',
    pcod);
  INSERT INTO pg_temp.tmp_obligpif_initial SELECT * FROM pg_temp.tmp_obligpif;
  PERFORM qlv_trezor_citeste('ncext', 'tmp_ncext', 'x.codnc = $1', pcod);
  PERFORM qlv_trezor_citeste('nc1ext', 'tmp_nc1ext', linii, pcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_nc_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nc_empty_nc_temptables();
  INSERT INTO pg_temp.tmp_nc (codnc) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_nc_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nc WHERE codnc = pcod FOR UPDATE NOWAIT;
END $$;

-- Writes the working tables back and answers the note's code in precid. Rows the user removed go (with the
-- prepaid records of removed lines); new rows get their keys and the rows naming them follow. The note's journal
-- replaces the one it had.
CREATE OR REPLACE FUNCTION pkg_nc_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codnc) INTO n, vechi FROM pg_temp.tmp_nc;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Nota nu este incarcata (%s randuri in TMP_NC)', n));
  END IF;
  IF pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN
    id := nextval('seq_nc');
  ELSE
    id := vechi;
    IF NOT EXISTS (SELECT 1 FROM nc WHERE codnc = id) THEN
      PERFORM qlv_eroare(format('Nota %s nu mai exista', id));
    END IF;
  END IF;
  UPDATE pg_temp.tmp_nc SET codnc = id;
  UPDATE pg_temp.tmp_nc1 SET codnc = id;
  UPDATE pg_temp.tmp_ncext SET codnc = id;
  UPDATE pg_temp.tmp_jurnal SET coddoc = id, tipdoc = 35;
  UPDATE pg_temp.tmp_jurnal1 SET coddoc = id, tipdoc = 35;
  PERFORM qlv_trezor_chei_noi('tmp_nc1', 'codnc1', 'seq_nc1',
                              ARRAY['tmp_general.coddoc', 'tmp_obligpif.codtrezor1', 'tmp_nc1ext.codnc1']);
  PERFORM qlv_trezor_chei_noi('tmp_general', 'codgeneral', 'seq_general', ARRAY['tmp_obligpif.codgeneral']);
  PERFORM qlv_trezor_chei_noi('tmp_obligpif', 'codobligpif', 'seq_obligpif', NULL);
  PERFORM qlv_trezor_chei_noi('tmp_ncext', 'codncext', 'seq_ncext', NULL);
  PERFORM qlv_trezor_chei_noi('tmp_nc1ext', 'codnc1ext', 'seq_nc1ext', NULL);
  UPDATE pg_temp.tmp_general SET tipdoc = 35;

  DELETE FROM obligpif o USING general g, nc1 l
   WHERE o.codgeneral = g.codgeneral AND g.tipdoc = 35 AND g.coddoc = l.codnc1 AND l.codnc = id
     AND o.codobligpif NOT IN (SELECT codobligpif FROM pg_temp.tmp_obligpif);
  DELETE FROM general g USING nc1 l
   WHERE g.coddoc = l.codnc1 AND g.tipdoc = 35 AND l.codnc = id
     AND g.codgeneral NOT IN (SELECT codgeneral FROM pg_temp.tmp_general);
  DELETE FROM nc1ext e USING nc1 l
   WHERE e.codnc1 = l.codnc1 AND l.codnc = id AND e.codnc1ext NOT IN (SELECT codnc1ext FROM pg_temp.tmp_nc1ext);
  DELETE FROM ncext WHERE codnc = id AND codncext NOT IN (SELECT codncext FROM pg_temp.tmp_ncext);
  DELETE FROM cheltavans c USING nc1 l
   WHERE c.codnc1 = l.codnc1 AND l.codnc = id AND l.codnc1 NOT IN (SELECT codnc1 FROM pg_temp.tmp_nc1);
  DELETE FROM nc1 WHERE codnc = id AND codnc1 NOT IN (SELECT codnc1 FROM pg_temp.tmp_nc1);

  PERFORM qlv_trezor_scrie('nc', 'tmp_nc', 'codnc');
  PERFORM qlv_trezor_scrie('nc1', 'tmp_nc1', 'codnc1');
  PERFORM qlv_trezor_scrie('general', 'tmp_general', 'codgeneral');
  PERFORM qlv_trezor_scrie('obligpif', 'tmp_obligpif', 'codobligpif');
  PERFORM qlv_oblig_rest_dupa_scriere(ARRAY(SELECT codobligpif FROM pg_temp.tmp_obligpif));
  PERFORM qlv_trezor_scrie('ncext', 'tmp_ncext', 'codncext');
  PERFORM qlv_trezor_scrie('nc1ext', 'tmp_nc1ext', 'codnc1ext');

  PERFORM qlv_jurnal_document_scrie(35, id);
  precid := id;
END $$;

-- The note goes with its lines' obligations, general and prepaid records, extension rows and journal; one whose
-- obligations other documents settle stays (the client refuses it first).
CREATE OR REPLACE FUNCTION pkg_nc_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM stingere s JOIN obligpif o ON o.codobligpif = s.codstinspif
               JOIN general g ON g.codgeneral = o.codgeneral JOIN nc1 l ON l.codnc1 = g.coddoc
              WHERE g.tipdoc = 35 AND l.codnc = pcod) THEN
    PERFORM qlv_eroare('Document contine obligatii de plata/incasare care au fost stinse prin alte tranzactii. ## Nu pot sterge !!');
  END IF;
  DELETE FROM obligpif o USING general g, nc1 l
   WHERE o.codgeneral = g.codgeneral AND g.tipdoc = 35 AND g.coddoc = l.codnc1 AND l.codnc = pcod;
  DELETE FROM general g USING nc1 l WHERE g.coddoc = l.codnc1 AND g.tipdoc = 35 AND l.codnc = pcod;
  DELETE FROM cheltavans c USING nc1 l WHERE c.codnc1 = l.codnc1 AND l.codnc = pcod;
  DELETE FROM nc1ext e USING nc1 l WHERE e.codnc1 = l.codnc1 AND l.codnc = pcod;
  DELETE FROM ncext WHERE codnc = pcod;
  DELETE FROM jurnal WHERE tipdoc = 35 AND coddoc = pcod;
  DELETE FROM jurnal1 WHERE tipdoc = 35 AND coddoc = pcod;
  DELETE FROM nc1 WHERE codnc = pcod;
  DELETE FROM nc WHERE codnc = pcod;
END $$;

-- ---- the month's journal rebuild of notes ----

-- The notes and IFRS adjustment notes of the working month the rebuild takes (templates never), numbered from 1
-- in date order; with a rebuild of the dirty documents only those on the session's list.
CREATE OR REPLACE FUNCTION pkg_service_docs_refacere_nc() RETURNS TABLE (coddoc numeric, nr numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
  toate boolean := COALESCE(qlv_get_pkg('PKG_SERVICE.TIP_REFACERE'), '0') = '0';
BEGIN
  CALL create_qlv_temp('tmp_docs_refacere');
  RETURN QUERY
  SELECT d.codnc, row_number() OVER (ORDER BY d.datadoc, d.codnc)::numeric
    FROM nc d
   WHERE d.an * 12 + d.luna = m AND COALESCE(d.sablon, 0) IN (0, -1)
     AND (toate OR EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere r WHERE r.coddoc = d.codnc AND r.tipdoc = 35));
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_nc_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_nc()
$$;

-- Notes pstart to pend (1-based, inclusive) with their lines.
CREATE OR REPLACE FUNCTION pkg_service_get_nc_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
  docs constant text := 'x.codnc IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)';
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_nc', 'tmp_nc1', 'tmp_refacere_pachet'] LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
  INSERT INTO pg_temp.tmp_refacere_pachet (coddoc, nr)
  SELECT d.coddoc, d.nr FROM pkg_service_docs_refacere_nc() d WHERE d.nr BETWEEN pstart AND pend;
  PERFORM qlv_trezor_citeste('nc', 'tmp_nc', docs, NULL);
  PERFORM qlv_trezor_citeste('nc1', 'tmp_nc1', docs, NULL);
END $$;
