-- Order exchange files: the supplier order's extension row names the delivery location and the end customer's
-- order.
ALTER TABLE comandf ADD COLUMN IF NOT EXISTS codagenda numeric, ADD COLUMN IF NOT EXISTS comandaclient varchar(50);
