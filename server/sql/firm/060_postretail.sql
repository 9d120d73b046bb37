-- Retail workstations: price take-over, stock summary. The same package serves both ends: the central
-- firm prepares the rows a workstation needs, the workstation's firm applies them.

-- The eleven price working tables, in the order the client copies them.
CREATE FUNCTION qlv_tabele_preturi() RETURNS varchar[] LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY['tmp_nart', 'tmp_ntaxe', 'tmp_nart1', 'tmp_nartobj', 'tmp_nartobj1', 'tmp_num', 'tmp_num1',
               'tmp_pretm', 'tmp_pretmamb', 'tmp_ncatpret', 'tmp_codextalt']::varchar[]
$$;

CREATE FUNCTION qlv_post_retail_valid(pcodpostretail numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pcodpostretail IS NULL THEN
    PERFORM qlv_eroare('Lipseste codul postului retail');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM postretail WHERE cod = pcodpostretail) THEN
    PERFORM qlv_eroare(format('Postul retail cu codul %s nu exista', pcodpostretail));
  END IF;
END $$;

-- Central side: keeps in this session's TMP_SYNCPRETRETAIL the pending queue rows of workstation
-- pcodpostretail (exactly the rows seen here: mark only them, a change queued meanwhile stays pending), and in
-- TMP_PRETURI_CHEI the few keys that the selections of the small tables share, worked out once: the taxes and
-- units of the objects' articles, the price categories. (The selections of the large tables join the queue
-- rows themselves, while the workstation writes what they send.) Its joins of the queue's rows get the memory
-- to stay off the disk.
CREATE FUNCTION pkg_postretail_prepare_coada_preturi(pcodpostretail numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT SET work_mem = '64MB' AS $$
BEGIN
  PERFORM qlv_post_retail_valid(pcodpostretail);
  CALL create_qlv_temp('tmp_syncpretretail');
  CALL create_qlv_temp('tmp_preturi_chei');
  DELETE FROM pg_temp.tmp_syncpretretail;
  DELETE FROM pg_temp.tmp_preturi_chei;
  INSERT INTO pg_temp.tmp_syncpretretail
  SELECT * FROM syncpretretail
   WHERE codpostretail = pcodpostretail AND (sincronizat = 0 OR sincronizat IS NULL)
   ORDER BY codsyncpret;
  -- fresh statistics: the selections join against these rows
  ANALYZE pg_temp.tmp_syncpretretail;

  INSERT INTO pg_temp.tmp_preturi_chei (tip, cod)
  WITH a AS MATERIALIZED (SELECT DISTINCT a.codtaxa, a.codum FROM nart a
                           WHERE a.codarticol IN (SELECT o.codarticol FROM nartobj o
                                                   WHERE o.codobiect IN (SELECT s.codobiect FROM pg_temp.tmp_syncpretretail s)))
  SELECT DISTINCT 'taxa', codtaxa FROM a WHERE codtaxa IS NOT NULL
  UNION ALL SELECT DISTINCT 'um', codum FROM a WHERE codum IS NOT NULL;
  -- the categories of the queued (object, category) pairs' prices (a change without a category brings them
  -- all) and of the objects' packaging prices
  INSERT INTO pg_temp.tmp_preturi_chei (tip, cod)
  SELECT 'categorie', p.codcatpret FROM pretm p
   WHERE EXISTS (SELECT 1 FROM pg_temp.tmp_syncpretretail s
                  WHERE s.codobiect = p.codobiect AND (s.codcatpret IS NULL OR s.codcatpret = p.codcatpret))
  UNION
  SELECT 'categorie', p.codcatpret FROM pretmamb p
   WHERE p.codobiect IN (SELECT s.codobiect FROM pg_temp.tmp_syncpretretail s);
  ANALYZE pg_temp.tmp_preturi_chei;
END $$;

