-- The chooser's reversal of supplier orders from a receipt: a reversal link names the receipt line it came from.
ALTER TABLE stornocmdf ADD COLUMN IF NOT EXISTS codintr1 numeric;
