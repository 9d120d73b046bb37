-- Output documents' line checks: the line's price in the document's currency (prices entered in a currency and
-- converted into lei) and the flag that spares a line the partner's fixed-discount check.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS pretvaluta numeric(15,6), ADD COLUMN IF NOT EXISTS faradiscpart numeric;

UPDATE qlv_temp_def SET coloane = coloane || ', pretvaluta numeric(15,6), faradiscpart numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%pretvaluta%';
