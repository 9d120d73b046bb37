-- The extension rows of accounts (document type 521, NCONTEXT) and management units (506, NGESTEXT): the user's own
-- fields, one row per account or unit, edited with it through TMP_NCONTEXT / TMP_NGESTEXT. The tables' fields follow
-- the extension configuration, so the packages copy whatever columns the table has.

DO $$ BEGIN
  PERFORM pkg_cfgtables_check_struct_extensie('NCONTEXT', 'CODCONT');
  PERFORM pkg_cfgtables_check_struct_extensie('NGESTEXT', 'CODGEST');
END $$;
CREATE SEQUENCE IF NOT EXISTS seq_ncontext START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ngestext START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_ncontext', 'ncontext', NULL), ('tmp_ngestext', 'ngestext', NULL)
ON CONFLICT DO NOTHING;

-- The working table of an extension table, made again when the structure check added fields since the session
-- made it. Nothing when the extension table is gone.
CREATE FUNCTION qlv_extensie_tmp(ptabela text) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  tmp text := 'tmp_' || ptabela;
BEGIN
  IF to_regclass(format('%I', ptabela)) IS NULL THEN
    RETURN;
  END IF;
  IF to_regclass(format('pg_temp.%I', tmp)) IS NOT NULL AND EXISTS (
       SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(format('%I', ptabela)) AND attnum > 0
          AND NOT attisdropped
       EXCEPT
       SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(format('pg_temp.%I', tmp)) AND attnum > 0
          AND NOT attisdropped) THEN
    EXECUTE format('DROP TABLE pg_temp.%I', tmp);
  END IF;
  CALL create_qlv_temp(tmp);
END $$;

-- The user's fields of the extension table that the working table has too, as a quoted column list (empty, or
-- starting with ", ").
CREATE FUNCTION qlv_extensie_coloane(ptabela text, plink text) RETURNS text LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT COALESCE(string_agg(', ' || format('%I', a.attname), '' ORDER BY a.attnum), '')
    FROM pg_attribute a
   WHERE a.attrelid = to_regclass(format('%I', ptabela)) AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname NOT IN ('cod' || ptabela, plink)
     AND EXISTS (SELECT 1 FROM pg_attribute t WHERE t.attrelid = to_regclass(format('pg_temp.%I', 'tmp_' || ptabela))
                    AND t.attname = a.attname AND t.attnum > 0 AND NOT t.attisdropped)
$$;

-- Loads the row of the record into the working table (emptied; none for a new record, pcod 0).
CREATE FUNCTION qlv_extensie_citeste(ptabela text, plink text, pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  cols text;
BEGIN
  PERFORM qlv_extensie_tmp(ptabela);
  IF to_regclass(format('pg_temp.%I', 'tmp_' || ptabela)) IS NULL THEN
    RETURN;
  END IF;
  EXECUTE format('DELETE FROM pg_temp.%I', 'tmp_' || ptabela);
  cols := qlv_extensie_coloane(ptabela, plink);
  EXECUTE format('INSERT INTO pg_temp.%1$I (%2$I, %3$I%4$s) SELECT %2$I, %3$I%4$s FROM %5$I WHERE %3$I = $1',
                 'tmp_' || ptabela, 'cod' || ptabela, plink, cols, ptabela) USING pcod;
END $$;

-- Writes the working row back as the record's only extension row; no working row keeps the stored one.
CREATE FUNCTION qlv_extensie_scrie(ptabela text, plink text, pid numeric, pseq text) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  tmp text := 'tmp_' || ptabela;
  cheie text := 'cod' || ptabela;
  n integer;
  cols text;
BEGIN
  IF to_regclass(format('pg_temp.%I', tmp)) IS NULL OR to_regclass(format('%I', ptabela)) IS NULL THEN
    RETURN;
  END IF;
  EXECUTE format('SELECT count(*) FROM pg_temp.%I', tmp) INTO n;
  IF n > 1 THEN
    PERFORM qlv_eroare(format('O singura extensie pe inregistrare (%s randuri in %s)', n, upper(tmp)));
  END IF;
  IF n = 0 THEN
    RETURN;
  END IF;
  EXECUTE format('UPDATE pg_temp.%I SET %I = $1', tmp, plink) USING pid;
  EXECUTE format('UPDATE pg_temp.%1$I SET %2$I = COALESCE((SELECT %2$I FROM %3$I WHERE %4$I = $1 LIMIT 1), '
                 'nextval(%5$L)) WHERE COALESCE(%2$I, 0) <= 0', tmp, cheie, ptabela, plink, pseq) USING pid;
  cols := qlv_extensie_coloane(ptabela, plink);
  EXECUTE format('DELETE FROM %I WHERE %I = $1', ptabela, plink) USING pid;
  EXECUTE format('INSERT INTO %1$I (%2$I, %3$I%4$s) SELECT %2$I, %3$I%4$s FROM pg_temp.%5$I',
                 ptabela, cheie, plink, cols, tmp);
END $$;

CREATE FUNCTION qlv_extensie_sterge(ptabela text, plink text, pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF to_regclass(format('%I', ptabela)) IS NOT NULL THEN
    EXECUTE format('DELETE FROM %I WHERE %I = $1', ptabela, plink) USING pcod;
  END IF;
END $$;

-- The modules ask for their working tables when they are made, before their tables open.
CREATE FUNCTION pkg_planconturi_tmp_ext() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_extensie_tmp('ncontext')
$$;
CREATE FUNCTION pkg_nomgest_tmp_ext() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_extensie_tmp('ngestext')
$$;
