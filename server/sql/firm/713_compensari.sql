-- Compensation documents (document type 28): the header COMPENS, the lines of both sides as obligations of the
-- document (debit side in TMP_OBLIGPIF, credit side in TMP_OBLIGPIF_ASOCIAT) with their general records and
-- settlement links, and the package that loads, locks, saves and deletes a document. The client reads TMP_COMPENS
-- by position: its column order below is a contract with the client's position constants.

ALTER TABLE compens ADD COLUMN IF NOT EXISTS carnetdoc numeric, ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS partd numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS partc numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS obsd varchar(200),
  ADD COLUMN IF NOT EXISTS obsc varchar(200), ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codgest numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipcompens numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codcentru numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS userid numeric, ADD COLUMN IF NOT EXISTS datacreare timestamp,
  ADD COLUMN IF NOT EXISTS agent numeric, ADD COLUMN IF NOT EXISTS valdebit numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valcredit numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codanaliza numeric,
  ADD COLUMN IF NOT EXISTS codtippartincert numeric;
CREATE SEQUENCE IF NOT EXISTS seq_compens START 1000;
CREATE INDEX IF NOT EXISTS compens_luna ON compens (an, luna);

DELETE FROM qlv_temp_def WHERE nume IN ('tmp_compens', 'tmp_obligpif_asociat', 'tmp_stingere_asociat');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_compens', NULL, 'codcompens numeric, datadoc date, carnetdoc numeric, nrdoc numeric, an numeric, luna numeric, partd numeric, partc numeric, obsd varchar(200), obsc varchar(200), subunitatea numeric, operat numeric, blocat numeric, codgest numeric, tipcompens numeric, codcentru numeric, userid numeric, datacreare timestamp, agent numeric, valdebit numeric, valcredit numeric, codanaliza numeric, codtippartincert numeric');
-- the credit side's lines and links have the columns of the debit side's
INSERT INTO qlv_temp_def (nume, baza, coloane)
  SELECT n.copie, NULL, d.coloane FROM qlv_temp_def d
    JOIN (VALUES ('tmp_obligpif', 'tmp_obligpif_asociat'), ('tmp_stingere', 'tmp_stingere_asociat')) n (nume, copie)
      ON n.nume = d.nume;

-- ---- PKG_COMPENSARI ---------------------------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_compensari_empty_compens_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_compens', 'tmp_general', 'tmp_obligpif', 'tmp_obligpif_asociat', 'tmp_obligpif_initial',
                           'tmp_stingere', 'tmp_stingere_asociat', 'tmp_stingere_initial', 'tmp_jurnal', 'tmp_jurnal1',
                           'tmp_rulaj'] LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
END $$;

-- Loads compensation pcod: header, the general records, the lines of each side (by meaning), their links, and the
-- lines and links of both sides as loaded.
CREATE OR REPLACE FUNCTION pkg_compensari_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  linii constant text := 'x.codgeneral IN (SELECT codgeneral FROM general WHERE tipdoc = 28 AND coddoc = $1)';
BEGIN
  PERFORM pkg_compensari_empty_compens_temptables();
  PERFORM qlv_trezor_citeste('compens', 'tmp_compens', 'x.codcompens = $1', pcod);
  PERFORM qlv_trezor_citeste('general', 'tmp_general', 'x.tipdoc = 28 AND x.coddoc = $1', pcod);
  PERFORM qlv_trezor_citeste('obligpif', 'tmp_obligpif', linii || ' AND x.semnificatie BETWEEN 1300 AND 1349', pcod);
  PERFORM qlv_trezor_citeste('obligpif', 'tmp_obligpif_asociat', linii || ' AND x.semnificatie >= 1350', pcod);
  PERFORM qlv_trezor_citeste('stingere', 'tmp_stingere',
    'x.codstingatorpif IN (SELECT codobligpif FROM pg_temp.tmp_obligpif)', pcod);
  PERFORM qlv_trezor_citeste('stingere', 'tmp_stingere_asociat',
    'x.codstingatorpif IN (SELECT codobligpif FROM pg_temp.tmp_obligpif_asociat)', pcod);
  INSERT INTO pg_temp.tmp_obligpif_initial SELECT * FROM pg_temp.tmp_obligpif;
  INSERT INTO pg_temp.tmp_obligpif_initial SELECT * FROM pg_temp.tmp_obligpif_asociat;
  INSERT INTO pg_temp.tmp_stingere_initial SELECT * FROM pg_temp.tmp_stingere;
  INSERT INTO pg_temp.tmp_stingere_initial SELECT * FROM pg_temp.tmp_stingere_asociat;
