-- Output documents' line checks: the line's price in the document's currency (prices entered in a currency and
-- converted into lei) and the flag that spares a line the partner's fixed-discount check.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS pretvaluta numeric(15,6), ADD COLUMN IF NOT EXISTS faradiscpart numeric;

UPDATE qlv_temp_def SET coloane = coloane || ', pretvaluta numeric(15,6), faradiscpart numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%pretvaluta%';

-- Header: the person who consumes the goods of a consumption note, and the issuer of an invoice issued by a third
-- party (kind 2).
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS codpersconsum numeric, ADD COLUMN IF NOT EXISTS tipemitent numeric,
  ADD COLUMN IF NOT EXISTS codemitent numeric;

UPDATE qlv_temp_def SET coloane = coloane || ', codpersconsum numeric, tipemitent numeric, codemitent numeric'
 WHERE nume = 'tmp_iesiri' AND coloane NOT LIKE '%codpersconsum%';

-- Header: the default delivery management unit of the partner's location, which the deliveries must keep to.
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS gestlivraresediu numeric;

UPDATE qlv_temp_def SET coloane = coloane || ', gestlivraresediu numeric'
 WHERE nume = 'tmp_iesiri' AND coloane NOT LIKE '%gestlivraresediu%';

-- Lines: the serial a cash-register receipt sold, which the sale's deliveries are weighed against.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codserie numeric;

UPDATE qlv_temp_def SET coloane = coloane || ', codserie numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%codserie%';
