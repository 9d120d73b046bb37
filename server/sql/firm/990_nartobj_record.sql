-- The article object's record as the client caches it: every column of the object, then the storage location its
-- stock goes to by default in the session's subunit (the object's own, else its article's). The record is made
-- after every file that adds object columns, so that it carries them all.
DROP FUNCTION IF EXISTS pkg_selectarticole_get_record_nartobj(numeric);
DROP FUNCTION IF EXISTS pkg_selectarticole_get_nartobj_in_cash(numeric);
DROP VIEW IF EXISTS v_nartobj_record;
CREATE VIEW v_nartobj_record AS
  SELECT o.*, NULL::numeric AS locatieimplicita FROM nartobj o WHERE false;
GRANT SELECT ON v_nartobj_record TO qlv_users;

CREATE FUNCTION pkg_selectarticole_locatie_implicita(pcodobiect numeric, pcodarticol numeric) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  WITH s AS (SELECT g.quelvar_result AS sub FROM pkg_globals_getsubunitate(NULL, NULL) g)
  SELECT COALESCE(NULLIF((SELECT i.locatieimplicita FROM nartobjimp i, s
                           WHERE i.codobiect = pcodobiect AND i.codsubunit = s.sub), 0),
                  NULLIF((SELECT a.locatieimplicita FROM nartimplicite a, s
                           WHERE a.codarticol = pcodarticol AND a.codsubunit = s.sub), 0))
$$;

CREATE FUNCTION pkg_selectarticole_get_record_nartobj(pcod numeric) RETURNS SETOF v_nartobj_record
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT o.*, pkg_selectarticole_locatie_implicita(o.codobiect, o.codarticol) FROM nartobj o WHERE o.codobiect = pcod
$$;

-- The same records for the codes in TMP_MANEVRA (every object when pall is 1).
CREATE FUNCTION pkg_selectarticole_get_nartobj_in_cash(pall numeric) RETURNS SETOF v_nartobj_record
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_manevra');
  RETURN QUERY SELECT o.*, pkg_selectarticole_locatie_implicita(o.codobiect, o.codarticol) FROM nartobj o
   WHERE COALESCE(pall, 0) = 1 OR o.codobiect IN (SELECT codunic FROM pg_temp.tmp_manevra)
   ORDER BY o.codobiect;
END $$;
