-- A receipt's validation and saving at the counter: the copy of the lines being posted (the columns of the
-- lines' working table), the sale a receipt is made from with its totals, and the columns the client's daily cash
-- ceiling, the negative-margin and the minimum-stock checks read.
DELETE FROM qlv_temp_def WHERE nume = 'tmp_emulare1_backup';
INSERT INTO qlv_temp_def (nume, baza, coloane)
SELECT 'tmp_emulare1_backup', NULL, coloane FROM qlv_temp_def WHERE nume = 'tmp_emulare1';

CREATE TABLE IF NOT EXISTS vanzari (
  codvanzare numeric PRIMARY KEY
);
ALTER TABLE vanzari ADD COLUMN IF NOT EXISTS codemulare numeric, ADD COLUMN IF NOT EXISTS codemularefact numeric,
  ADD COLUMN IF NOT EXISTS valdoc numeric(15,2), ADD COLUMN IF NOT EXISTS tvadoc numeric(15,2),
  ADD COLUMN IF NOT EXISTS valdiscount numeric(15,2), ADD COLUMN IF NOT EXISTS tvadiscount numeric(15,2);

ALTER TABLE npart ADD COLUMN IF NOT EXISTS codextern varchar(40),
  ADD COLUMN IF NOT EXISTS discount numeric;
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS adaos numeric;
ALTER TABLE nartobjsubunit ADD COLUMN IF NOT EXISTS stocmin numeric;
ALTER TABLE trezor1 ADD COLUMN IF NOT EXISTS anulat numeric, ADD COLUMN IF NOT EXISTS tiptranz numeric,
  ADD COLUMN IF NOT EXISTS valdoc numeric;

-- The meal-voucher kinds the counter counts on a receipt.
CREATE TABLE IF NOT EXISTS bonmasa (
  cod numeric PRIMARY KEY,
  denumire varchar(100),
  valoare numeric(15,2)
);
