-- The treasury printouts as the list object runs them: the rows computed into tmp_lst_dt, then copied, in the
-- lines' order, into the list's working table.
CREATE OR REPLACE FUNCTION pkg_list_base_doctrezor_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  PERFORM pkg_list_base_doctrezor_randuri();
  IF n = 'tmp_lst_dt' THEN
    RETURN;
  END IF;
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (doctrezor, doc, val, vallit, moneda, tipdecont, tiptranz, part, obs) '
    'SELECT doctrezor, doc, val, vallit, moneda, tipdecont, tiptranz, part, obs '
    '  FROM pg_temp.tmp_lst_dt ORDER BY globalid', n);
END $$;
