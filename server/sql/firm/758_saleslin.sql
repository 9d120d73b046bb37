-- The sales window's lines: the line's account, which the account title gives every line, kept in the working
-- lines beside the columns the module loads (appended after the positioned columns); a cash-register summary's
-- discount per VAT rate with VAT and the VAT it holds.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS cont numeric;
ALTER TABLE discmonetar ADD COLUMN IF NOT EXISTS discount numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tvadiscount numeric(15,2) DEFAULT 0;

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
