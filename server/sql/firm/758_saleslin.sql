-- The sales window's lines: the line's account, which the account title gives every line, kept in the working
-- lines beside the columns the module loads. Appended after the positioned columns.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS cont numeric;

DO $$
DECLARE
  n text;
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_iesiri1', 'iesiri1_man'] LOOP
    -- a column another file appended already stays once
    UPDATE qlv_temp_def SET coloane = coloane || ', cont numeric'
     WHERE nume = n AND position(', cont ' IN ', ' || coloane) = 0;
  END LOOP;
END $$;
