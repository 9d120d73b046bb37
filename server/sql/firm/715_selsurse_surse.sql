-- Further sources of the chooser of source lines: the columns its views of launch, subunit and management-unit
-- orders, parcels, value-only deliveries and fixed-asset improvements read that the tables lacked, the links of
-- improvements a document had when opened, and the marker of production-order lines whose net production must be
-- recomputed.

-- Parcel headers and lines: the parcel's date, partner, subunit, month and state, and the quantity left to take.
ALTER TABLE pachete ADD COLUMN IF NOT EXISTS datap date, ADD COLUMN IF NOT EXISTS codpart numeric,
  ADD COLUMN IF NOT EXISTS subunitate numeric, ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0;
ALTER TABLE pacheteobj ADD COLUMN IF NOT EXISTS rest numeric(15,5) DEFAULT 0;
-- A recipe's price in currency and its currency; the recipe of a project node.
ALTER TABLE prodcomp ADD COLUMN IF NOT EXISTS pretvaluta numeric(15,6), ADD COLUMN IF NOT EXISTS codmoneda numeric;
ALTER TABLE proiectnod ADD COLUMN IF NOT EXISTS codreteta numeric;
-- The asset a fixed asset improves and the improvement value not yet taken into it; the account of an output line.
ALTER TABLE mifix ADD COLUMN IF NOT EXISTS codmifiximb numeric, ADD COLUMN IF NOT EXISTS restimbmf numeric(17,2) DEFAULT 0;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS cont numeric;
-- The unit of a delivery position.
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS umsec numeric;

-- The improvement links of the document being edited as it was opened (TMP_IMBMIFIXLINK_INITIAL) are the
-- transfer module's working table; the improvement views read its line columns.

-- Production-order lines (kind 0 material, 1 labour operation) whose net production of a month is to be recomputed.
CREATE TABLE IF NOT EXISTS prodnet_dirty (
  codcmdprodmat numeric NOT NULL, an numeric NOT NULL, luna numeric NOT NULL, tip numeric NOT NULL,
  datamarcare timestamp DEFAULT now(), PRIMARY KEY (codcmdprodmat, an, luna, tip));

