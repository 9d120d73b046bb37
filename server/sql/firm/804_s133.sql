-- The sales header's "no regularisation" mark of a document in a currency, kept with the document and carried by
-- its working header.
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS farareg numeric DEFAULT 0;
UPDATE qlv_temp_def SET coloane = coloane || ', farareg numeric'
 WHERE nume = 'tmp_iesiri' AND position(', farareg ' IN ', ' || coloane) = 0;
