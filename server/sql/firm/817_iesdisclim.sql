-- Output documents' line checks: the flag that holds a line's discount to the firm's maximum discount percent.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS disclimitat numeric DEFAULT 0;

UPDATE qlv_temp_def SET coloane = coloane || ', disclimitat numeric DEFAULT 0'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%disclimitat%';
