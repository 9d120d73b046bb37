-- Printed marks of documents, extension columns, consignment notes, packaging units, purchase prices from
-- stock, supplier-order prices and the month's share of deferred expenses.

-- Printed marks on the document headers (their working copies take them from the base tables).
ALTER TABLE transf ADD COLUMN IF NOT EXISTS listat numeric DEFAULT 0;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS listat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS listatcertif numeric DEFAULT 0;
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS listat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faranivelaprob numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS trezor (codtrezor numeric PRIMARY KEY);
ALTER TABLE trezor ADD COLUMN IF NOT EXISTS listat numeric DEFAULT 0;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_iesiri', 'iesiri', NULL), ('tmp_comanda', 'comanda', NULL), ('tmp_transf', 'transf', NULL),
  ('tmp_trezor', 'trezor', NULL)
ON CONFLICT (nume) DO NOTHING;

-- Bitwise OR of two marks (0 to 255).
CREATE OR REPLACE FUNCTION pkg_globals_bitor(quelvar_result INOUT numeric, pa INOUT numeric, pb INOUT numeric)
LANGUAGE sql IMMUTABLE AS $$
  SELECT (COALESCE(pa, 0)::bigint | COALESCE(pb, 0)::bigint)::numeric, pa, pb
$$;

-- Extension tables of documents and their columns.
CREATE TABLE IF NOT EXISTS cfgtables (codcfgtable numeric PRIMARY KEY, numetabela varchar(30) NOT NULL);
CREATE TABLE IF NOT EXISTS cfgtables1 (
  codcfgtable1 numeric PRIMARY KEY,
  codcfgtable numeric NOT NULL REFERENCES cfgtables ON DELETE CASCADE,
  numecamp varchar(30) NOT NULL,
  caption varchar(100),
  nomlink numeric DEFAULT 0,
  lookupdisplay varchar(30),
  obligatoriu numeric DEFAULT 0,
  indexlocal numeric
);
CREATE TABLE IF NOT EXISTS cfgtables2 (
  codcfgtables2 numeric PRIMARY KEY,
  codcfgtable1 numeric NOT NULL REFERENCES cfgtables1 ON DELETE CASCADE,
  valoare varchar(100)
);
-- Extension rows of the output lines (user columns are added to it by the firm's administrator).
CREATE TABLE IF NOT EXISTS iesiri1ext (codies1 numeric PRIMARY KEY);

-- Consignment notes of documents (1 Fan Courier, 3 Transilvania Post).
CREATE TABLE IF NOT EXISTS awbcomanda (
  codawbcomanda numeric PRIMARY KEY,
  tipdoc numeric NOT NULL,
  codcomanda numeric NOT NULL,
  numar varchar(50),
  curier numeric,
  postat numeric DEFAULT 0
);
CREATE INDEX IF NOT EXISTS awbcomanda_doc ON awbcomanda (codcomanda, tipdoc);

-- Receptions: prices, markup and received quantity of the stock lines; the kind of management unit.
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS pret numeric(15,4), ADD COLUMN IF NOT EXISTS adaos numeric(15,4),
  ADD COLUMN IF NOT EXISTS cantnir numeric(15,3);
ALTER TABLE nir ADD COLUMN IF NOT EXISTS datanir date;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0;
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS codnirstoc numeric;
-- Storage locations by their external code.
ALTER TABLE nlocatii ADD COLUMN IF NOT EXISTS codextern varchar(30);

-- Supplier-order prices and the links of input document lines to order and delivery-note lines.
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS pu numeric(15,4);
CREATE TABLE IF NOT EXISTS intrlink (codintrlink numeric PRIMARY KEY);
ALTER TABLE intrlink ADD COLUMN IF NOT EXISTS codintr1 numeric, ADD COLUMN IF NOT EXISTS codliniecomanda numeric,
  ADD COLUMN IF NOT EXISTS codlinieaviz numeric;

-- The month's share of a deferred expense: spread evenly over its duration from the entry month (what is
-- already taken counts off the last month), or by the days of the month between the two dates.
CREATE OR REPLACE FUNCTION pkg_inchideri_getcheltluna(quelvar_result INOUT numeric, pan INOUT numeric,
  pluna INOUT numeric, pamo INOUT numeric, pdurataf INOUT numeric, pvaloare INOUT numeric,
  panintrare INOUT numeric, plunaintrare INOUT numeric, pduratan INOUT numeric)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  m numeric := pan * 12 + pluna;
  e numeric := panintrare * 12 + plunaintrare;
  rest numeric := COALESCE(pvaloare, 0) - COALESCE(pamo, 0);
BEGIN
  IF COALESCE(pdurataf, 0) <= 0 OR m < e OR rest <= 0 THEN
    quelvar_result := 0;
  ELSE
    quelvar_result := round(LEAST(rest, COALESCE(pvaloare, 0) / pdurataf), 2);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_inchideri_getcheltluna_pezile(quelvar_result INOUT numeric, pan INOUT numeric,
  pluna INOUT numeric, pamo INOUT numeric, pvaloare INOUT numeric, pdatastart INOUT varchar, pdataend INOUT varchar)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  ds date := to_date(pdatastart, 'DD.MM.YYYY');
  de date := to_date(pdataend, 'DD.MM.YYYY');
  ms date := make_date(pan::int, pluna::int, 1);
  me date := (make_date(pan::int, pluna::int, 1) + interval '1 month - 1 day')::date;
  zile numeric;
  total numeric;
BEGIN
  total := de - ds + 1;
  zile := LEAST(de, me) - GREATEST(ds, ms) + 1;
  IF total <= 0 OR zile <= 0 THEN
    quelvar_result := 0;
  ELSE
    quelvar_result := round(LEAST(COALESCE(pvaloare, 0) - COALESCE(pamo, 0), COALESCE(pvaloare, 0) * zile / total), 2);
  END IF;
END $$;
