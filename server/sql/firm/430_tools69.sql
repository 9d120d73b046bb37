-- Credit limits of partners and of their locations, by month (the record in force: greatest
-- ANSTART * 12 + LUNASTART not after the month).
ALTER TABLE npart1 ADD COLUMN IF NOT EXISTS creditclient numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS nagenda1 (codagenda1 numeric PRIMARY KEY);
ALTER TABLE nagenda1 ADD COLUMN IF NOT EXISTS codagenda numeric, ADD COLUMN IF NOT EXISTS anstart numeric,
  ADD COLUMN IF NOT EXISTS lunastart numeric, ADD COLUMN IF NOT EXISTS creditclient numeric DEFAULT 0;
CREATE INDEX IF NOT EXISTS nagenda1_codagenda ON nagenda1 (codagenda);

-- Partner balances in lei by month and account position; the view answers for the session's temporary month and
-- analysed partner (every partner when none is analysed). The monthly closing fills the table.
CREATE TABLE IF NOT EXISTS soldpartluna (codpart numeric NOT NULL);
ALTER TABLE soldpartluna ADD COLUMN IF NOT EXISTS icont numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS moneda numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS soldlei numeric(17,6) DEFAULT 0, ADD COLUMN IF NOT EXISTS soldvaluta numeric(17,6) DEFAULT 0;
CREATE OR REPLACE VIEW v_soldpart AS
  SELECT s.codpart, s.icont, s.moneda, s.soldlei, s.soldvaluta FROM soldpartluna s
   WHERE s.an = qlv_get_global('ANTEMP')::numeric AND s.luna = qlv_get_global('LUNATEMP')::numeric
     AND (COALESCE(qlv_get_pkg('PKG_NOMPART.CODPART_SOLD_ANALIZAT')::numeric, 0) = 0
          OR s.codpart = qlv_get_pkg('PKG_NOMPART.CODPART_SOLD_ANALIZAT')::numeric);

-- The VAT of an article in a month: the version in force of the VAT type of the article's record in force; no
-- row (percent -1) when either is missing.
CREATE OR REPLACE FUNCTION pkg_selectarticole_getrecordtva(part numeric, pan numeric, pluna numeric)
RETURNS SETOF ntva1 LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT v.* FROM ntva1 v
   WHERE v.codtva = (SELECT a.codtva FROM nart1 a WHERE a.codarticol = part
                        AND a.anstart * 12 + a.lunastart <= pan * 12 + pluna
                      ORDER BY a.anstart * 12 + a.lunastart DESC LIMIT 1)
     AND v.anstart * 12 + v.lunastart <= pan * 12 + pluna
   ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1
$$;
CREATE OR REPLACE FUNCTION pkg_selectarticole_getprocenttva(quelvar_result INOUT numeric, part INOUT numeric,
                                                            pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT r.procent FROM pkg_selectarticole_getrecordtva(part, pan, pluna) r), -1), part, pan, pluna
$$;

-- Operation classes (a flat list: no parent is ever set).
CREATE TABLE IF NOT EXISTS nclaseop (codclaseop numeric PRIMARY KEY);
ALTER TABLE nclaseop ADD COLUMN IF NOT EXISTS den_claseop varchar(100), ADD COLUMN IF NOT EXISTS codparinte numeric;