END $$;

CREATE OR REPLACE FUNCTION pkg_compensari_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_compensari_empty_compens_temptables();
  INSERT INTO pg_temp.tmp_compens (codcompens) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_compensari_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM compens WHERE codcompens = pcod FOR UPDATE NOWAIT;
END $$;

-- Writes the working tables back and answers the document's code in precid. Links, lines and general records the
-- user removed go; new rows get their keys (the credit side first: a debit line of an uncertain client names the
-- credit line it came from), and the rows that name them follow.
CREATE OR REPLACE FUNCTION pkg_compensari_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  user_ numeric := COALESCE(qlv_get_global('USERID')::numeric, 0);
BEGIN
  SELECT count(*), max(codcompens) INTO n, vechi FROM pg_temp.tmp_compens;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_COMPENS)', n));
  END IF;
  IF pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN
    id := nextval('seq_compens');
    UPDATE pg_temp.tmp_compens SET userid = COALESCE(userid, user_), datacreare = COALESCE(datacreare, now());
  ELSE
    id := vechi;
    IF NOT EXISTS (SELECT 1 FROM compens WHERE codcompens = id) THEN
      PERFORM qlv_eroare(format('Documentul %s nu mai exista', id));
    END IF;
  END IF;
  UPDATE pg_temp.tmp_compens SET codcompens = id;
  PERFORM qlv_trezor_chei_noi('tmp_general', 'codgeneral', 'seq_general',
                              ARRAY['tmp_obligpif.codgeneral', 'tmp_obligpif_asociat.codgeneral']);
  UPDATE pg_temp.tmp_general SET tipdoc = 28, coddoc = id;
  PERFORM qlv_trezor_chei_noi('tmp_obligpif_asociat', 'codobligpif', 'seq_obligpif',
                              ARRAY['tmp_stingere_asociat.codstingatorpif', 'tmp_obligpif.codobligasociat']);
  PERFORM qlv_trezor_chei_noi('tmp_obligpif', 'codobligpif', 'seq_obligpif', ARRAY['tmp_stingere.codstingatorpif']);
  PERFORM qlv_trezor_chei_noi('tmp_stingere', 'codstingere', 'seq_stingere', NULL);
  PERFORM qlv_trezor_chei_noi('tmp_stingere_asociat', 'codstingere', 'seq_stingere', NULL);

  DELETE FROM stingere s USING obligpif o, general g
   WHERE s.codstingatorpif = o.codobligpif AND o.codgeneral = g.codgeneral AND g.tipdoc = 28 AND g.coddoc = id
     AND s.codstingere NOT IN (SELECT codstingere FROM pg_temp.tmp_stingere
                               UNION ALL SELECT codstingere FROM pg_temp.tmp_stingere_asociat);
  DELETE FROM obligpiflock k USING obligpif o, general g
   WHERE k.codstingatorpif = o.codobligpif AND o.codgeneral = g.codgeneral AND g.tipdoc = 28 AND g.coddoc = id
     AND o.codobligpif NOT IN (SELECT codobligpif FROM pg_temp.tmp_obligpif
                               UNION ALL SELECT codobligpif FROM pg_temp.tmp_obligpif_asociat);
  DELETE FROM obligpif o USING general g
   WHERE o.codgeneral = g.codgeneral AND g.tipdoc = 28 AND g.coddoc = id
     AND o.codobligpif NOT IN (SELECT codobligpif FROM pg_temp.tmp_obligpif
                               UNION ALL SELECT codobligpif FROM pg_temp.tmp_obligpif_asociat);
  DELETE FROM general g WHERE g.tipdoc = 28 AND g.coddoc = id
     AND g.codgeneral NOT IN (SELECT codgeneral FROM pg_temp.tmp_general);

  PERFORM qlv_trezor_scrie('compens', 'tmp_compens', 'codcompens');
  PERFORM qlv_trezor_scrie('general', 'tmp_general', 'codgeneral');
  PERFORM qlv_trezor_scrie('obligpif', 'tmp_obligpif', 'codobligpif');
  PERFORM qlv_trezor_scrie('obligpif', 'tmp_obligpif_asociat', 'codobligpif');
  PERFORM qlv_trezor_scrie('stingere', 'tmp_stingere', 'codstingere');
  PERFORM qlv_trezor_scrie('stingere', 'tmp_stingere_asociat', 'codstingere');
  PERFORM qlv_oblig_rest_dupa_scriere(ARRAY(SELECT codobligpif FROM pg_temp.tmp_obligpif
                                             UNION ALL SELECT codobligpif FROM pg_temp.tmp_obligpif_asociat));
  PERFORM qlv_jurnal_document_scrie(28, id);
  precid := id;
