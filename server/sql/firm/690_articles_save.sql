-- The article card's save and delete: the article in TMP_NART and every detail of it and of its objects written
-- back in the caller's one transaction. New rows come with keys of 0 or below (or keys of rows that are not the
-- article's): they take codes from the sequences, and the rows that point at them follow.

CREATE SEQUENCE IF NOT EXISTS seq_nart START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nartobj START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nart1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nartatr START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_natrobj START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nartobj1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nartcli START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nartamb START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_pretmamb START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nartobjsubunit START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_codextalt START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_codintalt START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_discart START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nartimplicite START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nartobjimp START 100000;

-- The details of an article in the order they are written (deleted in the reverse order): the table, its key, the
-- sequence of new keys (none: the key is a reference, not a code), the column that ties a row to the article
-- (codarticol) or to one of its objects (codobiect), whether the rows are replaced whole (tables keyed by their
-- reference columns), and the part of the table the article owns (the links of object criteria only: the class
-- criteria's links belong to the class).
CREATE OR REPLACE FUNCTION qlv_articol_tabele()
RETURNS TABLE (ordine integer, tabela text, cheie text, secv text, legatura text, inlocuite boolean, filtru text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES
    (1, 'nart1', 'codnart1', 'seq_nart1', 'codarticol', false, NULL),
    (2, 'nartatr', 'codnartatr', 'seq_nartatr', 'codarticol', false, NULL),
    (3, 'nartimplicite', 'codnartimplicite', 'seq_nartimplicite', 'codarticol', true, NULL),
    (4, 'nartdim', 'codnartdim', 'seq_nartdim', 'codarticol', false, NULL),
    (5, 'nartobj1', 'codnartobj1', 'seq_nartobj1', 'codobiect', false, NULL),
    (6, 'natrobj', 'codnatrobj', 'seq_natrobj', 'codobiect', false, NULL),
    (7, 'pretm', 'codpretm', 'seq_pretm_codpretm', 'codobiect', false, NULL),
    (8, 'nartamb', 'codnartamb', 'seq_nartamb', 'codobiect', false, NULL),
    (9, 'pretmamb', 'codpretmamb', 'seq_pretmamb', 'codobiect', false, NULL),
    (10, 'nartcli', 'codnartcli', 'seq_nartcli', 'codobiect', false, NULL),
    (11, 'nechiv', 'codgrupa', NULL, 'codobiect', true, NULL),
    (12, 'nartobjsubunit', 'codnartobjsubunit', 'seq_nartobjsubunit', 'codobiect', false, NULL),
    (13, 'nartobjcolet', 'codnartobjcolet', 'seq_nartobjcolet', 'codobiect', false, NULL),
    (14, 'codextalt', 'codcodextalt', 'seq_codextalt', 'codobiect', false, NULL),
    (15, 'codintalt', 'codcodintalt', 'seq_codintalt', 'codobiect', false, NULL),
    (16, 'nartopt', 'codnartopt', 'seq_nartopt', 'codobiect', false, NULL),
    (17, 'nartobjtrad', 'codnartobjtrad', 'seq_nartobjtrad', 'codobiect', false, NULL),
    (18, 'discpromoretail', 'coddiscpromoretail', 'seq_discpromoretail', 'codobiect', false, NULL),
    (19, 'nartobjext', 'codnartobjext', 'seq_nartobjext_codnartobjext', 'codobiect', false, NULL),
    (20, 'nartobjimp', 'codobjimp', 'seq_nartobjimp', 'codobiect', true, NULL),
    (21, 'discart', 'coddiscart', 'seq_discart', 'codobiect', false,
     'coddiscount IN (SELECT k.coddiscount FROM discount k JOIN criteriidisc c ON c.codcriteriu = k.codcriteriu '
     'WHERE COALESCE(c.peclase, 0) = 0)')
$$;

-- The rows of table T that belong to the article: by the article's code, or by the codes of its stored objects.
CREATE OR REPLACE FUNCTION qlv_articol_domeniu(plegatura text, pfiltru text, palias text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT format('%s.%I = ANY ($1)', palias, plegatura) || COALESCE(' AND ' || palias || '.' || pfiltru, '')
$$;

-- New rows of one detail's working table take keys from the sequence; the working rows that point at them follow.
-- A key counts as new when it is 0 or below, or when no stored row of the article has it.
CREATE OR REPLACE FUNCTION qlv_articol_chei(ptabela text, pcheie text, psecv text, plegatura text, pfiltru text,
                                            pdomeniu numeric[], purmasi text[][])
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  tmp text := 'tmp_' || ptabela;
  r record;
  nou numeric;
  i integer;
BEGIN
  -- nothing points at a row without a key: each takes its own
  EXECUTE format('UPDATE pg_temp.%1$I t SET %2$I = nextval(%3$L) WHERE t.%2$I IS NULL AND %4$s', tmp, pcheie, psecv,
                 COALESCE('t.' || pfiltru, 'true'));
  FOR r IN EXECUTE format('SELECT DISTINCT t.%1$I AS k FROM pg_temp.%2$I t WHERE %3$s AND (t.%1$I <= 0 '
                          'OR NOT EXISTS (SELECT 1 FROM %4$I x WHERE x.%1$I = t.%1$I AND %5$s))',
                          pcheie, tmp, COALESCE('t.' || pfiltru, 'true'), ptabela,
                          qlv_articol_domeniu(plegatura, pfiltru, 'x'))
           USING pdomeniu LOOP
    nou := nextval(psecv);
    EXECUTE format('UPDATE pg_temp.%1$I SET %2$I = $1 WHERE %2$I IS NOT DISTINCT FROM $2', tmp, pcheie)
      USING nou, r.k;
    IF r.k IS NOT NULL AND purmasi IS NOT NULL THEN
      FOR i IN 1 .. array_length(purmasi, 1) LOOP
        EXECUTE format('UPDATE pg_temp.%1$I SET %2$I = $1 WHERE %2$I = $2', purmasi[i][1], purmasi[i][2])
          USING nou, r.k;
      END LOOP;
    END IF;
  END LOOP;
END $$;

-- The working rows of one detail into its table: rows of the article that are gone are deleted first (by the
-- caller, children before parents), then stored rows are updated and new ones made.
CREATE OR REPLACE FUNCTION qlv_articol_scrie(ptabela text, pcheie text, pinlocuite boolean, pfiltru text)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  tmp text := 'tmp_' || ptabela;
  toate text[] := qlv_coloane_comune(ptabela, tmp, ARRAY[]::text[]);
  rest text[] := qlv_coloane_comune(ptabela, tmp, ARRAY[pcheie]);
  lst text := (SELECT string_agg(format('%I', x), ', ') FROM unnest(toate) x);
  sel text := (SELECT string_agg(format('t.%I', x), ', ') FROM unnest(toate) x);
BEGIN
  IF NOT pinlocuite AND rest IS NOT NULL THEN
    EXECUTE format('UPDATE %1$I d SET (%2$s) = (SELECT %3$s FROM pg_temp.%4$I t WHERE t.%5$I = d.%5$I LIMIT 1) '
                   'WHERE d.%5$I IN (SELECT t.%5$I FROM pg_temp.%4$I t WHERE %6$s)',
                   ptabela, (SELECT string_agg(format('%I', x), ', ') FROM unnest(rest) x),
                   (SELECT string_agg(format('t.%I', x), ', ') FROM unnest(rest) x), tmp, pcheie,
                   COALESCE('t.' || pfiltru, 'true'));
  END IF;
  EXECUTE format('INSERT INTO %1$I (%2$s) SELECT %3$s FROM pg_temp.%4$I t WHERE %5$s AND (%6$s OR NOT EXISTS '
                 '(SELECT 1 FROM %1$I d WHERE d.%7$I = t.%7$I))',
                 ptabela, lst, sel, tmp, COALESCE('t.' || pfiltru, 'true'), pinlocuite::text, pcheie);
END $$;

-- Refuses codes another object holds where the firm keeps them unique; concurrent saves check one after another.
CREATE OR REPLACE FUNCTION qlv_articol_coduri_unice(pcodarticol numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  an numeric := COALESCE(NULLIF(current_setting('PKG_GLOBALS.ANLUCRU', true), '')::numeric,
                         extract(year FROM current_date));
  luna numeric := COALESCE(NULLIF(current_setting('PKG_GLOBALS.LUNALUCRU', true), '')::numeric,
                           extract(month FROM current_date));
  cod varchar;
BEGIN
  IF trim(COALESCE((SELECT quelvar_result FROM pkg_categconst_getvalconstanta(NULL, 'CodExternUnicObj', an, luna)),
                   '')) = '1' THEN
    PERFORM pg_advisory_xact_lock(hashtext('nartobj.codextern'));
    SELECT o.codextern INTO cod FROM nartobj o
     WHERE o.codarticol = pcodarticol AND trim(COALESCE(o.codextern, '')) <> ''
       AND EXISTS (SELECT 1 FROM nartobj x WHERE x.codextern = o.codextern AND x.codobiect <> o.codobiect)
     ORDER BY o.codobiect LIMIT 1;
    IF cod IS NOT NULL THEN
      PERFORM qlv_eroare(format('Mai exista un obiect cu codul extern %s', cod));
    END IF;
  END IF;
  IF trim(COALESCE((SELECT quelvar_result FROM pkg_categconst_getvalconstanta(NULL, 'CodInternUnicObj', an, luna)),
                   '')) = '1' THEN
    PERFORM pg_advisory_xact_lock(hashtext('nartobj.codintern'));
    SELECT o.codintern INTO cod FROM nartobj o
     WHERE o.codarticol = pcodarticol AND trim(COALESCE(o.codintern, '')) <> ''
       AND EXISTS (SELECT 1 FROM nartobj x WHERE x.codintern = o.codintern AND x.codobiect <> o.codobiect)
     ORDER BY o.codobiect LIMIT 1;
    IF cod IS NOT NULL THEN
      PERFORM qlv_eroare(format('Mai exista un obiect cu codul intern %s', cod));
    END IF;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_nom_articol_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  nou numeric;
  obiecte numeric[];
  domeniu numeric[];
  r record;
  ob record;
  urmasi text[][];
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nart;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Articolul nu este incarcat (%s randuri in TMP_NART)', n));
  END IF;
  SELECT codarticol INTO vechi FROM pg_temp.tmp_nart;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nart') ELSE vechi END;
  -- another save of the same article waits for this one
  PERFORM 1 FROM nart WHERE codarticol = id FOR UPDATE;
  obiecte := ARRAY(SELECT codobiect FROM nartobj WHERE codarticol = id);
  UPDATE pg_temp.tmp_nart SET codarticol = id;
  UPDATE pg_temp.tmp_nartobj SET codarticol = id;
  FOR r IN SELECT * FROM qlv_articol_tabele() WHERE legatura = 'codarticol' LOOP
    EXECUTE format('UPDATE pg_temp.%I SET codarticol = $1', 'tmp_' || r.tabela) USING id;
  END LOOP;

  -- the rows of objects the user removed go with them (an article's own dimensions have object 0)
  FOR r IN SELECT * FROM qlv_articol_tabele() WHERE legatura = 'codobiect' LOOP
    EXECUTE format('DELETE FROM pg_temp.%I t WHERE %s AND NOT EXISTS '
                   '(SELECT 1 FROM pg_temp.tmp_nartobj o WHERE o.codobiect = t.codobiect)', 'tmp_' || r.tabela,
                   COALESCE('t.' || r.filtru, 'true'));
  END LOOP;
  DELETE FROM pg_temp.tmp_nartdim t WHERE COALESCE(t.codobiect, 0) <> 0
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_nartobj o WHERE o.codobiect = t.codobiect);

  -- new objects take their codes, and every row of them follows
  FOR ob IN SELECT DISTINCT codobiect AS k FROM pg_temp.tmp_nartobj
            WHERE codobiect IS NULL OR codobiect <= 0 OR NOT (codobiect = ANY (obiecte)) LOOP
    nou := nextval('seq_nartobj');
    UPDATE pg_temp.tmp_nartobj SET codobiect = nou WHERE codobiect IS NOT DISTINCT FROM ob.k;
    IF ob.k IS NOT NULL THEN
      FOR r IN SELECT * FROM qlv_articol_tabele() WHERE legatura = 'codobiect' LOOP
        EXECUTE format('UPDATE pg_temp.%I t SET codobiect = $1 WHERE t.codobiect = $2 AND %s', 'tmp_' || r.tabela,
                       COALESCE('t.' || r.filtru, 'true')) USING nou, ob.k;
      END LOOP;
      UPDATE pg_temp.tmp_nartdim SET codobiect = nou WHERE codobiect = ob.k AND ob.k <> 0;
    END IF;
  END LOOP;

  -- new rows of the details take their codes; attribute values follow their attribute, packaging prices their
  -- packaging and price
  FOR r IN SELECT * FROM qlv_articol_tabele() WHERE secv IS NOT NULL ORDER BY ordine LOOP
    domeniu := CASE WHEN r.legatura = 'codarticol' THEN ARRAY[id] ELSE obiecte END;
    urmasi := CASE r.tabela WHEN 'nartatr' THEN ARRAY[['tmp_natrobj', 'codartatr']]
                            WHEN 'nartamb' THEN ARRAY[['tmp_pretmamb', 'codamb']]
                            WHEN 'pretm' THEN ARRAY[['tmp_pretmamb', 'codpretm']] END;
    IF r.inlocuite THEN
      EXECUTE format('UPDATE pg_temp.%1$I SET %2$I = nextval(%3$L) WHERE %2$I <= 0', 'tmp_' || r.tabela,
                     r.cheie, r.secv);
    ELSE
      PERFORM qlv_articol_chei(r.tabela, r.cheie, r.secv, r.legatura, r.filtru, domeniu, urmasi);
    END IF;
  END LOOP;

  -- an object the card left unnamed is named as the name checks foresee: its own name where it asks for it, else
  -- the article's
  UPDATE pg_temp.tmp_nartobj o SET denumire = CASE WHEN o.cudenobiect = 1 AND trim(COALESCE(o.denobiect, '')) <> ''
                                                  THEN o.denobiect ELSE (SELECT a.den_articol FROM pg_temp.tmp_nart a) END
   WHERE trim(COALESCE(o.denumire, '')) = '';
  PERFORM qlv_scrie_master('nart', 'tmp_nart', 'codarticol', id);
  -- what the user removed, children before their parents
  FOR r IN SELECT * FROM qlv_articol_tabele() ORDER BY ordine DESC LOOP
    domeniu := CASE WHEN r.legatura = 'codarticol' THEN ARRAY[id] ELSE obiecte END;
    EXECUTE format('DELETE FROM %1$I d WHERE %2$s AND (%3$s OR NOT EXISTS '
                   '(SELECT 1 FROM pg_temp.%5$I t WHERE t.%4$I = d.%4$I))',
                   r.tabela, qlv_articol_domeniu(r.legatura, r.filtru, 'd'), r.inlocuite::text, r.cheie, 'tmp_' || r.tabela)
      USING domeniu;
  END LOOP;
  DELETE FROM nartobj d WHERE d.codarticol = id
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_nartobj t WHERE t.codobiect = d.codobiect);
  PERFORM qlv_articol_scrie('nartobj', 'codobiect', false, NULL);
  FOR r IN SELECT * FROM qlv_articol_tabele() ORDER BY ordine LOOP
    PERFORM qlv_articol_scrie(r.tabela, r.cheie, r.inlocuite, r.filtru);
  END LOOP;
  PERFORM qlv_articol_coduri_unice(id);
  precid := id;
END $$;

-- Deleting an article: refused while its objects are on document lines or in the stock's history; otherwise its
-- objects with every detail the card keeps (the discounts of the objects' own criteria with them), then the article.
CREATE OR REPLACE FUNCTION pkg_nom_articol_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  t text;
  folosit boolean;
  obiecte numeric[] := ARRAY(SELECT codobiect FROM nartobj WHERE codarticol = pcod);
BEGIN
  FOREACH t IN ARRAY ARRAY['intrari1', 'iesiri1', 'transf1', 'inventar1', 'docgen1', 'comanda1', 'contract1',
                           'oferta1', 'pmp', 'nserii'] LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL THEN
      EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I d WHERE d.codobiect = ANY ($1))', t) INTO folosit
        USING obiecte;
      IF folosit THEN
        RAISE EXCEPTION 'Articolul este folosit in documente si nu poate fi sters' USING ERRCODE = 'P0001';
      END IF;
    END IF;
  END LOOP;
  FOR r IN SELECT * FROM qlv_articol_tabele() ORDER BY ordine DESC LOOP
    EXECUTE format('DELETE FROM %I d WHERE %s', r.tabela, qlv_articol_domeniu(r.legatura, r.filtru, 'd'))
      USING CASE WHEN r.legatura = 'codarticol' THEN ARRAY[pcod] ELSE obiecte END;
  END LOOP;
  -- what the card does not edit but hangs on the objects
  FOREACH t IN ARRAY ARRAY['discount', 'discinterval'] LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL THEN
      EXECUTE format('DELETE FROM %I d USING criteriidisc c WHERE d.codcriteriu = c.codcriteriu '
                     'AND c.codobiect = ANY ($1)', t) USING obiecte;
    END IF;
  END LOOP;
  FOREACH t IN ARRAY ARRAY['nartobjinfo', 'nartobjplu', 'discart', 'criteriidisc'] LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL THEN
      EXECUTE format('DELETE FROM %I d WHERE d.codobiect = ANY ($1)', t) USING obiecte;
    END IF;
  END LOOP;
  DELETE FROM nartobj WHERE codarticol = pcod;
  DELETE FROM nart WHERE codarticol = pcod;
END $$;
