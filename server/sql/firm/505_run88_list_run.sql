-- A list's run on the server: the raw working table made from the client's column declarations, the final
-- table "W" + working table with its group header, footer and total rows, the dynamic-column descriptions,
-- the depot records of job runs and a grouped demo list.

-- The declarations may come in up to five chunks of 4000 characters; a column's type may be the client's
-- short form ("V2(n)", "N(p,s)") or missing (then text).
DROP FUNCTION IF EXISTS pkg_list_struct_generatetmp(varchar, varchar, varchar);
CREATE OR REPLACE FUNCTION pkg_list_struct_generatetmp(pnume varchar, pcols varchar, puser varchar,
                                                       pcols2 varchar DEFAULT NULL, pcols3 varchar DEFAULT NULL,
                                                       pcols4 varchar DEFAULT NULL, pcols5 varchar DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(pnume));
  alltext text := COALESCE(pcols, '') || COALESCE(pcols2, '') || COALESCE(pcols3, '') || COALESCE(pcols4, '')
                  || COALESCE(pcols5, '');
  col text;
  parts text[];
  typ text;
  defs text := '';
BEGIN
  IF NOT qlv_identificator_valid(n) THEN
    PERFORM qlv_eroare(format('Nume de tabela invalid: "%s"', COALESCE(pnume, 'NULL')));
  END IF;
  -- commas inside a type's parentheses are not separators
  FOREACH col IN ARRAY regexp_split_to_array(alltext, ',(?![^(]*\))') LOOP
    CONTINUE WHEN trim(col) = '';
    parts := regexp_match(lower(trim(col)), '^([a-z_][a-z0-9_]*)(\s+([a-z][a-z0-9]*(\s*\(\s*\d+\s*(,\s*\d+\s*)?\))?))?$');
    IF parts IS NULL THEN
      PERFORM qlv_eroare(format('Coloana invalida: "%s"', trim(col)));
    END IF;
    typ := COALESCE(parts[3], 'text');
    typ := regexp_replace(typ, '^v2\s*\(', 'varchar(');
    typ := regexp_replace(typ, '^n\s*\(', 'numeric(');
    typ := replace(replace(replace(typ, 'varchar2', 'varchar'), 'number', 'numeric'), 'nclob', 'text');
    IF split_part(typ, '(', 1) NOT IN ('numeric', 'varchar', 'char', 'date', 'timestamp', 'integer', 'text',
                                      'bigint', 'bytea') THEN
      PERFORM qlv_eroare(format('Tip de coloana invalid: "%s"', typ));
    END IF;
    defs := defs || CASE WHEN defs = '' THEN '' ELSE ', ' END || format('%I ', parts[1]) || typ;
  END LOOP;
  IF defs = '' THEN
    PERFORM qlv_eroare(format('Tabela %s nu are coloane', upper(n)));
  END IF;
  EXECUTE format('DROP TABLE IF EXISTS pg_temp.%I', n);
  EXECUTE format('CREATE TEMPORARY TABLE %I (%s)', n, defs);
END $$;

-- The session's recorded SQL of its last list run (traced by the client in debug mode).
CREATE TABLE IF NOT EXISTS debug_liste (
  userid numeric,
  sql_lista text,
  datainreg timestamp DEFAULT localtimestamp
);

-- Depot copies of final tables made by list jobs.
CREATE SEQUENCE IF NOT EXISTS seq_joblistefin_codjoblistefin;
CREATE TABLE IF NOT EXISTS joblistefin (
  codjoblistefin numeric PRIMARY KEY,
  codjob1 numeric,
  tabla varchar(100),
  subunitatea numeric,
  skemafirma varchar(100),
  listaname varchar(500),
  datagen timestamp,
  table_type numeric,
  listid numeric,
  listver numeric,
  faratotal varchar(4000),
  ceamselectat varchar(4000)
);

-- Dynamic columns a list's procedure describes for the session, and those kept with a job's depot copy.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_dinamic_cols', NULL, 'fieldname varchar(100), display varchar(500), indexlocal numeric, ftype numeric, fsize numeric')
ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS job_dinamic_cols (
  tablename varchar(100),
  fieldname varchar(100),
  display varchar(500),
  indexlocal numeric,
  ftype numeric,
  fsize numeric
);

