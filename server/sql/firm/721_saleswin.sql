-- The sales document window: the line and header columns its rules read beside those the module loads (tax lines,
-- counted quantities, goods type, promotion, compound discharge, rounding, fixed asset and equipment labels; the
-- document's VAT rate, hand-set due dates, online platform and VAT date), appended after the positioned ones so
-- that every position constant keeps its column.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS taxa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cantconstatat numeric(15,5),
  ADD COLUMN IF NOT EXISTS tiplivrare numeric, ADD COLUMN IF NOT EXISTS promotie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codlivr1prodval numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS um2 numeric,
  ADD COLUMN IF NOT EXISTS rotunjire numeric, ADD COLUMN IF NOT EXISTS pumaximal numeric(15,6),
  ADD COLUMN IF NOT EXISTS impozabil numeric, ADD COLUMN IF NOT EXISTS infomf varchar(200),
  ADD COLUMN IF NOT EXISTS utilaj varchar(300);
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS proctvadoc numeric, ADD COLUMN IF NOT EXISTS scadentesetatemanual numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS platforma_online numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS datatva date;
ALTER TABLE cheltavans ADD COLUMN IF NOT EXISTS codies1 numeric;
ALTER TABLE imbmifixlink ADD COLUMN IF NOT EXISTS codies1 numeric;

DO $$
DECLARE
  d record;
  c text;
BEGIN
  FOR d IN SELECT * FROM (VALUES
    ('tmp_iesiri1', ARRAY['taxa numeric', 'cantconstatat numeric(15,5)', 'tiplivrare numeric', 'promotie numeric',
                          'codlivr1prodval numeric', 'um2 numeric', 'rotunjire numeric', 'pumaximal numeric(15,6)',
                          'impozabil numeric', 'infomf varchar(200)', 'utilaj varchar(300)']),
    -- the lines as loaded keep the shape of the working lines: the module copies one into the other
    ('iesiri1_man', ARRAY['taxa numeric', 'cantconstatat numeric(15,5)', 'tiplivrare numeric', 'promotie numeric',
                          'codlivr1prodval numeric', 'um2 numeric', 'rotunjire numeric', 'pumaximal numeric(15,6)',
                          'impozabil numeric', 'infomf varchar(200)', 'utilaj varchar(300)']),
    ('tmp_iesiri', ARRAY['proctvadoc numeric', 'scadentesetatemanual numeric', 'platforma_online numeric',
                         'datatva date'])) AS x(nume, coloane) LOOP
    FOREACH c IN ARRAY d.coloane LOOP
      -- a column another file appended already stays once
      UPDATE qlv_temp_def SET coloane = coloane || ', ' || c
       WHERE nume = d.nume AND position(', ' || split_part(c, ' ', 1) || ' ' IN ', ' || coloane) = 0;
    END LOOP;
  END LOOP;
END $$;
