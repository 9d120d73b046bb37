-- What the save, the cancel and the deletes of an input document ask of the server: the number and book the
-- document had before the edit, the delivery-note quantities an invoice settles while it is being edited, the
-- supplier-order lines closed after the save, and the weighings and barcode-terminal records a user takes while
-- editing. Nothing here commits.

-- The number and book the document had before the edit (0, 0 for a new one): the save releases the right one.
CREATE OR REPLACE FUNCTION pkg_intrari_setnrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_INTRARI.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_INTRARI.CARNET_I', COALESCE(pcarnet, 0)::text, false);
END $$;

-- Delivery-note quantities settled by a line of another document being edited: one row per delivery-note line,
-- settling line and user; a new lock of the same three replaces the old one.
ALTER TABLE avizcantlock ADD COLUMN IF NOT EXISTS codliniestingatoare numeric;
CREATE INDEX IF NOT EXISTS avizcantlock_linie ON avizcantlock (codlinieaviz);

CREATE OR REPLACE FUNCTION pkg_globals_lock_cantstinsa_aviz(pcodlinieaviz numeric, pcodlinie numeric, ptip numeric,
                                                            pcant numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM avizcantlock
   WHERE codlinieaviz = pcodlinieaviz AND codliniestingatoare IS NOT DISTINCT FROM pcodlinie
     AND userid IS NOT DISTINCT FROM qlv_userid();
  INSERT INTO avizcantlock (codlinieaviz, tipaviz, cant, userid, codliniestingatoare)
    VALUES (pcodlinieaviz, ptip, COALESCE(pcant, 0), qlv_userid(), pcodlinie);
END $$;

CREATE OR REPLACE FUNCTION pkg_globals_unlock_cantstinsa_aviz(pcodlinieaviz numeric, pcodlinie numeric, ptip numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM avizcantlock
   WHERE codlinieaviz = pcodlinieaviz AND codliniestingatoare IS NOT DISTINCT FROM pcodlinie
     AND tipaviz IS NOT DISTINCT FROM ptip AND userid IS NOT DISTINCT FROM qlv_userid()
$$;

-- A supplier-order line whose accepted rest the user gave up: nothing more is expected on it.
CREATE OR REPLACE FUNCTION pkg_comanda_inchide_linie_comanda_furn(pcodcomanda1 numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE comanda1 SET restacceptat = 0 WHERE codcomanda1 = pcodcomanda1
$$;

-- Weighings and barcode-terminal records a user holds while editing a document: the ones taken in this edit
-- (initiala 0) and the ones the document already held when the edit began (initiala 1, kept apart while released).
CREATE TABLE IF NOT EXISTS cantarlock (
  codcantar numeric NOT NULL,
  userid numeric,
  initiala numeric NOT NULL DEFAULT 0,
  activ numeric NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS cantarlock_user ON cantarlock (userid);

CREATE OR REPLACE FUNCTION pkg_cantar_refa_blocaje_initiale() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE cantarlock SET activ = 1 WHERE userid IS NOT DISTINCT FROM qlv_userid() AND initiala = 1
$$;

-- Whether an article account type keeps price differences (the one-price check of the receptions reads it).
UPDATE qlv_temp_def SET coloane = coloane || ', difpret numeric'
 WHERE nume = 'tmp_ioart_luna' AND coloane NOT LIKE '%difpret numeric%';

-- Contract accounting: one row per accounting operation of a contract, the document it came from.
CREATE TABLE IF NOT EXISTS contract0 (
  codcontract0 numeric PRIMARY KEY,
  codcontract numeric,
  coddoc numeric,
  tipdoc numeric
);
ALTER TABLE cheltavans ADD COLUMN IF NOT EXISTS codintr1 numeric;
CREATE INDEX IF NOT EXISTS cheltavans_intr1 ON cheltavans (codintr1);
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS inchisa numeric DEFAULT 0;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS codcomanda1 numeric, ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS consum numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS consum numeric DEFAULT 0;

-- What later documents took from a received stock position or serial: the quantities delivered from it by
-- operated, valid deliveries, and the quantities returned onto it (a negative delivery line increases the stock).
CREATE OR REPLACE FUNCTION pkg_intrari_suma_livrari_din_nir(quelvar_result INOUT numeric, pcodnirstoc INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(l1.cant) FILTER (WHERE l1.cant > 0), 0), pcodnirstoc
    FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
   WHERE l1.codnirstoc = pcodnirstoc AND COALESCE(l.operat, 1) = 1 AND COALESCE(l.anulat, 0) = 0
$$;
CREATE OR REPLACE FUNCTION pkg_intrari_suma_mariri_nir(quelvar_result INOUT numeric, pcodnirstoc INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(-sum(l1.cant) FILTER (WHERE l1.cant < 0), 0), pcodnirstoc
    FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
   WHERE l1.codnirstoc = pcodnirstoc AND COALESCE(l.operat, 1) = 1 AND COALESCE(l.anulat, 0) = 0
$$;
CREATE OR REPLACE FUNCTION pkg_intrari_suma_livrari_din_nirser(quelvar_result INOUT numeric, pcodnirser INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(l1.cant) FILTER (WHERE l1.cant > 0), 0), pcodnirser
    FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
   WHERE l1.codnirser = pcodnirser AND COALESCE(l.operat, 1) = 1 AND COALESCE(l.anulat, 0) = 0
$$;
CREATE OR REPLACE FUNCTION pkg_intrari_suma_mariri_nirser(quelvar_result INOUT numeric, pcodnirser INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(-sum(l1.cant) FILTER (WHERE l1.cant < 0), 0), pcodnirser
    FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
   WHERE l1.codnirser = pcodnirser AND COALESCE(l.operat, 1) = 1 AND COALESCE(l.anulat, 0) = 0
$$;
ALTER TABLE rezervats ADD COLUMN IF NOT EXISTS rest numeric(15,3) DEFAULT 0;
-- The producer of an article object, and the quantity a production order's material line asks for.
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS codproducator numeric;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS cant numeric(15,3) DEFAULT 0;
ALTER TABLE intrprodlink ADD COLUMN IF NOT EXISTS cant numeric(15,3) DEFAULT 0;
-- The invoice line a credit note settles.
ALTER TABLE notecreditfact ADD COLUMN IF NOT EXISTS coddoc1 numeric;
