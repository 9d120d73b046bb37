-- Output documents after their save and around their delete: the number before the edit, the receipts taken into
-- a document (central and workstation), the receipt links left pending while a workstation was unreachable, the
-- restaurant orders reduced, the client-order lines closed, the inventory objects and the coherence checks of the
-- saved document, the transport lines; and the user's extension rows of a document and its lines.

-- the receipt links a report could not make: one JSON array per document
ALTER TABLE bonlinkerr ADD COLUMN IF NOT EXISTS bonuri text;
CREATE SEQUENCE IF NOT EXISTS seq_bonlinkerr_codbonlinkerr START 1000;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS codiesretail numeric;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS codmonetar numeric, ADD COLUMN IF NOT EXISTS exclusplata numeric DEFAULT 0;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS codlocatie numeric;
ALTER TABLE iesiriretail ADD COLUMN IF NOT EXISTS codies numeric;

-- restaurant orders and their rests taken into documents; the report periods a workstation remembers
CREATE TABLE IF NOT EXISTS restcmd (
  codrestcmd numeric PRIMARY KEY,
  diminuat numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS restraportz (
  codpostretail numeric,
  datastart varchar(20),
  dataend varchar(20)
);
-- the lines of transport documents: which document a transport carries
CREATE TABLE IF NOT EXISTS transport1 (
  codtransport1 numeric PRIMARY KEY,
  codtransport numeric,
  coddoc numeric,
  tipdoc numeric
);

-- The number, book, certificate number and certificate book of the output document as they were when the edit
-- began (0 for a new one).
CREATE OR REPLACE FUNCTION pkg_iesiri_setnrdoc_i(pnrdoc numeric, pcarnetdoc numeric, pnrcertif numeric,
                                                 pcarnetcertif numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_IESIRI.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_IESIRI.CARNETDOC_I', COALESCE(pcarnetdoc, 0)::text, false);
  PERFORM set_config('PKG_IESIRI.NRCERTIF_I', COALESCE(pnrcertif, 0)::text, false);
  PERFORM set_config('PKG_IESIRI.CARNETCERTIF_I', COALESCE(pcarnetcertif, 0)::text, false);
END $$;

-- An output document that the after-save steps name must exist.
CREATE OR REPLACE FUNCTION pkg_iesiri_doc_existent(pcodies numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM iesiri WHERE codies = pcodies) THEN
    PERFORM qlv_eroare(format('Documentul %s nu exista', pcodies));
  END IF;
END $$;

-- Stand-in: attachments (subsystem 84): no attachment register is kept by this server; the call is accepted for a
-- document that exists.
CREATE OR REPLACE FUNCTION pkg_iesiri_preia_atasamente_comenzi(pcodies numeric, ptipdoc numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_iesiri_doc_existent(pcodies)
$$;

-- Stand-in: inventory objects (subsystem 81): the register of inventory objects is not kept by this server; the
-- calls are accepted for a document that exists and refused for one that does not.
CREATE OR REPLACE FUNCTION pkg_iesiri_solve_obinv(pcodies numeric, pcodclasif numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_iesiri_doc_existent(pcodies)
$$;
CREATE OR REPLACE FUNCTION pkg_iesiri_solve_diminuare_obinv(pcodies numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_iesiri_doc_existent(pcodies)
$$;

-- Stand-in: fixed assets (subsystem 80): the new receptions of fixed assets are not kept apart by this server; the
-- coherence check accepts a document that exists.
CREATE OR REPLACE FUNCTION pkg_iesiri_check_coerenta_nirnou_mf(pcodies numeric, ptipdoc numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_iesiri_doc_existent(pcodies)
$$;

-- The sales listed in TMP_MANEVRA are taken over into cash-register report pcodmonetar.
CREATE OR REPLACE FUNCTION pkg_emulare_set_bonuri_preluate(pcodmonetar numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_manevra');
  UPDATE emulare SET preluat = 1, codmonetar = pcodmonetar
   WHERE codemulare IN (SELECT codunic FROM pg_temp.tmp_manevra);
END $$;

-- A report period of a workstation (start and end as "dd.mm.yyyy hh:nn"), remembered once.
CREATE OR REPLACE FUNCTION pkg_restaurant_memo_restraportz(pcodpostretail numeric, pdatastart varchar,
                                                          pdataend varchar) RETURNS void LANGUAGE sql
SET search_path FROM CURRENT AS $$
  INSERT INTO restraportz (codpostretail, datastart, dataend)
  SELECT pcodpostretail, pdatastart, pdataend
   WHERE NOT EXISTS (SELECT 1 FROM restraportz WHERE codpostretail = pcodpostretail AND datastart = pdatastart
                        AND dataend = pdataend)
$$;

-- The restaurant orders listed in TMP_MANEVRA had their rest taken into a document.
CREATE OR REPLACE FUNCTION pkg_restaurant_set_cmd_diminuate() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_manevra');
  UPDATE restcmd SET diminuat = 1 WHERE codrestcmd IN (SELECT codunic FROM pg_temp.tmp_manevra);
END $$;

-- A client-order line whose accepted rest the user gave up: nothing more is expected on it, and the stock it kept
-- reserved goes.
CREATE OR REPLACE FUNCTION pkg_comanda_inchide_linie_comanda(pcodcomanda1 numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE comanda1 SET restacceptat = 0 WHERE codcomanda1 = pcodcomanda1;
  DELETE FROM rezervats WHERE codcomanda1 = pcodcomanda1;
$$;

-- a delivery total remembers whether a source or production link holds it
UPDATE qlv_temp_def SET coloane = coloane || ', link numeric DEFAULT 0'
 WHERE nume = 'tmp_livrtot' AND coloane NOT LIKE '%, link numeric%';
