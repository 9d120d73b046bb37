-- Changes of a list's working table after its first run: new columns for calculated and stacked columns, and
-- the pivot table "<working table>PIV" filled from the client's pivot statement.

-- pcampuri: "NAME TYPE," (the other server's form) or "ADD COLUMN NAME TYPE,"; the select-list additions of
-- pcampurisupl are for a server that rebuilds the table, here the columns are added in place.
CREATE OR REPLACE FUNCTION pkg_list_struct_altertmp(ptabla varchar, pcampuri varchar,
                                                    pcampurisupl varchar DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(ptabla));
  col text;
  parts text[];
  typ text;
BEGIN
  IF NOT qlv_identificator_valid(n) THEN
    PERFORM qlv_eroare(format('Nume de tabela invalid: "%s"', COALESCE(ptabla, 'NULL')));
  END IF;
  FOREACH col IN ARRAY regexp_split_to_array(COALESCE(pcampuri, ''), ',(?![^(]*\))') LOOP
    CONTINUE WHEN trim(col) = '';
    parts := regexp_match(lower(trim(col)),
                          '^(add\s+column\s+)?([a-z_][a-z0-9_]*)\s+([a-z][a-z0-9]*(\s*\(\s*\d+\s*(,\s*\d+\s*)?\))?)$');
    IF parts IS NULL THEN
      PERFORM qlv_eroare(format('Coloana invalida: "%s"', trim(col)));
    END IF;
    typ := replace(replace(parts[3], 'varchar2', 'varchar'), 'number', 'numeric');
    IF split_part(typ, '(', 1) NOT IN ('numeric', 'varchar', 'date', 'timestamp', 'integer', 'text') THEN
      PERFORM qlv_eroare(format('Tip de coloana invalid: "%s"', typ));
    END IF;
    EXECUTE format('ALTER TABLE pg_temp.%I ADD COLUMN IF NOT EXISTS %I ', n, parts[2]) || typ;
  END LOOP;
END $$;

-- pcmd is "Insert into <P> (<columns>) <query>" where the query is either a plain select of the working
-- table or the other server's PIVOT form:
--   [Select <cols> from (]select * from (select <cols> from <W>) pivot( AGG(N) AS L,...
--   for (<pivoted>) in  ((<values>) AS X001, ...))[) X]
-- The pivot becomes conditional aggregates grouped by the carried columns; the statement is rebuilt from its
-- checked names and literals, so nothing else of the text reaches the server.
CREATE OR REPLACE FUNCTION pkg_list_struct_generatepiv(ptbl varchar, pcmd text, puser varchar DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  ident CONSTANT text := '[A-Za-z_][A-Za-z0-9_$#]*';
  cmd text := regexp_replace(COALESCE(pcmd, ''), '[\r\n\t]+', ' ', 'g');
  m text[];
  p text;
  collist text;
  q text;
  k int;
  head text;
  rest text;
  outer_prefix text := '';
  tail text;
  interior text;
  innerlist text;
  w text;
  aggs text;
  scols text;
  vals text;
  agg text[];
  v text[];
  fn text;
  expr text := '';
  carried text := '';
  item text;
  aggcols text[] := '{}';
  scolarr text[];
  sel text;
BEGIN
  m := regexp_match(cmd, '^\s*insert\s+into\s+(' || ident || ')\s*\(([^)]*)\)\s*(.*)$', 'i');
  IF m IS NULL THEN
    PERFORM qlv_eroare('Comanda de pivotare invalida');
  END IF;
  p := lower(m[1]);
  collist := m[2];
  q := m[3];
  IF p <> lower(trim(ptbl)) || 'piv' OR NOT qlv_identificator_valid(p) THEN
    PERFORM qlv_eroare(format('Tabela pivot invalida: "%s"', m[1]));
  END IF;
  FOREACH item IN ARRAY string_to_array(collist, ',') LOOP
    IF NOT qlv_identificator_valid(trim(item)) THEN
      PERFORM qlv_eroare(format('Coloana invalida: "%s"', trim(item)));
    END IF;
  END LOOP;

  k := strpos(lower(q), ') pivot( ');
  IF k = 0 THEN
    -- a stored raw table: its rows as they are
    m := regexp_match(q, '^\s*(select\s+[A-Za-z0-9_$#, ]+\s+from\s+\(\s*)?select\s+\*\s+from\s+(' || ident ||
                         ')\s*(\)\s*x)?\s*$', 'i');
    IF m IS NULL THEN
      PERFORM qlv_eroare('Comanda de pivotare invalida');
    END IF;
    sel := 'SELECT * FROM ' || quote_ident(lower(m[2]));
  ELSE
    head := left(q, k - 1);
    rest := substr(q, k + length(') pivot( '));
    k := strpos(lower(head), 'select * from (select ');
    IF k = 0 THEN
      PERFORM qlv_eroare('Comanda de pivotare invalida');
    END IF;
    outer_prefix := left(head, k - 1);
    interior := substr(head, k + length('select * from (select '));
    m := regexp_match(interior, '^(.*)\s+from\s+(' || ident || ')\s*$', 'i');
    IF m IS NULL THEN
      PERFORM qlv_eroare('Comanda de pivotare invalida');
    END IF;
    innerlist := m[1];
    w := lower(m[2]);
    k := strpos(lower(rest), 'for (');
    aggs := left(rest, k - 1);
    rest := substr(rest, k + length('for ('));
    k := strpos(rest, ')');
    scols := left(rest, k - 1);
    rest := substr(rest, k + 1);
    m := regexp_match(rest, '^\s*in\s*\((.*)\)\)(.*)$', 'i');
    IF m IS NULL OR outer_prefix !~ '^[A-Za-z0-9_$#,()+ ]*$' OR m[2] !~* '^\s*(\)\s*x)?\s*$' THEN
      PERFORM qlv_eroare('Comanda de pivotare invalida');
    END IF;
    vals := m[1];
    tail := m[2];
    scolarr := string_to_array(lower(regexp_replace(scols, '\s', '', 'g')), ',');
    FOREACH item IN ARRAY scolarr LOOP
      IF NOT qlv_identificator_valid(item) THEN
        PERFORM qlv_eroare(format('Coloana invalida: "%s"', item));
      END IF;
    END LOOP;
    FOR agg IN SELECT regexp_matches(aggs, '(' || ident || ')\s*\(\s*(' || ident || ')\s*\)\s+AS\s+(' || ident || ')',
                                      'gi') LOOP
      aggcols := aggcols || lower(agg[2]);
    END LOOP;
    FOREACH item IN ARRAY string_to_array(innerlist, ',') LOOP
      item := lower(trim(item));
      CONTINUE WHEN item = '' OR item = ANY (aggcols) OR item = ANY (scolarr);
      IF NOT qlv_identificator_valid(item) THEN
        PERFORM qlv_eroare(format('Coloana invalida: "%s"', item));
      END IF;
      carried := carried || CASE WHEN carried = '' THEN '' ELSE ', ' END || quote_ident(item);
    END LOOP;
    FOR v IN SELECT regexp_matches(vals, '\(\s*(''(?:[^'']|'''')*''(?:\s*,\s*''(?:[^'']|'''')*'')*)\s*\)\s+AS\s+(' ||
                                         ident || ')', 'gi') LOOP
      FOR agg IN SELECT regexp_matches(aggs, '(' || ident || ')\s*\(\s*(' || ident || ')\s*\)\s+AS\s+(' || ident ||
                                             ')', 'gi') LOOP
        fn := upper(agg[1]);
        IF fn NOT IN ('SUM', 'MIN', 'MAX', 'AVG', 'COUNT', 'STRING_AGG') THEN
          PERFORM qlv_eroare(format('Functie de pivotare invalida: "%s"', agg[1]));
        END IF;
        expr := expr || ', ' ||
                CASE WHEN fn = 'STRING_AGG' THEN format('string_agg(%I::text, '','')', lower(agg[2]))
                     ELSE format('%s(%I)', fn, lower(agg[2])) END ||
                format(' FILTER (WHERE (%s) = (%s)) AS %I', array_to_string(ARRAY(SELECT quote_ident(c) FROM
                       unnest(scolarr) c), ', '), v[1], lower(v[2] || '_' || agg[3]));
      END LOOP;
    END LOOP;
    IF expr = '' THEN
      PERFORM qlv_eroare('Comanda de pivotare invalida');
    END IF;
    sel := 'SELECT ' || CASE WHEN carried = '' THEN substr(expr, 3) ELSE carried || expr END ||
           ' FROM (SELECT ' || array_to_string(ARRAY(SELECT quote_ident(lower(trim(c))) FROM
           unnest(string_to_array(innerlist, ',')) c WHERE trim(c) <> ''), ', ') || ' FROM ' || quote_ident(w) ||
           ') s' || CASE WHEN carried = '' THEN '' ELSE ' GROUP BY ' || carried END;
    sel := outer_prefix || sel || tail;
  END IF;
  EXECUTE format('DROP TABLE IF EXISTS pg_temp.%I', p);
  EXECUTE format('CREATE TEMP TABLE %I AS SELECT ', p) ||
          array_to_string(ARRAY(SELECT quote_ident(lower(trim(c))) FROM unnest(string_to_array(collist, ',')) c),
                          ', ') || ' FROM (' || sel || ') pv';
END $$;
