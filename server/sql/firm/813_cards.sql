-- The partner's price category is the one its card chooses (CODCATEGPRET, which the partner lists show and the
-- new-partner default fills); a partner given only the older column keeps it.
CREATE OR REPLACE FUNCTION pkg_preturi_getcatpretvanzare(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
  pcodpart INOUT numeric, pmanual INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT r.rcat, pcodobiect, pcodpart, r.rflag
    FROM qlv_catpret_implicita(pcodobiect, (SELECT COALESCE(NULLIF(codcategpret, 0), codcatpret) FROM npart
                                             WHERE codpart = pcodpart)) r
$$;
