-- Document number books at work: the book a template proposes, the next free number, the numbers held by open
-- documents (DOCLOCK) and the rebuild of a book's free ranges (DOCFREE). Nothing here commits: the client runs
-- the lock calls on a connection of their own so that a lock is seen by every user at once.

ALTER TABLE doccarnete ADD COLUMN IF NOT EXISTS nrcurent numeric, ADD COLUMN IF NOT EXISTS limita numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS farasalvare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codpostretail numeric,
  ADD COLUMN IF NOT EXISTS dedicat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS allsubunit numeric DEFAULT 0;
ALTER TABLE docfree ADD COLUMN IF NOT EXISTS startnr numeric, ADD COLUMN IF NOT EXISTS endnr numeric;
ALTER TABLE doclock ADD COLUMN IF NOT EXISTS codcarnet numeric, ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS userid numeric;
-- which window holds a number: the side-by-side connection index of the holder and its server session
ALTER TABLE doclock ADD COLUMN IF NOT EXISTS conindex numeric, ADD COLUMN IF NOT EXISTS pid integer;
ALTER TABLE postretail ADD COLUMN IF NOT EXISTS subunitatea numeric DEFAULT 0;
-- one holder per number of a book
CREATE UNIQUE INDEX IF NOT EXISTS doclock_carnet_nr ON doclock (codcarnet, nrdoc);

-- The chooser of a document shows what it checks: workstation, dedication and whether the book is remembered.
CREATE OR REPLACE VIEW v_carnetemacheta_toate AS
  SELECT c.codcarnet, c.simbol, c.denumire, c.serie, c.startnr, c.endnr, c.freenr, c.inactiv,
         COALESCE(c.subunitatea, 0) AS subunitatea, s.den_subunit, l.codmacheta,
         COALESCE(c.codpostretail, 0) AS codpostretail, COALESCE(c.farasalvare, 0) AS farasalvare,
         COALESCE(c.limita, 0) AS limita, COALESCE(c.dedicat, 0) AS dedicat
    FROM doccarnete c
    JOIN doclink l ON l.codcarnet = c.codcarnet
    LEFT JOIN nsubunit s ON s.codsubunit = c.subunitatea;
CREATE OR REPLACE VIEW v_carnetemacheta AS
  SELECT * FROM v_carnetemacheta_toate
   WHERE codmacheta = COALESCE(NULLIF(current_setting('PKG_CARNETEDOC.MACHETA', true), ''), '0')::numeric;
CREATE OR REPLACE VIEW v_carnetemacheta_0 AS
  SELECT * FROM v_carnetemacheta_toate
   WHERE codmacheta = COALESCE(NULLIF(current_setting('PKG_CARNETEDOC.MACHETA', true), ''), '0')::numeric;

-- A document number as the client sends it (decimal text); anything else is refused.
CREATE FUNCTION pkg_carnetedoc_nr(pnrdoc varchar) RETURNS numeric LANGUAGE plpgsql IMMUTABLE
SET search_path FROM CURRENT AS $$
BEGIN
  IF pnrdoc IS NULL OR trim(pnrdoc) !~ '^[0-9]+$' THEN
    PERFORM qlv_eroare(format('Numar de document invalid: %s', COALESCE(pnrdoc, 'NULL')));
  END IF;
  RETURN trim(pnrdoc)::numeric;
END $$;

-- The free numbers of a book: its DOCFREE ranges.
CREATE FUNCTION pkg_carnetedoc_liber(pcarnet numeric) RETURNS int8multirange LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT AS $$
BEGIN
  RETURN (SELECT COALESCE(range_agg(int8range(startnr::bigint, endnr::bigint, '[]')), '{}'::int8multirange)
            FROM docfree WHERE codcarnet = pcarnet AND startnr IS NOT NULL AND endnr IS NOT NULL AND startnr <= endnr);
END $$;

-- The side-by-side document connection of this session (PKG_GLOBALS.SetConnectionIndex); 0 when never told.
CREATE FUNCTION pkg_carnetedoc_conexiune() RETURNS numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(qlv_get_global('CONNECTIONINDEX')::numeric, 0)
$$;

