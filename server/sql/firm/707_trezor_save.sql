-- What the save and the deletes of a cash or bank document read: how much of an obligation is settled (value and
-- VAT) and whether another document settles it, the prepaid expenses and advance income fed by a payment, and the
-- cash part of the day's cash-register receipts (the daily cash ceilings). Nothing here commits.

-- The register of prepaid expenses and advance income: the payment or collection that fed it.
CREATE TABLE IF NOT EXISTS cheltavans (codcheltavans numeric PRIMARY KEY, codobligpif numeric);
ALTER TABLE cheltavans ADD COLUMN IF NOT EXISTS codobligpif numeric;
CREATE INDEX IF NOT EXISTS cheltavans_obligpif ON cheltavans (codobligpif);

-- The payments of an emulated cash-register receipt, by payment type (0 = cash).
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS databon date, ADD COLUMN IF NOT EXISTS codpart numeric;
CREATE TABLE IF NOT EXISTS emulare2 (
  codemulare2 numeric PRIMARY KEY,
  codemulare numeric CONSTRAINT fk_emulare2_emulare REFERENCES emulare ON DELETE CASCADE,
  tipplata numeric DEFAULT 0,
  valoare numeric(15,2) DEFAULT 0
);
ALTER TABLE emulare2 ADD COLUMN IF NOT EXISTS tipplata numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valoare numeric(15,2) DEFAULT 0;
CREATE INDEX IF NOT EXISTS emulare2_emulare ON emulare2 (codemulare);

ALTER TABLE npart ADD COLUMN IF NOT EXISTS persoanafizica numeric DEFAULT 0;
ALTER TABLE plati ADD COLUMN IF NOT EXISTS tipdoc numeric DEFAULT 0;
ALTER TABLE plati1 ADD COLUMN IF NOT EXISTS stinsa numeric DEFAULT 0;

-- The value settled of an obligation: every stored settlement of it, whatever document made it.
CREATE OR REPLACE FUNCTION pkg_trezor_total_stins_obligatie(quelvar_result INOUT numeric, pcodobligpif INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(valoare), 0), pcodobligpif FROM stingere WHERE codstinspif = pcodobligpif
$$;

-- The VAT settled of an obligation. A settling obligation settles one obligation, so a settlement's VAT is the VAT
-- of the obligation that makes it (the measure the save check adds and takes away); a settlement whose settling
-- obligation is not stored counts the VAT written on the settlement itself.
CREATE OR REPLACE FUNCTION pkg_trezor_total_stins_tva(quelvar_result INOUT numeric, pcodobligpif INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(COALESCE(o.tva, s.dincaretva, 0)), 0), pcodobligpif
    FROM stingere s LEFT JOIN obligpif o ON o.codobligpif = s.codstingatorpif
   WHERE s.codstinspif = pcodobligpif
$$;

-- How many settlements of other documents the obligation has (above 0: it may not be deleted). A settlement made
-- by an obligation of the same treasury document goes with the document and does not count.
CREATE OR REPLACE FUNCTION pkg_trezor_obligatie_stinsa(quelvar_result INOUT numeric, pcodobligpif INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodobligpif
    FROM stingere s
    LEFT JOIN obligpif st ON st.codobligpif = s.codstingatorpif
    LEFT JOIN trezor1 lst ON lst.codtrezor1 = st.codtrezor1
    LEFT JOIN obligpif o ON o.codobligpif = s.codstinspif
    LEFT JOIN trezor1 lo ON lo.codtrezor1 = o.codtrezor1
   WHERE s.codstinspif = pcodobligpif
     AND (lo.codtrezor IS NULL OR lst.codtrezor IS DISTINCT FROM lo.codtrezor)
$$;
