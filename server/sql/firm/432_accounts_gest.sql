-- Chart of accounts and management units as edited nomenclatures: their tables, the order of the columns the
-- client addresses by position, the working tables, the browse views and the packages that load and save one
-- record. Nothing here commits.

-- ---- reordering a table's columns -----------------------------------------------------------------------------
-- PostgreSQL cannot move a column, so the table is rebuilt: the listed columns first ("name" keeps an existing
-- column, "name type ..." adds one), then the others in their present order. Rows, keys, indexes, foreign keys in
-- both directions, triggers and the views that read the table come back as they were. Nothing happens when the
-- order is already right.
CREATE OR REPLACE FUNCTION qlv_reorder_columns(ptable text, pcols text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  rel regclass := to_regclass(ptable);
  nsp text;
  tname text;
  spec text;
  nm text;
  ord text[] := '{}';
  defs text[] := '{}';
  cur text[];
  keep text[];
  c record;
  stmts text[] := '{}';
  s text;
BEGIN
  IF rel IS NULL THEN
    PERFORM qlv_eroare(format('Tabela %s nu exista', ptable));
  END IF;
  SELECT n.nspname, k.relname INTO nsp, tname FROM pg_class k JOIN pg_namespace n ON n.oid = k.relnamespace
   WHERE k.oid = rel;
  FOREACH spec IN ARRAY pcols LOOP
    nm := lower(split_part(btrim(spec), ' ', 1));
    ord := ord || nm;
    SELECT format('%I %s%s%s', a.attname, format_type(a.atttypid, a.atttypmod),
                  COALESCE(' DEFAULT ' || pg_get_expr(d.adbin, d.adrelid), ''),
                  CASE WHEN a.attnotnull THEN ' NOT NULL' ELSE '' END) INTO s
      FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
     WHERE a.attrelid = rel AND a.attname = nm AND a.attnum > 0 AND NOT a.attisdropped;
    defs := defs || COALESCE(s, btrim(spec));
  END LOOP;
  FOR c IN SELECT a.attname::text AS nm, format('%I %s%s%s', a.attname, format_type(a.atttypid, a.atttypmod),
                  COALESCE(' DEFAULT ' || pg_get_expr(d.adbin, d.adrelid), ''),
                  CASE WHEN a.attnotnull THEN ' NOT NULL' ELSE '' END) AS def
             FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
            WHERE a.attrelid = rel AND a.attnum > 0 AND NOT a.attisdropped AND NOT (a.attname::text = ANY (ord))
            ORDER BY a.attnum LOOP
    ord := ord || c.nm;
    defs := defs || c.def;
  END LOOP;
  SELECT array_agg(attname::text ORDER BY attnum) INTO cur FROM pg_attribute
   WHERE attrelid = rel AND attnum > 0 AND NOT attisdropped;
  IF cur = ord THEN
    RETURN;
  END IF;
  -- a routine taking or giving the table's row would go with the old table: say so instead
  IF EXISTS (SELECT 1 FROM pg_depend d JOIN pg_class k ON k.reltype = d.refobjid
              WHERE k.oid = rel AND d.classid = 'pg_proc'::regclass) THEN
    PERFORM qlv_eroare(format('Tabela %s nu poate fi reordonata: are rutine care ii folosesc randul', ptable));
  END IF;
  -- the columns the old rows can fill
  SELECT array_agg(x) INTO keep FROM unnest(ord) x WHERE x = ANY (cur);

  -- what hangs on the table, as statements run once the new one has its name
  FOR c IN SELECT format('ALTER TABLE %I.%I ADD CONSTRAINT %I %s', nsp, tname, conname, pg_get_constraintdef(oid)) AS t
             FROM pg_constraint WHERE conrelid = rel AND contype IN ('p', 'u', 'c', 'f')
            ORDER BY contype = 'f', oid LOOP
    stmts := stmts || c.t;
  END LOOP;
  FOR c IN SELECT pg_get_indexdef(i.indexrelid) AS t FROM pg_index i
            WHERE i.indrelid = rel AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid)
            ORDER BY i.indexrelid LOOP
    stmts := stmts || c.t;
  END LOOP;
  FOR c IN SELECT format('ALTER TABLE %s ADD CONSTRAINT %I %s', conrelid::regclass, conname,
                         pg_get_constraintdef(oid)) AS t
             FROM pg_constraint WHERE confrelid = rel AND conrelid <> rel AND contype = 'f' ORDER BY oid LOOP
    stmts := stmts || c.t;
  END LOOP;
  FOR c IN SELECT pg_get_triggerdef(oid) AS t FROM pg_trigger WHERE tgrelid = rel AND NOT tgisinternal ORDER BY oid LOOP
    stmts := stmts || c.t;
  END LOOP;
  FOR c IN WITH RECURSIVE deps(v) AS (
             SELECT r.ev_class FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid
              WHERE d.refobjid = rel AND r.ev_class <> rel
             UNION
             SELECT r.ev_class FROM deps JOIN pg_depend d ON d.refobjid = deps.v JOIN pg_rewrite r ON r.oid = d.objid
              WHERE r.ev_class <> deps.v)
           SELECT format('CREATE VIEW %s AS %s', v::regclass, pg_get_viewdef(v)) AS t
             FROM (SELECT DISTINCT v FROM deps) x ORDER BY v LOOP
    stmts := stmts || c.t;
  END LOOP;

  EXECUTE format('CREATE TABLE %I.%I (%s)', nsp, tname || '__nou', array_to_string(defs, ', '));
  EXECUTE format('INSERT INTO %I.%I (%s) SELECT %s FROM %I.%I', nsp, tname || '__nou',
                 (SELECT string_agg(format('%I', x), ', ') FROM unnest(keep) x),
                 (SELECT string_agg(format('%I', x), ', ') FROM unnest(keep) x), nsp, tname);
  EXECUTE format('DROP TABLE %I.%I CASCADE', nsp, tname);
  EXECUTE format('ALTER TABLE %I.%I RENAME TO %I', nsp, tname || '__nou', tname);
  FOREACH s IN ARRAY stmts LOOP
    EXECUTE s;
  END LOOP;
