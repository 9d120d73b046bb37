-- Input document printouts: the document with its article lines, and its weighing note. SETPARAMS keeps the
-- document's code in a session setting; PROCESSLIST writes the lines into the working table the list engine
-- made and the header parameters into TMP_LIST_PARAMS, from which the list reads them. Nothing here commits.

CREATE OR REPLACE FUNCTION pkg_list_base_docintr_setparams(pcodintr numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCINTR.CODINTR', COALESCE(pcodintr, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_notacantarintr_setparams(pcodintr numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_NOTACANTARINTR.CODINTR', COALESCE(pcodintr, 0)::text, false);
END $$;

-- The header parameters of an input document, numbered in the order the list reads them.
CREATE OR REPLACE FUNCTION pkg_list_base_docintr_antet(pcodintr numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_list_params');
  DELETE FROM pg_temp.tmp_list_params;
  INSERT INTO pg_temp.tmp_list_params (idx, denumire, valoare)
  SELECT v.idx, v.denumire, v.valoare
    FROM intrari i
    LEFT JOIN npart p ON p.codpart = i.partener
   CROSS JOIN LATERAL (VALUES (1, 'Document Nr', i.nrdoc::text), (2, 'Document Data', to_char(i.datadoc, 'DD.MM.YYYY')),
                              (3, 'Document Tip', i.prefixdoc::text), (4, 'Furnizor Nume', p.den_part::text),
                              (5, 'Observatii', i.obs::text)) AS v(idx, denumire, valoare)
   WHERE i.codintr = pcodintr;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docintr_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCINTR.CODINTR', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (document, ord, denumire, den_um1, cant, pu, codintern) '
    'SELECT COALESCE(i.prefixdoc || '' '', '''') || i.nrdoc, row_number() OVER (ORDER BY l.codintr1), '
    '       COALESCE(o.denobiect, o.denumire, a.den_articol), u.den_um, l.cant, l.pu, COALESCE(o.codintern, a.codintern) '
    '  FROM intrari i JOIN intrari1 l ON l.codintr = i.codintr '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    ' WHERE i.codintr = $1 ORDER BY l.codintr1', n) USING vcod;
  PERFORM pkg_list_base_docintr_antet(vcod);
END $$;

-- The weighing note: one row per article line, net and gross the line's quantity, IDX the line's place in
-- the document (its local index, else its order of entry).
CREATE OR REPLACE FUNCTION pkg_list_base_notacantarintr_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_NOTACANTARINTR.CODINTR', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (art, net, brut, idx) '
    'SELECT COALESCE(o.denobiect, o.denumire, a.den_articol), l.cant, l.cant, '
    '       COALESCE(l.indexlocal, row_number() OVER (ORDER BY l.codintr1)) '
    '  FROM intrari1 l '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    ' WHERE l.codintr = $1 ORDER BY 4', n) USING vcod;
  PERFORM pkg_list_base_docintr_antet(vcod);
END $$;
