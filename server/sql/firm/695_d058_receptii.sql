-- Receipt lines engine: the columns its price rules read.

-- The unit price of an order line, read by the price rule of receipts made by a transfer from an order.
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS pu numeric(15,4);
-- The default accounting type of a management unit, offered when one type is set on every receipt detail.
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS codcont numeric;
-- The step between the serials generated for an article's receipt.
ALTER TABLE nart ADD COLUMN IF NOT EXISTS incrementserie numeric;
