-- What the card's "Diverse" page shows of an object beyond the earlier columns: the guarantee at sale, the use of
-- the average stock, whole-stock release, no approval levels, inactive for online orders, the tax statement code,
-- the health insurance coefficient and ratio, the reverse-charge category.
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS lunigarantie numeric, ADD COLUMN IF NOT EXISTS usestocmed numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descarcareintegrala numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS faranivelaprob numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS inactivcmdonline numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codd394 varchar(20),
  ADD COLUMN IF NOT EXISTS coefcnas numeric, ADD COLUMN IF NOT EXISTS rapcnas numeric,
  ADD COLUMN IF NOT EXISTS codcategartti numeric;
