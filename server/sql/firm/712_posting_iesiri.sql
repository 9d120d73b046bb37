-- What the output posting engine reads of a custody delivery note when its invoice is posted: the delivery row's
-- sale price and weighted-average price, the document's intermediary accounting type and, for the initial balances,
-- the line's corrected unit price.
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS pu numeric;
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS pmp numeric;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS contintermed numeric;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS pucorelat numeric;
