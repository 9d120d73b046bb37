-- A supplier-order line's observations take the customer documents it covers, after what they already hold; the
-- text is cut at the column's length rather than refuse the generation of the orders.
CREATE OR REPLACE FUNCTION pkg_comanda_adaugainobslinie(pcodcomanda1 numeric, pobs varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vlung integer;
BEGIN
  IF COALESCE(pobs, '') = '' THEN
    RETURN;
  END IF;
  -- the declared length (a varchar's type modifier is its length + 4), of the table the routine's path finds
  SELECT NULLIF(atttypmod, -1) - 4 INTO vlung FROM pg_attribute
   WHERE attrelid = 'comanda1'::regclass AND attname = 'obs';
  UPDATE comanda1
     SET obs = left(CASE WHEN COALESCE(obs, '') = '' THEN pobs ELSE obs || '; ' || pobs END, COALESCE(vlung, 4000))
   WHERE codcomanda1 = pcodcomanda1;
END $$;
