-- User-defined document types of each firm: their own key, the firm and the master table of their records.
SET search_path TO qlvadmin;

ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS codmaketeproprii numeric;
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS tblmaster varchar(30);
ALTER TABLE maketeproprii ADD COLUMN IF NOT EXISTS codfirma numeric;
