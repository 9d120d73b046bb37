-- The combined nomenclature of goods for the Intrastat declaration, with the supplementary unit of each code;
-- the units-of-measure card picks its Intrastat unit from it.
SET search_path TO qlvadmin;
CREATE TABLE IF NOT EXISTS intrastat_nc (
  codnc varchar(10) PRIMARY KEY,
  denumire varchar(500),
  su varchar(20)
);
ALTER TABLE intrastat_nc ADD COLUMN IF NOT EXISTS denumire varchar(500), ADD COLUMN IF NOT EXISTS su varchar(20);
GRANT SELECT ON intrastat_nc TO qlv_users;
