-- Working tables of lists that the chart window and the document lists read: a list by partner, month and
-- county with its totals, and a sample printed document computed from the lines of a generic document.

CREATE TABLE tmp_lst_grafic (
  partener varchar(100),
  luna numeric,
  judet varchar(2),
  valoare numeric(15,2) DEFAULT 0,
  cant numeric(15,3) DEFAULT 0,
  unitar numeric(15,2) DEFAULT 0
);

-- One session's rows of the sample document; a session sees only its own (its server process).
CREATE TABLE tmp_lst_doctest (
  sesiune integer NOT NULL DEFAULT pg_backend_pid(),
  coddoc numeric,
  nrcrt numeric,
  cantitate numeric(15,3),
  pret numeric(15,2),
  valoare numeric(15,2)
);

CREATE FUNCTION pkg_list_base_doctest_setparams(pcoddoc IN numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCTEST.CODDOC', COALESCE(pcoddoc, 0)::text, false);
END
$$;

CREATE FUNCTION pkg_list_base_doctest_processlist() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCTEST.CODDOC', true), ''), '0')::numeric;
BEGIN
  DELETE FROM tmp_lst_doctest WHERE sesiune = pg_backend_pid();
  INSERT INTO tmp_lst_doctest (coddoc, nrcrt, cantitate, pret, valoare)
  SELECT coddoc, nrcrt, cantitate, pret, round(cantitate * pret, 2) FROM docgen1 WHERE coddoc = vcod;
END
$$;
