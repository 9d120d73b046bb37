-- The sales window's generators: the header columns an invoice made for a delivery note takes over from it (no
-- transport, the cash-register kind).
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS faratransport numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipcasamarcat numeric DEFAULT 0;
UPDATE qlv_temp_def SET coloane = coloane || ', faratransport numeric'
 WHERE nume = 'tmp_iesiri' AND coloane NOT LIKE '%faratransport%';
UPDATE qlv_temp_def SET coloane = coloane || ', tipcasamarcat numeric'
 WHERE nume = 'tmp_iesiri' AND coloane NOT LIKE '%tipcasamarcat%';
-- the quantity of a production order's material row in the article's first unit
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS cantum1 numeric DEFAULT 0;
-- what contract prices give a line (payment days) and a contract gives the header (late-payment surcharge of the
-- client, grace days)
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS zilecmd numeric DEFAULT 0;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS majorariclient numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS gratie numeric DEFAULT 0;
UPDATE qlv_temp_def SET coloane = coloane || ', zilecmd numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%zilecmd%';
UPDATE qlv_temp_def SET coloane = coloane || ', majorariclient numeric, gratie numeric'
 WHERE nume = 'tmp_iesiri' AND coloane NOT LIKE '%majorariclient%';
