-- Session working tables. They are temporary tables of the session, with ON COMMIT PRESERVE ROWS,
-- shaped like their permanent tables (defaults and CHECK rules included) but without NOT NULL and keys:
-- cached client rows may lack values.
-- Creating one that exists already does nothing (and says nothing).

CREATE PROCEDURE create_qlv_temp(pnume varchar) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(pnume));
  d qlv_temp_def%ROWTYPE;
  col name;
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
  IF d.baza IS NULL THEN
    EXECUTE format('CREATE TEMP TABLE %I (%s) ON COMMIT PRESERVE ROWS', n, d.coloane);
  ELSE
    EXECUTE format('CREATE TEMP TABLE %I (LIKE %I.%I INCLUDING DEFAULTS INCLUDING CONSTRAINTS%s) ON COMMIT PRESERVE ROWS',
                   n, current_schema(), d.baza, COALESCE(', ' || d.coloane, ''));
  END IF;
  FOR col IN SELECT attname FROM pg_attribute
              WHERE attrelid = format('pg_temp.%I', n)::regclass AND attnum > 0 AND NOT attisdropped AND attnotnull
  LOOP
    EXECUTE format('ALTER TABLE pg_temp.%I ALTER COLUMN %I DROP NOT NULL', n, col);
  END LOOP;
  -- the client's change writer updates and deletes rows by the first column
  SELECT attname INTO col FROM pg_attribute
   WHERE attrelid = format('pg_temp.%I', n)::regclass AND attnum > 0 AND NOT attisdropped ORDER BY attnum LIMIT 1;
  EXECUTE format('CREATE INDEX ON pg_temp.%I (%I)', n, col);
END $$;

CREATE PROCEDURE create_qlv_temps() LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOR n IN SELECT nume FROM qlv_temp_def ORDER BY nume LOOP
    CALL create_qlv_temp(n);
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
  EXECUTE format('DELETE FROM pg_temp.%I', n);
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
