-- Retail workstations: price take-over, stock summary. The same package serves both ends: the central
-- firm prepares the rows a workstation needs, the workstation's firm applies them.

-- The eleven price working tables, in the order the client asks for their selections (a staged take-over copies
-- and writes them in its own order: qlv_scrie_preturi).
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

-- Takes out of working table ptmp (its rows in relation psursa: the session's table, or the table a second
-- session staged) the rows equal to the stored ones, matched by the first column (the key). Such a row is left
-- alone: an update that changes nothing still writes a row version, its index entries and its foreign-key
-- checks. What stays is what is written, and its keys are what the foreign-key checks that follow look at.
CREATE FUNCTION qlv_scoate_randuri_egale(ptmp varchar, psursa text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  baza varchar := substr(ptmp, 5);
  cheie name;
  egal text;
BEGIN
  SELECT (array_agg(attname ORDER BY attnum))[1],
         CASE WHEN count(*) > 1 THEN
           format(' AND (%s) IS NOT DISTINCT FROM (%s)',
                  string_agg(format('e.%I', attname), ', ' ORDER BY attnum) FILTER (WHERE attnum > 1),
                  string_agg(format('t.%I', attname), ', ' ORDER BY attnum) FILTER (WHERE attnum > 1)) END
    INTO cheie, egal
    FROM pg_attribute
   WHERE attrelid = format('%I.%I', current_schema(), baza)::regclass AND attnum > 0 AND NOT attisdropped;
  EXECUTE format('DELETE FROM %1$s t USING %2$I.%3$I e WHERE e.%4$I = t.%4$I%5$s',
                 psursa, current_schema(), baza, cheie, COALESCE(egal, ''));
END $$;

-- Copies one working table into its permanent table, matched by the first column (the key): ptmp names the
-- working table, psursa the relation its rows are in; pfaraegale: the rows equal to the stored ones are out
-- already.
CREATE FUNCTION qlv_aplica_tabela_lucru(ptmp varchar, psursa text, pfaraegale boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  baza varchar := substr(ptmp, 5);
  cheie name;
  coloane text;
  actualizari text;
  fara_cheie bigint;
BEGIN
  SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum),
         string_agg(format('%1$I = t.%1$I', attname), ', ' ORDER BY attnum) FILTER (WHERE attnum > 1),
         (array_agg(attname ORDER BY attnum))[1]
    INTO coloane, actualizari, cheie
    FROM pg_attribute
   WHERE attrelid = format('%I.%I', current_schema(), baza)::regclass AND attnum > 0 AND NOT attisdropped;
  EXECUTE format('SELECT count(*) FROM %s WHERE %I IS NULL', psursa, cheie) INTO fara_cheie;
  IF fara_cheie > 0 THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s are %s randuri fara %s', upper(ptmp), fara_cheie, upper(cheie)));
  END IF;
  IF NOT pfaraegale THEN
    PERFORM qlv_scoate_randuri_egale(ptmp, psursa);
  END IF;
  -- Then the stored rows that differ are updated and the others inserted: a plain insert costs a third less
  -- than one that looks for a conflict first. Every key left is written (an updated row stays locked), so a
  -- parent written here needs no other lock; a row inserted meanwhile by someone else fails the take-over,
  -- which the next tick retries. The update joins the stored rows at once (looking each one up by its key
  -- after a first pass over them cost a quarter more); of two working rows with one key it writes one, as
  -- sorting them out first did.
  IF actualizari IS NOT NULL THEN
    EXECUTE format('UPDATE %1$I.%2$I AS e SET %3$s FROM %5$s t WHERE e.%4$I = t.%4$I',
                   current_schema(), baza, actualizari, cheie, psursa);
  END IF;
  EXECUTE format('INSERT INTO %1$I.%2$I (%3$s) SELECT DISTINCT ON (%4$I) %3$s FROM %5$s t '
                 'WHERE NOT EXISTS (SELECT 1 FROM %1$I.%2$I e WHERE e.%4$I = t.%4$I) ORDER BY %4$I',
                 current_schema(), baza, coloane, cheie, psursa);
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

-- Where the rows of price working table ptabela are: this session's table, or with petapa the table that the
-- staging session of take-over petapa fills (PKG_POSTRETAIL.DESCHIDE_PRETURI).
CREATE FUNCTION qlv_sursa_preturi(ptabela varchar, petapa numeric) RETURNS text
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN petapa IS NULL THEN format('pg_temp.%I', lower(ptabela))
              ELSE format('%I.%I', current_schema(), format('preluare%s_%s', petapa, substr(lower(ptabela), 5))) END
$$;

-- The lock (of the class hashtext('syncpretetape')) that the staging session of take-over petapa holds on working
-- table ptabela until the table is staged.
CREATE FUNCTION qlv_cheie_etapa(petapa numeric, ptabela varchar) RETURNS integer
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT ((petapa % 100000000) * 16 + array_position(qlv_tabele_preturi(), lower(ptabela)))::integer
$$;

-- Whether the staging session takes the rows equal to the stored ones out of staged table ptabela, or the
-- applying session does: the staging session for the tables it stages while the applying one writes the prices
-- (staged first, their record and update the longest part of its work), the applying session for the others,
-- so that neither session's part grows past the other's.
CREATE FUNCTION qlv_etapa_fara_egale(ptabela varchar) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT lower(ptabela) IN ('tmp_nart', 'tmp_ntaxe', 'tmp_nart1')
$$;

-- Waits until the staging session of take-over petapa has staged working table ptabela. Raises when that session
-- let go without staging it (it stopped), and with QLV02 when rows of the table were refused: the take-over is
-- applied again once what they hold back is out.
CREATE FUNCTION qlv_asteapta_etapa(petapa numeric, ptabela varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s varchar;
BEGIN
  PERFORM pg_advisory_xact_lock_shared(hashtext('syncpretetape'), qlv_cheie_etapa(petapa, ptabela));
  -- a statement of its own: it sees what the staging session committed before it let go
  SELECT e.stare INTO s FROM syncpretetape e WHERE e.idpreluare = petapa AND e.tabela = lower(ptabela);
  IF s IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s a preluarii %s nu a fost copiata', upper(ptabela), petapa));
  ELSIF s = 'refuzat' THEN
    RAISE EXCEPTION 'Tabela de lucru % a preluarii % are randuri refuzate', upper(ptabela), petapa
      USING ERRCODE = 'QLV02';
  END IF;
END $$;

-- The writes of a take-over: the working tables into the firm's tables, and the prices that changed into
-- SYNCPRETRETAIL under pidpreluare, with the prices as they were. The rows are this session's working tables, or
-- with petapa the tables staged for take-over petapa, each written once it is staged. With the row checks on the
-- parents are written before their children and the changes recorded after the prices (from the prices kept
-- before), so that a price whose parent is missing is the row the server names; with them off the staged tables go
-- in the order they are staged in and the changes are recorded from the stored prices just before they are
-- written.
CREATE FUNCTION qlv_scrie_preturi(pcodpostretail numeric, pidpreluare numeric, prandurideverificat boolean,
                                  petapa numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar;
  vechi jsonb;
  preturi text := qlv_sursa_preturi('tmp_pretm', petapa);
  inregistrare text := format(
    'INSERT INTO %1$I.syncpretretail (codpostretail, codobiect, codcatpret, pretvechi, pretnou, data, sincronizat, '
    'idpreluare) SELECT $1, n.codobiect, n.codcatpret, v.pret, n.pret, localtimestamp(0), 1, $2 '
    '  FROM (SELECT DISTINCT ON (codpretm) * FROM %3$s ORDER BY codpretm) n '
    '  LEFT JOIN %2$s v ON v.codpretm = n.codpretm '
    ' WHERE v.pret IS DISTINCT FROM n.pret '
    ' ORDER BY n.codobiect, n.codcatpret', current_schema(),
    CASE WHEN prandurideverificat
         THEN '(SELECT (e.key)::numeric AS codpretm, (e.value #>> ''{}'')::numeric AS pret FROM jsonb_each($3) e)'
         ELSE format('%I.pretm', current_schema()) END,
    preturi);
  -- staged: in the order the agent stages them (the prices first: their record and update overlap the copy)
  ordine varchar[] := CASE WHEN petapa IS NOT NULL AND NOT prandurideverificat
                           THEN ARRAY['tmp_pretm', 'tmp_nart', 'tmp_ntaxe', 'tmp_nart1', 'tmp_nartobj', 'tmp_nartobj1',
                                      'tmp_num', 'tmp_num1', 'tmp_pretmamb', 'tmp_ncatpret', 'tmp_codextalt']::varchar[]
                           ELSE ARRAY['tmp_num', 'tmp_num1', 'tmp_ntaxe', 'tmp_ncatpret', 'tmp_nart', 'tmp_nart1',
                                      'tmp_nartobj', 'tmp_nartobj1', 'tmp_pretm', 'tmp_pretmamb',
                                      'tmp_codextalt']::varchar[] END;
BEGIN
  IF prandurideverificat THEN
    IF petapa IS NOT NULL THEN
      PERFORM qlv_asteapta_etapa(petapa, 'tmp_pretm');
    END IF;
    EXECUTE format('SELECT COALESCE(jsonb_object_agg(p.codpretm::text, p.pret), ''{}'') FROM %I.pretm p '
                   'WHERE p.codpretm IN (SELECT codpretm FROM %s)', current_schema(), preturi)
      INTO vechi;
  END IF;
  FOREACH t IN ARRAY ordine LOOP
    IF petapa IS NOT NULL THEN
      PERFORM qlv_asteapta_etapa(petapa, t);
    END IF;
    IF t = 'tmp_pretm' AND NOT prandurideverificat THEN
      EXECUTE inregistrare USING pcodpostretail, pidpreluare;
    END IF;
    PERFORM qlv_aplica_tabela_lucru(t, qlv_sursa_preturi(t, petapa), petapa IS NOT NULL AND qlv_etapa_fara_egale(t));
  END LOOP;
  IF prandurideverificat THEN
    EXECUTE inregistrare USING pcodpostretail, pidpreluare, vechi;
  END IF;
END $$;

-- The same writes with the foreign keys checked per key instead of per row: the row checks are switched off
-- for this call alone (which takes its owner's right to do that), then every key written is checked and its
-- parent locked. A missing parent raises QLV01, undoing the writes: the caller then writes the ordinary way,
-- and the server names the row. Refused (QLV01, nothing written) where the tables written have triggers or row
-- policies of their own. The rows: this session's working tables, or with petapa the tables staged for it.
CREATE FUNCTION qlv_scrie_preturi_chei_pe_tabela(pcodpostretail numeric, pidpreluare numeric,
                                                 petapa numeric DEFAULT NULL)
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
  PERFORM qlv_scrie_preturi(pcodpostretail, pidpreluare, false, petapa);
  IF NOT qlv_chei_straine_prezente(
           ARRAY(SELECT substr(t, 5) FROM unnest(qlv_tabele_preturi()) t) || ARRAY['syncpretretail']::varchar[],
           ARRAY(SELECT qlv_sursa_preturi(t, petapa) FROM unnest(qlv_tabele_preturi()) t) ||
           format('(SELECT * FROM %I.syncpretretail WHERE idpreluare = %s)', current_schema(), pidpreluare)) THEN
    RAISE EXCEPTION 'o cheie straina nu isi gaseste randul' USING ERRCODE = 'QLV01';
  END IF;
END $$;
-- Runs as its owner with the firm's objects found before the caller's session tables.
SELECT format('ALTER FUNCTION qlv_scrie_preturi_chei_pe_tabela(numeric, numeric, numeric) SET search_path = %I, qlvadmin, pg_temp',
              current_schema()) \gexec
REVOKE ALL ON FUNCTION qlv_scrie_preturi_chei_pe_tabela(numeric, numeric, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION qlv_scrie_preturi_chei_pe_tabela(numeric, numeric, numeric) TO qlv_users;

-- The writes of a take-over (pidpreluare) from the working tables of this session (petapa null) or from those
-- staged for take-over petapa: per key where that skips nothing else, else the ordinary way.
CREATE FUNCTION qlv_preia_preturi(pcodpostretail numeric, pidpreluare numeric, petapa numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  scris boolean := false;
BEGIN
  BEGIN
    PERFORM qlv_scrie_preturi_chei_pe_tabela(pcodpostretail, pidpreluare, petapa);
    scris := true;
  EXCEPTION WHEN SQLSTATE 'QLV01' OR insufficient_privilege THEN
    scris := false;
  END;
  IF NOT scris THEN
    PERFORM qlv_scrie_preturi(pcodpostretail, pidpreluare, true, petapa);
  END IF;
  UPDATE luna_records_flags SET pretm_flg = 0;
END $$;

-- Workstation side: applies the price working tables of this session to the workstation's data, records
-- the prices that changed in SYNCPRETRETAIL under a new take-over id and returns the id in
-- pidpreluare. All or nothing: any error leaves the data as it was.
-- Its joins and sorts over the working tables (100,000 rows of up to a hundred columns each) get the memory to
-- stay off the disk.
CREATE FUNCTION pkg_postretail_preia_preturi_noi(pcodpostretail INOUT numeric, pidpreluare INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT SET work_mem = '64MB' AS $$
DECLARE
  t varchar;
BEGIN
  pidpreluare := -1;
  PERFORM qlv_post_retail_valid(pcodpostretail);
  FOREACH t IN ARRAY qlv_tabele_preturi() LOOP
    IF to_regclass(format('pg_temp.%I', t)) IS NULL THEN
      PERFORM qlv_eroare(format('Tabela de lucru %s nu exista in aceasta sesiune', upper(t)));
    END IF;
  END LOOP;
  pidpreluare := nextval('seq_syncpretretail_idpreluare');
  PERFORM qlv_preia_preturi(pcodpostretail, pidpreluare, NULL);
END $$;

-- Workstation side, a take-over in two sessions: this one stages the working tables while another applies
-- each one as soon as it is staged (PKG_POSTRETAIL.PREIA_PRETURI_ETAPIZATE), so the writes overlap the copy.
-- Opens take-over quelvar_result: its eleven tables, shaped as the firm's tables as the working tables are, in
-- the firm's schema (unlogged, open to this session's account), each held by a lock of this session until
-- PKG_POSTRETAIL.ETAPA_PRETURI and PKG_POSTRETAIL.ELIBEREAZA_PRETURI say it is staged. The tables of a take-over
-- whose staging session ended without closing it (a killed agent) are dropped first.
CREATE FUNCTION pkg_postretail_deschide_preturi(quelvar_result INOUT numeric, pcodpostretail INOUT numeric)
LANGUAGE plpgsql SECURITY DEFINER AS $$
DECLARE
  id numeric;
  t varchar;
  n text;
  col name;
  fara_null text;
BEGIN
  PERFORM qlv_post_retail_valid(pcodpostretail);
  FOR id IN SELECT e.idpreluare FROM syncpretetape e
             WHERE e.tabela IS NULL AND NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = e.pid) LOOP
    PERFORM qlv_inchide_etape(id);
  END LOOP;
  id := nextval('seq_syncpretretail_idpreluare');
  INSERT INTO syncpretetape (idpreluare, tabela, pid) VALUES (id, NULL, pg_backend_pid());
  FOREACH t IN ARRAY qlv_tabele_preturi() LOOP
    n := qlv_sursa_preturi(t, id);
    -- as a working table: the firm table's columns, defaults and CHECK rules, no NOT NULL; no index (the copy
    -- is quicker without one, and the writes' plans do without it)
    EXECUTE format('CREATE UNLOGGED TABLE %s (LIKE %I.%I INCLUDING DEFAULTS INCLUDING CONSTRAINTS) '
                   'WITH (autovacuum_enabled = false)', n, current_schema(), substr(t, 5));
    SELECT string_agg(format('ALTER COLUMN %I DROP NOT NULL', attname), ', ') INTO fara_null
      FROM pg_attribute WHERE attrelid = n::regclass AND attnum > 0 AND NOT attisdropped AND attnotnull;
    IF fara_null IS NOT NULL THEN
      EXECUTE format('ALTER TABLE %s %s', n, fara_null);
    END IF;
    EXECUTE format('GRANT SELECT, INSERT, DELETE ON %s TO %I', n, session_user);
    PERFORM pg_advisory_lock(hashtext('syncpretetape'), qlv_cheie_etapa(id, t));
  END LOOP;
  quelvar_result := id;
END $$;

-- Drops the staged tables of take-over petapa and forgets it.
CREATE FUNCTION qlv_inchide_etape(petapa numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar;
BEGIN
  FOREACH t IN ARRAY qlv_tabele_preturi() LOOP
    EXECUTE format('DROP TABLE IF EXISTS %s', qlv_sursa_preturi(t, petapa));
  END LOOP;
  DELETE FROM syncpretetape WHERE idpreluare = petapa;
END $$;

-- Staging side: table ptabela of take-over pidpreluare (opened by this session) is staged, whole (pstare 'gata';
-- its rows equal to the stored ones are taken out here, see qlv_etapa_fara_egale) or without rows it refused
-- ('refuzat': the applying session stops there). Called in the transaction that staged the rows, so that they
-- are seen together.
CREATE FUNCTION pkg_postretail_etapa_preturi(pidpreluare numeric, ptabela varchar, pstare varchar) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM syncpretetape
                  WHERE idpreluare = pidpreluare AND tabela IS NULL AND pid = pg_backend_pid()) THEN
    PERFORM qlv_eroare(format('Preluarea %s nu este deschisa in aceasta sesiune', COALESCE(pidpreluare::text, 'NULL')));
  END IF;
  IF ptabela IS NULL OR NOT lower(ptabela) = ANY (qlv_tabele_preturi()) THEN
    PERFORM qlv_eroare(format('%s nu este o tabela de lucru a preturilor', COALESCE(ptabela, 'NULL')));
  END IF;
  IF pstare IS NULL OR pstare NOT IN ('gata', 'refuzat') THEN
    PERFORM qlv_eroare(format('Stare necunoscuta a tabelei de lucru: %s', COALESCE(pstare, 'NULL')));
  END IF;
  IF pstare = 'gata' AND qlv_etapa_fara_egale(ptabela) THEN
    PERFORM qlv_scoate_randuri_egale(lower(ptabela), qlv_sursa_preturi(ptabela, pidpreluare));
  END IF;
  DELETE FROM syncpretetape WHERE idpreluare = pidpreluare AND tabela = lower(ptabela);
  INSERT INTO syncpretetape (idpreluare, tabela, pid, stare) VALUES (pidpreluare, lower(ptabela), pg_backend_pid(), pstare);
END $$;

-- Staging side, after the commit of PKG_POSTRETAIL.ETAPA_PRETURI: lets the applying session go on to the table.
CREATE FUNCTION pkg_postretail_elibereaza_preturi(pidpreluare numeric, ptabela varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pg_advisory_unlock(hashtext('syncpretetape'), qlv_cheie_etapa(pidpreluare, ptabela));
END $$;

-- Staging side, after the applying session's commit or rollback: drops the take-over's tables.
CREATE FUNCTION pkg_postretail_inchide_preturi(pidpreluare numeric) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM syncpretetape WHERE idpreluare = pidpreluare AND tabela IS NULL AND pid = pg_backend_pid())
  THEN
    PERFORM qlv_inchide_etape(pidpreluare);
  END IF;
END $$;

-- They run as their owner with the firm's objects found before the caller's session tables, for the suite's accounts.
SELECT format('ALTER FUNCTION %s SET search_path = %I, qlvadmin, pg_temp', f, current_schema()),
       format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f),
       format('GRANT EXECUTE ON FUNCTION %s TO qlv_users', f)
  FROM unnest(ARRAY['pkg_postretail_deschide_preturi(numeric, numeric)', 'pkg_postretail_etapa_preturi(numeric, varchar, varchar)',
                    'pkg_postretail_inchide_preturi(numeric)']) f \gexec

-- Applying side: applies take-over pidpreluare (PKG_POSTRETAIL.DESCHIDE_PRETURI), each table as soon as the
-- staging session has it, as PKG_POSTRETAIL.PREIA_PRETURI_NOI applies the session's own. Stops with QLV02 at a
-- table staged with rows refused, with an error when the staging session stopped before a table.
CREATE FUNCTION pkg_postretail_preia_preturi_etapizate(pcodpostretail INOUT numeric, pidpreluare INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT SET work_mem = '64MB' AS $$
BEGIN
  PERFORM qlv_post_retail_valid(pcodpostretail);
  IF pidpreluare IS NULL OR NOT EXISTS (SELECT 1 FROM syncpretetape WHERE idpreluare = pidpreluare AND tabela IS NULL) THEN
    PERFORM qlv_eroare(format('Preluarea %s nu este deschisa (PKG_POSTRETAIL.DESCHIDE_PRETURI)',
                              COALESCE(pidpreluare::text, 'NULL')));
  END IF;
  IF EXISTS (SELECT 1 FROM syncpretretail WHERE idpreluare = pidpreluare) THEN
    PERFORM qlv_eroare(format('Preluarea %s a fost deja aplicata', pidpreluare));
  END IF;
  PERFORM qlv_preia_preturi(pcodpostretail, pidpreluare, pidpreluare);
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
