-- The quantity suffixes of the design program's structure sheets ("1/2", "1/4", or a plain number) as numbers.
CREATE OR REPLACE FUNCTION pkg_list_base_utils_getvalfractie(quelvar_result INOUT numeric, ptext INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text := replace(trim(COALESCE(ptext, '')), ',', '.');
  m text[];
BEGIN
  m := regexp_match(t, '^([0-9]+(?:\.[0-9]+)?)\s*/\s*([0-9]+(?:\.[0-9]+)?)$');
  IF m IS NOT NULL AND m[2]::numeric <> 0 THEN
    quelvar_result := m[1]::numeric / m[2]::numeric;
  ELSIF t ~ '^[0-9]+(\.[0-9]+)?$' THEN
    quelvar_result := t::numeric;
  ELSE
    PERFORM qlv_eroare(format('Fractie invalida: %s', ptext));
  END IF;
END $$;