-- A lock is this window's when this user took it on this connection index from this session. A lock whose
-- session has ended belongs to no window any more: its user may free it or take it over.
CREATE FUNCTION pkg_carnetedoc_al_ferestrei(puserid numeric, pconindex numeric, ppid integer) RETURNS boolean
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT puserid IS NOT DISTINCT FROM qlv_userid()
     AND (COALESCE(pconindex, 0) = pkg_carnetedoc_conexiune() AND ppid = pg_backend_pid()
          OR ppid IS NULL OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = ppid));
$$;

-- Lock calls of one book take turns.
CREATE FUNCTION pkg_carnetedoc_serializeaza(pcarnet numeric) RETURNS void LANGUAGE sql AS $$
  SELECT pg_advisory_xact_lock(hashtext('DOCLOCK'), hashtext(COALESCE(pcarnet, 0)::text));
$$;

-- The current template also chooses the books the template lookups list.
CREATE OR REPLACE FUNCTION pkg_carnetedoc_setmachetacurenta(pvaloare numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_pkg('PKG_CARNETEDOC.MACHETACURENTA', pvaloare::text);
  PERFORM set_config('PKG_CARNETEDOC.MACHETA', COALESCE(pvaloare, 0)::text, false);
END $$;

-- 0: the book may not be used for the template by this user; 1: usable; -1: usable, not to be remembered.
CREATE FUNCTION pkg_carnetedoc_carnetactiv(quelvar_result INOUT numeric, pmacheta INOUT numeric, pcarnet INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c record;
BEGIN
  quelvar_result := 0;
  SELECT * INTO c FROM doccarnete WHERE codcarnet = pcarnet;
  IF NOT FOUND OR COALESCE(c.inactiv, 0) = 1 THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM doclink WHERE codcarnet = pcarnet AND codmacheta = pmacheta) THEN
    RETURN;
  END IF;
  IF COALESCE(c.dedicat, 0) = 1
     AND NOT EXISTS (SELECT 1 FROM docusers WHERE codcarnet = pcarnet AND coduser = qlv_userid()) THEN
    RETURN;
  END IF;
  quelvar_result := CASE WHEN COALESCE(c.farasalvare, 0) = 1 THEN -1 ELSE 1 END;
END $$;

-- The first usable book of the template for the subunit that still has a free number; 0 when none.
CREATE FUNCTION pkg_carnetedoc_getcarnetformacheta(quelvar_result INOUT numeric, pmacheta INOUT numeric,
                                                   psubunit INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT c.codcarnet INTO quelvar_result
    FROM doccarnete c JOIN doclink l ON l.codcarnet = c.codcarnet AND l.codmacheta = pmacheta
   WHERE COALESCE(c.inactiv, 0) = 0
     AND (COALESCE(c.subunitatea, 0) IN (0, COALESCE(psubunit, 0)) OR COALESCE(c.allsubunit, 0) = 1)
     AND (COALESCE(c.dedicat, 0) = 0
          OR EXISTS (SELECT 1 FROM docusers u WHERE u.codcarnet = c.codcarnet AND u.coduser = qlv_userid()))
     AND NOT isempty(pkg_carnetedoc_liber(c.codcarnet))
   ORDER BY CASE WHEN COALESCE(c.subunitatea, 0) = COALESCE(psubunit, 0) THEN 0 ELSE 1 END, c.codcarnet
   LIMIT 1;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;

-- The smallest free number of the book that nobody holds, with the book's series and symbol; '0' when none.
CREATE FUNCTION pkg_carnetedoc_getnextnrdoc(quelvar_result INOUT varchar, pcarnet INOUT numeric,
                                            pserie INOUT varchar, psimbol INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  liber int8multirange;
BEGIN
  SELECT serie, simbol INTO pserie, psimbol FROM doccarnete WHERE codcarnet = pcarnet;
  liber := pkg_carnetedoc_liber(pcarnet)
           - COALESCE((SELECT range_agg(int8range(nrdoc::bigint, nrdoc::bigint, '[]')) FROM doclock
                        WHERE codcarnet = pcarnet AND nrdoc IS NOT NULL), '{}'::int8multirange);
  quelvar_result := CASE WHEN isempty(liber) THEN '0' ELSE lower(liber)::text END;
END $$;

-- 1 when the number is free in the book and no other window holds it.
CREATE FUNCTION pkg_carnetedoc_numardisponibil(quelvar_result INOUT numeric, pcarnet INOUT numeric,
                                               pnrdoc INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n numeric := pkg_carnetedoc_nr(pnrdoc);
BEGIN
  quelvar_result := CASE WHEN pkg_carnetedoc_liber(pcarnet) @> n::bigint
                          AND NOT EXISTS (SELECT 1 FROM doclock WHERE codcarnet = pcarnet AND nrdoc = n
                                             AND NOT pkg_carnetedoc_al_ferestrei(userid, conindex, pid))
                         THEN 1 ELSE 0 END;
END $$;

-- Takes the number for this window: 1 when it holds it now (also when it held it already, or took over a lock its
-- user left in an ended session); 0 when the number is not free or another window holds it.
CREATE FUNCTION pkg_carnetedoc_ialock(pcarnet numeric, n numeric) RETURNS numeric LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  d record;
BEGIN
  PERFORM pkg_carnetedoc_serializeaza(pcarnet);
  SELECT userid, conindex, pid INTO d FROM doclock WHERE codcarnet = pcarnet AND nrdoc = n;
  IF FOUND THEN
    IF NOT pkg_carnetedoc_al_ferestrei(d.userid, d.conindex, d.pid) THEN
      RETURN 0;
    END IF;
    UPDATE doclock SET conindex = pkg_carnetedoc_conexiune(), pid = pg_backend_pid()
     WHERE codcarnet = pcarnet AND nrdoc = n;
    RETURN 1;
  END IF;
  IF NOT pkg_carnetedoc_liber(pcarnet) @> n::bigint THEN
    RETURN 0;
  END IF;
  INSERT INTO doclock (codcarnet, nrdoc, userid, conindex, pid)
  VALUES (pcarnet, n, qlv_userid(), pkg_carnetedoc_conexiune(), pg_backend_pid());
  RETURN 1;
END $$;

CREATE FUNCTION pkg_carnetedoc_canlocknumardoc(quelvar_result INOUT numeric, pcarnet INOUT numeric,
                                               pnrdoc INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := pkg_carnetedoc_ialock(pcarnet, pkg_carnetedoc_nr(pnrdoc));
END $$;

-- A number typed by hand: taken for this window; an error when another window holds it.
CREATE FUNCTION pkg_carnetedoc_locknumardoc(pcarnet numeric, pnrdoc varchar) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n numeric := pkg_carnetedoc_nr(pnrdoc);
  cine numeric;
BEGIN
  IF pkg_carnetedoc_ialock(pcarnet, n) = 1 THEN
    RETURN;
  END IF;
  SELECT userid INTO cine FROM doclock WHERE codcarnet = pcarnet AND nrdoc = n;
  IF NOT FOUND THEN
    -- outside the book's free numbers: typed by hand, it is held all the same
    INSERT INTO doclock (codcarnet, nrdoc, userid, conindex, pid)
    VALUES (pcarnet, n, qlv_userid(), pkg_carnetedoc_conexiune(), pg_backend_pid());
  ELSIF cine IS DISTINCT FROM qlv_userid() THEN
    PERFORM qlv_eroare(format('Numarul %s este folosit de alt utilizator', n));
  ELSE
    PERFORM qlv_eroare(format('Numarul %s este folosit in alt document deschis', n));
  END IF;
END $$;

-- Only this window's lock, or one its user left in an ended session: another window keeps its number.
CREATE FUNCTION pkg_carnetedoc_unlocknumardoc(pcarnet numeric, pnrdoc varchar) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM doclock WHERE codcarnet = pcarnet AND nrdoc = pkg_carnetedoc_nr(pnrdoc)
                        AND pkg_carnetedoc_al_ferestrei(userid, conindex, pid);
END $$;

-- Every number this window holds in the books of the template, and those its user left in ended sessions.
CREATE FUNCTION pkg_carnetedoc_unlockdocumentemacheta(pmacheta numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM doclock d
   WHERE pkg_carnetedoc_al_ferestrei(d.userid, d.conindex, d.pid)
     AND EXISTS (SELECT 1 FROM doclink l WHERE l.codcarnet = d.codcarnet AND l.codmacheta = pmacheta);
END $$;

-- The number is used by a saved document: out of the free ranges, its lock gone, the book's counters updated.
CREATE FUNCTION pkg_carnetedoc_solvenumardoc(pcarnet numeric, pnrdoc varchar) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n numeric := pkg_carnetedoc_nr(pnrdoc);
BEGIN
  PERFORM pkg_carnetedoc_serializeaza(pcarnet);
  PERFORM pkg_carnetedoc_scriefree(pcarnet, pkg_carnetedoc_liber(pcarnet) - int8multirange(int8range(n::bigint, n::bigint, '[]')));
  DELETE FROM doclock WHERE codcarnet = pcarnet AND nrdoc = n;
  UPDATE doccarnete SET nrcurent = GREATEST(COALESCE(nrcurent, 0), n) WHERE codcarnet = pcarnet;
END $$;

-- Writes the free ranges of the book and its count of free numbers.
CREATE FUNCTION pkg_carnetedoc_scriefree(pcarnet numeric, pliber int8multirange) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM docfree WHERE codcarnet = pcarnet;
  INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr)
    SELECT nextval('seq_docfree'), pcarnet, lower(r), upper(r) - 1 FROM unnest(pliber) r ORDER BY lower(r);
  UPDATE doccarnete
     SET freenr = COALESCE((SELECT sum(upper(r) - lower(r)) FROM unnest(pliber) r), 0)
   WHERE codcarnet = pcarnet;
END $$;

-- Rebuilds the free ranges of a book after its range changed: inside the range, what was free stays free, what
-- lies above the highest number ever used becomes free, and ranges are merged.
CREATE FUNCTION pkg_carnetedoc_refacerecarnet(pcarnet numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  c record;
  sus numeric;
  liber int8multirange;
BEGIN
  SELECT * INTO c FROM doccarnete WHERE codcarnet = pcarnet;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Carnetul %s nu exista', COALESCE(pcarnet::text, 'NULL')));
  END IF;
  IF c.startnr IS NULL OR c.endnr IS NULL OR c.endnr < c.startnr THEN
    PERFORM qlv_eroare(format('Carnetul %s nu are un interval de numere valid', pcarnet));
  END IF;
  PERFORM pkg_carnetedoc_serializeaza(pcarnet);
  sus := GREATEST(COALESCE(c.nrcurent, 0), c.startnr - 1);
  liber := (pkg_carnetedoc_liber(pcarnet)
            + CASE WHEN sus < c.endnr THEN int8multirange(int8range(sus::bigint + 1, c.endnr::bigint, '[]'))
                   ELSE '{}'::int8multirange END)
           * int8multirange(int8range(c.startnr::bigint, c.endnr::bigint, '[]'));
  PERFORM pkg_carnetedoc_scriefree(pcarnet, liber);
END $$;

-- A book loaded for editing shows the names of its templates and users.
CREATE OR REPLACE FUNCTION pkg_carnetedoc_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_carnetedoc_empty_carnete_temptables();
  INSERT INTO pg_temp.tmp_doccarnete
    SELECT codcarnet, simbol, denumire, serie, startnr, endnr, freenr, inactiv, subunitatea, tipdoc, nrcurent, dedicat,
           comenzionline, allsubunit, codpostretail, limita, farasalvare
      FROM doccarnete WHERE codcarnet = pcod;
  INSERT INTO pg_temp.tmp_doclink
    SELECT l.coddoclink, l.codcarnet, l.codmacheta,
           (SELECT max(m.numeext) FROM pg_temp.tmp_machete m WHERE m.codmacheta = l.codmacheta)
      FROM doclink l WHERE l.codcarnet = pcod ORDER BY l.coddoclink;
  INSERT INTO pg_temp.tmp_docfree
    SELECT f.coddocfree, f.codcarnet, f.startnr, f.endnr FROM docfree f
     WHERE f.codcarnet = pcod AND f.startnr IS NOT NULL ORDER BY f.startnr;
  INSERT INTO pg_temp.tmp_docusers
    SELECT u.coddocusers, u.codcarnet, u.coduser,
           (SELECT x.username FROM qlvadmin.utilizator x WHERE x.codutilizator = u.coduser)
      FROM docusers u WHERE u.codcarnet = pcod ORDER BY u.coddocusers;
END $$;
