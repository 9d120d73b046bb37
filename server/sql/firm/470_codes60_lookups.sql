-- The packagings of the articles as the packaging lookup lists them, the class condition of the article lookups
-- and the article of the medicines catalogue.

ALTER TABLE nartamb ADD COLUMN IF NOT EXISTS codobiectreturn numeric, ADD COLUMN IF NOT EXISTS codextern varchar(30),
  ADD COLUMN IF NOT EXISTS codintern varchar(30), ADD COLUMN IF NOT EXISTS cant numeric, ADD COLUMN IF NOT EXISTS umsec numeric;

-- One row per packaging: its object's article, the name of the packaging's return object (the object's own when
-- it has none) and its codes.
CREATE OR REPLACE VIEW v_ambalaje AS
  SELECT amb.codnartamb AS codamb, amb.codobiect, o.codarticol, COALESCE(r.denumire, o.denumire) AS denumire,
         amb.codextern, amb.codintern, amb.cant, amb.umsec, amb.codobiectreturn
    FROM nartamb amb
    JOIN nartobj o ON o.codobiect = amb.codobiect
    LEFT JOIN nartobj r ON r.codobiect = amb.codobiectreturn;

-- 1 when the class may be shown: the session has no dedicated classes, or the class is one of them.
CREATE OR REPLACE FUNCTION pkg_selectarticole_conditieclasa(quelvar_result INOUT numeric, pclasa INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  n numeric := 0;
BEGIN
  IF to_regclass('pg_temp.tmp_claseadedicate') IS NOT NULL THEN
    EXECUTE 'SELECT count(*) FROM pg_temp.tmp_claseadedicate' INTO n;
  END IF;
  IF n = 0 THEN
    quelvar_result := 1;
  ELSE
    EXECUTE 'SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_temp.tmp_claseadedicate WHERE codclasea = $1) THEN 1 ELSE 0 END'
      INTO quelvar_result USING COALESCE(pclasa, 0);
  END IF;
END $$;

-- The article whose objects the medicines catalogue lists (the session's "CODCANAMED", 0 when unset).
CREATE OR REPLACE FUNCTION pkg_globals_get_codcanamed(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(NULLIF(qlv_get_global('CODCANAMED'), '')::numeric, 0), fakeparam
$$;
