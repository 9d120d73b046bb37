-- Files attached automatically to a document keep a remark ('Automat') and an archive kind the table defaults.
ALTER TABLE documente ADD COLUMN IF NOT EXISTS obs varchar(200);
ALTER TABLE documente ADD COLUMN IF NOT EXISTS extern numeric DEFAULT 2;
