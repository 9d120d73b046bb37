-- A new article made from an imported exchange line: the article and its object, the unit found by its name, the
-- identifier in the column of the files' key (pkind: 2 internal code, 3 name, 4 CODCNAS, 5 the partner's own code
-- in NARTCLI, otherwise the external code); the new object's key, or 0 when the unit is unknown.
DROP FUNCTION IF EXISTS pkg_bcs_adauga_articol_nou(numeric, numeric, varchar, varchar, varchar, numeric);
CREATE FUNCTION pkg_bcs_adauga_articol_nou(quelvar_result INOUT numeric, pkind INOUT numeric, pid INOUT varchar,
                                           pden INOUT varchar, pum INOUT varchar, pcodpart INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  um numeric;
  art numeric;
  obj numeric;
  luna integer := EXTRACT(MONTH FROM current_date);
  an integer := EXTRACT(YEAR FROM current_date);
BEGIN
  quelvar_result := 0;
  SELECT codum INTO um FROM num WHERE upper(den_um) = upper(trim(pum)) ORDER BY codum LIMIT 1;
  IF um IS NULL OR COALESCE(trim(pden), '') = '' THEN
    RETURN;
  END IF;
  art := nextval('seq_nart');
  obj := nextval('seq_nartobj');
  INSERT INTO nart (codarticol, den_articol, codum, codintern, tiparticol)
  VALUES (art, pden, um, CASE WHEN pkind = 2 THEN pid END, '0');
  INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart)
  VALUES (nextval('seq_nart1'), art, an, luna);
  INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codintern, codcnas)
  VALUES (obj, art, CASE WHEN pkind = 3 THEN pid ELSE pden END,
          CASE WHEN COALESCE(pkind, 0) NOT IN (2, 3, 4, 5) THEN pid END,
          CASE WHEN pkind = 2 THEN pid END, CASE WHEN pkind = 4 THEN pid END);
  IF pkind = 5 THEN
    INSERT INTO nartcli (codnartcli, codobiect, codpart, codextern) VALUES (nextval('seq_nartcli'), obj, pcodpart, pid);
  END IF;
  quelvar_result := obj;
END $$;

-- The month's information of the objects in TMP_MANEVRA (every object when pall is 1), as the one-object reader
-- gives it (the same columns), for a large import to fill its cache in one request.
DROP FUNCTION IF EXISTS pkg_selectarticole_get_nartobjluna_in_cash(numeric);
CREATE FUNCTION pkg_selectarticole_get_nartobjluna_in_cash(pall numeric)
  RETURNS TABLE (codobiect numeric, codarticol numeric, denumire varchar, codtva numeric, procent numeric,
                 den_umamb varchar, paritateamb numeric, den_um1 varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_manevra');
  RETURN QUERY SELECT f.* FROM nartobj o, LATERAL pkg_selectarticole_get_info_obiect_luna(o.codobiect) f
   WHERE COALESCE(pall, 0) = 1 OR o.codobiect IN (SELECT codunic FROM pg_temp.tmp_manevra)
   ORDER BY o.codobiect;
END $$;
