-- Serial codes handed out by the code generator of the serial window and not yet stored, one row per code, held
-- by the user who got it: two sessions generating with the same prefix never get the same code.
CREATE TABLE IF NOT EXISTS serielock (serie varchar(50) PRIMARY KEY, userid numeric, datalock timestamp(0) DEFAULT now());

-- 1 when the serial was free (not a stored serial, not reserved) and is now reserved for the user; 0 otherwise.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_can_lock_serie(quelvar_result INOUT numeric, pserie INOUT varchar,
  puserid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := 0;
  IF pserie IS NULL OR EXISTS (SELECT 1 FROM nserii WHERE serie = pserie) THEN
    RETURN;
  END IF;
  INSERT INTO serielock (serie, userid) VALUES (pserie, puserid) ON CONFLICT (serie) DO NOTHING;
  IF FOUND THEN
    quelvar_result := 1;
  END IF;
END $$;

-- Releases every serial the user reserved.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_unlock_serie(puserid numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM serielock WHERE userid IS NOT DISTINCT FROM puserid;
$$;