-- The expected number of columns of a dynamic-column family, kept per list for its saved configuration.
CREATE TABLE IF NOT EXISTS list_config_dinamic_cols (
  listid numeric NOT NULL,
  listver numeric NOT NULL,
  colname varchar(100) NOT NULL,
  maxim numeric,
  PRIMARY KEY (listid, listver, colname)
);
CREATE OR REPLACE FUNCTION pkg_list_struct_add_config_dinamic_cols(pid numeric, pver numeric, pcol varchar,
                                                                   pmaxim numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  INSERT INTO list_config_dinamic_cols (listid, listver, colname, maxim) VALUES (pid, pver, upper(pcol), pmaxim)
  ON CONFLICT (listid, listver, colname) DO UPDATE SET maxim = EXCLUDED.maxim
$$;

-- Splits a comma list at the commas outside parentheses; blank items go.
CREATE OR REPLACE FUNCTION qlv_list_items(ps text) RETURNS text[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r text[] := '{}';
  cur text := '';
  depth int := 0;
  ch text;
BEGIN
  FOR i IN 1 .. COALESCE(length(ps), 0) LOOP
    ch := substr(ps, i, 1);
    IF ch = '(' THEN depth := depth + 1; ELSIF ch = ')' THEN depth := depth - 1; END IF;
    IF (ch = ',' OR ch = ';') AND depth = 0 THEN
      IF trim(cur) <> '' THEN r := r || trim(cur); END IF;
      cur := '';
    ELSE
      cur := cur || ch;
    END IF;
  END LOOP;
  IF trim(cur) <> '' THEN r := r || trim(cur); END IF;
  RETURN r;
END $$;

-- The final table of a list: the selected rows of the working table ptabla, numbered in display order, with
-- a header and a footer row per group of each grouping level and a grand total row. Row codes: detail rows
-- 1..n; level i of L (from 0, outermost first) has id 2^(L-1-i)-1, its headers NrCrt -200-id and its footers
-- 999999999+id; the grand total 999999999+2^L-1, or 0 without groups. Target "GROUPBEFORE": no group header
-- and footer rows. NRG_n numbers the groups of level n, NRCRT_n the rows inside them; EXP_k is the running
-- balance of the k-th balance column, restarted when a group of presetsoldcols changes. A depot target gets a
-- table of its own under that name; otherwise the table is the session's "W" + ptabla.
CREATE OR REPLACE FUNCTION pkg_list_config_clientselect(
  p0 numeric, ptabla varchar, pcols varchar, psumcols varchar, pgroupcols varchar, pfiltru varchar,
  psortcols varchar, psoldcols varchar, presetsoldcols varchar, pcalccols varchar, psumcalc varchar,
  p11 varchar, pfaratotal varchar, pview varchar, puser varchar, p15 boolean, p16 varchar, ptarget varchar,
  pgrsortcols varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  src varchar := lower(trim(COALESCE(ptabla, '')));
  tgt varchar := upper(trim(COALESCE(ptarget, '?')));
  depot boolean;
  wname varchar;
  grp text[] := '{}';
  g text;
  L int;
  sums text[] := '{}';
  nosum text[];
  solds text[] := '{}';
  resets text[] := '{}';
  allcols text[];
  numcols text[];
  c text;
  keys text := '';
  part text;
  sel text;
  idv bigint;
  ord text;
BEGIN
  IF NOT qlv_identificator_valid(src) OR to_regclass(format('pg_temp.%I', src)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu exista', upper(COALESCE(ptabla, 'NULL'))));
  END IF;
  depot := tgt NOT IN ('?', 'GROUPBEFORE', '');
  wname := CASE WHEN depot THEN lower(tgt) ELSE 'w' || src END;
  IF NOT qlv_identificator_valid(wname) THEN
    PERFORM qlv_eroare(format('Nume de tabela invalid: "%s"', wname));
  END IF;

  FOREACH g IN ARRAY qlv_list_items(pgroupcols) LOOP
    g := lower(regexp_replace(g, '\s+desc\s*$', '', 'i'));
    IF NOT qlv_identificator_valid(g) THEN
      PERFORM qlv_eroare(format('Coloana de grupare invalida: "%s"', g));
    END IF;
    grp := grp || g;
  END LOOP;
  L := COALESCE(array_length(grp, 1), 0);

  SELECT array_agg(lower(attname::text) ORDER BY attnum),
         array_agg(lower(attname::text) ORDER BY attnum) FILTER (WHERE atttypid IN ('numeric'::regtype, 'integer'::regtype, 'bigint'::regtype))
    INTO allcols, numcols
    FROM pg_attribute WHERE attrelid = to_regclass(format('pg_temp.%I', src)) AND attnum > 0 AND NOT attisdropped;
  numcols := COALESCE(numcols, '{}');
  nosum := ARRAY(SELECT lower(x) FROM unnest(qlv_list_items(pfaratotal)) x);
  FOREACH c IN ARRAY qlv_list_items(psumcols) LOOP
    c := lower(c);
    IF c = ANY (numcols) AND NOT c = ANY (nosum) AND NOT c = ANY (grp) AND c NOT IN ('nrcrt', 'globalid', 'color', 'rowheight')
       AND NOT c = ANY (sums) THEN
      sums := sums || c;
    END IF;
  END LOOP;
  FOREACH c IN ARRAY qlv_list_items(psoldcols) LOOP
    IF lower(c) = ANY (numcols) THEN solds := solds || lower(c); END IF;
  END LOOP;
  FOREACH c IN ARRAY qlv_list_items(presetsoldcols) LOOP
    IF lower(c) = ANY (allcols) THEN resets := resets || format('%I', lower(c)); END IF;
  END LOOP;

  -- the selected rows, numbered by the sort order, then placed in the grouped display order
  DROP TABLE IF EXISTS pg_temp.qlv_cs_a;
  DROP TABLE IF EXISTS pg_temp.qlv_cs_d;
  DROP TABLE IF EXISTS pg_temp.qlv_cs_s;
  ord := NULLIF(trim(COALESCE(psortcols, '')), '');
  EXECUTE format('CREATE TEMPORARY TABLE qlv_cs_a AS SELECT r.*, row_number() OVER (ORDER BY %s)::numeric AS nrcrt '
                 'FROM pg_temp.%I r %s', COALESCE(ord, '1'), src,
                 CASE WHEN trim(COALESCE(pfiltru, '')) = '' THEN '' ELSE 'WHERE ' || pfiltru END);
  ord := NULLIF(trim(COALESCE(pgrsortcols, '')), '');
  sel := '';
  part := '';
  FOR i IN 1 .. L LOOP
    keys := keys || CASE WHEN i > 1 THEN ', ' ELSE '' END || format('%I', grp[i]);
    sel := sel || format(', min(qlv_rn) OVER (PARTITION BY %s) AS qlv_f_%s', keys, i)
               || format(', row_number() OVER (PARTITION BY %s ORDER BY qlv_rn)::numeric AS nrcrt_%s', keys, i);
    part := part || format(', dense_rank() OVER (ORDER BY qlv_f_%s)::numeric AS nrg_%s', i, i);
  END LOOP;
  FOR k IN 1 .. COALESCE(array_length(solds, 1), 0) LOOP
    sel := sel || format(', sum(%I) OVER (%s ORDER BY qlv_rn ROWS UNBOUNDED PRECEDING) AS exp_%s', solds[k],
                         CASE WHEN array_length(resets, 1) > 0 THEN 'PARTITION BY ' || array_to_string(resets, ', ') ELSE '' END, k);
  END LOOP;
  EXECUTE format('CREATE TEMPORARY TABLE qlv_cs_d AS SELECT a.*, row_number() OVER (ORDER BY %s) AS qlv_rn FROM qlv_cs_a a',
                 COALESCE(ord, 'nrcrt'));
  UPDATE qlv_cs_d SET nrcrt = qlv_rn;
  EXECUTE format('CREATE TEMPORARY TABLE qlv_cs_s AS SELECT x.*%s, x.qlv_rn AS qlv_s1, 1 AS qlv_s2, 0 AS qlv_s3 '
                 'FROM (SELECT d.*%s FROM qlv_cs_d d) x', part, sel);

  -- headers and footers of each level, then the grand total
  keys := '';
  FOR i IN 1 .. L LOOP
    keys := keys || CASE WHEN i > 1 THEN ', ' ELSE '' END || format('%I', grp[i]);
    idv := (2 ^ (L - i))::bigint - 1;
    part := '';
    FOR j IN 1 .. i LOOP
      part := part || format(', min(nrg_%s) AS nrg_%s', j, j);
    END LOOP;
    IF tgt <> 'GROUPBEFORE' THEN
      EXECUTE format('INSERT INTO qlv_cs_s (%s, nrcrt, qlv_s1, qlv_s2, qlv_s3%s) SELECT %s, %s, min(qlv_rn), 0, %s%s '
                     'FROM qlv_cs_s WHERE qlv_s2 = 1 GROUP BY %s',
                     keys, regexp_replace(part, ', min\(nrg_\d+\) AS (nrg_\d+)', ', \1', 'g'), keys, -200 - idv, i,
                     part, keys);
      sel := '';
      FOREACH c IN ARRAY sums LOOP
        sel := sel || format(', sum(%I)', c);
      END LOOP;
      EXECUTE format('INSERT INTO qlv_cs_s (%s, nrcrt, qlv_s1, qlv_s2, qlv_s3%s%s) SELECT %s, %s, max(qlv_rn), 2, %s%s%s '
                     'FROM qlv_cs_s WHERE qlv_s2 = 1 GROUP BY %s',
                     keys, regexp_replace(part, ', min\(nrg_\d+\) AS (nrg_\d+)', ', \1', 'g'),
                     (SELECT COALESCE(string_agg(format(', %I', x), ''), '') FROM unnest(sums) x),
                     keys, 999999999 + idv, L - i + 1, part, sel, keys);
    END IF;
  END LOOP;
  sel := '';
  FOREACH c IN ARRAY sums LOOP
    sel := sel || format(', (SELECT sum(%I) FROM qlv_cs_s WHERE qlv_s2 = 1)', c);
  END LOOP;
  EXECUTE format('INSERT INTO qlv_cs_s (nrcrt, qlv_s1, qlv_s2, qlv_s3%s) SELECT %s, COALESCE((SELECT max(qlv_rn) FROM qlv_cs_d), 0) + 1, 3, 0%s',
                 (SELECT COALESCE(string_agg(format(', %I', x), ''), '') FROM unnest(sums) x),
                 CASE WHEN L = 0 THEN 0 ELSE 999999999 + (2 ^ L)::bigint - 1 END, sel);

  IF depot THEN
    EXECUTE format('DROP TABLE IF EXISTS %I', wname);
  ELSE
    EXECUTE format('DROP TABLE IF EXISTS pg_temp.%I CASCADE', wname);
  END IF;
  EXECUTE format('CREATE %s TABLE %I AS SELECT s.*, row_number() OVER (ORDER BY qlv_s1, qlv_s2, qlv_s3)::numeric AS globalid '
                 'FROM qlv_cs_s s', CASE WHEN depot THEN '' ELSE 'TEMPORARY' END, wname);
  EXECUTE format('ALTER TABLE %I DROP COLUMN qlv_rn, DROP COLUMN qlv_s1, DROP COLUMN qlv_s2, DROP COLUMN qlv_s3', wname);
  FOR i IN 1 .. L LOOP
    EXECUTE format('ALTER TABLE %I DROP COLUMN qlv_f_%s', wname, i);
  END LOOP;
  IF qlv_identificator_valid(lower(COALESCE(pview, ''))) AND NOT depot THEN
    EXECUTE format('CREATE OR REPLACE TEMPORARY VIEW %I AS SELECT * FROM pg_temp.%I', lower(pview), wname);
  END IF;
  DELETE FROM debug_liste WHERE userid = COALESCE(qlv_get_global('USERID')::numeric, 0);
  INSERT INTO debug_liste (userid, sql_lista)
  VALUES (COALESCE(qlv_get_global('USERID')::numeric, 0),
          format('CLIENTSELECT %s -> %s; filtru: %s; grupare: %s', src, wname, COALESCE(pfiltru, ''), COALESCE(pgroupcols, '')));
  DROP TABLE IF EXISTS pg_temp.qlv_cs_a;
  DROP TABLE IF EXISTS pg_temp.qlv_cs_d;
  DROP TABLE IF EXISTS pg_temp.qlv_cs_s;
END $$;

-- A demo list (id -88): management units and articles with quantity and price, for trying a grouped run.
CREATE OR REPLACE FUNCTION pkg_list_demo_processlist(ptabla varchar, pid numeric, pver numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  EXECUTE format('INSERT INTO pg_temp.%I (codgest, dengest, denumire, tip, qty, price, valoare) VALUES '
                 '(1, ''Depozit'', ''Surub'', 1, 10, 2, 20), (1, ''Depozit'', ''Piulita'', 2, 4, 5, 20), '
                 '(2, ''Magazin'', ''Cui'', 1, 3, 1, 3), (1, ''Depozit'', ''Saiba'', 1, 1, 10, 10), '
                 '(2, ''Magazin'', ''Lac'', 2, 2, 50, 100)', n);
END $$;

-- The article pictures a list's header prints: the document's file name and content, and its kind (1 a picture).
ALTER TABLE documente ADD COLUMN IF NOT EXISTS filename varchar(255);
ALTER TABLE documente ADD COLUMN IF NOT EXISTS doc bytea;
ALTER TABLE documente ADD COLUMN IF NOT EXISTS tipdocument numeric;