END $$;

-- ---- working tables: rows written back by column name ---------------------------------------------------------
-- The columns a permanent table shares with a session working table, in the table's order, less those skipped.
-- (plpgsql: its plan is kept for the session)
CREATE OR REPLACE FUNCTION qlv_coloane_comune(ptable text, ptmp text, pskip text[]) RETURNS text[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN (SELECT array_agg(a.attname::text ORDER BY a.attnum) FROM pg_attribute a
           WHERE a.attrelid = to_regclass(ptable) AND a.attnum > 0 AND NOT a.attisdropped
             AND NOT (a.attname::text = ANY (pskip))
             AND EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = to_regclass('pg_temp.' || ptmp)
                            AND b.attname = a.attname AND b.attnum > 0 AND NOT b.attisdropped));
END $$;

-- The one row of a master working table into its permanent row pid (made when missing).
CREATE OR REPLACE FUNCTION qlv_scrie_master(ptable text, ptmp text, pkey text, pid numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cols text[] := qlv_coloane_comune(ptable, ptmp, ARRAY[pkey]);
  lst text := (SELECT string_agg(format('%I', x), ', ') FROM unnest(cols) x);
  sel text := (SELECT string_agg(format('t.%I', x), ', ') FROM unnest(cols) x);
  n integer;
BEGIN
  EXECUTE format('SELECT count(*) FROM %I WHERE %I = $1', ptable, pkey) INTO n USING pid;
  IF n = 0 THEN
    EXECUTE format('INSERT INTO %I (%I, %s) SELECT $1, %s FROM pg_temp.%I t', ptable, pkey, lst, sel, ptmp) USING pid;
  ELSE
    EXECUTE format('UPDATE %I SET (%s) = (SELECT %s FROM pg_temp.%I t) WHERE %I = $1', ptable, lst, sel, ptmp, pkey)
      USING pid;
  END IF;
END $$;

-- The rows of a detail working table into the permanent rows of master plinkval: rows gone from the working table
-- are deleted, rows with a key above 0 updated, the others made with a key from pseq. Answers each working key with
-- the permanent one, so that the rows of a detail's own details can follow.
CREATE OR REPLACE FUNCTION qlv_scrie_detaliu(ptable text, ptmp text, pkey text, ptmpkey text, plink text,
                                             plinkval numeric, pseq text)
RETURNS TABLE (cheie_veche numeric, cheie_noua numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cols text[] := qlv_coloane_comune(ptable, ptmp, ARRAY[pkey, ptmpkey, plink]);
  lst text := (SELECT string_agg(format(', %I', x), '') FROM unnest(cols) x);
  sel text := (SELECT string_agg(format(', t.%I', x), '') FROM unnest(cols) x);
  r record;
  n integer;
  id numeric;
BEGIN
  EXECUTE format('DELETE FROM %I WHERE %I = $1 AND %I NOT IN (SELECT %I FROM pg_temp.%I WHERE %I > 0)',
                 ptable, plink, pkey, ptmpkey, ptmp, ptmpkey) USING plinkval;
  FOR r IN EXECUTE format('SELECT DISTINCT %I AS k FROM pg_temp.%I', ptmpkey, ptmp) LOOP
    n := 0;
    IF r.k > 0 THEN
      EXECUTE format('SELECT count(*) FROM %I WHERE %I = $1 AND %I = $2', ptable, pkey, plink) INTO n
        USING r.k, plinkval;
    END IF;
    IF n > 0 THEN
      id := r.k;
      IF cols IS NOT NULL THEN
        EXECUTE format('UPDATE %I SET (%s) = (SELECT %s FROM pg_temp.%I t WHERE t.%I = $1 LIMIT 1) WHERE %I = $1',
                       ptable, substr(lst, 3), substr(sel, 3), ptmp, ptmpkey, pkey) USING id;
      END IF;
    ELSE
      id := nextval(pseq);
      EXECUTE format('INSERT INTO %I (%I, %I%s) SELECT $1, $2%s FROM pg_temp.%I t WHERE t.%I IS NOT DISTINCT FROM $3 LIMIT 1',
                     ptable, pkey, plink, COALESCE(lst, ''), COALESCE(sel, ''), ptmp, ptmpkey) USING id, plinkval, r.k;
    END IF;
    cheie_veche := r.k;
    cheie_noua := id;
    RETURN NEXT;
  END LOOP;
END $$;

-- ---- management units -----------------------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS nactivit (codactivit numeric PRIMARY KEY, den_activit varchar(100));
CREATE TABLE IF NOT EXISTS nclasegest (codclasa numeric PRIMARY KEY, denumire varchar(100));
CREATE TABLE IF NOT EXISTS traseu (codtraseu numeric PRIMARY KEY);
ALTER TABLE traseu ADD COLUMN IF NOT EXISTS codfisasup numeric, ADD COLUMN IF NOT EXISTS executant numeric;
ALTER TABLE npers ADD COLUMN IF NOT EXISTS codgest numeric;
ALTER TABLE npers1 ADD COLUMN IF NOT EXISTS schimb numeric DEFAULT 0;
ALTER TABLE nlocatii ADD COLUMN IF NOT EXISTS indexlocal numeric, ADD COLUMN IF NOT EXISTS tiplocatie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nrcelule numeric;
CREATE SEQUENCE IF NOT EXISTS seq_ngest START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_ngest1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nagenda START 100000;

-- The unit's card addresses these columns by position; the storekeeper is read as the eighth.
SELECT qlv_reorder_columns('ngest', ARRAY[
  'codgest', 'den_gest', 'simbol', 'analiticcont varchar(30)', 'codantrepozit varchar(30)', 'obs varchar(200)',
  'codpostretail', 'codgestionar', 'codparinte numeric DEFAULT 0', 'codsubunit', 'verdisplivr numeric',
  'verdisplivrtransf numeric', 'verdisplivrsubunit numeric', 'vernir numeric', 'vernirtransf numeric',
  'vernirsubunit numeric', 'tip', 'gmaster', 'nrschimburi numeric DEFAULT 0', 'oreschimb numeric(10,2) DEFAULT 0',
  'orastart timestamp(0)', 'inactiv numeric DEFAULT 0', 'codclasa numeric', 'veremulare numeric',
  'codactivit numeric', 'codcont numeric', 'codcatpret', 'codcaensec numeric', 'verfacties numeric',
  'verchitanta numeric', 'codgesttr numeric', 'coefcheltmat numeric(10,4) DEFAULT 0',
  'coefcheltman numeric(10,4) DEFAULT 0', 'ziletermen numeric DEFAULT 0', 'zilelucr numeric DEFAULT 0',
  'capprod numeric(15,3) DEFAULT 0', 'carnetcmdint numeric', 'carnetbc numeric', 'carnetnp numeric',
  'carnetrp numeric', 'cantitate numeric(15,3) DEFAULT 0']);

-- Monthly class-9 accounts of a unit: 3 and 8 are accounts whose changes the journal follows.
SELECT qlv_reorder_columns('ngest1', ARRAY[
  'codngest1', 'codgest', 'codgest1', 'cheltuieli', 'cheltuieliaux', 'cheltuieliind', 'cheltuieliadmin',
  'cheltuielidesf', 'venituri', 'veniturik', 'anstart', 'lunastart', 'orastart', 'codcont',
  'suprafata numeric(15,4) DEFAULT 0']);

-- Address rows: the owner's kind second (6 a management unit, 8 a subunit), the locality third, the parts of the
-- address from the eighth column, as the address editor reads them.
SELECT qlv_reorder_columns('nagenda', ARRAY[
  'codagenda', 'tip', 'codlocalit', 'codsubunit', 'codpart', 'codgest', 'codpers', 'sector', 'strada', 'nr1', 'nr2',
  'bloc', 'scara', 'etaj', 'apart', 'codpostal', 'adresa varchar(300)']);

-- The unit's code set: 1 when the user may work with the unit; the units of the firm's own subunit count always.
CREATE OR REPLACE FUNCTION pkg_nomgest_gestiune_dedicata(quelvar_result INOUT numeric, pcodgest INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN COALESCE(pcodgest, 0) = 0 OR qlv_gest_dedicata(pcodgest) THEN 1::numeric ELSE 0::numeric END, pcodgest
$$;

-- A subunit fits the documents: for documents kept on one subunit (2 and above) that subunit; at the firm level
-- (1 or none) one of the user's dedicated subunits (the session set-up lists them all for a user without
-- restrictions), any subunit where the session has no such list.
CREATE OR REPLACE FUNCTION pkg_globals_subunitatedoc_valida(quelvar_result INOUT numeric, pcodsubunit INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  s numeric := COALESCE(qlv_get_global('SUBUNITATE_DOC')::numeric, qlv_get_global('SUBUNITATE')::numeric, 0);
  ok boolean := true;
BEGIN
  IF pcodsubunit IS NULL THEN
    ok := true; -- a record placed in no subunit is not held back by the subunit rule
  ELSIF s >= 2 THEN
    ok := pcodsubunit = s;
  ELSIF to_regclass('pg_temp.tmp_subunitdedicate') IS NOT NULL THEN
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM pg_temp.tmp_subunitdedicate WHERE codsubunit = $1)' INTO ok USING pcodsubunit;
  END IF;
  quelvar_result := CASE WHEN ok THEN 1 ELSE 0 END;
END $$;

-- Every unit with its dedication and whether its subunit fits the document's.
CREATE OR REPLACE FUNCTION fnc_gestiune_dedicata_sub()
RETURNS TABLE (ngcodgest numeric, ngnrgd numeric, codsubvalid numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT g.codgest,
         (SELECT d.quelvar_result FROM pkg_nomgest_gestiune_dedicata(NULL, g.codgest) d),
         (SELECT s.quelvar_result FROM pkg_globals_subunitatedoc_valida(NULL, g.codsubunit) s)
    FROM ngest g
$$;

CREATE OR REPLACE FUNCTION pkg_nomgest_get_subunit_gest(quelvar_result INOUT numeric, pcodgest INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT codsubunit FROM ngest WHERE codgest = pcodgest), pcodgest
$$;

CREATE OR REPLACE VIEW v_ngest AS
  SELECT g.codgest, g.den_gest, g.simbol, g.tip, g.codsubunit, l.den_localit, j.simbauto, t.den_activit,
         s.den_subunit, g.obs AS obs_gest, c.denumire AS clasa_caract, COALESCE(g.inactiv, 0) AS inactiv,
         COALESCE(g.gmaster, 0) AS gest_principal, g.codclasa, g.codactivit, a.codlocalit
    FROM ngest g
    LEFT JOIN nagenda a ON a.codagenda = (SELECT min(x.codagenda) FROM nagenda x WHERE x.codgest = g.codgest)
    LEFT JOIN nlocalit l ON l.codlocalit = a.codlocalit
    LEFT JOIN njudet j ON j.codjudet = l.codjudet
    LEFT JOIN nactivit t ON t.codactivit = g.codactivit
    LEFT JOIN nsubunit s ON s.codsubunit = g.codsubunit
    LEFT JOIN nclasegest c ON c.codclasa = g.codclasa;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ngest', 'ngest', NULL),
  ('tmp_ngest1', 'ngest1', 'ansfarsit numeric, lunasfarsit numeric'),
  ('tmp_locatiigest', NULL, 'codlocatiegest numeric, codgest numeric, codlocatie numeric, indexlocal numeric, '
                            'denumire varchar(100)'),
  ('tmp_nlocatii', 'nlocatii', NULL)
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_nomgest_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ngest;
  DELETE FROM pg_temp.tmp_nagenda;
  DELETE FROM pg_temp.tmp_ngest1;
  DELETE FROM pg_temp.tmp_locatiigest;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomgest_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomgest_empty_temptables();
  INSERT INTO pg_temp.tmp_ngest SELECT * FROM ngest WHERE codgest = pcod;
  INSERT INTO pg_temp.tmp_nagenda SELECT * FROM nagenda WHERE codgest = pcod ORDER BY codagenda;
  INSERT INTO pg_temp.tmp_ngest1 SELECT *, NULL, NULL FROM ngest1 WHERE codgest = pcod;
  INSERT INTO pg_temp.tmp_locatiigest (codlocatiegest, codgest, codlocatie, indexlocal, denumire)
    SELECT codlocatie, codgest, codlocatie, indexlocal, denumire FROM nlocatii WHERE codgest = pcod;
  PERFORM qlv_extensie_citeste('ngestext', 'codgest', pcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_nomgest_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomgest_empty_temptables();
  INSERT INTO pg_temp.tmp_ngest (codgest, den_gest) VALUES (0, '');
  PERFORM qlv_extensie_citeste('ngestext', 'codgest', 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_nomgest_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ngest WHERE codgest = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomgest_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_ngest;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Gestiunea nu este incarcata (%s randuri in TMP_NGEST)', n));
  END IF;
  SELECT codgest INTO vechi FROM pg_temp.tmp_ngest;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_ngest') ELSE vechi END;
  PERFORM qlv_scrie_master('ngest', 'tmp_ngest', 'codgest', id);
  UPDATE pg_temp.tmp_nagenda SET tip = 6;
  PERFORM qlv_scrie_detaliu('nagenda', 'tmp_nagenda', 'codagenda', 'codagenda', 'codgest', id, 'seq_nagenda');
  PERFORM qlv_scrie_detaliu('ngest1', 'tmp_ngest1', 'codngest1', 'codngest1', 'codgest', id, 'seq_ngest1');
  -- storage locations: the unit keeps exactly the listed ones
  UPDATE nlocatii SET codgest = NULL, indexlocal = NULL
   WHERE codgest = id AND codlocatie NOT IN (SELECT codlocatie FROM pg_temp.tmp_locatiigest WHERE codlocatie IS NOT NULL);
  UPDATE nlocatii l SET codgest = id, indexlocal = t.indexlocal
    FROM pg_temp.tmp_locatiigest t WHERE t.codlocatie = l.codlocatie;
  PERFORM qlv_extensie_scrie('ngestext', 'codgest', id, 'seq_ngestext');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomgest_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nagenda WHERE codgest = pcod;
  DELETE FROM ngest1 WHERE codgest = pcod;
  PERFORM qlv_extensie_sterge('ngestext', 'codgest', pcod);
  UPDATE nlocatii SET codgest = NULL, indexlocal = NULL WHERE codgest = pcod;
  DELETE FROM ngest WHERE codgest = pcod;
END $$;

-- ---- chart of accounts ----------------------------------------------------------------------------------------
ALTER TABLE ncont ADD COLUMN IF NOT EXISTS clasa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS name varchar(200),
  ADD COLUMN IF NOT EXISTS vizibilbalanta numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS balantasintetica numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS codparinte numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS simbolsitfin varchar(30), ADD COLUMN IF NOT EXISTS aninactiv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS lunainactiv numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codcontechiv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS anechiv numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS lunaechiv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codsaft varchar(30),
  ADD COLUMN IF NOT EXISTS taxtype varchar(30), ADD COLUMN IF NOT EXISTS taxcode varchar(30),
  ADD COLUMN IF NOT EXISTS impozit numeric DEFAULT 0;
ALTER TABLE ncont1 ADD COLUMN IF NOT EXISTS sincronizare numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS continkidsold numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS conttransfd numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS conttransfc numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS conttransfcdim numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS contsecundar numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipinchidere numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS participatiune numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS conttertiar numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS nconts (codconts numeric PRIMARY KEY, simbol varchar(30) NOT NULL, den_cont varchar(200));
CREATE TABLE IF NOT EXISTS ncontt (codcontt numeric PRIMARY KEY, simbol varchar(30) NOT NULL, den_cont varchar(200));
CREATE TABLE IF NOT EXISTS ncontsold (
  codcontsold numeric PRIMARY KEY,
  codcont numeric NOT NULL CONSTRAINT fk_ncontsold_ncont REFERENCES ncont,
  soldid numeric(17,2) DEFAULT 0, soldic numeric(17,2) DEFAULT 0, soldvid numeric(17,2) DEFAULT 0,
  soldvic numeric(17,2) DEFAULT 0, soldi_ifrs numeric(17,3) DEFAULT 0, soldvi_ifrs numeric(17,3) DEFAULT 0,
  soldi_grup numeric(17,3) DEFAULT 0, soldvi_grup numeric(17,3) DEFAULT 0, an numeric, luna numeric);
CREATE TABLE IF NOT EXISTS ncontsoldsub (
  codcontsoldsub numeric PRIMARY KEY,
  codcontsold numeric NOT NULL CONSTRAINT fk_ncontsoldsub_ncontsold REFERENCES ncontsold,
  subunitatea numeric,
  soldid numeric(17,2) DEFAULT 0, soldic numeric(17,2) DEFAULT 0, soldvid numeric(17,2) DEFAULT 0,
  soldvic numeric(17,2) DEFAULT 0, soldi_ifrs numeric(17,3) DEFAULT 0, soldvi_ifrs numeric(17,3) DEFAULT 0,
  soldi_grup numeric(17,3) DEFAULT 0, soldvi_grup numeric(17,3) DEFAULT 0);
CREATE TABLE IF NOT EXISTS ncontrul (
  codcontrul numeric PRIMARY KEY,
  codcont numeric NOT NULL CONSTRAINT fk_ncontrul_ncont REFERENCES ncont,
  rulajpd numeric(17,2) DEFAULT 0, rulajpc numeric(17,2) DEFAULT 0, rulajd numeric(17,2) DEFAULT 0,
  rulajc numeric(17,2) DEFAULT 0, rulajvpd numeric(17,2) DEFAULT 0, rulajvpc numeric(17,2) DEFAULT 0,
  rulajvd numeric(17,2) DEFAULT 0, rulajvc numeric(17,2) DEFAULT 0, rulajp_ifrs numeric(17,3) DEFAULT 0,
  rulaj_ifrs numeric(17,3) DEFAULT 0, rulajvp_ifrs numeric(17,3) DEFAULT 0, rulajv_ifrs numeric(17,3) DEFAULT 0,
  rulajp_grup numeric(17,3) DEFAULT 0, rulaj_grup numeric(17,3) DEFAULT 0, rulajvp_grup numeric(17,3) DEFAULT 0,
  rulajv_grup numeric(17,3) DEFAULT 0, an numeric, luna numeric);
CREATE TABLE IF NOT EXISTS ncontrulsub (
  codcontrulsub numeric PRIMARY KEY,
  codcontrul numeric NOT NULL CONSTRAINT fk_ncontrulsub_ncontrul REFERENCES ncontrul,
  subunitatea numeric,
  rulajpd numeric(17,2) DEFAULT 0, rulajpc numeric(17,2) DEFAULT 0, rulajd numeric(17,2) DEFAULT 0,
  rulajc numeric(17,2) DEFAULT 0, rulajvpd numeric(17,2) DEFAULT 0, rulajvpc numeric(17,2) DEFAULT 0,
  rulajvd numeric(17,2) DEFAULT 0, rulajvc numeric(17,2) DEFAULT 0, rulajp_ifrs numeric(17,3) DEFAULT 0,
  rulaj_ifrs numeric(17,3) DEFAULT 0, rulajvp_ifrs numeric(17,3) DEFAULT 0, rulajv_ifrs numeric(17,3) DEFAULT 0,
  rulajp_grup numeric(17,3) DEFAULT 0, rulaj_grup numeric(17,3) DEFAULT 0, rulajvp_grup numeric(17,3) DEFAULT 0,
  rulajv_grup numeric(17,3) DEFAULT 0);
CREATE TABLE IF NOT EXISTS ncont1sub (
  codcont1sub numeric PRIMARY KEY,
  codcont1 numeric NOT NULL CONSTRAINT fk_ncont1sub_ncont1 REFERENCES ncont1,
  subunitatea numeric,
  tipinchidere numeric DEFAULT 0);
-- Accounts brought by an outside import, waiting to be taken over.
CREATE TABLE IF NOT EXISTS ncont_newentry (
  codcont numeric PRIMARY KEY, simbol varchar(30), den_cont varchar(200), name varchar(200), tipcont numeric,
  anstart numeric, lunastart numeric, done numeric);
CREATE SEQUENCE IF NOT EXISTS seq_ncont START 1000000;
CREATE SEQUENCE IF NOT EXISTS seq_ncont1 START 1000000;
CREATE SEQUENCE IF NOT EXISTS seq_ncontsold START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ncontrul START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ncontsub START 1000;

-- The working month as a month code; 0 when the session has none.
CREATE OR REPLACE FUNCTION qlv_luna_lucru_cod() RETURNS numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(qlv_get_global('ANLUCRU')::numeric * 12 + qlv_get_global('LUNALUCRU')::numeric, 0)
$$;

-- The chart with what its choosers derive: ACTIV 0 when the account has no description up to the working month
-- or is inactive there; COPIL the number of analytics; COPIIACTIVI the month its first analytic starts.
CREATE OR REPLACE VIEW v_ncont_ext AS
  SELECT c.codcont, c.simbol, c.denumire, c.tipcont,
         COALESCE((SELECT min(x.anstart * 12 + x.lunastart) FROM ncont k JOIN ncont1 x ON x.codcont = k.codcont
                    WHERE k.codparinte = c.codcont), 0) AS copiiactivi,
         COALESCE(c.clasa, 0) AS clasa, c.denumire AS den_cont, c.name,
         CASE COALESCE(c.tipcont, 0) WHEN 0 THEN 'Activ' WHEN 1 THEN 'Pasiv' ELSE 'Bifunc' END AS tip,
         COALESCE(c.vizibilbalanta, 1) AS vizibilbalanta, COALESCE(c.balantasintetica, 0) AS balantasintetica,
         COALESCE(c.nivel, 1) AS nivel, COALESCE(c.codparinte, 0) AS codparinte,
         CASE WHEN COALESCE(c.inactiv, 0) = 1 AND COALESCE(c.aninactiv, 0) = 0 THEN 0
              WHEN COALESCE(c.aninactiv, 0) > 0 AND qlv_luna_lucru_cod() >= c.aninactiv * 12 + c.lunainactiv THEN 0
              WHEN EXISTS (SELECT 1 FROM ncont1 x WHERE x.codcont = c.codcont
                              AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()) THEN 1
              ELSE 0 END AS activ,
         CASE WHEN COALESCE(c.aninactiv, 0) > 0 THEN c.aninactiv * 12 + c.lunainactiv ELSE 0 END AS anlunainactiv,
         (SELECT count(*) FROM ncont k WHERE k.codparinte = c.codcont) AS copil,
         CASE WHEN COALESCE(c.codcontechiv, 0) > 0 THEN c.anechiv * 12 + c.lunaechiv ELSE 0 END AS echivalat,
         c.simbolsitfin, t.simbol AS simboltertiar, c.codsaft, c.taxtype, c.taxcode, COALESCE(c.impozit, 0) AS impozit,
         s.simbol AS simb_contsecundar, sg.simbol AS simb_contsecundarg, sgo.simbol AS simb_contsecundargo,
         NULL::varchar AS simb_codcentrus, NULL::varchar AS simb_codcentrusg, NULL::varchar AS simb_codcentrusgo
    FROM ncont c
    LEFT JOIN ncont1 d ON d.codncont1 = (SELECT x.codncont1 FROM ncont1 x WHERE x.codcont = c.codcont
                                           AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()
                                         ORDER BY x.anstart * 12 + x.lunastart DESC LIMIT 1)
    LEFT JOIN nconts s ON s.codconts = d.contsecundar
    LEFT JOIN nconts sg ON sg.codconts = d.contsecundarg
    LEFT JOIN nconts sgo ON sgo.codconts = d.contsecundargo
    LEFT JOIN ncontt t ON t.codcontt = d.conttertiar;

-- Working tables of one account, in the order the chart's module addresses them.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ncont', NULL, 'codcont numeric, simbol varchar(30), clasa numeric, den_cont varchar(200), name varchar(200), '
                      'tipcont numeric, vizibilbalanta numeric, balantasintetica numeric, nivel numeric, '
                      'codparinte numeric, simbolsitfin varchar(30), aninactiv numeric, lunainactiv numeric, '
                      'codcontechiv numeric, anechiv numeric, lunaechiv numeric, copiiactivi numeric, inactiv numeric, '
                      'codsaft varchar(30), taxtype varchar(30), taxcode varchar(30), impozit numeric'),
  ('tmp_ncont1', NULL, 'codcont1 numeric, codcont numeric, idimport numeric, sincronizare numeric, conttransfd numeric, '
                       'continkidsold numeric, conttransfc numeric, conttransfcdim numeric, contsecundar numeric, '
                       'userid numeric, anstart numeric, lunastart numeric, contsecundarg numeric, tipinchidere numeric, '
                       'participatiune numeric, contsecundargo numeric, codcentru numeric, codcentrus numeric, '
                       'codcentrusg numeric, codcentrusgo numeric, codanalizanod numeric, conttertiar numeric, '
                       'obs varchar(200), ansfarsit numeric, lunasfarsit numeric'),
  ('tmp_ncontsold', 'ncontsold', NULL),
  ('tmp_ncontrul', 'ncontrul', NULL),
  ('tmp_ncontsoldsub', 'ncontsoldsub', 'densubunit varchar(100)'),
  ('tmp_ncontrulsub', 'ncontrulsub', 'densubunit varchar(100)'),
  ('tmp_ncont1sub', 'ncont1sub', 'densubunit varchar(100)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_planconturi_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ncont;
  DELETE FROM pg_temp.tmp_ncont1;
  DELETE FROM pg_temp.tmp_ncontsold;
  DELETE FROM pg_temp.tmp_ncontrul;
  DELETE FROM pg_temp.tmp_ncontsoldsub;
  DELETE FROM pg_temp.tmp_ncontrulsub;
  DELETE FROM pg_temp.tmp_ncont1sub;
END $$;

CREATE OR REPLACE FUNCTION pkg_planconturi_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_planconturi_empty_temptables();
  INSERT INTO pg_temp.tmp_ncont (codcont, simbol, clasa, den_cont, name, tipcont, vizibilbalanta, balantasintetica,
                                 nivel, codparinte, simbolsitfin, aninactiv, lunainactiv, codcontechiv, anechiv,
                                 lunaechiv, copiiactivi, inactiv, codsaft, taxtype, taxcode, impozit)
    SELECT c.codcont, c.simbol, c.clasa, c.denumire, c.name, c.tipcont, c.vizibilbalanta, c.balantasintetica, c.nivel,
           c.codparinte, c.simbolsitfin, c.aninactiv, c.lunainactiv, c.codcontechiv, c.anechiv, c.lunaechiv,
           v.copiiactivi, c.inactiv, c.codsaft, c.taxtype, c.taxcode, c.impozit
      FROM ncont c JOIN v_ncont_ext v ON v.codcont = c.codcont WHERE c.codcont = pcod;
  INSERT INTO pg_temp.tmp_ncont1 (codcont1, codcont, sincronizare, conttransfd, continkidsold, conttransfc,
                                  conttransfcdim, contsecundar, anstart, lunastart, contsecundarg, tipinchidere,
                                  participatiune, contsecundargo, codcentru, codcentrus, codcentrusg, codcentrusgo,
                                  codanalizanod, conttertiar)
    SELECT codncont1, codcont, sincronizare, conttransfd, continkidsold, conttransfc, conttransfcdim, contsecundar,
           anstart, lunastart, contsecundarg, tipinchidere, participatiune, contsecundargo, codcentru, codcentrus,
           codcentrusg, codcentrusgo, codanalizanod, conttertiar
      FROM ncont1 WHERE codcont = pcod;
  INSERT INTO pg_temp.tmp_ncontsold SELECT * FROM ncontsold WHERE codcont = pcod;
  INSERT INTO pg_temp.tmp_ncontrul SELECT * FROM ncontrul WHERE codcont = pcod;
  INSERT INTO pg_temp.tmp_ncontsoldsub SELECT x.*, s.den_subunit FROM ncontsoldsub x
    JOIN ncontsold o ON o.codcontsold = x.codcontsold LEFT JOIN nsubunit s ON s.codsubunit = x.subunitatea
   WHERE o.codcont = pcod;
  INSERT INTO pg_temp.tmp_ncontrulsub SELECT x.*, s.den_subunit FROM ncontrulsub x
    JOIN ncontrul o ON o.codcontrul = x.codcontrul LEFT JOIN nsubunit s ON s.codsubunit = x.subunitatea
   WHERE o.codcont = pcod;
  INSERT INTO pg_temp.tmp_ncont1sub SELECT x.*, s.den_subunit FROM ncont1sub x
    JOIN ncont1 o ON o.codncont1 = x.codcont1 LEFT JOIN nsubunit s ON s.codsubunit = x.subunitatea
   WHERE o.codcont = pcod;
  PERFORM qlv_extensie_citeste('ncontext', 'codcont', pcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_planconturi_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_planconturi_empty_temptables();
  INSERT INTO pg_temp.tmp_ncont (codcont, simbol, clasa, tipcont, nivel, codparinte, inactiv, impozit)
    VALUES (0, '', 0, 0, 1, 0, 0, 0);
  PERFORM qlv_extensie_citeste('ncontext', 'codcont', 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_planconturi_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ncont WHERE codcont = pcod FOR UPDATE NOWAIT;
END $$;

-- The rows of a subunit split, replaced as a whole: their parents' working keys become the permanent ones first.
CREATE OR REPLACE FUNCTION qlv_planconturi_scrie_sub(ptable text, ptmp text, pkey text, plink text, pparinti numeric[],
                                                     pmap numeric[][]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cols text[] := qlv_coloane_comune(ptable, ptmp, ARRAY[pkey, plink]);
  i integer;
BEGIN
  IF pmap IS NOT NULL THEN
    FOR i IN 1 .. array_length(pmap, 1) LOOP
      EXECUTE format('UPDATE pg_temp.%I SET %I = $2 WHERE %I = $1', ptmp, plink, plink) USING pmap[i][1], pmap[i][2];
    END LOOP;
  END IF;
  EXECUTE format('DELETE FROM %I WHERE %I = ANY ($1)', ptable, plink) USING pparinti;
  EXECUTE format('INSERT INTO %I (%I, %I, %s) SELECT nextval(''seq_ncontsub''), t.%I, %s FROM pg_temp.%I t '
                 'WHERE t.%I = ANY ($1)', ptable, pkey, plink,
                 (SELECT string_agg(format('%I', x), ', ') FROM unnest(cols) x), plink,
                 (SELECT string_agg(format('t.%I', x), ', ') FROM unnest(cols) x), ptmp, plink) USING pparinti;
END $$;

CREATE OR REPLACE FUNCTION pkg_planconturi_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  m record;
  id numeric;
  map numeric[][];
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_ncont;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Contul nu este incarcat (%s randuri in TMP_NCONT)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_ncont;
  IF COALESCE(btrim(m.simbol), '') = '' THEN
    PERFORM qlv_eroare('Contul nu are simbol');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(m.codcont, 0) <= 0 THEN nextval('seq_ncont') ELSE m.codcont END;
  PERFORM qlv_scrie_master('ncont', 'tmp_ncont', 'codcont', id);
  UPDATE ncont SET denumire = m.den_cont WHERE codcont = id;
  UPDATE pg_temp.tmp_ncont1 SET codcont = id;
  UPDATE pg_temp.tmp_ncontsold SET codcont = id;
  UPDATE pg_temp.tmp_ncontrul SET codcont = id;

  DELETE FROM ncont1sub WHERE codcont1 IN (SELECT codncont1 FROM ncont1 WHERE codcont = id);
  SELECT array_agg(ARRAY[cheie_veche, cheie_noua]) INTO map
    FROM qlv_scrie_detaliu('ncont1', 'tmp_ncont1', 'codncont1', 'codcont1', 'codcont', id, 'seq_ncont1');
  PERFORM qlv_planconturi_scrie_sub('ncont1sub', 'tmp_ncont1sub', 'codcont1sub', 'codcont1',
                                    ARRAY(SELECT codncont1 FROM ncont1 WHERE codcont = id), map);

  DELETE FROM ncontsoldsub WHERE codcontsold IN (SELECT codcontsold FROM ncontsold WHERE codcont = id);
  SELECT array_agg(ARRAY[cheie_veche, cheie_noua]) INTO map
    FROM qlv_scrie_detaliu('ncontsold', 'tmp_ncontsold', 'codcontsold', 'codcontsold', 'codcont', id, 'seq_ncontsold');
  PERFORM qlv_planconturi_scrie_sub('ncontsoldsub', 'tmp_ncontsoldsub', 'codcontsoldsub', 'codcontsold',
                                    ARRAY(SELECT codcontsold FROM ncontsold WHERE codcont = id), map);

  DELETE FROM ncontrulsub WHERE codcontrul IN (SELECT codcontrul FROM ncontrul WHERE codcont = id);
  SELECT array_agg(ARRAY[cheie_veche, cheie_noua]) INTO map
    FROM qlv_scrie_detaliu('ncontrul', 'tmp_ncontrul', 'codcontrul', 'codcontrul', 'codcont', id, 'seq_ncontrul');
  PERFORM qlv_planconturi_scrie_sub('ncontrulsub', 'tmp_ncontrulsub', 'codcontrulsub', 'codcontrul',
                                    ARRAY(SELECT codcontrul FROM ncontrul WHERE codcont = id), map);
  PERFORM qlv_extensie_scrie('ncontext', 'codcont', id, 'seq_ncontext');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_planconturi_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM ncont1sub WHERE codcont1 IN (SELECT codncont1 FROM ncont1 WHERE codcont = pcod);
  DELETE FROM ncontsoldsub WHERE codcontsold IN (SELECT codcontsold FROM ncontsold WHERE codcont = pcod);
  DELETE FROM ncontrulsub WHERE codcontrul IN (SELECT codcontrul FROM ncontrul WHERE codcont = pcod);
  DELETE FROM ncont1 WHERE codcont = pcod;
  DELETE FROM ncontsold WHERE codcont = pcod;
  DELETE FROM ncontrul WHERE codcont = pcod;
  PERFORM qlv_extensie_sterge('ncontext', 'codcont', pcod);
  DELETE FROM ncont WHERE codcont = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_planconturi_getdencont(quelvar_result INOUT varchar, pcodcont INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT denumire FROM ncont WHERE codcont = pcodcont), pcodcont
$$;
