-- The planned deliveries of an order use the delivery working tables of the input documents (their positions are
-- the input family's); the columns only orders read are appended, by name, where the layout lacks them.
DO $$
DECLARE
  d record;
  c text;
BEGIN
  FOR d IN SELECT * FROM (VALUES
    ('tmp_livrtot', ARRAY['stare varchar(3)', 'codcomanda1 numeric', 'cant numeric(15,5)', 'indexmaster numeric']),
    ('tmp_livr1', ARRAY['paritate numeric(15,6)']),
    ('tmp_livr', ARRAY['codcomanda numeric'])) AS t(nume, coloane) LOOP
    FOREACH c IN ARRAY d.coloane LOOP
      UPDATE qlv_temp_def SET coloane = coloane || ', ' || c
       WHERE nume = d.nume AND coloane IS NOT NULL
         AND NOT (split_part(c, ' ', 1) = ANY (SELECT split_part(trim(x), ' ', 1)
                                                 FROM unnest(string_to_array(coloane, ',')) x));
    END LOOP;
  END LOOP;
END $$;
