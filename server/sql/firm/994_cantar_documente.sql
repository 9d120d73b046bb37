-- A saved input, output or transfer document: the weighings and weighing tickets its new lines took (by their
-- temporary codes) follow the lines' codes and stop being reserved for the user. The lines' local indexes pair the
-- codes before and after.
CREATE OR REPLACE FUNCTION pkg_cantar_linii_salvate(ptmp varchar, pcheie varchar, pvechi numeric[], plocale numeric[])
  RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  i integer;
  nou numeric;
BEGIN
  FOR i IN 1 .. COALESCE(array_length(pvechi, 1), 0) LOOP
    EXECUTE format('SELECT %I FROM pg_temp.%I WHERE indexlocal = $1 LIMIT 1', pcheie, ptmp) INTO nou USING plocale[i];
    PERFORM pkg_cantar_linie_salvata(pvechi[i], nou);
    PERFORM pkg_bcar_linie_salvata(pvechi[i], nou);
  END LOOP;
  PERFORM pkg_cantar_document_salvat();
  PERFORM pkg_bcar_document_salvat();
END $$;

ALTER FUNCTION pkg_intrari_sp_postrecords(numeric, numeric) RENAME TO pkg_intrari_sp_postrecords_cantar;
CREATE FUNCTION pkg_intrari_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric[];
  locale numeric[];
BEGIN
  SELECT array_agg(codintr1 ORDER BY indexlocal), array_agg(indexlocal ORDER BY indexlocal) INTO vechi, locale
    FROM pg_temp.tmp_intrari1 WHERE codintr1 <= 0 AND indexlocal IS NOT NULL;
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_intrari_sp_postrecords_cantar(pnew, precid) r;
  PERFORM pkg_cantar_linii_salvate('tmp_intrari1', 'codintr1', vechi, locale);
END $$;

ALTER FUNCTION pkg_iesiri_sp_postrecords(numeric, numeric) RENAME TO pkg_iesiri_sp_postrecords_cantar;
CREATE FUNCTION pkg_iesiri_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric[];
  locale numeric[];
BEGIN
  SELECT array_agg(codies1 ORDER BY indexlocal), array_agg(indexlocal ORDER BY indexlocal) INTO vechi, locale
    FROM pg_temp.tmp_iesiri1 WHERE codies1 <= 0 AND indexlocal IS NOT NULL;
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_iesiri_sp_postrecords_cantar(pnew, precid) r;
  PERFORM pkg_cantar_linii_salvate('tmp_iesiri1', 'codies1', vechi, locale);
END $$;

ALTER FUNCTION pkg_miscari_interne_sp_postrecords(numeric, numeric) RENAME TO pkg_miscari_interne_sp_postrecords_cantar;
CREATE FUNCTION pkg_miscari_interne_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric[];
  locale numeric[];
BEGIN
  SELECT array_agg(codtransf1 ORDER BY indexlocal), array_agg(indexlocal ORDER BY indexlocal) INTO vechi, locale
    FROM pg_temp.tmp_transf1 WHERE codtransf1 <= 0 AND indexlocal IS NOT NULL;
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_miscari_interne_sp_postrecords_cantar(pnew, precid) r;
  PERFORM pkg_cantar_linii_salvate('tmp_transf1', 'codtransf1', vechi, locale);
END $$;
