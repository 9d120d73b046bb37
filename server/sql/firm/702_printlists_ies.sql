-- Output document printouts. SETPARAMS keeps the document's code and the article-class filter in session
-- settings and empties the session's dynamic columns; PROCESSLIST writes the lines, in the document's order,
-- into the working table the list engine made. Nothing here commits.

ALTER TABLE partpuncte ADD COLUMN IF NOT EXISTS codemulare numeric DEFAULT 0;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS codlocatie numeric, ADD COLUMN IF NOT EXISTS partener numeric,
  ADD COLUMN IF NOT EXISTS agent numeric, ADD COLUMN IF NOT EXISTS moneda numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS valdoc numeric(15,2);

CREATE OR REPLACE FUNCTION pkg_list_base_docies_setparams(pcodies numeric, pfiltruclasaart numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCIES.CODIES', COALESCE(pcodies, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_DOCIES.FILTRU', COALESCE(pfiltruclasaart, 0)::text, false);
  CALL create_qlv_temp('tmp_dinamic_cols');
  DELETE FROM pg_temp.tmp_dinamic_cols;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docies_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(COALESCE(ptabla, '')));
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCIES.CODIES', true), ''), '0')::numeric;
BEGIN
  IF NOT qlv_identificator_valid(n) OR to_regclass(format('pg_temp.%I', n)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu exista', upper(COALESCE(ptabla, 'NULL'))));
  END IF;
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (art, um, cant, pu, val, codintern, idx) '
    'SELECT COALESCE(o.denobiect, o.denumire, a.den_articol), u.den_um, l.cantitate, l.pret, l.valoare, '
    '       COALESCE(o.codintern, a.codintern), row_number() OVER (ORDER BY l.codies1) '
    '  FROM iesiri1 l '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    ' WHERE l.codies = $1 ORDER BY l.codies1', n) USING vcod;
END $$;
