-- Extra billed services: the service article of a definition, its start amounts and percents, and the tiers of
-- unit values ("pana la" so many units, the value of one unit).
ALTER TABLE servfact ADD COLUMN IF NOT EXISTS cod varchar(20),
  ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS sumapornirekm numeric(15,4),
  ADD COLUMN IF NOT EXISTS sumapornirecant numeric(15,4),
  ADD COLUMN IF NOT EXISTS procpornirekm numeric(15,4),
  ADD COLUMN IF NOT EXISTS procpornirecant numeric(15,4);

CREATE TABLE IF NOT EXISTS servfact1 (
  codservfact1 numeric PRIMARY KEY,
  codservfact numeric NOT NULL CONSTRAINT fk_servfact1_servfact REFERENCES servfact ON DELETE CASCADE,
  panala numeric(15,4), valoare numeric(15,4)
);
