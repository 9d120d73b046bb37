-- A new output document starts from clean working tables: its module also holds the input documents an output
-- makes (TMP_INTRARI, TMP_INTRARI1), which an input document saved earlier in the session leaves filled.
ALTER FUNCTION pkg_iesiri_empty_iesiri_temptables() RENAME TO pkg_iesiri_empty_iesiri_temptables_fara_intrari;
CREATE FUNCTION pkg_iesiri_empty_iesiri_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_iesiri_empty_iesiri_temptables_fara_intrari();
  PERFORM qlv_goleste_lucru(ARRAY['tmp_intrari', 'tmp_intrari1']::varchar[]);
END $$;


-- The numbers a saved input or output document took from its books are used from then on: its own number, its
-- receptions' and its deliveries' leave their books' free ranges and locks, as a transfer's save does.
CREATE FUNCTION pkg_carnetedoc_solve_numere_document(ptabela varchar, pcol varchar, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s record;
BEGIN
  FOR s IN EXECUTE format(
    'SELECT h.carnetdoc AS c, h.nrdoc::text AS nr FROM %1$I h WHERE h.%2$I = $1 '
    'UNION ALL SELECT n.carnetnir, n.nrnir::text FROM nir n WHERE n.%2$I = $1 '
    'UNION ALL SELECT l.carnetlivr, l.nrlivr::text FROM livr l WHERE l.%2$I = $1', ptabela, pcol) USING pcod LOOP
    -- only book numbers: a supplier's own number of an input carries no book
    IF COALESCE(s.c, 0) > 0 AND s.nr ~ '^\s*[0-9]+(\.0*)?\s*$' THEN
      PERFORM pkg_carnetedoc_solvenumardoc(s.c, trim(s.nr)::numeric::bigint::varchar);
    END IF;
  END LOOP;
END $$;

ALTER FUNCTION pkg_iesiri_sp_postrecords(numeric, numeric) RENAME TO pkg_iesiri_sp_postrecords_fara_numere;
CREATE FUNCTION pkg_iesiri_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_iesiri_sp_postrecords_fara_numere(pnew, precid) r;
  PERFORM pkg_carnetedoc_solve_numere_document('iesiri', 'codies', precid);
END $$;

ALTER FUNCTION pkg_intrari_sp_postrecords(numeric, numeric) RENAME TO pkg_intrari_sp_postrecords_fara_numere;
CREATE FUNCTION pkg_intrari_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_intrari_sp_postrecords_fara_numere(pnew, precid) r;
  PERFORM pkg_carnetedoc_solve_numere_document('intrari', 'codintr', precid);
END $$;
