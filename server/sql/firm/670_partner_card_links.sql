-- What the partner card reaches beyond the partner: campaigns and opportunities, fleet vehicles with their
-- drivers, partner balances by location, the card's opportunities by code.

-- Campaigns (lead sources) and opportunities.
ALTER TABLE campanii ADD COLUMN IF NOT EXISTS datainit date, ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0;
ALTER TABLE oportunitati ADD COLUMN IF NOT EXISTS seriadoc varchar(10), ADD COLUMN IF NOT EXISTS denumire varchar(100),
  ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS venitestimat numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS probabilitate numeric(5,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0;
ALTER TABLE npartoportunitati ADD COLUMN IF NOT EXISTS codoportunitate numeric;

-- Fleet vehicles: motorised ones and their driver; the drivers' vehicles follow the session's current person.
ALTER TABLE nparcaut ADD COLUMN IF NOT EXISTS nrinreg varchar(30), ADD COLUMN IF NOT EXISTS nrinmatriculare varchar(20),
  ADD COLUMN IF NOT EXISTS denumire varchar(100), ADD COLUMN IF NOT EXISTS motorizat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS codpers numeric, ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0;
CREATE OR REPLACE VIEW v_nparcaut_sofer AS
  SELECT a.codnparcaut, COALESCE(a.nrinreg, a.nrinmatriculare) nrinreg, a.denumire, a.codpers
    FROM nparcaut a
   WHERE COALESCE(a.inactiv, 0) = 0
     AND a.codpers = COALESCE(qlv_get_pkg('PKG_NOMPERS.PERSOANA_CURENTA')::numeric, -1);

-- Balances of a location (0: of the partner as a whole) and of a kind (0 client, 1 supplier).
ALTER TABLE soldpartluna ADD COLUMN IF NOT EXISTS codagenda numeric DEFAULT 0;
ALTER TABLE soldpartluna ADD COLUMN IF NOT EXISTS tipsold numeric DEFAULT 0;

-- Transaction values a settlement adds to the partner's client and supplier volumes.
ALTER TABLE stingere ADD COLUMN IF NOT EXISTS valtranzc numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valtranzf numeric(17,2) DEFAULT 0;

-- The discount criteria as the partner card picks them: a points criterion and its own kind decide the row's kind.
CREATE OR REPLACE VIEW v_criteriidisc AS
  SELECT codcriteriu, dencriteriu, tipdisc, COALESCE(puncte, 0) puncte, COALESCE(offinvoice, 0) offinvoice
    FROM criteriidisc;
