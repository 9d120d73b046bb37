-- A sales document the client issued itself: where the firm says so it takes no number of the firm's books.
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS emisadeclient numeric DEFAULT 0;
UPDATE qlv_temp_def SET coloane = coloane || ', emisadeclient numeric'
 WHERE nume = 'tmp_iesiri' AND position(', emisadeclient ' IN ', ' || coloane) = 0;
