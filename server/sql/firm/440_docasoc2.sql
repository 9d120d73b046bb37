-- The display name of a document by its type: prefix, series and number, then the date.
CREATE OR REPLACE FUNCTION pkg_list_base_utils_getdendoc(quelvar_result INOUT varchar, pcoddoc numeric,
  ptipdoc numeric, pextra numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  v_sql text;
BEGIN
  v_sql := CASE
    WHEN ptipdoc BETWEEN 1 AND 7 OR ptipdoc = 9 THEN
      'SELECT prefixdoc, seriadoc, nrdoc::text, datadoc FROM intrari WHERE codintr = $1'
    WHEN ptipdoc BETWEEN 14 AND 16 OR ptipdoc BETWEEN 19 AND 21 OR ptipdoc IN (23, 24, 26) THEN
      'SELECT prefixdoc, seriadoc, nrdoc::text, datadoc FROM iesiri WHERE codies = $1'
    WHEN ptipdoc IN (12, 13) THEN
      'SELECT prefixdoc, seriadoc, nrdoc::text, datadoc FROM transf WHERE codtransf = $1'
    WHEN ptipdoc IN (8, 18, 43, 44, 53, 92, 94) THEN
      'SELECT prefixdoc, seriadoc, nrdoc::text, datadoc FROM comanda WHERE codcomanda = $1'
    WHEN ptipdoc IN (10, 27) THEN
      'SELECT CASE WHEN tipdoc = 10 THEN ''CF'' ELSE ''CC'' END, seriadoc, nrdoc::text, datadoc FROM contract '
      'WHERE codcontract = $1'
    ELSE NULL END;
  quelvar_result := NULL;
  IF v_sql IS NOT NULL THEN
    BEGIN
      EXECUTE 'SELECT trim(coalesce(x.p, '''')) || '' '' || trim(coalesce(x.s, '''')) || trim(coalesce(x.n, '''')) '
              '|| ''/'' || coalesce(to_char(x.d, ''dd.mm.yyyy''), '''') FROM (' || v_sql || ') AS x(p, s, n, d)'
        INTO quelvar_result USING pcoddoc;
    EXCEPTION WHEN undefined_table OR undefined_column THEN
      quelvar_result := NULL;
    END;
  END IF;
  quelvar_result := COALESCE(quelvar_result, 'Document ' || COALESCE(ptipdoc::text, '?') || ' ' ||
                                             COALESCE(pcoddoc::text, '?'));
END $$;

-- Expertises: the distribution of a document's journal values over an analysis.
CREATE TABLE IF NOT EXISTS expert (codexpert numeric);
ALTER TABLE expert ADD COLUMN IF NOT EXISTS codexpert numeric, ADD COLUMN IF NOT EXISTS coddoc numeric,
  ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS codanaliza numeric;
CREATE INDEX IF NOT EXISTS ix_expert_doc ON expert (coddoc, tipdoc);
