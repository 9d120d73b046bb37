-- What the field validators and the document, obligation, contract and stock checks read: the monthly records of
-- the accounting types, the drawer of cheques and bills, payment lines, currency regularisations, account kinds,
-- attribute exceptions, management-unit classes, and the session setters they call. No routine commits.

-- ---- tables and columns ----
ALTER TABLE general ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS coddoc numeric;
ALTER TABLE obligpif ADD COLUMN IF NOT EXISTS codgeneral numeric;
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS codobiect numeric;
ALTER TABLE natrobj ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS codvalatr numeric;
ALTER TABLE npers ADD COLUMN IF NOT EXISTS agent numeric DEFAULT 0;
ALTER TABLE ioartlink ADD COLUMN IF NOT EXISTS codmacheta numeric, ADD COLUMN IF NOT EXISTS codioartechiv numeric;
ALTER TABLE nir ADD COLUMN IF NOT EXISTS datanir date, ADD COLUMN IF NOT EXISTS tipnir numeric,
  ADD COLUMN IF NOT EXISTS codies numeric;
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS moneda numeric,
  ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS subunitatea numeric;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS moneda numeric;

-- obligations taken into the cheques-and-bills drawer
CREATE TABLE IF NOT EXISTS nsertar1 (
  codnsertar1 numeric PRIMARY KEY, codobligpif numeric NOT NULL, valoare numeric(15,2) DEFAULT 0
);
-- MT103 payment lines
CREATE TABLE IF NOT EXISTS plati1 (codplati1 numeric PRIMARY KEY, codobligpif numeric NOT NULL);
-- currency regularisations of a journal entry
CREATE TABLE IF NOT EXISTS general_reg (
  codgeneral_reg numeric PRIMARY KEY, codgeneral numeric NOT NULL, data varchar(10)
);
-- attribute values forbidden per article
CREATE TABLE IF NOT EXISTS valatrexceptii (codarticol numeric NOT NULL, codvalatr numeric NOT NULL);
-- classes of management units
CREATE TABLE IF NOT EXISTS nclaseg (
  codclaseg numeric PRIMARY KEY, den_claseg varchar(100), nranalitice numeric DEFAULT 0
);
ALTER TABLE iopart1 ADD COLUMN IF NOT EXISTS den_iopart1 varchar(100);

-- ---- account kinds: 1 when the account belongs to the category ----
DO $$
DECLARE
  s text[];
BEGIN
  FOREACH s SLICE 1 IN ARRAY ARRAY[
    ['pkg_categconst_estemifixleasing', 'MIFIXLEASING'],
    ['pkg_categconst_estemifix', 'MIFIX'],
    ['pkg_categconst_esteimbunatatiremifix', 'IMBUNATATIREMIFIX'],
    ['pkg_categconst_esteprodus', 'PRODUS'],
    ['pkg_categconst_estecustodie', 'CUSTODIE'],
    ['pkg_categconst_esteobinv', 'OBINV']
  ] LOOP
    EXECUTE format('CREATE FUNCTION %I(quelvar_result INOUT numeric, pcont INOUT numeric) '
                   'LANGUAGE sql SET search_path FROM CURRENT AS $f$ '
                   'SELECT CASE WHEN EXISTS (SELECT 1 FROM categcont c WHERE upper(c.categ) = %L '
                   'AND c.codcont = pcont) THEN 1::numeric ELSE 0::numeric END, pcont $f$', s[1], s[2]);
  END LOOP;
  -- session setters of one value
  FOREACH s SLICE 1 IN ARRAY ARRAY[
    ['pkg_nompart_setclasapart', 'PKG_NOMPART.CLASAPART'],
    ['pkg_operatii_setclasaop', 'PKG_OPERATII.CLASAOP'],
    ['pkg_globals_set_filtrare_stoc_val', 'PKG_GLOBALS.FILTRARE_STOC_VAL'],
    ['pkg_carnetedoc_setmachetacurenta', 'PKG_CARNETEDOC.MACHETACURENTA'],
    ['pkg_globals_set_drept_salarizare', 'PKG_GLOBALS.DREPT_SALARIZARE'],
    ['pkg_inchideri_remake_rulaje_luna_fromjurnal', 'PKG_INCHIDERI.REMAKE_RULAJE_COMMIT']
  ] LOOP
    EXECUTE format('CREATE FUNCTION %I(pvaloare numeric) RETURNS void LANGUAGE sql SET search_path FROM CURRENT '
                   'AS $f$ SELECT qlv_set_pkg(%L, pvaloare::text) $f$', s[1], s[2]);
  END LOOP;
