-- Server routines the framework reaches by names it composes from the data modules' packages and views.

-- The article the session's object choosers are narrowed to (PKG_GLOBALS.CODARTCURENT); 0: none, every object.
CREATE OR REPLACE FUNCTION pkg_selectarticole_getcodartcurent(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(NULLIF(qlv_get_global('CODARTCURENT'), '')::numeric, 0), fakeparam
$$;
