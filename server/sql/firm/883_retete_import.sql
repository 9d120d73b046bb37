-- A tool line of a recipe names the generic article it stands for; copies of a recipe carry it over.
ALTER TABLE prodsdv ADD COLUMN IF NOT EXISTS codgeneric numeric;
-- An operation's remarks, taken over when a recipe's labour is copied into another.
ALTER TABLE prodman ADD COLUMN IF NOT EXISTS obs varchar(200);
-- The device a measurement line is read with.
ALTER TABLE prodmas ADD COLUMN IF NOT EXISTS codobiect numeric;
