-- The chooser's reversal of supplier orders from a receipt: a reversal link names the receipt line it came from.
ALTER TABLE stornocmdf ADD COLUMN IF NOT EXISTS codintr1 numeric;
-- Production programmes: the document of the programme lines that promise production still to come.
CREATE TABLE IF NOT EXISTS programf (codprogramf numeric PRIMARY KEY, nrdoc numeric, datainreg date);
ALTER TABLE programf1 ADD COLUMN IF NOT EXISTS codprogramf numeric;
