-- Printed quality certificates: the columns the certificate lists read where their families have not added
-- them, the one-argument text aggregate joining with the session's separator, and the line routines of the
-- certificates of an output, a receipt, a transfer and of one certificate. Nothing here commits.

ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS nrcertif numeric, ADD COLUMN IF NOT EXISTS seriacertif varchar(20),
  ADD COLUMN IF NOT EXISTS tipconsumator numeric, ADD COLUMN IF NOT EXISTS codpers numeric,
  ADD COLUMN IF NOT EXISTS codauto numeric;
ALTER TABLE nparcaut ADD COLUMN IF NOT EXISTS codart numeric;
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS codcertif numeric;
ALTER TABLE nirser ADD COLUMN IF NOT EXISTS codcertif numeric;

-- STRING_AGG(x): the values joined with the separator PKG_GLOBALS.SETSEPARATOR set (',' when none).
CREATE OR REPLACE FUNCTION qlv_string_agg_final(pstare varchar[]) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT array_to_string(pstare, COALESCE(NULLIF(current_setting('PKG_GLOBALS.SEPARATOR', true), ''), ','))
$$;
DROP AGGREGATE IF EXISTS string_agg(varchar);
CREATE AGGREGATE string_agg(varchar) (
  SFUNC = array_append, STYPE = varchar[], FINALFUNC = qlv_string_agg_final, INITCOND = '{}'
);

-- The certificate lines of a set of serial positions: one per stock serial, with its certificate.
CREATE OR REPLACE FUNCTION qlv_certif_linii(ptabla varchar, pnirser numeric[], pcant numeric[])
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (certificat, dataprimire, partener, articol, serie, tara, provenienta, obs, um, cant, '
    '                        expirare, lunaexp, anexp, dataprod, producator) '
    'SELECT c.nrcertif, c.dataprimire, p.den_part, COALESCE(o.denobiect, o.denumire, a.den_articol), sr.serie, '
    '       t.den_tara, c.provenienta, c.obs, u.den_um, x.cant, ns.tg, extract(month FROM ns.tg), '
    '       extract(year FROM ns.tg), ns.dataprod, NULL '
    '  FROM unnest($1, $2) AS x(codnirser, cant) '
    '  JOIN nirser ns ON ns.codnirser = x.codnirser '
    '  JOIN nserii sr ON sr.codserie = ns.codserie '
    '  JOIN certif c ON c.codcertif = ns.codcertif '
    '  LEFT JOIN npart p ON p.codpart = c.codpart '
    '  LEFT JOIN ntari t ON t.codtara = c.codtara '
    '  LEFT JOIN nartobj o ON o.codobiect = c.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    ' ORDER BY sr.serie, ns.codnirser', n) USING pnirser, pcant;
END $$;

CREATE OR REPLACE FUNCTION qlv_certif_cod(pnume varchar) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting(pnume, true), ''), '0')::numeric
$$;

-- ---- an output (or an input in red); code 0: the outputs listed under CODIES ----
CREATE OR REPLACE FUNCTION pkg_list_base_certiflivr_setparams(pcoddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_CERTIFLIVR.CODDOC', COALESCE(pcoddoc, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_certiflivr_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcod numeric := qlv_certif_cod('PKG_LIST_BASE_CERTIFLIVR.CODDOC');
  vser numeric[];
  vcant numeric[];
BEGIN
  SELECT array_agg(l.codnirser), array_agg(l.cant) INTO vser, vcant
    FROM livr l0 JOIN livr1 l ON l.codlivr = l0.codlivr
   WHERE l.codnirser IS NOT NULL AND l0.codies IN (SELECT qlv_printies_coduri(vcod));
  PERFORM qlv_certif_linii(ptabla, COALESCE(vser, '{}'), COALESCE(vcant, '{}'));
END $$;

-- ---- an input document or a customs import ----
CREATE OR REPLACE FUNCTION pkg_list_base_certifnir_setparams(pcoddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_CERTIFNIR.CODDOC', COALESCE(pcoddoc, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_certifnir_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcod numeric := qlv_certif_cod('PKG_LIST_BASE_CERTIFNIR.CODDOC');
  vser numeric[];
  vcant numeric[];
BEGIN
  SELECT array_agg(x.codnirser ORDER BY x.codnirser), array_agg(x.cantnir ORDER BY x.codnirser) INTO vser, vcant
    FROM nir r JOIN nirstoc s ON s.codnir = r.codnir JOIN nirser x ON x.codnirstoc = s.codnirstoc
   WHERE r.codintr = vcod;
  PERFORM qlv_certif_linii(ptabla, COALESCE(vser, '{}'), COALESCE(vcant, '{}'));
END $$;

-- ---- a transfer; code 0: those listed under CODIES ----
CREATE OR REPLACE FUNCTION pkg_list_base_certiflivrtransf_setparams(pcoddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_CERTIFLIVRTRANSF.CODDOC', COALESCE(pcoddoc, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_certiflivrtransf_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcod numeric := qlv_certif_cod('PKG_LIST_BASE_CERTIFLIVRTRANSF.CODDOC');
  vser numeric[];
  vcant numeric[];
BEGIN
  SELECT array_agg(x.codnirser ORDER BY x.codnirser), array_agg(x.cantnir ORDER BY x.codnirser) INTO vser, vcant
    FROM nir r JOIN nirstoc s ON s.codnir = r.codnir JOIN nirser x ON x.codnirstoc = s.codnirstoc
   WHERE r.codtransf IN (SELECT qlv_printies_coduri(vcod));
  PERFORM qlv_certif_linii(ptabla, COALESCE(vser, '{}'), COALESCE(vcant, '{}'));
END $$;

-- ---- one certificate: its serial's line; no run-time columns of its own yet ----
CREATE OR REPLACE FUNCTION pkg_list_base_certif_setparams(pcodcertif numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_CERTIF.CODCERTIF', COALESCE(pcodcertif, 0)::text, false);
  CALL create_qlv_temp('tmp_dinamic_cols');
  DELETE FROM pg_temp.tmp_dinamic_cols;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_certif_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_certif_cod('PKG_LIST_BASE_CERTIF.CODCERTIF');
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (certificat, dataprimire, partener, articol, serie, tara, provenienta, obs, producator) '
    'SELECT c.nrcertif, c.dataprimire, p.den_part, COALESCE(o.denobiect, o.denumire), sr.serie, t.den_tara, '
    '       c.provenienta, c.obs, NULL '
    '  FROM certif c LEFT JOIN npart p ON p.codpart = c.codpart LEFT JOIN ntari t ON t.codtara = c.codtara '
    '  LEFT JOIN nartobj o ON o.codobiect = c.codobiect LEFT JOIN nserii sr ON sr.codserie = c.codserie '
    ' WHERE c.codcertif = $1', n) USING vcod;
END $$;