-- Central side: the selection of the firm's rows that working table ptabela (one of the eleven) needs for the
-- queue rows in TMP_SYNCPRETRETAIL (the small tables by the keys in TMP_PRETURI_CHEI), and in pcoloane its
-- columns, by name. Every row once: each table is read by its key.
CREATE FUNCTION pkg_postretail_selectie_preturi(quelvar_result INOUT text, ptabela INOUT varchar, pcoloane INOUT text)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar := lower(ptabela);
  baza varchar;
  unde text;
BEGIN
  IF t IS NULL OR NOT t = ANY (qlv_tabele_preturi()) THEN
    PERFORM qlv_eroare(format('%s nu este o tabela de lucru a preturilor', COALESCE(ptabela, 'NULL')));
  END IF;
  baza := substr(t, 5);
  unde := CASE t
    WHEN 'tmp_pretm' THEN 'EXISTS (SELECT 1 FROM pg_temp.tmp_syncpretretail s WHERE s.codobiect = x.codobiect '
                          'AND (s.codcatpret IS NULL OR s.codcatpret = x.codcatpret))'
    WHEN 'tmp_nart' THEN 'x.codarticol IN (SELECT o.codarticol FROM nartobj o WHERE o.codobiect IN '
                         '(SELECT s.codobiect FROM pg_temp.tmp_syncpretretail s))'
    WHEN 'tmp_nart1' THEN 'x.codarticol IN (SELECT o.codarticol FROM nartobj o WHERE o.codobiect IN '
                          '(SELECT s.codobiect FROM pg_temp.tmp_syncpretretail s))'
    WHEN 'tmp_ntaxe' THEN 'x.codtaxa IN (SELECT c.cod FROM pg_temp.tmp_preturi_chei c WHERE c.tip = ''taxa'')'
    WHEN 'tmp_num' THEN 'x.codum IN (SELECT c.cod FROM pg_temp.tmp_preturi_chei c WHERE c.tip = ''um'')'
    WHEN 'tmp_num1' THEN 'x.codum IN (SELECT c.cod FROM pg_temp.tmp_preturi_chei c WHERE c.tip = ''um'')'
    WHEN 'tmp_ncatpret' THEN 'x.codcatpret IN (SELECT c.cod FROM pg_temp.tmp_preturi_chei c WHERE c.tip = ''categorie'')'
    -- the objects' own rows
    ELSE 'x.codobiect IN (SELECT s.codobiect FROM pg_temp.tmp_syncpretretail s)'
  END;
  SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO pcoloane
    FROM pg_attribute
   WHERE attrelid = format('%I.%I', current_schema(), baza)::regclass AND attnum > 0 AND NOT attisdropped;
  quelvar_result := format('SELECT %s FROM %I.%I x WHERE %s',
                           (SELECT string_agg('x.' || c, ', ') FROM unnest(string_to_array(pcoloane, ', ')) c),
                           current_schema(), baza, unde);
END $$;

