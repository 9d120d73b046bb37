-- Which working tables each server object may touch, so that a session creates a working table when a statement
-- first needs it instead of all of them at log-on. Computed once the firm is loaded (qlv_temp_uz_calculeaza(),
-- run by load.sh last) from the sources of the routines of the firm and of the administration schema, the
-- triggers, defaults and checks of their tables and the text of their views, through every object they name.
--
-- An object needs the working tables its sources name; one that builds their names ("'tmp_' || table") or calls
-- such a one, also those named "tmp_" and a word of its sources. An object that picks working tables by reading
-- their definitions needs all of them ('*'). The client looks the same way at the words of its statements, and
-- at the words of their string literals and text parameters as names without "tmp_" too.
CREATE TABLE qlv_temp_uz (
  obiect varchar(63) PRIMARY KEY,
  -- the working tables, or '{*}': every one
  tabele varchar[] NOT NULL
);

CREATE FUNCTION qlv_temp_uz_calculeaza() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  firma name := current_schema();
  schimbat bigint;
BEGIN
  DELETE FROM qlv_temp_uz;
  CREATE TEMP TABLE qlv_uz_sursa (obiect varchar, sursa text) ON COMMIT DROP;
  -- the routines (a name is never overloaded; a firm routine and an administration one of one name are one object)
  INSERT INTO qlv_uz_sursa
  SELECT p.proname, p.prosrc FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace
   WHERE s.nspname IN (firma, 'qlvadmin');
  -- a table's triggers, defaults, checks and row policies run with every statement on it
  INSERT INTO qlv_uz_sursa
  SELECT c.relname, f.proname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
    JOIN pg_namespace s ON s.oid = c.relnamespace JOIN pg_proc f ON f.oid = t.tgfoid
   WHERE s.nspname IN (firma, 'qlvadmin') AND NOT t.tgisinternal;
  INSERT INTO qlv_uz_sursa
  SELECT c.relname, pg_get_expr(d.adbin, d.adrelid) FROM pg_attrdef d JOIN pg_class c ON c.oid = d.adrelid
    JOIN pg_namespace s ON s.oid = c.relnamespace WHERE s.nspname IN (firma, 'qlvadmin');
  INSERT INTO qlv_uz_sursa
  SELECT c.relname, pg_get_constraintdef(k.oid) FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid
    JOIN pg_namespace s ON s.oid = c.relnamespace WHERE s.nspname IN (firma, 'qlvadmin') AND k.contype = 'c';
  INSERT INTO qlv_uz_sursa
  SELECT c.relname, concat_ws(' ', pg_get_expr(p.polqual, p.polrelid), pg_get_expr(p.polwithcheck, p.polrelid))
    FROM pg_policy p JOIN pg_class c ON c.oid = p.polrelid JOIN pg_namespace s ON s.oid = c.relnamespace
   WHERE s.nspname IN (firma, 'qlvadmin');
  INSERT INTO qlv_uz_sursa
  SELECT c.relname, pg_get_viewdef(c.oid) FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace
   WHERE s.nspname IN (firma, 'qlvadmin') AND c.relkind IN ('v', 'm');

  CREATE TEMP TABLE qlv_uz_cuvant ON COMMIT DROP AS
  SELECT DISTINCT u.obiect, m[1]::varchar AS cuvant
    FROM qlv_uz_sursa u, regexp_matches(lower(u.sursa), '([a-z_][a-z0-9_$]*)', 'g') m;
  CREATE TEMP TABLE qlv_uz_leg ON COMMIT DROP AS
  SELECT DISTINCT w.obiect, w.cuvant AS tinta FROM qlv_uz_cuvant w
   WHERE w.cuvant <> w.obiect AND EXISTS (SELECT 1 FROM qlv_uz_sursa u WHERE u.obiect = w.cuvant);
  -- The objects that build working tables' names ("'tmp_' || ...") and those that reach one of them: the words of
  -- their sources may be the tables' names without "tmp_".
  CREATE TEMP TABLE qlv_uz_compune (obiect varchar PRIMARY KEY) ON COMMIT DROP;
  INSERT INTO qlv_uz_compune
  SELECT DISTINCT obiect FROM qlv_uz_sursa WHERE lower(sursa) ~ $re$'tmp_('\s*\|\||%)$re$;
  LOOP
    INSERT INTO qlv_uz_compune SELECT DISTINCT l.obiect FROM qlv_uz_leg l JOIN qlv_uz_compune c ON c.obiect = l.tinta
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS schimbat = ROW_COUNT;
    EXIT WHEN schimbat = 0;
  END LOOP;
  CREATE TEMP TABLE qlv_uz_nevoie (obiect varchar, tabela varchar, PRIMARY KEY (obiect, tabela)) ON COMMIT DROP;
  INSERT INTO qlv_uz_nevoie
  SELECT w.obiect, d.nume FROM qlv_uz_cuvant w JOIN qlv_temp_def d ON d.nume = w.cuvant WHERE w.obiect <> d.nume
  UNION
  SELECT w.obiect, d.nume FROM qlv_uz_cuvant w JOIN qlv_uz_compune c ON c.obiect = w.obiect
    JOIN qlv_temp_def d ON d.nume = 'tmp_' || w.cuvant;
  -- reading the definitions to choose the tables: any of them. Not the creators themselves, nor the filter of a
  -- table kept per module, which reads only the definition of the table it is given: through create_qlv_temp every
  -- routine that makes its own working tables would otherwise need all of them (each session then made 551).
  INSERT INTO qlv_uz_nevoie
  SELECT DISTINCT obiect, '*' FROM qlv_uz_cuvant
   WHERE cuvant = 'qlv_temp_def'
     AND obiect NOT IN ('create_qlv_temp', 'create_qlv_temps', 'qlv_temp_uz_calculeaza', 'qlv_instanta_filtru')
  ON CONFLICT DO NOTHING;
  -- through every object named, to the end
  LOOP
    INSERT INTO qlv_uz_nevoie
    SELECT DISTINCT l.obiect, n.tabela FROM qlv_uz_leg l JOIN qlv_uz_nevoie n ON n.obiect = l.tinta
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS schimbat = ROW_COUNT;
    EXIT WHEN schimbat = 0;
  END LOOP;
  INSERT INTO qlv_temp_uz
  SELECT obiect, CASE WHEN bool_or(tabela = '*') THEN ARRAY['*']::varchar[] ELSE array_agg(tabela ORDER BY tabela) END
    FROM qlv_uz_nevoie GROUP BY obiect;
  DROP TABLE qlv_uz_sursa, qlv_uz_cuvant, qlv_uz_nevoie, qlv_uz_leg, qlv_uz_compune;
END $$;

-- The working tables named (those this session has already are left as they are).
CREATE FUNCTION qlv_creeaza_tabele_lucru(pnume varchar[]) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOREACH n IN ARRAY COALESCE(pnume, '{}') LOOP
    CALL create_qlv_temp(n);
  END LOOP;
END $$;
