-- Receipt lines engine: the columns its price rules read and the receipt working tables' remaining positions.

-- The unit price of an order line, read by the price rule of receipts made by a transfer from an order.
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS pu numeric(15,4);
-- The default accounting type of a management unit, offered when one type is set on every receipt detail.
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS codcont numeric;
-- The step between the serials generated for an article's receipt.
ALTER TABLE nart ADD COLUMN IF NOT EXISTS incrementserie numeric;

-- Names the reserved positions of a working table and appends the ones past its end; a position that already
-- has a name keeps it.
DO $$
DECLARE
  d record;
  cols text[];
  p int;
  k text;
BEGIN
  FOR d IN SELECT * FROM (VALUES
    ('tmp_nir', '{"15":"valoare numeric(15,2)"}'),
    ('tmp_nirstoc', '{"2":"codintr1 numeric","4":"coddvi1 numeric","16":"procentadaos numeric",
      "17":"supliment numeric(15,4)","19":"rotunjire numeric","20":"rotvaluta numeric","21":"codlocatie numeric",
      "23":"cantum2 numeric","34":"d1 numeric","35":"d2 numeric","36":"d3 numeric","39":"valtvaneded numeric(15,4)",
      "41":"denobiect varchar(200)","42":"denum varchar(50)","44":"valoare numeric(15,2)","50":"contstoc numeric",
      "51":"pretachiz numeric(15,4)","54":"indexmaster numeric","55":"masa numeric","56":"volum numeric",
      "57":"um1 numeric","58":"um2 numeric","62":"relatieum1 numeric","63":"relatieum2 numeric",
      "66":"cupretreferinta numeric","67":"pretreferinta numeric(15,4)","74":"valsupl numeric(15,2)"}')
  ) AS t(nume, coloane) LOOP
    SELECT string_to_array(coloane, ', ') INTO cols FROM qlv_temp_def WHERE nume = d.nume;
    IF cols IS NULL THEN
      CONTINUE;
    END IF;
    FOR k IN SELECT jsonb_object_keys(d.coloane::jsonb) LOOP
      p := k::int;
      WHILE array_length(cols, 1) <= p LOOP
        cols := cols || ('rezervat' || array_length(cols, 1) || ' numeric');
      END LOOP;
      IF cols[p + 1] = 'rezervat' || p || ' numeric' THEN
        cols[p + 1] := d.coloane::jsonb ->> k;
      END IF;
    END LOOP;
    UPDATE qlv_temp_def SET coloane = array_to_string(cols, ', ') WHERE nume = d.nume;
  END LOOP;
END $$;
