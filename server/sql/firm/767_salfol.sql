-- A document line's link to an order line keeps the order line it first came from, for the delivery rows.
ALTER TABLE ieslink ADD COLUMN IF NOT EXISTS codcomand1orig numeric;

-- A line whose dimensions came from a terminal's file, and its payment days from the file.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS d1d3bcs numeric DEFAULT 0;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS zile numeric;
DO $$
DECLARE
  n text;
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_iesiri1', 'iesiri1_man'] LOOP
    UPDATE qlv_temp_def SET coloane = coloane || ', d1d3bcs numeric DEFAULT 0'
     WHERE nume = n AND position(', d1d3bcs ' IN ', ' || coloane) = 0;
    UPDATE qlv_temp_def SET coloane = coloane || ', zile numeric'
     WHERE nume = n AND position(', zile ' IN ', ' || coloane) = 0;
  END LOOP;
END $$;

-- A project's material node names the production material it stands for.
ALTER TABLE proiectnod ADD COLUMN IF NOT EXISTS codprodmat numeric;
