-- User-defined document types: the package behind the one data module that serves every template. The template
-- worked on is the one the session last named (SetCodCustom); its tables are user extension tables whose first
-- column is the key and whose second links a detail row to the row of the table it hangs from.

-- The template the session works on: code, master and the three details with the table each hangs from.
CREATE OR REPLACE FUNCTION pkg_customform_macheta() RETURNS qlvadmin.maketeproprii LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT AS $$
DECLARE
  m qlvadmin.maketeproprii;
BEGIN
  SELECT * INTO m FROM qlvadmin.maketeproprii
   WHERE codmaketeproprii = COALESCE(NULLIF(current_setting('PKG_CUSTOMFORM.CODCUSTOM', true), ''), '0')::numeric;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Nu este selectata nicio macheta proprie');
  END IF;
  RETURN m;
END $$;

-- The working table of one of the template's tables, made for this session when missing (the table's shape,
-- without NOT NULL rules, indexed on its first column).
CREATE OR REPLACE FUNCTION pkg_customform_temp(ptabela varchar) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text := lower(trim(ptabela));
  n text := 'tmp_' || lower(trim(ptabela));
  col name;
BEGIN
  IF NOT qlv_identificator_valid(t) OR to_regclass(format('%I', t)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela %s a machetei nu exista', upper(COALESCE(ptabela, 'NULL'))));
  END IF;
  IF to_regclass(format('pg_temp.%I', n)) IS NOT NULL THEN
    RETURN;
  END IF;
  EXECUTE format('CREATE TEMP TABLE %I (LIKE %I.%I INCLUDING DEFAULTS) ON COMMIT PRESERVE ROWS', n, current_schema(), t);
  FOR col IN SELECT attname FROM pg_attribute
              WHERE attrelid = format('pg_temp.%I', n)::regclass AND attnum > 0 AND NOT attisdropped AND attnotnull
  LOOP
    EXECUTE format('ALTER TABLE pg_temp.%I ALTER COLUMN %I DROP NOT NULL', n, col);
  END LOOP;
  EXECUTE format('CREATE INDEX ON pg_temp.%I (%I)', n, pkg_customform_coloana(t, 1));
END $$;

-- The name of column pos (1 the key, 2 the link) of a table.
CREATE OR REPLACE FUNCTION pkg_customform_coloana(ptabela text, ppos integer) RETURNS text LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT attname::text FROM pg_attribute
   WHERE attrelid = to_regclass(format('%I', lower(ptabela))) AND attnum > 0 AND NOT attisdropped
   ORDER BY attnum OFFSET ppos - 1 LIMIT 1
$$;

-- Names the template worked on; its tables' working tables are made at once, so the module can open them.
CREATE OR REPLACE FUNCTION pkg_customform_setcodcustom(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  m qlvadmin.maketeproprii;
  t text;
BEGIN
  PERFORM set_config('PKG_CUSTOMFORM.CODCUSTOM', COALESCE(pcod, 0)::text, false);
  IF COALESCE(pcod, 0) <= 0 THEN
    RETURN;
  END IF;
  SELECT * INTO m FROM qlvadmin.maketeproprii WHERE codmaketeproprii = pcod;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  -- a table not made yet gets its working table once it exists (the load names it then)
  FOREACH t IN ARRAY ARRAY[m.tblmaster, m.tbldetail1, m.tbldetail2, m.tbldetail3] LOOP
    IF COALESCE(trim(t), '') <> '' AND to_regclass(format('%I', lower(trim(t)))) IS NOT NULL THEN
      PERFORM pkg_customform_temp(t);
    END IF;
  END LOOP;
END $$;

-- The number and book the document had before the current operation (0, 0 for a new one).
CREATE OR REPLACE FUNCTION pkg_customform_setnrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_CUSTOMFORM.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_CUSTOMFORM.CARNET_I', COALESCE(pcarnet, 0)::text, false);
END $$;

-- A saved document's number is taken for good from its book.
CREATE OR REPLACE FUNCTION pkg_customform_solvenrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pcarnet, 0) > 0 AND COALESCE(pnrdoc, 0) > 0 THEN
    PERFORM pkg_carnetedoc_solvenumardoc(pcarnet, pnrdoc::bigint::varchar);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_customform_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  m qlvadmin.maketeproprii := pkg_customform_macheta();
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY[m.tblmaster, m.tbldetail1, m.tbldetail2, m.tbldetail3] LOOP
    IF COALESCE(trim(t), '') <> '' THEN
      PERFORM pkg_customform_temp(t);
      EXECUTE format('DELETE FROM pg_temp.%I', 'tmp_' || lower(trim(t)));
    END IF;
  END LOOP;
END $$;

-- The details of the template in order: the table, the table it hangs from.
CREATE OR REPLACE FUNCTION pkg_customform_detalii(m qlvadmin.maketeproprii) RETURNS TABLE (tabela text, stapan text)
LANGUAGE sql IMMUTABLE AS $$
  SELECT lower(trim(d)), lower(trim(COALESCE(NULLIF(trim(s), ''), m.tblmaster)))
    FROM unnest(ARRAY[m.tbldetail1, m.tbldetail2, m.tbldetail3], ARRAY[m.tblmaster1, m.tblmaster2, m.tblmaster3])
         WITH ORDINALITY x(d, s, i)
   WHERE COALESCE(trim(d), '') <> '' ORDER BY i
$$;

CREATE OR REPLACE FUNCTION pkg_customform_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  m qlvadmin.maketeproprii := pkg_customform_macheta();
  t text := lower(trim(m.tblmaster));
  d record;
BEGIN
  PERFORM pkg_customform_empty_temptables();
  EXECUTE format('INSERT INTO pg_temp.%I SELECT * FROM %I WHERE %I = $1', 'tmp_' || t, t, pkg_customform_coloana(t, 1))
    USING pcod;
  -- each detail's rows under the rows already loaded of the table it hangs from
  FOR d IN SELECT * FROM pkg_customform_detalii(m) LOOP
    EXECUTE format('INSERT INTO pg_temp.%I SELECT * FROM %I WHERE %I IN (SELECT %I FROM pg_temp.%I) ORDER BY 1',
                   'tmp_' || d.tabela, d.tabela, pkg_customform_coloana(d.tabela, 2),
                   pkg_customform_coloana(d.stapan, 1), 'tmp_' || d.stapan);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_customform_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  m qlvadmin.maketeproprii := pkg_customform_macheta();
  t text := lower(trim(m.tblmaster));
BEGIN
  PERFORM pkg_customform_empty_temptables();
  EXECUTE format('INSERT INTO pg_temp.%I (%I) VALUES (0)', 'tmp_' || t, pkg_customform_coloana(t, 1));
END $$;

CREATE OR REPLACE FUNCTION pkg_customform_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text := lower(trim((pkg_customform_macheta()).tblmaster));
BEGIN
  EXECUTE format('SELECT 1 FROM %I WHERE %I = $1 FOR UPDATE NOWAIT', t, pkg_customform_coloana(t, 1)) USING pcod;
END $$;

-- The working tables written back: the master, then each detail under the saved keys of the table it hangs from
-- (rows gone from the working table deleted, rows with a stored key updated, the others given keys from the
-- table's sequence).
CREATE OR REPLACE FUNCTION pkg_customform_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m qlvadmin.maketeproprii := pkg_customform_macheta();
  t text := lower(trim(m.tblmaster));
  k text := pkg_customform_coloana(t, 1);
  n integer;
  vechi numeric;
  id numeric;
  d record;
  r record;
  kd text;
  ld text;
  cols text[];
  lst text;
  sel text;
  legat numeric;
BEGIN
  EXECUTE format('SELECT count(*), max(%I) FROM pg_temp.%I', k, 'tmp_' || t) INTO n, vechi;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_%s)', n, upper(t)));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0
             THEN nextval(format('seq_%s_%s', t, pkg_cfgtables_cheie(t))) ELSE vechi END;
  PERFORM qlv_scrie_master(t, 'tmp_' || t, k, id);
  CREATE TEMP TABLE IF NOT EXISTS customform_chei (tabela text, veche numeric, noua numeric) ON COMMIT DROP;
  DELETE FROM customform_chei;
  CREATE TEMP TABLE IF NOT EXISTS customform_sterse (tabela text, cheie numeric) ON COMMIT DROP;
  DELETE FROM customform_sterse;
  INSERT INTO customform_chei VALUES (t, vechi, id);
  FOR d IN SELECT * FROM pkg_customform_detalii(m) LOOP
    kd := pkg_customform_coloana(d.tabela, 1);
    ld := pkg_customform_coloana(d.tabela, 2);
    cols := qlv_coloane_comune(d.tabela, 'tmp_' || d.tabela, ARRAY[kd, ld]);
    lst := (SELECT string_agg(format(', %I', x), '') FROM unnest(cols) x);
    sel := (SELECT string_agg(format(', t.%I', x), '') FROM unnest(cols) x);
    -- rows gone from the working table, and the rows under rows deleted just before
    EXECUTE format('WITH s AS (DELETE FROM %I WHERE (%I IN (SELECT noua FROM customform_chei WHERE tabela = $1) '
                   'AND %I NOT IN (SELECT %I FROM pg_temp.%I WHERE %I > 0)) '
                   'OR %I IN (SELECT cheie FROM customform_sterse WHERE tabela = $1) RETURNING %I) '
                   'INSERT INTO customform_sterse SELECT $2, %I FROM s',
                   d.tabela, ld, kd, kd, 'tmp_' || d.tabela, kd, ld, kd, kd) USING d.stapan, d.tabela;
    FOR r IN EXECUTE format('SELECT %I AS k, %I AS l FROM pg_temp.%I ORDER BY 1', kd, ld, 'tmp_' || d.tabela) LOOP
      SELECT noua INTO legat FROM customform_chei WHERE tabela = d.stapan AND veche IS NOT DISTINCT FROM r.l;
      IF NOT FOUND THEN
        CONTINUE; -- a row under a row that is not saved
      END IF;
      n := 0;
      IF r.k > 0 THEN
        EXECUTE format('SELECT count(*) FROM %I WHERE %I = $1', d.tabela, kd) INTO n USING r.k;
      END IF;
      IF n > 0 THEN
        EXECUTE format('UPDATE %I SET %I = $2 WHERE %I = $1', d.tabela, ld, kd) USING r.k, legat;
        IF cols IS NOT NULL THEN
          EXECUTE format('UPDATE %I SET (%s) = (SELECT %s FROM pg_temp.%I t WHERE t.%I = $1 LIMIT 1) WHERE %I = $1',
                         d.tabela, substr(lst, 3), substr(sel, 3), 'tmp_' || d.tabela, kd, kd) USING r.k;
        END IF;
        INSERT INTO customform_chei VALUES (d.tabela, r.k, r.k);
      ELSE
        vechi := nextval(format('seq_%s_%s', d.tabela, pkg_cfgtables_cheie(d.tabela)));
        EXECUTE format('INSERT INTO %I (%I, %I%s) SELECT $1, $2%s FROM pg_temp.%I t WHERE t.%I IS NOT DISTINCT FROM $3 LIMIT 1',
                       d.tabela, kd, ld, COALESCE(lst, ''), COALESCE(sel, ''), 'tmp_' || d.tabela, kd)
          USING vechi, legat, r.k;
        INSERT INTO customform_chei VALUES (d.tabela, r.k, vechi);
      END IF;
    END LOOP;
  END LOOP;
  precid := id;
END $$;

-- The document and the rows of its details.
CREATE OR REPLACE FUNCTION pkg_customform_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  m qlvadmin.maketeproprii := pkg_customform_macheta();
  t text := lower(trim(m.tblmaster));
  d record;
BEGIN
  PERFORM pkg_customform_sp_gotorecord(pcod);
  FOR d IN SELECT * FROM pkg_customform_detalii(m) LOOP
    EXECUTE format('DELETE FROM %I WHERE %I IN (SELECT %I FROM pg_temp.%I)', d.tabela, pkg_customform_coloana(d.tabela, 1),
                   pkg_customform_coloana(d.tabela, 1), 'tmp_' || d.tabela);
  END LOOP;
  EXECUTE format('DELETE FROM %I WHERE %I = $1', t, pkg_customform_coloana(t, 1)) USING pcod;
  PERFORM pkg_customform_empty_temptables();
END $$;
