-- Saving an order: the approval steps' state and family, the lines that need no approval levels and the mail mark
-- of a line.
ALTER TABLE cmdaprobari ADD COLUMN IF NOT EXISTS stare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipdoc numeric;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS faranivelaprob numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS infomf varchar(200);
