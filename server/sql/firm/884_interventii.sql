-- Car service and equipment interventions: the key under its own name, the periodicity, the warnings ahead, the
-- kind (0 vehicle, 1 equipment), the service article, its recipe and the class.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
               AND table_name = 'ninterventiiauto' AND column_name = 'codinterventie')
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
               AND table_name = 'ninterventiiauto' AND column_name = 'codinterventiiauto') THEN
    ALTER TABLE ninterventiiauto RENAME COLUMN codinterventie TO codinterventiiauto;
  END IF;
END $$;
ALTER TABLE ninterventiiauto ADD COLUMN IF NOT EXISTS pertip numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS perdurata numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS perkm numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS atentionarezile numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS atentionarekm numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS serviciu numeric,
  ADD COLUMN IF NOT EXISTS codreteta numeric, ADD COLUMN IF NOT EXISTS clasa numeric;
