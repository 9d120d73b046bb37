-- Further sources of the chooser of source lines: the columns its views of launch, subunit and management-unit
-- orders, parcels, value-only deliveries and fixed-asset improvements read that the tables lacked, the links of
-- improvements a document had when opened, and the marker of production-order lines whose net production must be
-- recomputed.

-- Parcel headers and lines: the parcel's date, partner, subunit, month and state, and the quantity left to take.
ALTER TABLE pachete ADD COLUMN IF NOT EXISTS datap date, ADD COLUMN IF NOT EXISTS codpart numeric,
  ADD COLUMN IF NOT EXISTS subunitate numeric, ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0;
ALTER TABLE pacheteobj ADD COLUMN IF NOT EXISTS rest numeric(15,5) DEFAULT 0;
-- A recipe's price in currency and its currency; the recipe of a project node.
ALTER TABLE prodcomp ADD COLUMN IF NOT EXISTS pretvaluta numeric(15,6), ADD COLUMN IF NOT EXISTS codmoneda numeric;
ALTER TABLE proiectnod ADD COLUMN IF NOT EXISTS codreteta numeric;
-- The asset a fixed asset improves and the improvement value not yet taken into it; the account of an output line.
ALTER TABLE mifix ADD COLUMN IF NOT EXISTS codmifiximb numeric, ADD COLUMN IF NOT EXISTS restimbmf numeric(17,2) DEFAULT 0;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS cont numeric;
-- The unit of a delivery position.
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS umsec numeric;

-- The improvement links of the document being edited as it was opened.
DELETE FROM qlv_temp_def WHERE nume = 'tmp_imbmifixlink_initial';
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_imbmifixlink_initial', NULL,
   'codintr1 numeric, codies1 numeric, codnc1 numeric, codmifix numeric, valoare numeric(17,2)');

-- Production-order lines (kind 0 material, 1 labour operation) whose net production of a month is to be recomputed.
CREATE TABLE IF NOT EXISTS prodnet_dirty (
  codcmdprodmat numeric NOT NULL, an numeric NOT NULL, luna numeric NOT NULL, tip numeric NOT NULL,
  datamarcare timestamp DEFAULT now(), PRIMARY KEY (codcmdprodmat, an, luna, tip));

CREATE OR REPLACE FUNCTION pkg_prodnet_setdirty(pcodcmdprodmat numeric, pan numeric, pluna numeric, ptip numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pcodcmdprodmat IS NULL OR pan IS NULL OR pluna IS NULL OR ptip IS NULL THEN
    PERFORM qlv_eroare('Linia de comanda de productie, anul, luna si tipul sunt obligatorii');
  END IF;
  IF ptip NOT IN (0, 1) THEN
    PERFORM qlv_eroare('Tip necunoscut pentru productia neta: ' || ptip);
  END IF;
  INSERT INTO prodnet_dirty (codcmdprodmat, an, luna, tip) VALUES (pcodcmdprodmat, pan, pluna, ptip)
  ON CONFLICT (codcmdprodmat, an, luna, tip) DO UPDATE SET datamarcare = now();
END $$;
