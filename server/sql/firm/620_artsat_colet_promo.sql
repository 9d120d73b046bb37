-- The article card's small editors: the parcels one unit of an object is packed in, with their content, parcel
-- identifier and dimensions (kept in their order within the object), and the promotional discount of an object at
-- every retail post of the firm.

-- the parcel's place within its object is its local index
DO $$ BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
              WHERE table_schema = current_schema() AND table_name = 'nartobjcolet' AND column_name = 'nrcolet')
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns
                      WHERE table_schema = current_schema() AND table_name = 'nartobjcolet'
                        AND column_name = 'indexlocal') THEN
    ALTER TABLE nartobjcolet RENAME COLUMN nrcolet TO indexlocal;
  END IF;
END $$;
ALTER TABLE nartobjcolet ADD COLUMN IF NOT EXISTS indexlocal numeric,
  ADD COLUMN IF NOT EXISTS continut varchar(200), ADD COLUMN IF NOT EXISTS idcolet varchar(50),
  ADD COLUMN IF NOT EXISTS d1 numeric(15,4), ADD COLUMN IF NOT EXISTS d2 numeric(15,4),
  ADD COLUMN IF NOT EXISTS d3 numeric(15,4);
CREATE SEQUENCE IF NOT EXISTS seq_nartobjcolet START 1000;

-- one row per retail post: the post, its name as the card shows it, and the percentage (0 to 100)
ALTER TABLE discpromoretail ADD COLUMN IF NOT EXISTS codpostretail numeric,
  ADD COLUMN IF NOT EXISTS denumire varchar(100), ADD COLUMN IF NOT EXISTS discpromo numeric(7,2) DEFAULT 0;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'ck_discpromoretail_discpromo') THEN
    ALTER TABLE discpromoretail ADD CONSTRAINT ck_discpromoretail_discpromo
      CHECK (discpromo IS NULL OR (discpromo >= 0 AND discpromo <= 100));
  END IF;
END $$;
CREATE SEQUENCE IF NOT EXISTS seq_discpromoretail START 1000;
