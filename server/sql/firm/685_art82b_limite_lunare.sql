-- The subunit's stock limits carry the percentages they are adjusted by; the object's monthly description carries
-- the group and uplift, the points, the price kind, the material, labour and overhead values with their cost, the
-- exclusion from the intra-community statement and the quantity of automatic services. They follow the columns
-- the articles module reads by position.
ALTER TABLE nartobjsubunit ADD COLUMN IF NOT EXISTS procstocmin numeric(15,4),
  ADD COLUMN IF NOT EXISTS procstocmed numeric(15,4), ADD COLUMN IF NOT EXISTS procstocmax numeric(15,4);

ALTER TABLE nartobj1 ADD COLUMN IF NOT EXISTS grupa numeric, ADD COLUMN IF NOT EXISTS uplift numeric(15,4),
  ADD COLUMN IF NOT EXISTS punctesectie numeric(15,4), ADD COLUMN IF NOT EXISTS tippret numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valmat numeric(15,4), ADD COLUMN IF NOT EXISTS valman numeric(15,4),
  ADD COLUMN IF NOT EXISTS valregie numeric(15,4), ADD COLUMN IF NOT EXISTS cost numeric(15,4),
  ADD COLUMN IF NOT EXISTS d390exclus numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cantservauto numeric(15,3);
