-- Equipment as descriptors and lookups name it: its article, model and serial number.
ALTER TABLE utilaje ADD COLUMN IF NOT EXISTS model varchar(50), ADD COLUMN IF NOT EXISTS serief varchar(50);
