-- A saved input document: the weighings its new lines took (by their temporary codes) follow the lines' codes and
-- stop being reserved for the user.
ALTER FUNCTION pkg_intrari_sp_postrecords(numeric, numeric) RENAME TO pkg_intrari_sp_postrecords_cantar;
CREATE FUNCTION pkg_intrari_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric[];
  locale numeric[];
  i integer;
BEGIN
  SELECT array_agg(codintr1 ORDER BY indexlocal), array_agg(indexlocal ORDER BY indexlocal) INTO vechi, locale
    FROM pg_temp.tmp_intrari1 WHERE codintr1 <= 0 AND indexlocal IS NOT NULL;
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_intrari_sp_postrecords_cantar(pnew, precid) r;
  FOR i IN 1 .. COALESCE(array_length(vechi, 1), 0) LOOP
    PERFORM pkg_cantar_linie_salvata(vechi[i], (SELECT t.codintr1 FROM pg_temp.tmp_intrari1 t
                                                 WHERE t.indexlocal = locale[i] LIMIT 1));
  END LOOP;
  PERFORM pkg_cantar_document_salvat();
END $$;
