-- Files attached automatically to a document keep a remark ('Automat').
ALTER TABLE documente ADD COLUMN IF NOT EXISTS obs varchar(200);
