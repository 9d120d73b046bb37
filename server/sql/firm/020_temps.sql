-- Session working tables. They are temporary tables of the session, with ON COMMIT PRESERVE ROWS,
-- shaped like their permanent tables (defaults and CHECK rules included) but without NOT NULL and keys:
-- cached client rows may lack values.
-- Creating one that exists already does nothing (and says nothing).

-- The open data module whose rows the session's statements see in the working tables kept per module: the client
-- sets it before each of the module's calls (0: no module). The tables of one group follow the modules of one kind:
-- a partner's card looked up from a cash document changes the MODUL group's (its addresses) and leaves the cash
-- document's obligations (the DOCUMENT group) in view.
CREATE FUNCTION qlv_instanta_modul(pgrup varchar) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('PKG_GLOBALS.INSTANTA_' || upper(pgrup), true), '')::numeric, 0)
$$;

CREATE FUNCTION qlv_instanta_modul() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT qlv_instanta_modul('MODUL')
$$;

-- A row written into a working table kept per module belongs to the module being served.
CREATE FUNCTION qlv_instanta_insereaza() RETURNS trigger LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE format('INSERT INTO pg_temp.%I SELECT ($1).*, $2', TG_ARGV[0]) USING NEW, qlv_instanta_modul(TG_ARGV[1]);
  RETURN NEW;
END $$;

-- The filter of the rows of the module being served in the table behind a working table kept per module ('' for
-- any other working table).
CREATE FUNCTION qlv_instanta_filtru(pnume varchar) RETURNS text LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN COALESCE((SELECT format('qlv_instanta = %I.qlv_instanta_modul(%L)', current_schema(), d.grup_instanta)
                     FROM qlv_temp_def d WHERE d.nume = lower(trim(pnume)) AND d.per_instanta), '');
END $$;

CREATE PROCEDURE create_qlv_temp(pnume varchar) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(pnume));
  d qlv_temp_def%ROWTYPE;
  col name;
  -- where the rows are: the table itself, or for a table kept per module the table behind its view
  t varchar;
  r record;
