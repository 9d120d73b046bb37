-- User-defined document types of each firm: their own key, the firm and the master table of their records.
SET search_path TO qlvadmin;

ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS codmaketeproprii numeric;
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS tblmaster varchar(30);
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS codfirma numeric;
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS tbldetail1 varchar(30);
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS tblmaster1 varchar(30);
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS tbldetail2 varchar(30);
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS tblmaster2 varchar(30);
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS tbldetail3 varchar(30);
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS tblmaster3 varchar(30);
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS idlista numeric;