END $$;

CREATE FUNCTION pkg_stoc_generare_facturi_set_interface_filter(pfiltru varchar) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_set_pkg('PKG_STOC_GENERARE_FACTURI.INTERFACE_FILTER', pfiltru);
$$;
CREATE FUNCTION pkg_globals_set_valori_filtru_stoc_val(pgest numeric, pcodioart numeric, ptva numeric,
                                                      pdata varchar) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_set_pkg('PKG_GLOBALS.FILTRU_STOC_GEST', pgest::text);
  SELECT qlv_set_pkg('PKG_GLOBALS.FILTRU_STOC_IOART', pcodioart::text);
  SELECT qlv_set_pkg('PKG_GLOBALS.FILTRU_STOC_TVA', ptva::text);
  SELECT qlv_set_pkg('PKG_GLOBALS.FILTRU_STOC_DATA', pdata);
$$;
-- the alternative external code of an article object
CREATE TABLE IF NOT EXISTS nartobjcodalt (codobiect numeric PRIMARY KEY, codextalt varchar(30));
CREATE FUNCTION pkg_nom_articol_updatecodalt(pcodobiect numeric, pcodextalt varchar) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  INSERT INTO nartobjcodalt (codobiect, codextalt) VALUES (pcodobiect, pcodextalt)
  ON CONFLICT (codobiect) DO UPDATE SET codextalt = EXCLUDED.codextalt;
$$;

-- ---- monthly records of the accounting types: the record in force is the one with the greatest start month
-- not after the month asked ----
CREATE FUNCTION pkg_configbank_getrecordiobank(pcodiobank numeric, pan numeric, pluna numeric)
RETURNS SETOF iobank1 LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT b.* FROM iobank1 b WHERE b.codiobank = pcodiobank AND b.anstart * 12 + b.lunastart <= pan * 12 + pluna
   ORDER BY b.anstart * 12 + b.lunastart DESC LIMIT 1
$$;
CREATE FUNCTION pkg_configpart_getrecordiopart(pcodiopart numeric, pan numeric, pluna numeric)
RETURNS SETOF iopart1 LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT p.* FROM iopart1 p WHERE p.codiopart = pcodiopart AND p.anstart * 12 + p.lunastart <= pan * 12 + pluna
   ORDER BY p.anstart * 12 + p.lunastart DESC LIMIT 1
$$;
CREATE FUNCTION pkg_configpers_getrecordiopers(pcodiopers numeric, pan numeric, pluna numeric)
RETURNS SETOF iopers1 LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT p.* FROM iopers1 p WHERE p.codiopers = pcodiopers AND p.anstart * 12 + p.lunastart <= pan * 12 + pluna
   ORDER BY p.anstart * 12 + p.lunastart DESC LIMIT 1
$$;

-- The regularisation rates of the bank accounts for the month of the date text ("01.3.2024"): the treasury
-- computes them; the session keeps the month they were prepared for.
CREATE FUNCTION pkg_conturibanci_make_curs_bankcont_luna(pdata varchar) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_set_pkg('PKG_CONTURIBANCI.CURS_BANKCONT_LUNA', pdata);
$$;

-- The article accounting-type records in force in the session's working month, one per type.
CREATE VIEW v_ioart1_lunalucru AS
  SELECT DISTINCT ON (r.codioart) r.*
    FROM ioart1 r
   WHERE COALESCE(r.anstart, 0) * 12 + COALESCE(r.lunastart, 0)
         <= qlv_get_global('ANLUCRU')::numeric * 12 + qlv_get_global('LUNALUCRU')::numeric
   ORDER BY r.codioart, COALESCE(r.anstart, 0) * 12 + COALESCE(r.lunastart, 0) DESC;
