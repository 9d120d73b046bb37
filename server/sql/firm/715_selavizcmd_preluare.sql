-- The chooser of source lines when it writes the new lines: the equipment intervention index of a repair-order line
-- and the value of a production-order line's product.

-- An equipment's intervention rows and the counter index recorded per order line.
ALTER TABLE utilaje2 ADD COLUMN IF NOT EXISTS codutilaj2 numeric;
CREATE TABLE IF NOT EXISTS utilaje2c (
  codutilaj2c numeric PRIMARY KEY,
  codutilaj2 numeric,
  codcomanda1 numeric,
  indexc numeric(15,3)
);
-- The analysis node and cost centre of a fixed asset's monthly record.
ALTER TABLE mifix1 ADD COLUMN IF NOT EXISTS codnirstoc numeric, ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric;
-- The unit price of a production material line.
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS pret numeric(15,6) DEFAULT 0;

-- The value of the product of a production-order line: its materials (type 1) at their prices, less its residues
-- (type 2). pfaramanopera is kept for the callers; labour is not recorded on these lines.
CREATE OR REPLACE FUNCTION pkg_prodcomp_get_valore_produs(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric,
                                                          pfaramanopera INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT SUM(CASE WHEN m.tip = 2 THEN -1 ELSE 1 END * COALESCE(m.cant, 0) * COALESCE(m.pret, 0))
                     FROM cmdprodmat m WHERE m.codcomanda1 = pcodcomanda1 AND m.tip IN (1, 2)), 0),
         pcodcomanda1, pfaramanopera
$$;
