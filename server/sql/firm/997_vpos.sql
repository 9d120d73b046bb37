-- The touch point of sale: the retail invoice's number, date and kind its receipts' browse view shows.
ALTER TABLE iesiriretail ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS tipdoc numeric;
