-- The transfer window's prices: the exchange rate of the receipt that created a stock position (the input
-- document's rate; 0 when the position did not come from an input or its input has no rate).
CREATE OR REPLACE FUNCTION pkg_miscari_interne_getcursoriginal(quelvar_result INOUT numeric,
  pcodnirstoc INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE(i.curs, 0) INTO quelvar_result
    FROM nirstoc ns
    JOIN nir n ON n.codnir = ns.codnir
    LEFT JOIN intrari i ON i.codintr = n.codintr
   WHERE ns.codnirstoc = pcodnirstoc;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;
