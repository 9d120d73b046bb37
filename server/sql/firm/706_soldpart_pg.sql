-- What the client's texts of partner obligations and balances read: monthly rests of obligations, the month's
-- currency regularisations by general record, settlements of cash-register emulation sessions, the drawer's kind
-- and document, the month of accounting-note lines, and the session's currency and analysed-partner filters.
CREATE TABLE IF NOT EXISTS obligpifluna (codobligpif numeric NOT NULL);
ALTER TABLE obligpifluna ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS rest numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS resttva numeric DEFAULT 0;
CREATE INDEX IF NOT EXISTS obligpifluna_anluna ON obligpifluna (an, luna);

CREATE TABLE IF NOT EXISTS reg1 (codreg1 numeric PRIMARY KEY);
ALTER TABLE reg1 ADD COLUMN IF NOT EXISTS codreg numeric, ADD COLUMN IF NOT EXISTS codgeneral numeric,
  ADD COLUMN IF NOT EXISTS cont numeric;

CREATE TABLE IF NOT EXISTS emulstingeri (codemulstingere numeric PRIMARY KEY);
ALTER TABLE emulstingeri ADD COLUMN IF NOT EXISTS codemulare numeric, ADD COLUMN IF NOT EXISTS codobligpif numeric,
  ADD COLUMN IF NOT EXISTS valoare numeric(17,6) DEFAULT 0;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS preluat numeric DEFAULT 0;

ALTER TABLE nsertar ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS subunitate numeric DEFAULT 1;
ALTER TABLE nc1 ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS procdisc numeric DEFAULT 0;

-- the rates of the settled obligations' general records, filled by whoever asks for the month's balances
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_infostinse', NULL, 'codgeneral numeric, curs numeric')
ON CONFLICT DO NOTHING;

-- 1 when the session takes every currency (none set, or below 0) or this one.
CREATE OR REPLACE FUNCTION pkg_monede_moneda_valida(quelvar_result INOUT numeric, pmoneda INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN COALESCE(qlv_get_pkg('PKG_MONEDE.MONEDA_CURENTA')::numeric, -1) < 0
                OR qlv_get_pkg('PKG_MONEDE.MONEDA_CURENTA')::numeric = COALESCE(pmoneda, 0) THEN 1 ELSE 0 END,
         pmoneda
$$;

-- 1 when no partner is analysed on the session, or this one is.
CREATE OR REPLACE FUNCTION pkg_nompart_codpart_sold_analizat_valid(quelvar_result INOUT numeric,
                                                                   pcodpart INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN COALESCE(qlv_get_pkg('PKG_NOMPART.CODPART_SOLD_ANALIZAT')::numeric, 0) = 0
                OR qlv_get_pkg('PKG_NOMPART.CODPART_SOLD_ANALIZAT')::numeric = pcodpart THEN 1 ELSE 0 END,
         pcodpart
$$;
