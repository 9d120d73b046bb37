-- Serial codes handed out by the code generator of the serial window and not yet stored, one row per code, held
-- by the user and server session (document window) that got it: two sessions generating with the same prefix never
-- get the same code. A code an ended session held is free again.
CREATE TABLE IF NOT EXISTS serielock (serie varchar(50) PRIMARY KEY, userid numeric, datalock timestamp(0) DEFAULT now());
ALTER TABLE serielock ADD COLUMN IF NOT EXISTS pid integer DEFAULT pg_backend_pid();

-- 1 when the serial was free (not a stored serial, not reserved) and is now reserved for the user; 0 otherwise.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_can_lock_serie(quelvar_result INOUT numeric, pserie INOUT varchar,
  puserid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := 0;
  IF pserie IS NULL OR EXISTS (SELECT 1 FROM nserii WHERE serie = pserie) THEN
    RETURN;
  END IF;
  DELETE FROM serielock WHERE serie = pserie AND NOT qlv_sesiune_vie(pid);
  INSERT INTO serielock (serie, userid) VALUES (pserie, puserid) ON CONFLICT (serie) DO NOTHING;
  IF FOUND THEN
    quelvar_result := 1;
  END IF;
END $$;

-- Releases the serials the user reserved in this session, and those ended sessions left; the user's other open
-- windows keep theirs.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_unlock_serie(puserid numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM serielock
   WHERE userid IS NOT DISTINCT FROM puserid AND pid IS NOT DISTINCT FROM pg_backend_pid() OR NOT qlv_sesiune_vie(pid);
$$;

-- The serial rows of a reception still to be made (no series key, a series text) get the article's series of that
-- text, made when missing.
CREATE OR REPLACE FUNCTION pkg_receptii_serii_tastate() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  s numeric;
BEGIN
  FOR r IN SELECT t.codnirser, trim(t.serie) AS serie, ns.codobiect FROM pg_temp.tmp_nirser t
             JOIN pg_temp.tmp_nirstoc ns ON ns.codnirstoc = t.codnirstoc
            WHERE COALESCE(t.codserie, 0) <= 0 AND COALESCE(trim(t.serie), '') <> '' LOOP
    SELECT min(codserie) INTO s FROM nserii WHERE serie = r.serie AND codobiect IS NOT DISTINCT FROM r.codobiect;
    IF s IS NULL THEN
      LOCK TABLE nserii IN SHARE ROW EXCLUSIVE MODE;
      SELECT COALESCE(max(codserie), 0) + 1 INTO s FROM nserii;
      INSERT INTO nserii (codserie, serie, codobiect) VALUES (s, r.serie, r.codobiect);
    END IF;
    UPDATE pg_temp.tmp_nirser SET codserie = s WHERE codnirser = r.codnirser;
  END LOOP;
END $$;

-- Loaded serial rows of a reception show their series text, as the document's checks and its next save read it.
CREATE OR REPLACE FUNCTION pkg_receptii_serii_citite() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE pg_temp.tmp_nirser t SET serie = ns.serie FROM nserii ns WHERE ns.codserie = t.codserie AND t.serie IS NULL;
END $$;