-- Central side: fills this session's eleven price working tables from the queue rows already in
-- TMP_SYNCPRETRETAIL.
CREATE FUNCTION pkg_postretail_prepare_tabele_preturi(pcodpostretail numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar;
  s record;
BEGIN
  PERFORM qlv_post_retail_valid(pcodpostretail);
  IF to_regclass('pg_temp.tmp_syncpretretail') IS NULL OR to_regclass('pg_temp.tmp_preturi_chei') IS NULL THEN
    PERFORM qlv_eroare('Coada preturilor nu a fost pregatita in aceasta sesiune (PKG_POSTRETAIL.PREPARE_COADA_PRETURI)');
  END IF;
  FOREACH t IN ARRAY qlv_tabele_preturi() LOOP
    CALL create_qlv_temp(t);
    EXECUTE format('DELETE FROM pg_temp.%I', t);
    s := pkg_postretail_selectie_preturi(NULL, t, NULL);
    EXECUTE format('INSERT INTO pg_temp.%I (%s) %s', t, s.pcoloane, s.quelvar_result);
  END LOOP;
END $$;

-- Central side: fills this session's eleven price working tables with what workstation
-- pcodpostretail needs for its pending price changes, and TMP_SYNCPRETRETAIL with those queue rows.
CREATE FUNCTION pkg_postretail_prepare_temp_preturi(pcodpostretail numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_postretail_prepare_coada_preturi(pcodpostretail);
  PERFORM pkg_postretail_prepare_tabele_preturi(pcodpostretail);
END $$;

-- Central side: marks as taken over the queue rows of the workstation that the last preparation of this
-- session saw; returns how many.
CREATE FUNCTION pkg_postretail_set_preturi_sincronizate(quelvar_result INOUT numeric, pcodpostretail INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_post_retail_valid(pcodpostretail);
  IF to_regclass('pg_temp.tmp_syncpretretail') IS NULL THEN
    PERFORM qlv_eroare('Preturile nu au fost pregatite in aceasta sesiune (PKG_POSTRETAIL.PREPARE_TEMP_PRETURI)');
  END IF;
  UPDATE syncpretretail s SET sincronizat = 1
   WHERE s.codpostretail = pcodpostretail AND COALESCE(s.sincronizat, 0) = 0
     AND s.codsyncpret = ANY (ARRAY(SELECT t.codsyncpret FROM pg_temp.tmp_syncpretretail t
                                     WHERE t.codpostretail = pcodpostretail));
  GET DIAGNOSTICS quelvar_result = ROW_COUNT;
END $$;

-- Copies one working table into its permanent table, matched by the first column (the key).
CREATE FUNCTION qlv_aplica_tabela_lucru(ptmp varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  baza varchar := substr(ptmp, 5);
  cheie name;
  coloane text;
  actualizari text;
  egal text;
  fara_cheie bigint;
BEGIN
  SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum),
         string_agg(format('%1$I = t.%1$I', attname), ', ' ORDER BY attnum) FILTER (WHERE attnum > 1),
         (array_agg(attname ORDER BY attnum))[1],
         format('(%s) IS NOT DISTINCT FROM (%s)',
                string_agg(format('e.%I', attname), ', ' ORDER BY attnum) FILTER (WHERE attnum > 1),
                string_agg(format('t.%I', attname), ', ' ORDER BY attnum) FILTER (WHERE attnum > 1))
    INTO coloane, actualizari, cheie, egal
    FROM pg_attribute
   WHERE attrelid = format('%I.%I', current_schema(), baza)::regclass AND attnum > 0 AND NOT attisdropped;
  EXECUTE format('SELECT count(*) FROM pg_temp.%I WHERE %I IS NULL', ptmp, cheie) INTO fara_cheie;
  IF fara_cheie > 0 THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s are %s randuri fara %s', upper(ptmp), fara_cheie, upper(cheie)));
  END IF;
  -- a row equal to the stored one is left alone: an update that changes nothing still writes a row version,
  -- its index entries and its foreign-key checks. Such rows leave the working table first, so that what stays
  -- there is what is written, and its keys are what the foreign-key checks that follow look at.
  EXECUTE format('DELETE FROM pg_temp.%1$I t USING %2$I.%3$I e WHERE e.%4$I = t.%4$I%5$s',
                 ptmp, current_schema(), baza, cheie, CASE WHEN actualizari IS NULL THEN '' ELSE ' AND ' || egal END);
  -- Then the stored rows that differ are updated and the others inserted: a plain insert costs a third less
  -- than one that looks for a conflict first. Every key left is written (an updated row stays locked), so a
  -- parent written here needs no other lock; a row inserted meanwhile by someone else fails the take-over,
  -- which the next tick retries. The update joins the stored rows at once (looking each one up by its key
  -- after a first pass over them cost a quarter more); of two working rows with one key it writes one, as
  -- sorting them out first did.
  IF actualizari IS NOT NULL THEN
    EXECUTE format('UPDATE %1$I.%2$I AS e SET %3$s FROM pg_temp.%5$I t WHERE e.%4$I = t.%4$I',
                   current_schema(), baza, actualizari, cheie, ptmp);
  END IF;
  EXECUTE format('INSERT INTO %1$I.%2$I (%3$s) SELECT DISTINCT ON (%4$I) %3$s FROM pg_temp.%5$I t '
                 'WHERE NOT EXISTS (SELECT 1 FROM %1$I.%2$I e WHERE e.%4$I = t.%4$I) ORDER BY %4$I',
                 current_schema(), baza, coloane, cheie, ptmp);
END $$;

-- True when every foreign key of the tables ptabele (of this firm) finds its parent row for the rows written to
-- them, psurse (for each table a relation or a parenthesised query with its columns; a working table holds
-- only what its upsert wrote, each key inserted or locked by it). The parents found are locked as the row
-- checks would lock them (FOR KEY SHARE): one statement per parent table instead of one check per row. A
-- parent that is itself among ptabele and referenced by its first column (the key its rows are written by) is
-- held already where its key is among the rows written to it: it is neither looked up nor locked again.
CREATE FUNCTION qlv_chei_straine_prezente(ptabele varchar[], psurse text[]) RETURNS boolean
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  g record;
  necesare bigint;
  gasite bigint;
BEGIN
  FOR g IN
    WITH t AS (SELECT x.sursa, format('%I.%I', current_schema(), x.tabela)::regclass AS rel
                 FROM unnest(ptabele, psurse) x(tabela, sursa)),
         f AS (SELECT c.confrelid, c.confkey,
                      (SELECT string_agg(format('p.%I', a.attname), ', ' ORDER BY x.i)
                         FROM unnest(c.confkey) WITH ORDINALITY x(attnum, i)
                         JOIN pg_attribute a ON a.attrelid = c.confrelid AND a.attnum = x.attnum) AS referite,
                      -- a key with a null part is not checked (MATCH SIMPLE)
                      (SELECT format('SELECT %s FROM %s s WHERE %s',
                                     string_agg(format('s.%I', a.attname), ', ' ORDER BY x.i), t.sursa,
                                     string_agg(format('s.%I IS NOT NULL', a.attname), ' AND ' ORDER BY x.i))
                         FROM unnest(c.conkey) WITH ORDINALITY x(attnum, i)
                         JOIN pg_attribute a ON a.attrelid = t.rel AND a.attnum = x.attnum) AS chei
                 FROM t JOIN pg_constraint c ON c.conrelid = t.rel AND c.contype = 'f')
    SELECT (SELECT format('%I.%I', n.nspname, r.relname)
              FROM pg_class r JOIN pg_namespace n ON n.oid = r.relnamespace WHERE r.oid = f.confrelid) AS parinte,
           f.referite, string_agg(f.chei, ' UNION ALL ') AS chei,
           -- the keys written to the parent, when it is written here and referenced by its first column
           (SELECT format('SELECT s.%I FROM %s s', a.attname, t.sursa)
              FROM t JOIN pg_attribute a ON a.attrelid = t.rel AND a.attnum = 1
             WHERE t.rel = f.confrelid AND f.confkey = ARRAY[1]::int2[] LIMIT 1) AS scrise
      FROM f GROUP BY f.confrelid, f.confkey, f.referite
  LOOP
    EXECUTE format('WITH k AS MATERIALIZED (%1$s), '
                   'p AS MATERIALIZED (SELECT 1 FROM %2$s p WHERE (%3$s) IN (SELECT * FROM k) FOR KEY SHARE OF p) '
                   'SELECT (SELECT count(*) FROM k), (SELECT count(*) FROM p)',
                   CASE WHEN g.scrise IS NULL THEN format('SELECT DISTINCT * FROM (%s) u', g.chei)
                        ELSE format('SELECT DISTINCT u.c FROM (%s) u(c) WHERE NOT EXISTS '
                                    '(SELECT 1 FROM (%s) w(c) WHERE w.c = u.c)', g.chei, g.scrise) END,
                   g.parinte, g.referite)
      INTO necesare, gasite;
    IF gasite < necesare THEN
      RETURN false;
    END IF;
  END LOOP;
  RETURN true;
END $$;

-- The writes of a take-over: the working tables into the firm's tables, parents before children, and the
-- prices that changed into SYNCPRETRETAIL under pidpreluare, with the prices as they were. With the row checks
-- off the changes are recorded before the prices are written, from the stored prices; with them on, after the
-- prices (from the prices kept before), so that a price whose parent is missing is the row the server names.
CREATE FUNCTION qlv_scrie_preturi(pcodpostretail numeric, pidpreluare numeric, prandurideverificat boolean)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar;
  vechi jsonb;
  inregistrare text := format(
    'INSERT INTO %1$I.syncpretretail (codpostretail, codobiect, codcatpret, pretvechi, pretnou, data, sincronizat, '
    'idpreluare) SELECT $1, n.codobiect, n.codcatpret, v.pret, n.pret, localtimestamp(0), 1, $2 '
    '  FROM (SELECT DISTINCT ON (codpretm) * FROM pg_temp.tmp_pretm ORDER BY codpretm) n '
    '  LEFT JOIN %2$s v ON v.codpretm = n.codpretm '
    ' WHERE v.pret IS DISTINCT FROM n.pret '
    ' ORDER BY n.codobiect, n.codcatpret', current_schema(),
    CASE WHEN prandurideverificat
         THEN '(SELECT (e.key)::numeric AS codpretm, (e.value #>> ''{}'')::numeric AS pret FROM jsonb_each($3) e)'
         ELSE format('%I.pretm', current_schema()) END);
BEGIN
  IF prandurideverificat THEN
    SELECT COALESCE(jsonb_object_agg(p.codpretm::text, p.pret), '{}') INTO vechi
      FROM pretm p WHERE p.codpretm IN (SELECT codpretm FROM pg_temp.tmp_pretm);
  END IF;
  FOREACH t IN ARRAY ARRAY['tmp_num', 'tmp_num1', 'tmp_ntaxe', 'tmp_ncatpret', 'tmp_nart', 'tmp_nart1', 'tmp_nartobj',
                           'tmp_nartobj1', 'tmp_pretm', 'tmp_pretmamb', 'tmp_codextalt']::varchar[] LOOP
    IF t = 'tmp_pretm' AND NOT prandurideverificat THEN
      EXECUTE inregistrare USING pcodpostretail, pidpreluare;
    END IF;
    PERFORM qlv_aplica_tabela_lucru(t);
  END LOOP;
  IF prandurideverificat THEN
    EXECUTE inregistrare USING pcodpostretail, pidpreluare, vechi;
  END IF;
END $$;

-- The same writes with the foreign keys checked per key instead of per row: the row checks are switched off
-- for this call alone (which takes its owner's right to do that), then every key written is checked and its
-- parent locked. A missing parent raises QLV01, undoing the writes: the caller then writes the ordinary way,
-- and the server names the row. Refused (QLV01, nothing written) where the tables written have triggers or row
-- policies of their own.
CREATE FUNCTION qlv_scrie_preturi_chei_pe_tabela(pcodpostretail numeric, pidpreluare numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET session_replication_role = replica AS $$
BEGIN
  -- nothing but the row checks may be skipped: not a trigger of the tables written, not their row policies
  IF EXISTS (SELECT 1 FROM pg_class r
              WHERE r.oid IN (SELECT format('%I.%I', current_schema(), b)::regclass
                                FROM unnest(ARRAY['syncpretretail']::varchar[] ||
                                            ARRAY(SELECT substr(x, 5) FROM unnest(qlv_tabele_preturi()) x)) b)
                AND (r.relrowsecurity OR EXISTS (SELECT 1 FROM pg_trigger g WHERE g.tgrelid = r.oid AND NOT g.tgisinternal)))
  THEN
    RAISE EXCEPTION 'tabelele au declansatori sau reguli de acces proprii' USING ERRCODE = 'QLV01';
  END IF;
  PERFORM qlv_scrie_preturi(pcodpostretail, pidpreluare, false);
  IF NOT qlv_chei_straine_prezente(
           ARRAY(SELECT substr(t, 5) FROM unnest(qlv_tabele_preturi()) t) || ARRAY['syncpretretail']::varchar[],
           ARRAY(SELECT format('pg_temp.%I', t) FROM unnest(qlv_tabele_preturi()) t) ||
           format('(SELECT * FROM %I.syncpretretail WHERE idpreluare = %s)', current_schema(), pidpreluare)) THEN
    RAISE EXCEPTION 'o cheie straina nu isi gaseste randul' USING ERRCODE = 'QLV01';
  END IF;
END $$;
-- Runs as its owner with the firm's objects found before the caller's session tables.
SELECT format('ALTER FUNCTION qlv_scrie_preturi_chei_pe_tabela(numeric, numeric) SET search_path = %I, qlvadmin, pg_temp',
              current_schema()) \gexec
REVOKE ALL ON FUNCTION qlv_scrie_preturi_chei_pe_tabela(numeric, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION qlv_scrie_preturi_chei_pe_tabela(numeric, numeric) TO qlv_users;

-- Workstation side: applies the price working tables of this session to the workstation's data, records
-- the prices that changed in SYNCPRETRETAIL under a new take-over id and returns the id in
-- pidpreluare. All or nothing: any error leaves the data as it was.
-- Its joins and sorts over the working tables (100,000 rows of up to a hundred columns each) get the memory to
-- stay off the disk.
CREATE FUNCTION pkg_postretail_preia_preturi_noi(pcodpostretail INOUT numeric, pidpreluare INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT SET work_mem = '64MB' AS $$
DECLARE
  t varchar;
  scris boolean := false;
BEGIN
  pidpreluare := -1;
  PERFORM qlv_post_retail_valid(pcodpostretail);
  FOREACH t IN ARRAY qlv_tabele_preturi() LOOP
    IF to_regclass(format('pg_temp.%I', t)) IS NULL THEN
      PERFORM qlv_eroare(format('Tabela de lucru %s nu exista in aceasta sesiune', upper(t)));
    END IF;
  END LOOP;

  pidpreluare := nextval('seq_syncpretretail_idpreluare');
  -- one check per key instead of one per row written, where that skips nothing else
  BEGIN
    PERFORM qlv_scrie_preturi_chei_pe_tabela(pcodpostretail, pidpreluare);
    scris := true;
  EXCEPTION WHEN SQLSTATE 'QLV01' OR insufficient_privilege THEN
    scris := false;
  END;
  IF NOT scris THEN
    PERFORM qlv_scrie_preturi(pcodpostretail, pidpreluare, true);
  END IF;
  UPDATE luna_records_flags SET pretm_flg = 0;
END $$;

-- Workstation side: the stock summary received in TMP_NIRSTOC_MAN replaces the previous summary lines
-- of NIRSTOC (lines without a receipt); lines of local receipts stay.
CREATE FUNCTION pkg_postretail_getsintezastoc() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  gresite bigint;
BEGIN
  IF to_regclass('pg_temp.tmp_nirstoc_man') IS NULL THEN
    PERFORM qlv_eroare('Tabela de lucru TMP_NIRSTOC_MAN nu exista in aceasta sesiune');
  END IF;
  SELECT count(*) INTO gresite FROM pg_temp.tmp_nirstoc_man WHERE codobiect IS NULL OR codgestprod IS NULL;
  IF gresite > 0 THEN
    PERFORM qlv_eroare(format('Sinteza de stoc are %s linii fara gestiune sau articol', gresite));
  END IF;
  DELETE FROM nirstoc WHERE codnir IS NULL;
  INSERT INTO nirstoc (codnir, codgest, codobiect, codioart, cantitate, rest)
  SELECT NULL, codgestprod, codobiect, codioart, sum(COALESCE(rest, 0)), sum(COALESCE(rest, 0))
    FROM pg_temp.tmp_nirstoc_man
   GROUP BY codgestprod, codobiect, codioart
   ORDER BY codgestprod, codobiect, codioart;
  UPDATE luna_records_flags SET ioart_flg = 0;
END $$;
