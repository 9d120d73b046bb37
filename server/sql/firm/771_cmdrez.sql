-- Order lines reserving stock: the need before this order took the line over and what other documents already
-- reserved of it, the quantity reserved while the line was new, the subunit supplying the line and the gift
-- promotion a gift line came from. Appended after the fixed positions the lines' engines address.
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS necesarini numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS rezcmdini numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS rezervatini numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS subunitsursa numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codcadou numeric DEFAULT 0;