END $$;

-- A document whose obligations other documents settle stays; otherwise its links, locks, lines, general records and
-- header go.
CREATE OR REPLACE FUNCTION pkg_compensari_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM stingere s JOIN obligpif o ON o.codobligpif = s.codstinspif
               JOIN general g ON g.codgeneral = o.codgeneral
              WHERE g.tipdoc = 28 AND g.coddoc = pcod
                AND s.codstingatorpif NOT IN (SELECT o2.codobligpif FROM obligpif o2 JOIN general g2
                                                ON g2.codgeneral = o2.codgeneral WHERE g2.tipdoc = 28 AND g2.coddoc = pcod)) THEN
    PERFORM qlv_eroare('Documentul are obligatii stinse de alte documente si nu poate fi sters !');
  END IF;
  DELETE FROM obligpiflock k USING obligpif o, general g
   WHERE k.codstingatorpif = o.codobligpif AND o.codgeneral = g.codgeneral AND g.tipdoc = 28 AND g.coddoc = pcod;
  DELETE FROM stingere s USING obligpif o, general g
   WHERE s.codstingatorpif = o.codobligpif AND o.codgeneral = g.codgeneral AND g.tipdoc = 28 AND g.coddoc = pcod;
  DELETE FROM obligpif o USING general g WHERE o.codgeneral = g.codgeneral AND g.tipdoc = 28 AND g.coddoc = pcod;
  DELETE FROM general WHERE tipdoc = 28 AND coddoc = pcod;
  PERFORM qlv_jurnal_document_sterge(28, pcod);
  DELETE FROM compens WHERE codcompens = pcod;
END $$;

-- The number and book the document had before the edit (0, 0 for a new one).
CREATE OR REPLACE FUNCTION pkg_compensari_setnrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_COMPENSARI.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_COMPENSARI.CARNET_I', COALESCE(pcarnet, 0)::text, false);
END $$;

CREATE OR REPLACE VIEW v_lista_compens AS
  SELECT c.codcompens, c.nrdoc, c.datadoc, c.an, c.luna, c.subunitatea, c.tipcompens, c.userid
    FROM compens c;


-- ---- the month's journal rebuild of compensations ----
CREATE OR REPLACE FUNCTION pkg_service_get_compens_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_luna_tip('compens', 'codcompens', 28)
$$;

-- Compensations pstart to pend (1-based, inclusive) with their general records, the lines of each side and their
-- links.
CREATE OR REPLACE FUNCTION pkg_service_get_compens_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  linii constant text := 'x.codgeneral IN (SELECT codgeneral FROM pg_temp.tmp_general)';
BEGIN
  PERFORM pkg_service_goleste_pachet_refacere(ARRAY['tmp_compens', 'tmp_general', 'tmp_obligpif', 'tmp_obligpif_asociat',
                                                    'tmp_stingere', 'tmp_stingere_asociat']);
  INSERT INTO pg_temp.tmp_refacere_pachet (coddoc, nr)
  SELECT d.coddoc, d.nr FROM pkg_service_docs_refacere_luna_tip('compens', 'codcompens', 28) d
   WHERE d.nr BETWEEN pstart AND pend;
  PERFORM qlv_trezor_citeste('compens', 'tmp_compens', 'x.codcompens IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
  PERFORM qlv_trezor_citeste('general', 'tmp_general',
    'x.tipdoc = 28 AND x.coddoc IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
  PERFORM qlv_trezor_citeste('obligpif', 'tmp_obligpif', linii || ' AND x.semnificatie BETWEEN 1300 AND 1349', NULL);
  PERFORM qlv_trezor_citeste('obligpif', 'tmp_obligpif_asociat', linii || ' AND x.semnificatie >= 1350', NULL);
  PERFORM qlv_trezor_citeste('stingere', 'tmp_stingere',
    'x.codstingatorpif IN (SELECT codobligpif FROM pg_temp.tmp_obligpif)', NULL);
  PERFORM qlv_trezor_citeste('stingere', 'tmp_stingere_asociat',
    'x.codstingatorpif IN (SELECT codobligpif FROM pg_temp.tmp_obligpif_asociat)', NULL);
END $$;
