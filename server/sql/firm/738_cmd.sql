-- Saving an order, its stock side: the purchase price and purchase date of a reserved batch (the markup check of a
-- client order reads them from the order's batches).
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS pretachiz numeric, ADD COLUMN IF NOT EXISTS dataachiz date;
