-- A supplier-order storno keeps, per storno line, the supplier-order line it cancels beside the reception line whose
-- quantity it takes back.
ALTER TABLE stornocmdf ADD COLUMN IF NOT EXISTS codliniecomanda numeric;
ALTER TABLE stornocmdf ADD COLUMN IF NOT EXISTS codintr1 numeric;
