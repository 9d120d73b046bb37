-- A document line's link to an order line keeps the order line it first came from, for the delivery rows.
ALTER TABLE ieslink ADD COLUMN IF NOT EXISTS codcomand1orig numeric;