CREATE OR REPLACE FUNCTION pkg_prodnet_setdirty(pcodcmdprodmat numeric, pan numeric, pluna numeric, ptip numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pcodcmdprodmat IS NULL OR pan IS NULL OR pluna IS NULL OR ptip IS NULL THEN
    PERFORM qlv_eroare('Linia de comanda de productie, anul, luna si tipul sunt obligatorii');
  END IF;
  IF ptip NOT IN (0, 1) THEN
    PERFORM qlv_eroare('Tip necunoscut pentru productia neta: ' || ptip);
  END IF;
  INSERT INTO prodnet_dirty (codcmdprodmat, an, luna, tip) VALUES (pcodcmdprodmat, pan, pluna, ptip)
  ON CONFLICT (codcmdprodmat, an, luna, tip) DO UPDATE SET datamarcare = now();
END $$;

-- The printout of an order as a list. SETPARAMS keeps the order, the list id and the short-version flag in session
-- settings and records the header parameters; PROCESSLIST writes the order's lines into those columns of the list's
-- working table that the layout declared.
CREATE OR REPLACE FUNCTION pkg_list_base_comdoc_setparams(pcodcomanda numeric, pid numeric, pshort numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_list_setcomanda('PKG_LIST_BASE_COMDOC', pcodcomanda);
  PERFORM set_config('PKG_LIST_BASE_COMDOC.ID', COALESCE(pid, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_COMDOC.SHORTVERSION', COALESCE(pshort, 0)::text, false);
  CALL create_qlv_temp('tmp_list_params');
  DELETE FROM pg_temp.tmp_list_params;
  INSERT INTO pg_temp.tmp_list_params (idx, denumire, valoare)
  SELECT v.idx, v.denumire, v.valoare
    FROM comanda c
    LEFT JOIN npart p ON p.codpart = c.partener
    LEFT JOIN nsubunit s ON s.codsubunit = c.subunitatea
   CROSS JOIN LATERAL (VALUES (1, 'Document Nr', c.nrdoc::text), (2, 'Document Data', to_char(c.datadoc, 'DD.MM.YYYY')),
                              (3, 'Document Tip', c.prefixdoc::text), (4, 'Partener Nume', p.den_part::text),
                              (5, 'Subunitate', s.den_subunit::text), (6, 'Observatii', c.obs::text),
                              (7, 'Versiune scurta', COALESCE(pshort, 0)::text)) AS v(idx, denumire, valoare)
   WHERE c.codcomanda = pcodcomanda;
END $$;

-- The order a list package prints, kept in the session under the package's name.
CREATE OR REPLACE FUNCTION qlv_list_setcomanda(ppachet varchar, pcodcomanda numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config(ppachet || '.CODCOMANDA', COALESCE(pcodcomanda, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION qlv_list_comanda(ppachet varchar) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(NULLIF(current_setting(ppachet || '.CODCOMANDA', true), ''), '0')::numeric
$$;

-- Empties the list's working table N and writes into it, over the rows of FROM_SQL (its $1 the key), the columns
-- of SURSE (column name -> expression) that the table has: each layout declares its own columns.
CREATE OR REPLACE FUNCTION qlv_list_insereaza_coloane(n varchar, surse jsonb, from_sql text, pcod numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cols text := '';
  vals text := '';
  r record;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  FOR r IN SELECT a.attname FROM pg_attribute a
            WHERE a.attrelid = format('pg_temp.%I', n)::regclass AND a.attnum > 0 AND NOT a.attisdropped
              AND surse ? a.attname::text ORDER BY a.attnum LOOP
    cols := cols || CASE WHEN cols = '' THEN '' ELSE ', ' END || quote_ident(r.attname);
    vals := vals || CASE WHEN vals = '' THEN '' ELSE ', ' END || (surse ->> r.attname::text);
  END LOOP;
  IF cols <> '' THEN
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s %s', n, cols, vals, from_sql) USING pcod;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_comdoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_list_comanda('PKG_LIST_BASE_COMDOC');
  -- the value of each column the server knows, over the order's lines
  surse CONSTANT jsonb := jsonb_build_object(
    'art', 'COALESCE(c1.den_articol, o.denumire, a.den_articol)',
    'um', 'COALESCE(u1.den_um1, u.den_um)', 'cantcom', 'c1.cantcomandat', 'cantacc', 'c1.cantacceptat',
    'cantrest', 'c1.restacceptat', 'pret', 'c1.pu', 'valcom', 'round(COALESCE(c1.cantcomandat, 0) * c1.pu, 2)',
    'valacc', 'round(COALESCE(c1.cantacceptat, 0) * c1.pu, 2)',
    'valrest', 'round(COALESCE(c1.restacceptat, 0) * c1.pu, 2)', 'term', 'c1.termen', 'disc', 'c1.procdisc',
    'proctva', 'COALESCE(c1.proctva, t.procent)',
    'valcutva', 'round(COALESCE(c1.cantacceptat, 0) * c1.pu * (100 + COALESCE(c1.proctva, t.procent, 0)) / 100, 2)',
    'obsart', 'c1.obs', 'obscom', 'c.obs', 'codintern', 'o.codintern', 'codextern', 'o.codextern',
    'denclasaa', 'cl.den_clasea', 'simbclasaa', 'cl.simbol', 'masa', 'o.masa', 'volum', 'o.volum',
    'codvamal', 'o.codvamal', 'umprinc', 'u.den_um', 'paritate', 'u1.raport', 'd1', 'c1.d1', 'd2', 'c1.d2',
    'd3', 'c1.d3', 'partener', 'p.den_part');
BEGIN
  PERFORM qlv_list_insereaza_coloane(n, surse,
    'FROM comanda c JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda '
    '  LEFT JOIN nartobj o ON o.codobiect = c1.codobiect LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum LEFT JOIN num1 u1 ON u1.codum1 = c1.umsec '
    '  LEFT JOIN ntva t ON t.codtva = a.codtva LEFT JOIN nclasea cl ON cl.codclasea = a.clasa '
    '  LEFT JOIN npart p ON p.codpart = c.partener '
    ' WHERE c.codcomanda = $1 ORDER BY c1.indexlocal, c1.codcomanda1', vcod);
END $$;

-- The pro-forma of an order from the lines the client copied into TMP_LIST_PROFORMA1: SETPARAMS keeps the order and
-- records the header, GET_CURSOR_COLOANE the packaging units of its articles (one pair of columns each), PROCESSLIST
-- the lines at the client's values.
DELETE FROM qlv_temp_def WHERE nume = 'tmp_list_proforma1';
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_list_proforma1', NULL,
   'codcomanda numeric, codcomanda1 varchar(40), indexlocal varchar(40), tiplinie varchar(10), '
   'codobiect varchar(40), denobiect varchar(400), umsec varchar(40), denum varchar(100), obs varchar(4000), '
   'tipsursa numeric, codsursa numeric, cant numeric, cantum1 numeric, pu numeric, valoare numeric, '
   'paritate numeric, pretorig numeric, coefdiscmaj numeric, addim numeric, procdisc numeric, proctva numeric');

CREATE OR REPLACE FUNCTION pkg_list_base_docproforma_setparams(pcodcomanda numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_list_base_comdoc_setparams(pcodcomanda, 189, 0);
  PERFORM qlv_list_setcomanda('PKG_LIST_BASE_DOCPROFORMA', pcodcomanda);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docproforma_get_cursor_coloane()
RETURNS TABLE (codum1 numeric, den_um1 varchar) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_list_proforma1');
  RETURN QUERY
  SELECT DISTINCT u.codum1, u.den_um1::varchar
    FROM pg_temp.tmp_list_proforma1 l
    JOIN nartobj o ON o.codobiect::text = l.codobiect
    JOIN num1 u ON u.codum1 = o.umambalare
   ORDER BY u.codum1;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docproforma_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  CALL create_qlv_temp('tmp_list_proforma1');
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'art', 'l.denobiect', 'um', 'l.denum', 'cant', 'l.cant', 'pret', 'l.pretorig', 'pu', 'l.pu',
      'pd', 'round(l.pu * (1 - COALESCE(l.procdisc, 0) / 100), 6)', 'val', 'l.valoare', 'proctva', 'l.proctva',
      'obsart', 'l.obs', 'codintern', 'o.codintern', 'codextern', 'o.codextern', 'masa', 'o.masa',
      'volum', 'o.volum', 'codvamal', 'o.codvamal', 'procdisc', 'l.procdisc', 'cant1', 'l.cantum1',
      'idx', 'CASE WHEN l.indexlocal ~ ''^[0-9]+$'' THEN l.indexlocal::numeric END'),
    'FROM pg_temp.tmp_list_proforma1 l LEFT JOIN nartobj o ON o.codobiect::text = l.codobiect '
    ' WHERE l.codcomanda = $1', qlv_list_comanda('PKG_LIST_BASE_DOCPROFORMA'));
END $$;

-- The firm's system id, for the label and state printouts of the session.
CREATE OR REPLACE FUNCTION pkg_globals_setfirma_id(pvaloare varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_GLOBALS.FIRMA_ID', COALESCE(pvaloare, ''), false);
END $$;

-- Label printouts of an order (articles; an internal order's materials and labour): the order is kept in the
-- session; get_NrAtrib is the largest count of attributes among the order's article objects; PROCESSLIST writes its
-- lines, with the attributes in the columns the list declared for them.

CREATE OR REPLACE FUNCTION qlv_list_etichete_nratrib(ppachet varchar) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(max(x.n), 0) FROM (
    SELECT count(*) n FROM comanda1 c1 JOIN natrib2 a ON a.codobiect = c1.codobiect
     WHERE c1.codcomanda = qlv_list_comanda(ppachet)
     GROUP BY c1.codcomanda1) x
$$;

CREATE OR REPLACE FUNCTION qlv_list_etichete_processlist(ppachet varchar, ptabla varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_list_comanda(ppachet);
  surse jsonb := jsonb_build_object(
    'art', 'COALESCE(o.denumire, a.den_articol)', 'nrcomanda', 'c.nrdoc::text', 'client', 'p.den_part',
    'obscomanda', 'c.obs', 'codintern', 'o.codintern', 'codextern', 'o.codextern', 'cant', 'c1.cantacceptat',
    'indexlocal', 'c1.indexlocal', 'd1', 'c1.d1', 'd2', 'c1.d2', 'd3', 'c1.d3', 'nivel', 'c1.nivel',
    'an', 'to_char(c.datadoc, ''YY'')', 'idfirma', 'current_setting(''PKG_GLOBALS.FIRMA_ID'', true)');
  i integer;
BEGIN
  FOR i IN 1 .. qlv_list_etichete_nratrib(ppachet)::integer LOOP
    surse := surse || jsonb_build_object(
      'denatrib_' || i, format('(SELECT t.denumire FROM natrib2 x JOIN natrib1 v ON v.codvalatr = x.codvalatr '
                               'JOIN natrib t ON t.codatribut = v.codatribut WHERE x.codobiect = c1.codobiect '
                               'ORDER BY x.nrcrt, x.codnatrib2 OFFSET %s LIMIT 1)', i - 1),
      'valatrib_' || i, format('(SELECT v.valoare FROM natrib2 x JOIN natrib1 v ON v.codvalatr = x.codvalatr '
                               'WHERE x.codobiect = c1.codobiect ORDER BY x.nrcrt, x.codnatrib2 OFFSET %s LIMIT 1)',
                               i - 1),
      'codatrib_' || i, format('(SELECT v.codextern FROM natrib2 x JOIN natrib1 v ON v.codvalatr = x.codvalatr '
                               'WHERE x.codobiect = c1.codobiect ORDER BY x.nrcrt, x.codnatrib2 OFFSET %s LIMIT 1)',
                               i - 1));
  END LOOP;
  PERFORM qlv_list_insereaza_coloane(n, surse,
    'FROM comanda c JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda '
    '  LEFT JOIN nartobj o ON o.codobiect = c1.codobiect LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN npart p ON p.codpart = c.partener WHERE c.codcomanda = $1 ORDER BY c1.indexlocal', vcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_cometichete_setparams(pcodcomanda numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_COMETICHETE', pcodcomanda) $$;
CREATE OR REPLACE FUNCTION pkg_list_base_cometichetemat_setparams(pcodcomanda numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_COMETICHETEMAT', pcodcomanda) $$;
CREATE OR REPLACE FUNCTION pkg_list_base_cometicheteman_setparams(pcodcomanda numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_COMETICHETEMAN', pcodcomanda) $$;
CREATE OR REPLACE FUNCTION pkg_list_base_cometichete_get_nratrib(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT qlv_list_etichete_nratrib('PKG_LIST_BASE_COMETICHETE'), fakeparam $$;
CREATE OR REPLACE FUNCTION pkg_list_base_cometichetemat_get_nratrib(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT qlv_list_etichete_nratrib('PKG_LIST_BASE_COMETICHETEMAT'), fakeparam $$;
CREATE OR REPLACE FUNCTION pkg_list_base_cometicheteman_get_nratrib(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT qlv_list_etichete_nratrib('PKG_LIST_BASE_COMETICHETEMAN'), fakeparam $$;
CREATE OR REPLACE FUNCTION pkg_list_base_cometichete_processlist(ptabla varchar, pid numeric, pver numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_etichete_processlist('PKG_LIST_BASE_COMETICHETE', ptabla) $$;
CREATE OR REPLACE FUNCTION pkg_list_base_cometichetemat_processlist(ptabla varchar, pid numeric, pver numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_etichete_processlist('PKG_LIST_BASE_COMETICHETEMAT', ptabla) $$;
CREATE OR REPLACE FUNCTION pkg_list_base_cometicheteman_processlist(ptabla varchar, pid numeric, pver numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_etichete_processlist('PKG_LIST_BASE_COMETICHETEMAN', ptabla) $$;

-- The state of a rent-a-car order and a vehicle-service order for a partner and invoicing location: the order's
-- lines as operations.
CREATE OR REPLACE FUNCTION pkg_list_base_comrepracdoc_setparams(pcodcomanda numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_COMREPRACDOC', pcodcomanda) $$;

CREATE OR REPLACE FUNCTION pkg_list_base_comrepracdoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'operatie', 'COALESCE(o.denumire, c1.den_articol)', 'observatii', 'c1.obs', 'platitor', 'p.den_part',
      'executat', 'CASE WHEN COALESCE(c1.restacceptat, 0) = 0 THEN ''DA'' ELSE ''NU'' END'),
    'FROM comanda c JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda LEFT JOIN nartobj o ON o.codobiect = c1.codobiect '
    '  LEFT JOIN npart p ON p.codpart = c.partener WHERE c.codcomanda = $1 ORDER BY c1.indexlocal',
    qlv_list_comanda('PKG_LIST_BASE_COMREPRACDOC'));
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_comandsadoc_setparams(pcodcomanda numeric, pcodpart numeric, pcodsediu numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_list_setcomanda('PKG_LIST_BASE_COMANDSADOC', pcodcomanda);
  PERFORM set_config('PKG_LIST_BASE_COMANDSADOC.CODPART', COALESCE(pcodpart, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_COMANDSADOC.CODSEDIU', COALESCE(pcodsediu, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_comandsadoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'articol', 'COALESCE(o.denumire, c1.den_articol)', 'pu', 'c1.pu', 'cantitate', 'c1.cantacceptat',
      'um', 'u.den_um', 'valoare', 'round(COALESCE(c1.cantacceptat, 0) * c1.pu, 2)', 'observatii', 'c1.obs',
      'codextern', 'o.codextern', 'clart', 'cl.den_clasea', 'simbclart', 'cl.simbol'),
    'FROM comanda c JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda LEFT JOIN nartobj o ON o.codobiect = c1.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN nclasea cl ON cl.codclasea = a.clasa WHERE c.codcomanda = $1 ORDER BY c1.indexlocal',
    qlv_list_comanda('PKG_LIST_BASE_COMANDSADOC'));
END $$;

-- The stock reserved for an order's lines, and the packaging of a packaging order (delivered, returned and
-- outstanding quantities per packaging article).
CREATE OR REPLACE FUNCTION pkg_list_base_comrez_setparams(pcodcomanda numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_COMREZ', pcodcomanda) $$;

CREATE OR REPLACE FUNCTION pkg_list_base_comrez_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'art', 'COALESCE(o.denumire, a.den_articol)', 'um', 'u.den_um', 'cantcom', 'c1.cantcomandat',
      'cantacc', 'c1.cantacceptat', 'cantrest', 'c1.restacceptat', 'pret', 'c1.pu', 'term', 'c1.termen',
      'obsart', 'c1.obs', 'codintern', 'o.codintern', 'codextern', 'o.codextern', 'pretachiz', 'ns.pretachiz',
      'pretinreg', 'ns.pretinreg', 'tg', 'ns.tg', 'dataachiz', 'ns.dataachiz', 'cantrez', 'r.rest',
      'furnizor', 'fp.den_part', 'd1', 'ns.d1', 'd2', 'ns.d2', 'd3', 'ns.d3'),
    'FROM comanda1 c1 JOIN rezervats r ON r.codcomanda1 = c1.codcomanda1 '
    '  LEFT JOIN nirstoc ns ON ns.codnirstoc = r.codnirstoc LEFT JOIN npart fp ON fp.codpart = ns.furn '
    '  LEFT JOIN nartobj o ON o.codobiect = c1.codobiect LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum WHERE c1.codcomanda = $1 ORDER BY c1.indexlocal, r.codrezervare',
    qlv_list_comanda('PKG_LIST_BASE_COMREZ'));
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docambalaje_setparams(pcodcomanda numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_DOCAMBALAJE', pcodcomanda) $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docambalaje_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'art', 'COALESCE(o.denumire, a.den_articol)', 'um', 'u.den_um', 'cantcom', 'c1.cantcomandat',
      'cantret', 'COALESCE(c1.cantcomandat, 0) - COALESCE(c1.cantacceptat, 0)', 'cantacc', 'c1.restacceptat',
      'pu', 'c1.pu', 'idx', 'c1.indexlocal'),
    'FROM comanda1 c1 LEFT JOIN nartobj o ON o.codobiect = c1.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum '
    ' WHERE c1.codcomanda = $1 ORDER BY c1.indexlocal',
    qlv_list_comanda('PKG_LIST_BASE_DOCAMBALAJE'));
END $$;
