-- The sales window's surcharge lines: the payment kind a line carries (7: a late-payment surcharge invoiced on it),
-- kept on the stored line and on the working line (and on its copy, which takes the working line column by column).
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS tipplata numeric;
UPDATE qlv_temp_def SET coloane = coloane || ', tipplata numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND position(', tipplata ' IN ', ' || coloane) = 0;
