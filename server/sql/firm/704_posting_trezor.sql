-- The posting of cash and bank documents: the month's accounting configurations of cash and bank accounts and of
-- subunits by account index (the engine reads them by position), and the month's documents for the rebuild.

-- Cash and bank accounts: 2 the account, 3 interest, 4 commission, 5 and 6 unfavourable and favourable exchange
-- differences, 7 to 9 cheques, bills and remitted bills to pay, 10 to 12 the same to collect.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_iobank_luna', NULL, 'codiobank numeric, cont1 numeric, cont numeric, dobanda numeric, comision numeric, '
   'cheltuielicv numeric, venituricv numeric, pcec numeric, pefecte numeric, pefecterem numeric, icec numeric, '
   'iefecte numeric, iefecterem numeric'),
-- Subunits: 2 to 6 the settlement accounts between subunits, in the order of their configuration.
  ('tmp_iofilial_luna', NULL, 'codiofilial numeric, cont1 numeric, contdecontaref numeric, contdecontare numeric, '
   'contdecontserv numeric, contdecontcb numeric, contdecontcmp numeric')
ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;

-- ---- the month's journal rebuild of cash and bank documents ----

-- The documents of table ptabela (key pcol) the rebuild takes: of the working month, of the types ptipuri, and
-- with a rebuild of the dirty documents only those on the session's list; numbered from 1 in date order.
CREATE OR REPLACE FUNCTION pkg_service_docs_refacere_luna(ptabela varchar, pcol varchar, ptipuri numeric[])
  RETURNS TABLE (coddoc numeric, tipdoc numeric, nr numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
  toate boolean := COALESCE(qlv_get_pkg('PKG_SERVICE.TIP_REFACERE'), '0') = '0';
BEGIN
  CALL create_qlv_temp('tmp_docs_refacere');
  RETURN QUERY EXECUTE format(
    'SELECT d.%1$I, d.tipdoc, row_number() OVER (ORDER BY d.datadoc, d.%1$I)::numeric FROM %2$I d '
    'WHERE d.an * 12 + d.luna = $1 AND d.tipdoc = ANY ($2) '
    'AND ($3 OR EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere r WHERE r.coddoc = d.%1$I AND r.tipdoc = d.tipdoc))',
    pcol, ptabela) USING m, ptipuri, toate;
END $$;

-- The same for a table without a type column, whose documents are all of type ptipdoc.
CREATE OR REPLACE FUNCTION pkg_service_docs_refacere_luna_tip(ptabela varchar, pcol varchar, ptipdoc numeric)
  RETURNS TABLE (coddoc numeric, nr numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
  toate boolean := COALESCE(qlv_get_pkg('PKG_SERVICE.TIP_REFACERE'), '0') = '0';
BEGIN
  CALL create_qlv_temp('tmp_docs_refacere');
  RETURN QUERY EXECUTE format(
    'SELECT d.%1$I, row_number() OVER (ORDER BY d.datadoc, d.%1$I)::numeric FROM %2$I d WHERE d.an * 12 + d.luna = $1 '
    'AND ($3 OR EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere r WHERE r.coddoc = d.%1$I AND r.tipdoc = $2))',
    pcol, ptabela) USING m, ptipdoc, toate;
END $$;

-- Empties the working tables ptabele and puts documents pstart to pend (1-based, inclusive) on the packet list;
-- the documents numbered once per run, at its first packet, as the stock documents are.
CREATE OR REPLACE FUNCTION pkg_service_pachet_refacere_luna(ptabela varchar, pcol varchar, ptipuri numeric[],
  pstart numeric, pend numeric, ptabele varchar[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  f constant varchar := lower(ptabela) || ' ' || COALESCE(ptipuri::text, '');
BEGIN
  PERFORM pkg_service_goleste_pachet_refacere(ptabele);
  CALL create_qlv_temp('tmp_refacere_ordine');
  IF pstart <= 1 OR NOT EXISTS (SELECT 1 FROM pg_temp.tmp_refacere_ordine o WHERE o.fel = f) THEN
    DELETE FROM pg_temp.tmp_refacere_ordine o WHERE o.fel = f;
    INSERT INTO pg_temp.tmp_refacere_ordine (fel, coddoc, tipdoc, nr)
    SELECT f, d.coddoc, d.tipdoc, d.nr FROM pkg_service_docs_refacere_luna(ptabela, pcol, ptipuri) d;
  END IF;
  INSERT INTO pg_temp.tmp_refacere_pachet (coddoc, nr)
  SELECT o.coddoc, o.nr FROM pg_temp.tmp_refacere_ordine o WHERE o.fel = f AND o.nr BETWEEN pstart AND pend;
  ANALYZE pg_temp.tmp_refacere_pachet;
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_trezor_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_luna('trezor', 'codtrezor', '{29,30,31,33}')
$$;

-- Documents pstart to pend (1-based, inclusive) with their lines, the lines' obligations and their settlements.
CREATE OR REPLACE FUNCTION pkg_service_get_trezor_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  docs constant text := 'x.codtrezor IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)';
  linii constant text := 'x.codtrezor1 IN (SELECT codtrezor1 FROM pg_temp.tmp_trezor1)';
BEGIN
  PERFORM pkg_service_pachet_refacere_luna('trezor', 'codtrezor', '{29,30,31,33}', pstart, pend,
                                           ARRAY['tmp_trezor', 'tmp_trezor1', 'tmp_obligpif', 'tmp_stingere']);
  PERFORM qlv_trezor_citeste('trezor', 'tmp_trezor', docs, NULL);
  PERFORM qlv_trezor_citeste('trezor1', 'tmp_trezor1', docs, NULL);
  PERFORM qlv_trezor_citeste('obligpif', 'tmp_obligpif', linii, NULL);
  PERFORM qlv_trezor_citeste('stingere', 'tmp_stingere',
    'x.codstingatorpif IN (SELECT codobligpif FROM pg_temp.tmp_obligpif)', NULL);
END $$;
