-- The generator of internal orders: a recipe may be used by another (hidden) recipe, a recipe's production units
-- come in order, and an internal order line is known to serve customer orders outside any project.
ALTER TABLE prodcomp ADD COLUMN IF NOT EXISTS codutilizare numeric;
ALTER TABLE prodgest ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0;

-- 1 when the order line serves, through the order links, a customer-order line (type 18) of no project; else 0.
CREATE OR REPLACE FUNCTION pkg_comanda_dincmdclifaraproiect(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := CASE WHEN EXISTS (
    SELECT 1 FROM cmdlink l JOIN comanda1 c1 ON c1.codcomanda1 = l.codliniecomanda
      JOIN comanda c ON c.codcomanda = c1.codcomanda
     WHERE l.codcomanda1 = pcodcomanda1 AND c.tipdoc = 18 AND COALESCE(c1.codproiect, 0) = 0) THEN 1 ELSE 0 END;
END $$;