BEGIN
  IF NOT qlv_identificator_valid(n) THEN
    PERFORM qlv_eroare(format('Nume de tabela de lucru invalid: "%s"', COALESCE(pnume, 'NULL')));
  END IF;
  SELECT * INTO d FROM qlv_temp_def WHERE nume = n;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu este definita', upper(n)));
  END IF;
  IF to_regclass(format('pg_temp.%I', n)) IS NOT NULL THEN
    RETURN;
  END IF;
  t := CASE WHEN d.per_instanta THEN n || '_instante' ELSE n END;
  IF d.baza IS NULL THEN
    EXECUTE format('CREATE TEMP TABLE %I (%s) ON COMMIT PRESERVE ROWS', t, d.coloane);
  ELSE
    EXECUTE format('CREATE TEMP TABLE %I (LIKE %I.%I INCLUDING DEFAULTS INCLUDING CONSTRAINTS%s) ON COMMIT PRESERVE ROWS',
                   t, current_schema(), d.baza, COALESCE(', ' || d.coloane, ''));
  END IF;
  FOR col IN SELECT attname FROM pg_attribute
              WHERE attrelid = format('pg_temp.%I', t)::regclass AND attnum > 0 AND NOT attisdropped AND attnotnull
  LOOP
    EXECUTE format('ALTER TABLE pg_temp.%I ALTER COLUMN %I DROP NOT NULL', t, col);
  END LOOP;
  -- the client's change writer updates and deletes rows by the first column
  SELECT attname INTO col FROM pg_attribute
   WHERE attrelid = format('pg_temp.%I', t)::regclass AND attnum > 0 AND NOT attisdropped ORDER BY attnum LIMIT 1;
  IF NOT d.per_instanta THEN
    EXECUTE format('CREATE INDEX ON pg_temp.%I (%I)', t, col);
    RETURN;
  END IF;
  -- Kept per module: several modules of one connection (a partner's and a management unit's card open together)
  -- use the same working table. Its rows carry the module they were written for, and the table the session sees
  -- under the working table's name is a view of the current module's rows: loading, emptying or saving one
  -- module's rows leaves the others'. The view keeps the table's columns, order and defaults.
  EXECUTE format('ALTER TABLE pg_temp.%I ADD COLUMN qlv_instanta numeric NOT NULL DEFAULT %I.qlv_instanta_modul(%L)',
                 t, current_schema(), d.grup_instanta);
  EXECUTE format('CREATE INDEX ON pg_temp.%I (qlv_instanta, %I)', t, col);
  EXECUTE format('CREATE TEMP VIEW %I AS SELECT %s FROM pg_temp.%I WHERE %s', n,
                 (SELECT string_agg(format('%I', attname), ', ' ORDER BY attnum) FROM pg_attribute
                   WHERE attrelid = format('pg_temp.%I', t)::regclass AND attnum > 0 AND NOT attisdropped
                     AND attname <> 'qlv_instanta'),
                 t, qlv_instanta_filtru(n));
  FOR r IN SELECT a.attname, pg_get_expr(e.adbin, e.adrelid) AS expr
             FROM pg_attribute a JOIN pg_attrdef e ON e.adrelid = a.attrelid AND e.adnum = a.attnum
            WHERE a.attrelid = format('pg_temp.%I', t)::regclass AND a.attname <> 'qlv_instanta'
  LOOP
    EXECUTE format('ALTER VIEW pg_temp.%I ALTER COLUMN %I SET DEFAULT %s', n, r.attname, r.expr);
  END LOOP;
  -- inserts (the client's COPY too) go through the trigger; updates and deletes through the view itself
  EXECUTE format('CREATE TRIGGER insereaza INSTEAD OF INSERT ON pg_temp.%I FOR EACH ROW '
                 'EXECUTE FUNCTION %I.qlv_instanta_insereaza(%L, %L)', n, current_schema(), t, d.grup_instanta);
END $$;

CREATE PROCEDURE create_qlv_temps() LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOR n IN SELECT nume FROM qlv_temp_def ORDER BY nume LOOP
    CALL create_qlv_temp(n);
  END LOOP;
END $$;

-- Runs a statement whose text is made at run time but comes back the same at every call of its caller (a working
-- table copied to or from its firm table by their common columns: extension columns make the list the firm's own).
-- It is kept for the session as a prepared statement of a name taken from its text and the schema it resolves in,
-- so that it is parsed and planned once instead of at every run; $1 (numeric) is pcod. A text that changes (a column
-- added) is another statement. Prepared statements outlive a rollback while the setting that marks one made does
-- not: one made again finds itself made.
CREATE FUNCTION qlv_executa_pastrat(ptext text, pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n text := 'qlv_p_' || md5(current_schema() || ':' || ptext);
BEGIN
  IF current_setting('qlv_pastrat.' || n, true) IS DISTINCT FROM '1' THEN
    BEGIN
      EXECUTE format('PREPARE %I(numeric) AS %s', n, ptext);
    EXCEPTION WHEN duplicate_prepared_statement THEN
      -- made before a rollback took its mark: the statement stands
      NULL;
    END;
    PERFORM set_config('qlv_pastrat.' || n, '1', false);
  END IF;
  EXECUTE format('EXECUTE %I(%L)', n, pcod);
END $$;

-- Empties working tables of this session whose names are already checked; one not made yet is made (empty). A
-- session's temporary tables are never vacuumed: emptied row by row they grew by every document the session saved,
-- and each read went through all of it. A table grown past 256 kB gives its space back (a TRUNCATE costs a new file:
-- too dear for every emptying); a per-module view, or a table a query of the session still reads, is emptied row by
-- row. A table that was never written (no page: a row inserted, even in this transaction, gives it one) holds
-- nothing: a document's emptying goes through dozens of them, looked up together in one read of the catalogue.
CREATE FUNCTION qlv_goleste_lucru(nume varchar[]) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT u.n, c.oid AS t, c.relkind,
                  CASE WHEN c.relkind = 'r' THEN pg_relation_size(c.oid) END AS marime
             FROM unnest(nume) WITH ORDINALITY u(n, i)
             LEFT JOIN pg_class c ON c.oid = to_regclass(format('pg_temp.%I', u.n))
            ORDER BY u.i LOOP
    IF r.t IS NULL THEN
      CALL create_qlv_temp(r.n);
      CONTINUE;
    END IF;
    IF r.marime = 0 THEN
      CONTINUE;
    END IF;
    IF r.marime > 262144 THEN
      BEGIN
        EXECUTE format('TRUNCATE pg_temp.%I', r.n);
        CONTINUE;
      EXCEPTION WHEN object_in_use THEN
        NULL;
      END;
    END IF;
    PERFORM qlv_executa_pastrat(format('DELETE FROM pg_temp.%I', r.n), NULL);
  END LOOP;
END $$;

-- Empties one working table of this session. Only session tables: the name comes from the client.
CREATE FUNCTION qlv_goleste_tabela_lucru(ptable varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(ptable));
BEGIN
  IF NOT qlv_identificator_valid(n) THEN
    PERFORM qlv_eroare(format('Nume de tabela de lucru invalid: "%s"', COALESCE(ptable, 'NULL')));
  END IF;
  IF to_regclass(format('pg_temp.%I', n)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu exista in aceasta sesiune', upper(n)));
  END IF;
  PERFORM qlv_goleste_lucru(ARRAY[n]);
END $$;

CREATE FUNCTION sp_cleartable(ptable varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_goleste_tabela_lucru(ptable);
END $$;

-- 1 when a table of that name exists for this session (its working table or a table of the firm).
CREATE FUNCTION pkg_list_struct_tmpexists(quelvar_result INOUT numeric, pnume INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(pnume));
BEGIN
  quelvar_result := 0;
  IF qlv_identificator_valid(n) AND (to_regclass(format('pg_temp.%I', n)) IS NOT NULL
                                     OR to_regclass(format('%I.%I', current_schema(), n)) IS NOT NULL) THEN
    quelvar_result := 1;
  END IF;
END $$;
