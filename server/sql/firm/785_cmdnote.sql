-- Production reports generated from internal orders: the report's number, section, team, period and team mode in its
-- header; the order, recipe, product and machine of each reported order line.
ALTER TABLE raportp ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS formatie numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS sectie numeric, ADD COLUMN IF NOT EXISTS datai date,
  ADD COLUMN IF NOT EXISTS datas date, ADD COLUMN IF NOT EXISTS pe_formatie numeric DEFAULT 1;
ALTER TABLE raportp0 ADD COLUMN IF NOT EXISTS comanda varchar(60), ADD COLUMN IF NOT EXISTS codreteta numeric,
  ADD COLUMN IF NOT EXISTS denobiect varchar(200), ADD COLUMN IF NOT EXISTS utilaj varchar(200),
  ADD COLUMN IF NOT EXISTS codutilaj2c numeric;

-- A new report starts from empty working tables; the client writes its header and lines.
CREATE OR REPLACE FUNCTION pkg_raportp_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_raportp;
  DELETE FROM pg_temp.tmp_raportp0;
  DELETE FROM pg_temp.tmp_raportp2;
END $$;
