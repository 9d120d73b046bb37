-- The documents a change touched (list 223): every document the session's journal working table names, once,
-- with its journal date, text, remarks, subunit and type name, in date order. List 323 (the orders a recipe change
-- affects) is pkg_list_base_dirty_comenzi's.

CREATE OR REPLACE FUNCTION pkg_list_base_dirty_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  IF pid = 323 THEN
    PERFORM pkg_list_base_dirty_comenzi(ptabla);
    RETURN;
  END IF;
  IF COALESCE(pid, 0) <> 223 THEN
    PERFORM qlv_eroare(format('Lista %s nu se calculeaza cu PKG_LIST_BASE_DIRTY', COALESCE(pid::text, 'NULL')));
  END IF;
  CALL create_qlv_temp('tmp_jurnal_man');
  EXECUTE format(
    'INSERT INTO pg_temp.%I (nav_coddoc, nav_tipdoc, datadoc, document, obs, subunitatea, numedoc) '
    'SELECT d.coddoc, d.tipdoc, d.datadoc, d.document, d.obs, s.den_subunit, '
    '       (SELECT r.quelvar_result FROM pkg_list_base_utils_decode_tipdoc(NULL, d.tipdoc) r) '
    '  FROM (SELECT DISTINCT ON (j.coddoc, j.tipdoc) j.coddoc, j.tipdoc, j.datadoc, j.document, j.obs, j.subunitatea '
    '          FROM jurnal j '
    '         WHERE (j.coddoc, j.tipdoc) IN (SELECT t.coddoc, t.tipdoc FROM pg_temp.tmp_jurnal_man t) '
    '         ORDER BY j.coddoc, j.tipdoc, j.datadoc) d '
    '  LEFT JOIN nsubunit s ON s.codsubunit = d.subunitatea '
    ' ORDER BY d.datadoc, d.tipdoc, d.coddoc', n);
END $$;
