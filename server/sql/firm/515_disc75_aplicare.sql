-- What the promotional prices and the gift articles read beside the promotion tables: the receipts of the day
-- with the promotion line each of their lines was sold under, and the expiry date, serial and unit ratio of the
-- stock lines a document line delivers (the stock limits of promotion lines).
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS codpartretail numeric;
ALTER TABLE emulare1 ADD COLUMN IF NOT EXISTS codpromo1 numeric;
CREATE INDEX IF NOT EXISTS ix_emulare1_codpromo1 ON emulare1 (codpromo1);
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS tg date, ADD COLUMN IF NOT EXISTS serie varchar(50),
  ADD COLUMN IF NOT EXISTS paritate numeric DEFAULT 1;
-- the generic object of an article and the objects' attributes are looked up by object
CREATE INDEX IF NOT EXISTS ix_natrobj_codobiect ON natrobj (codobiect);
CREATE INDEX IF NOT EXISTS ix_nechiv_codobiect ON nechiv (codobiect);
