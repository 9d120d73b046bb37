-- Shared tools: lock rows of quantities, values and receipt numbers held by users; exchange rates and last
-- prices; supplier offers; session values of the area packages; monthly balances and the monthly copies of
-- the configuration.

-- (plpgsql, as the other small routines read at every row or save: a sql routine with its own search path is
-- never inlined, and its statement is planned again at every call; plpgsql keeps its plans for the session)
CREATE FUNCTION qlv_userid() RETURNS numeric LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN COALESCE(qlv_get_global('USERID')::numeric, 0);
END $$;

-- Lock rows: one per key and user; a user's rows never restrict that user. Stock locks are the exception: they
-- belong to the server session (the document window) that took them, see below.
CREATE TABLE stoclock (
  codnirstoc numeric NOT NULL,
  codnirser numeric NOT NULL DEFAULT 0,
  cant numeric(15,3) NOT NULL DEFAULT 0,
  userid numeric,
  -- the server session that holds the row, and the window's line it holds it for (none: the window's pool)
  pid integer DEFAULT pg_backend_pid(),
  codlinie numeric
);
CREATE INDEX stoclock_nirstoc ON stoclock (codnirstoc);
CREATE TABLE cmdcantlock (
  codliniecomanda numeric NOT NULL,
  codliniestingatoare numeric NOT NULL,
  cant numeric(15,3) NOT NULL DEFAULT 0,
  userid numeric
);
CREATE TABLE obligpiflock (
  codobligpif numeric NOT NULL,
  codstingatorpif numeric NOT NULL,
  valoare numeric(15,2) NOT NULL DEFAULT 0,
  userid numeric
);
CREATE TABLE stoclockemul (
  codemulare1 numeric,
  codemulare numeric,
  codobiect numeric,
  codgest numeric,
  codioart numeric,
  pret numeric(15,4),
  cant numeric(15,3) NOT NULL DEFAULT 0,
  editat numeric NOT NULL DEFAULT 0,
  userid numeric
);
CREATE TABLE nrbonlock (
  codcasamarcat numeric NOT NULL,
  nrbon numeric NOT NULL,
  userid numeric
);
CREATE TABLE avizcantlock (
  codlinieaviz numeric NOT NULL,
  tipaviz numeric,
  cant numeric(15,3) NOT NULL DEFAULT 0,
  userid numeric
);
CREATE TABLE doclock (
  codcarnet numeric NOT NULL,
  nrdoc numeric,
  userid numeric
);
CREATE TABLE nrinvlock (
  nrinv numeric NOT NULL,
  userid numeric
);

-- Prices of the receipt lines (purchase, registration, in the invoice's currency).
ALTER TABLE nir ADD COLUMN tipdoc numeric DEFAULT 0, ADD COLUMN moneda numeric DEFAULT 0;
ALTER TABLE nirstoc ADD COLUMN pretachiz numeric(15,4), ADD COLUMN pretachizsupl numeric(15,4),
  ADD COLUMN pretinreg numeric(15,4), ADD COLUMN pretvaluta numeric(15,4), ADD COLUMN pretmaximal numeric(15,4);

-- Stock lines ----------------------------------------------------------------------------------------
-- A stock lock belongs to the document window that took it: its user and server session (every side-by-side
-- document window works on a connection of its own). The locks of one window on one position add up, one per line
-- when the caller names the line (a new lock of that line replaces its old one), else in the window's pool. What is
-- free is the rest net of every window's locks; a lock whose session has ended holds nothing and is cleared.
CREATE FUNCTION qlv_stoclock_propriu(puserid numeric, ppid integer) RETURNS boolean LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT puserid IS NOT DISTINCT FROM qlv_userid() AND ppid IS NOT DISTINCT FROM pg_backend_pid()
$$;
-- Whether a server session still lives (a row without a session is held until it is released).
CREATE FUNCTION qlv_sesiune_vie(ppid integer) RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT ppid IS NULL OR ppid = pg_backend_pid() OR EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = ppid)
$$;
CREATE FUNCTION qlv_stoclock_curata() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM stoclock WHERE NOT qlv_sesiune_vie(pid);
$$;
-- Lock calls on one position take turns, so that two windows cannot both take its last pieces.
CREATE FUNCTION qlv_stoclock_serializeaza(pcodnirstoc numeric) RETURNS void LANGUAGE sql AS $$
  SELECT pg_advisory_xact_lock(hashtext('STOCLOCK'), hashtext(COALESCE(pcodnirstoc, 0)::text));
$$;
-- The held locks of a position (of one serial line, or all of them for serial 0), but for this window's line.
CREATE FUNCTION qlv_stoclock_blocat(pcodnirstoc numeric, pcodnirser numeric, pfaralinia numeric) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(cant), 0) FROM stoclock
   WHERE codnirstoc = pcodnirstoc AND (COALESCE(pcodnirser, 0) = 0 OR codnirser = pcodnirser)
     AND qlv_sesiune_vie(pid)
     AND NOT (pfaralinia IS NOT NULL AND codlinie = pfaralinia AND qlv_stoclock_propriu(userid, pid))
$$;

CREATE FUNCTION pkg_globals_get_stoc_real(quelvar_result INOUT numeric, pcodnirstoc INOUT numeric,
                                          pcodnirser INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE((SELECT rest FROM nirstoc WHERE codnirstoc = pcodnirstoc), 0)
       - qlv_stoclock_blocat(pcodnirstoc, pcodnirser, NULL)
    INTO quelvar_result;
END $$;

-- Takes pcant of the position for this window: for its line pcodlinie (replacing what the line held, wherever),
-- or added to its pool; more than is free is refused and leaves the window's locks as they were.
CREATE FUNCTION pkg_globals_lock_stoc_cant_ext(pcodnirstoc numeric, pcodnirser numeric, pcant numeric,
                                               pcodlinie numeric DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  linie numeric := NULLIF(pcodlinie, 0);
  liber numeric;
BEGIN
  IF COALESCE(pcodnirstoc, 0) < 1 THEN
    RETURN;
  END IF;
  PERFORM qlv_stoclock_serializeaza(pcodnirstoc);
  PERFORM qlv_stoclock_curata();
  liber := COALESCE((SELECT rest FROM nirstoc WHERE codnirstoc = pcodnirstoc), 0)
         - qlv_stoclock_blocat(pcodnirstoc, pcodnirser, linie);
  -- a line lowering what it holds is never refused
  IF COALESCE(pcant, 0) > 0 AND pcant > liber
     AND pcant > COALESCE((SELECT sum(cant) FROM stoclock WHERE codlinie = linie AND codnirstoc = pcodnirstoc
                             AND qlv_stoclock_propriu(userid, pid)), 0) THEN
    PERFORM qlv_eroare(format('Cantitatea %s nu mai este disponibila pe linia de stoc %s (disponibil %s)',
                              pcant, pcodnirstoc, GREATEST(liber, 0)));
  END IF;
  IF linie IS NOT NULL THEN
    DELETE FROM stoclock WHERE codlinie = linie AND qlv_stoclock_propriu(userid, pid);
    IF COALESCE(pcant, 0) <> 0 THEN
      INSERT INTO stoclock (codnirstoc, codnirser, cant, userid, pid, codlinie)
      VALUES (pcodnirstoc, COALESCE(pcodnirser, 0), pcant, qlv_userid(), pg_backend_pid(), linie);
    END IF;
    RETURN;
  END IF;
  UPDATE stoclock SET cant = cant + COALESCE(pcant, 0)
   WHERE codnirstoc = pcodnirstoc AND codnirser = COALESCE(pcodnirser, 0) AND codlinie IS NULL
     AND qlv_stoclock_propriu(userid, pid);
  IF NOT FOUND THEN
    INSERT INTO stoclock (codnirstoc, codnirser, cant, userid, pid)
    VALUES (pcodnirstoc, COALESCE(pcodnirser, 0), COALESCE(pcant, 0), qlv_userid(), pg_backend_pid());
  END IF;
  DELETE FROM stoclock
   WHERE codnirstoc = pcodnirstoc AND codnirser = COALESCE(pcodnirser, 0) AND codlinie IS NULL
     AND qlv_stoclock_propriu(userid, pid) AND abs(cant) <= 0.0000001;
END $$;
-- Gives back what this window's line held, or pcant of the window's pool on the position (a line whose lock
-- was taken with the pool's gives back from the pool).
CREATE FUNCTION pkg_globals_unlock_stoc_cant_ext(pcodnirstoc numeric, pcodnirser numeric, pcant numeric,
                                                 pcodlinie numeric DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF NULLIF(pcodlinie, 0) IS NOT NULL THEN
    DELETE FROM stoclock WHERE codlinie = pcodlinie AND qlv_stoclock_propriu(userid, pid);
    IF FOUND THEN
      RETURN;
    END IF;
  END IF;
  UPDATE stoclock SET cant = cant - COALESCE(pcant, 0)
   WHERE codnirstoc = pcodnirstoc AND codnirser = COALESCE(pcodnirser, 0) AND codlinie IS NULL
     AND qlv_stoclock_propriu(userid, pid);
  DELETE FROM stoclock
   WHERE codnirstoc = pcodnirstoc AND codnirser = COALESCE(pcodnirser, 0) AND codlinie IS NULL
     AND qlv_stoclock_propriu(userid, pid)
     AND CASE WHEN COALESCE(pcant, 0) >= 0 THEN cant <= 0.0000001 ELSE cant >= -0.0000001 END;
END $$;
-- This window's locks, and what ended sessions left.
CREATE FUNCTION pkg_globals_release_all_stoclock() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM stoclock WHERE qlv_stoclock_propriu(userid, pid) OR NOT qlv_sesiune_vie(pid);
$$;

-- Order lines -----------------------------------------------------------------------------------------
CREATE FUNCTION pkg_globals_lock_cantstinsa_cmd(pcodliniecomanda numeric, pcodliniestingatoare numeric, pcant numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM cmdcantlock WHERE codliniecomanda = pcodliniecomanda AND codliniestingatoare = pcodliniestingatoare
                            AND userid IS NOT DISTINCT FROM qlv_userid();
  INSERT INTO cmdcantlock (codliniecomanda, codliniestingatoare, cant, userid)
  VALUES (pcodliniecomanda, pcodliniestingatoare, COALESCE(pcant, 0), qlv_userid());
$$;
CREATE FUNCTION pkg_globals_unlock_cantstinsa_cmd(pcodliniecomanda numeric, pcodliniestingatoare numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM cmdcantlock WHERE codliniecomanda = pcodliniecomanda AND codliniestingatoare = pcodliniestingatoare
                            AND userid IS NOT DISTINCT FROM qlv_userid();
$$;
CREATE FUNCTION pkg_globals_cantcmd_preluata_alti_useri(quelvar_result INOUT numeric, pcodliniecomanda INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(cant), 0), pcodliniecomanda FROM cmdcantlock
   WHERE codliniecomanda = pcodliniecomanda AND userid IS DISTINCT FROM qlv_userid();
$$;
CREATE FUNCTION pkg_globals_release_all_cmdcantlock() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM cmdcantlock WHERE userid IS NOT DISTINCT FROM qlv_userid();
$$;

-- Obligations -----------------------------------------------------------------------------------------
CREATE FUNCTION pkg_globals_lock_valstinsa_obligpif(pcodobligpif numeric, pcodstingatorpif numeric, pvaloare numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM obligpiflock WHERE codobligpif = pcodobligpif AND codstingatorpif = pcodstingatorpif
                             AND userid IS NOT DISTINCT FROM qlv_userid();
  INSERT INTO obligpiflock (codobligpif, codstingatorpif, valoare, userid)
  VALUES (pcodobligpif, pcodstingatorpif, COALESCE(pvaloare, 0), qlv_userid());
$$;
CREATE FUNCTION pkg_globals_unlock_valstinsa_obligpif(pcodobligpif numeric, pcodstingatorpif numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM obligpiflock WHERE codobligpif = pcodobligpif AND codstingatorpif = pcodstingatorpif
                             AND userid IS NOT DISTINCT FROM qlv_userid();
$$;
CREATE FUNCTION pkg_globals_release_all_obligpiflock() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM obligpiflock WHERE userid IS NOT DISTINCT FROM qlv_userid();
$$;

-- Cash-register emulation: a stock lock and a held receipt number belong to the server session (the sales screen)
-- that took them; rows of ended sessions count no more and go at the next lock call. The real stock of a position
-- is its lots less their reservations, every live lock row (the session's own too) and the lines of issued
-- receipts not yet taken over (but for those being changed).
ALTER TABLE stoclockemul ADD COLUMN pid integer DEFAULT pg_backend_pid();
ALTER TABLE nrbonlock ADD COLUMN pid integer DEFAULT pg_backend_pid();
CREATE INDEX stoclockemul_pozitie ON stoclockemul (codobiect, codgest);
CREATE INDEX nrbonlock_casa ON nrbonlock (codcasamarcat);
CREATE VIEW emuleditat AS
  SELECT codemulare, userid, pid FROM stoclockemul WHERE editat = 1 AND qlv_sesiune_vie(pid);
CREATE FUNCTION pkg_globals_get_stoc_real_emul(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                               pcodgest INOUT numeric, pcodioart INOUT numeric, ppret INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE((SELECT sum(s.rest - COALESCE((SELECT sum(r.rest) FROM rezervats r
                                                  WHERE r.codnirstoc = s.codnirstoc), 0))
                     FROM nirstoc s LEFT JOIN nir n ON n.codnir = s.codnir
                    WHERE s.codobiect = pcodobiect AND COALESCE(n.gest, s.codgest) = pcodgest
                      AND s.codioart IS NOT DISTINCT FROM pcodioart AND s.pret IS NOT DISTINCT FROM ppret
                      AND s.rest > 0), 0)
       - COALESCE((SELECT sum(cant) FROM stoclockemul WHERE codobiect = pcodobiect AND codgest = pcodgest
                                                        AND codioart IS NOT DISTINCT FROM pcodioart
                                                        AND pret IS NOT DISTINCT FROM ppret AND editat = 0
                                                        AND qlv_sesiune_vie(pid)), 0)
       - COALESCE((SELECT sum(l.cant) FROM emulare1 l JOIN emulare e ON e.codemulare = l.codemulare
                    WHERE l.codobiect = pcodobiect AND l.codgest = pcodgest
                      AND l.codioart IS NOT DISTINCT FROM pcodioart AND l.pretnirstoc IS NOT DISTINCT FROM ppret
                      AND COALESCE(e.preluat, 0) = 0 AND COALESCE(l.farastoc, 0) = 0
                      AND NOT EXISTS (SELECT 1 FROM emuleditat d WHERE d.codemulare = e.codemulare)), 0)
    INTO quelvar_result;
END $$;
CREATE FUNCTION pkg_globals_lock_stoc_cant_emul(pcodemulare1 numeric, pcodobiect numeric, pcodgest numeric,
                                                pcodioart numeric, ppret numeric, pcant numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM stoclockemul WHERE NOT qlv_sesiune_vie(pid)
                              OR codemulare1 = pcodemulare1 AND editat = 0 AND pid = pg_backend_pid();
  INSERT INTO stoclockemul (codemulare1, codobiect, codgest, codioart, pret, cant, userid)
  VALUES (pcodemulare1, pcodobiect, pcodgest, pcodioart, ppret, COALESCE(pcant, 0), qlv_userid());
$$;
CREATE FUNCTION pkg_globals_unlock_stoc_cant_emul(pcodemulare1 numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM stoclockemul WHERE codemulare1 = pcodemulare1 AND editat = 0 AND pid = pg_backend_pid();
$$;
-- A document opened for editing keeps the stock its saved lines took.
CREATE FUNCTION pkg_globals_lock_stoc_emuleditat(pcodemulare numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM stoclockemul WHERE codemulare = pcodemulare AND editat = 1 AND pid = pg_backend_pid();
  INSERT INTO stoclockemul (codemulare, editat, userid) VALUES (pcodemulare, 1, qlv_userid());
$$;
CREATE FUNCTION pkg_globals_release_all_stoclock_emul_ext() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM stoclockemul WHERE editat = 0 AND (pid = pg_backend_pid() OR NOT qlv_sesiune_vie(pid));
$$;
CREATE FUNCTION pkg_globals_release_stoc_emuleditat_ext() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM stoclockemul WHERE editat = 1 AND (pid = pg_backend_pid() OR NOT qlv_sesiune_vie(pid));
$$;

-- Receipt numbers: the next number of a register for a day is past the day's stored receipts and every number a
-- live session holds; a session holds one number, and a number held elsewhere or stored that day is refused.
CREATE FUNCTION qlv_emulare_zi(pdatabon varchar) RETURNS date LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN to_date(pdatabon, 'DD.MM.YYYY');
EXCEPTION WHEN others THEN
  RETURN current_date;
END $$;
CREATE FUNCTION pkg_emulare_getnextnrbon(quelvar_result INOUT numeric, pcodcasamarcat INOUT numeric,
                                         pdatabon INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := GREATEST(COALESCE((SELECT max(nrbon) FROM nrbonlock WHERE codcasamarcat = pcodcasamarcat
                                                                          AND qlv_sesiune_vie(pid)), 0),
                             COALESCE((SELECT max(nrbon) FROM emulare WHERE codcasamarcat = pcodcasamarcat
                                                                        AND databon = qlv_emulare_zi(pdatabon)), 0))
                    + 1;
END $$;
CREATE FUNCTION pkg_emulare_locknrbon(pcodcasamarcat numeric, pnrbon numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- one register's numbers are taken one session at a time
  PERFORM pg_advisory_xact_lock(hashtext('nrbonlock'), hashtext(current_schema() || '/' || pcodcasamarcat));
  DELETE FROM nrbonlock WHERE NOT qlv_sesiune_vie(pid);
  IF EXISTS (SELECT 1 FROM nrbonlock WHERE codcasamarcat = pcodcasamarcat AND nrbon = pnrbon
                                       AND pid <> pg_backend_pid())
     OR EXISTS (SELECT 1 FROM emulare WHERE codcasamarcat = pcodcasamarcat AND nrbon = pnrbon
                                        AND databon = current_date) THEN
    PERFORM qlv_eroare(format('Bonul %s al casei %s este folosit de alt utilizator', pnrbon, pcodcasamarcat));
  END IF;
  DELETE FROM nrbonlock WHERE pid = pg_backend_pid();
  INSERT INTO nrbonlock (codcasamarcat, nrbon, userid) VALUES (pcodcasamarcat, pnrbon, qlv_userid());
END $$;
CREATE FUNCTION pkg_emulare_unlocknrbon() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM nrbonlock WHERE pid = pg_backend_pid() OR NOT qlv_sesiune_vie(pid);
$$;

-- Exchange rates: the rate of the latest day not after the date (days counted from 30.12.1899). -----------
CREATE FUNCTION pkg_monede_getcursmoneda(quelvar_result INOUT numeric, pcodmoneda INOUT numeric,
                                         pcodbank INOUT numeric, pdata INOUT varchar)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT (SELECT valoare FROM nmonede1
           WHERE codmoneda = pcodmoneda AND codbank = pcodbank
             AND zile <= to_date(pdata, 'DD.MM.YYYY') - DATE '1899-12-30'
           ORDER BY zile DESC LIMIT 1),
         pcodmoneda, pcodbank, pdata;
$$;

-- Last prices of an article object: the newest receipt line that has the price. --------------------------
CREATE FUNCTION qlv_last_pret(pcodobiect numeric, pcoloana varchar, psubunit numeric, pmoneda numeric, ptipdoc numeric)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r numeric;
BEGIN
  IF pcoloana NOT IN ('pretachiz', 'pretachizsupl', 'pretinreg', 'pretvaluta', 'pretmaximal') THEN
    PERFORM qlv_eroare(format('Pret necunoscut: %s', pcoloana));
  END IF;
  EXECUTE format('SELECT s.%I FROM nirstoc s JOIN nir n ON n.codnir = s.codnir LEFT JOIN ngest g ON g.codgest = n.gest
                   WHERE s.codobiect = $1 AND s.%I IS NOT NULL
                     AND ($2 IS NULL OR g.codsubunit = $2) AND ($3 IS NULL OR n.moneda = $3)
                     AND ($4 IS NULL OR n.tipdoc = $4)
                   ORDER BY n.datadoc DESC NULLS LAST, s.codnirstoc DESC LIMIT 1', pcoloana, pcoloana)
    INTO r USING pcodobiect, psubunit, pmoneda, ptipdoc;
  RETURN COALESCE(r, 0);
END $$;
-- "Without supplements" asks for the price before the supplements spread into it.
CREATE FUNCTION qlv_col_achiz(pfarasupl numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN COALESCE(pfarasupl, 0) <> 0 THEN 'pretachiz' ELSE 'pretachizsupl' END
$$;
CREATE FUNCTION qlv_subunit_curenta() RETURNS numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN COALESCE(qlv_get_global('SUBUNITATE')::numeric, 0) < 2 THEN NULL
              ELSE qlv_get_global('SUBUNITATE')::numeric END
$$;
CREATE FUNCTION pkg_intrari_getlastpretachiz(quelvar_result INOUT numeric, pcodobiect INOUT numeric, pfarasupl INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_last_pret(pcodobiect, qlv_col_achiz(pfarasupl), NULL, NULL, NULL), pcodobiect, pfarasupl;
$$;
CREATE FUNCTION pkg_intrari_getlastpretachiz_subunit(quelvar_result INOUT numeric, pcodobiect INOUT numeric, pfarasupl INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_last_pret(pcodobiect, qlv_col_achiz(pfarasupl), qlv_subunit_curenta(), NULL, NULL), pcodobiect, pfarasupl;
$$;
CREATE FUNCTION pkg_intrari_getlastpretinreg(quelvar_result INOUT numeric, pcodobiect INOUT numeric, pfarasupl INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_last_pret(pcodobiect, 'pretinreg', NULL, NULL, NULL), pcodobiect, pfarasupl;
$$;
CREATE FUNCTION pkg_intrari_getlastpretinreg_subunit(quelvar_result INOUT numeric, pcodobiect INOUT numeric, pfarasupl INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_last_pret(pcodobiect, 'pretinreg', qlv_subunit_curenta(), NULL, NULL), pcodobiect, pfarasupl;
$$;
CREATE FUNCTION pkg_intrari_getlastpretachizval(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                pmoneda INOUT numeric, pfarasupl INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_last_pret(pcodobiect, 'pretvaluta', NULL, pmoneda, NULL), pcodobiect, pmoneda, pfarasupl;
$$;
CREATE FUNCTION pkg_intrari_getlastpretachizval_subunit(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                        pmoneda INOUT numeric, pfarasupl INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_last_pret(pcodobiect, 'pretvaluta', qlv_subunit_curenta(), pmoneda, NULL), pcodobiect, pmoneda, pfarasupl;
$$;
CREATE FUNCTION pkg_intrari_getlastpretachizval_nirstoc(quelvar_result INOUT numeric, pcodobiect INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_last_pret(pcodobiect, 'pretvaluta', NULL, NULL, NULL), pcodobiect;
$$;
CREATE FUNCTION pkg_intrari_getlastpretmaximal(quelvar_result INOUT numeric, pcodobiect INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_last_pret(pcodobiect, 'pretmaximal', NULL, NULL, NULL), pcodobiect;
$$;
-- Production hand-over notes are receipts of document kind 30.
CREATE FUNCTION pkg_intrari_getlastpret_notapredare(quelvar_result INOUT numeric, pcodobiect INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_last_pret(pcodobiect, 'pretinreg', NULL, NULL, 30), pcodobiect;
$$;

-- Supplier offers -----------------------------------------------------------------------------------------
CREATE TABLE oferta (
  codoferta numeric PRIMARY KEY,
  tipdoc numeric NOT NULL,
  ofertat numeric DEFAULT 0,
  datacerere date,
  moneda numeric DEFAULT 0,
  subunitatea numeric,
  toatesubunit numeric DEFAULT 0,
  datastart date,
  dataend date,
  codpart numeric
);
CREATE TABLE oferta1 (
  codoferta1 numeric PRIMARY KEY,
  codoferta numeric NOT NULL CONSTRAINT fk_oferta1_oferta REFERENCES oferta ON DELETE CASCADE,
  codobiect numeric NOT NULL,
  pret numeric(15,4),
  procadaos numeric(7,3),
  cantmin numeric(15,3) DEFAULT 0
);

-- Prices per category: LEI is the price in national currency, kept with PRET.
ALTER TABLE pretm ADD COLUMN subunitatea numeric, ADD COLUMN moneda numeric DEFAULT 0;
CREATE VIEW v_pretm AS SELECT p.*, p.pret AS lei FROM pretm p;
ALTER TABLE ngest ADD COLUMN codcatpret numeric;

-- Article classes -----------------------------------------------------------------------------------------
CREATE TABLE nclasea (
  codclasea numeric PRIMARY KEY,
  den_clasea varchar(100),
  simbol varchar(30),
  codparinte numeric CONSTRAINT fk_nclasea_nclasea REFERENCES nclasea
);
ALTER TABLE nart ADD COLUMN clasa numeric;
CREATE FUNCTION pkg_selectarticole_getclasaofart(quelvar_result INOUT numeric, pcodarticol INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT (SELECT clasa FROM nart WHERE codarticol = pcodarticol), pcodarticol;
$$;
CREATE FUNCTION pkg_globals_is_subclas_of(quelvar_result INOUT numeric, pclasa INOUT numeric, pparinte INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  WITH RECURSIVE sus(cod) AS (
    SELECT pclasa
    UNION
    SELECT c.codparinte FROM nclasea c JOIN sus ON c.codclasea = sus.cod WHERE c.codparinte IS NOT NULL
  )
  SELECT CASE WHEN EXISTS (SELECT 1 FROM sus WHERE cod = pparinte) THEN 1 ELSE 0 END::numeric, pclasa, pparinte;
$$;

-- Session values of the area packages: "<PACKAGE>.<NAME>" settings of the connection's session. ----------
CREATE FUNCTION qlv_set_pkg(pnume varchar, pvaloare text) RETURNS void LANGUAGE sql AS $$
  SELECT set_config(pnume, COALESCE(pvaloare, ''), false)
$$;
CREATE FUNCTION qlv_get_pkg(pnume varchar) RETURNS text LANGUAGE sql AS $$
  SELECT NULLIF(current_setting(pnume, true), '')
$$;

DO $$
DECLARE
  s text[];
BEGIN
  -- function, setting
  FOREACH s SLICE 1 IN ARRAY ARRAY[
    ['pkg_globals_set_tipdoc_importat', 'PKG_GLOBALS.TIPDOC_IMPORTAT'],
    ['pkg_selectarticole_setobiectanalizat', 'PKG_SELECTARTICOLE.OBIECTANALIZAT'],
    ['pkg_selectarticole_setparitatestocmoment', 'PKG_SELECTARTICOLE.PARITATESTOCMOMENT'],
    ['pkg_selectarticole_setcodintrexclus', 'PKG_SELECTARTICOLE.CODINTREXCLUS'],
    ['pkg_selectarticole_setcodtransfexclus', 'PKG_SELECTARTICOLE.CODTRANSFEXCLUS'],
    ['pkg_selectarticole_set_obiect_taxe_facturare', 'PKG_SELECTARTICOLE.OBIECT_TAXE_FACTURARE'],
    ['pkg_regpart_set_inclusiv_litigii', 'PKG_REGPART.INCLUSIV_LITIGII'],
    ['pkg_regpart_set_inclusiv_avize', 'PKG_REGPART.INCLUSIV_AVIZE'],
    ['pkg_regpart_set_inclusiv_cecuri', 'PKG_REGPART.INCLUSIV_CECURI'],
    ['pkg_regpart_set_inclusiv_avans_facturat', 'PKG_REGPART.INCLUSIV_AVANS_FACTURAT'],
    ['pkg_regpart_set_inclusiv_garantii', 'PKG_REGPART.INCLUSIV_GARANTII'],
    ['pkg_regpart_set_marja_regavize', 'PKG_REGPART.MARJA_REGAVIZE'],
    ['pkg_intrari_setparteneraviz', 'PKG_INTRARI.PARTENERAVIZ'],
    ['pkg_iesiri_setparteneraviz', 'PKG_IESIRI.PARTENERAVIZ'],
    ['pkg_comanda_setpartenercomanda', 'PKG_COMANDA.PARTENERCOMANDA'],
    ['pkg_nompart_set_part_docrosu', 'PKG_NOMPART.PART_DOCROSU'],
    ['pkg_nompart_set_part_curent', 'PKG_NOMPART.PART_CURENT'],
    ['pkg_nompart_set_part_curent_cf', 'PKG_NOMPART.PART_CURENT_CF'],
    ['pkg_nompart_set_part_curent_locatii', 'PKG_NOMPART.PART_CURENT_LOCATII'],
    ['pkg_nompart_set_tipservire_locatii', 'PKG_NOMPART.TIPSERVIRE_LOCATII'],
    ['pkg_nompart_set_codpart_sold_analizat', 'PKG_NOMPART.CODPART_SOLD_ANALIZAT'],
    ['pkg_nompart_set_part_icont_analizat', 'PKG_NOMPART.PART_ICONT_ANALIZAT'],
    ['pkg_nompers_set_persoana_curenta', 'PKG_NOMPERS.PERSOANA_CURENTA'],
    ['pkg_nompers_set_icontpers_curent', 'PKG_NOMPERS.ICONTPERS_CURENT'],
    ['pkg_nompers_set_monedapers_curent', 'PKG_NOMPERS.MONEDAPERS_CURENT'],
    ['pkg_conturibanci_setbancacurenta', 'PKG_CONTURIBANCI.BANCACURENTA'],
    ['pkg_conturibanci_setcontbancacurent', 'PKG_CONTURIBANCI.CONTBANCACURENT'],
    ['pkg_conturibanci_setcont_sursa_virament', 'PKG_CONTURIBANCI.CONT_SURSA_VIRAMENT'],
    ['pkg_monede_set_moneda_curenta', 'PKG_MONEDE.MONEDA_CURENTA'],
    ['pkg_planconturi_setcodcontrep', 'PKG_PLANCONTURI.CODCONTREP'],
    ['pkg_nomgest_set_gest_filtru_generator', 'PKG_NOMGEST.GEST_FILTRU_GENERATOR'],
    ['pkg_claseart_set_codclasa_filtru_generator', 'PKG_CLASEART.CODCLASA_FILTRU_GENERATOR'],
    ['pkg_configart_set_codioart_filtru_generator', 'PKG_CONFIGART.CODIOART_FILTRU_GENERATOR'],
    ['pkg_stoc_generare_facturi_set_mod_livrare_automata', 'PKG_STOC_GENERARE_FACTURI.MOD_LIVRARE_AUTOMATA']
  ] LOOP
    EXECUTE format('CREATE FUNCTION %I(pvaloare numeric) RETURNS void LANGUAGE sql SET search_path FROM CURRENT '
                   'AS $f$ SELECT qlv_set_pkg(%L, pvaloare::text) $f$', s[1], s[2]);
  END LOOP;
  -- the values read back by the client or by client SQL
  FOREACH s SLICE 1 IN ARRAY ARRAY[
    ['pkg_selectarticole_getcodintrexclus', 'PKG_SELECTARTICOLE.CODINTREXCLUS'],
    ['pkg_selectarticole_getcodtransfexclus', 'PKG_SELECTARTICOLE.CODTRANSFEXCLUS'],
    ['pkg_nompart_get_part_curent', 'PKG_NOMPART.PART_CURENT']
  ] LOOP
    EXECUTE format('CREATE FUNCTION %I(quelvar_result INOUT numeric, fakeparam INOUT numeric) '
                   'LANGUAGE sql SET search_path FROM CURRENT '
                   'AS $f$ SELECT qlv_get_pkg(%L)::numeric, fakeparam $f$', s[1], s[2]);
  END LOOP;
END $$;

CREATE FUNCTION pkg_iesiri_setdatadoc(pzi numeric, pluna numeric, pan numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_set_pkg('PKG_IESIRI.DATADOC', to_char(make_date(pan::int, pluna::int, pzi::int), 'DD.MM.YYYY'));
$$;
CREATE FUNCTION pkg_globals_setlunaprecedenta(pan numeric, pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_luna_valida(pan, pluna);
  PERFORM qlv_set_global('ANPRECEDENT', pan::text);
  PERFORM qlv_set_global('LUNAPRECEDENTA', pluna::text);
END $$;
CREATE FUNCTION pkg_nomgest_set_gest_curenta_locatii(pgest numeric, ploc numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_set_pkg('PKG_NOMGEST.GEST_CURENTA_LOCATII', pgest::text);
  SELECT qlv_set_pkg('PKG_NOMGEST.LOC_CURENTA_LOCATII', ploc::text);
$$;

-- Monthly balances: the opening balance of a month per bank account and per person's account position. ----
CREATE TABLE soldbankluna (
  codbankcont numeric NOT NULL,
  an numeric NOT NULL,
  luna numeric NOT NULL,
  soldlei numeric(15,2) DEFAULT 0,
  soldvaluta numeric(15,2) DEFAULT 0
);
CREATE TABLE soldpersluna (
  codpers numeric NOT NULL,
  icontpers numeric NOT NULL,
  moneda numeric NOT NULL DEFAULT 0,
  an numeric NOT NULL,
  luna numeric NOT NULL,
  soldlei numeric(15,2) DEFAULT 0,
  soldvaluta numeric(15,2) DEFAULT 0
);
CREATE VIEW v_soldbankluna AS
  SELECT s.codbankcont, s.soldlei, s.soldvaluta FROM soldbankluna s
   WHERE s.codbankcont = qlv_get_pkg('PKG_CONTURIBANCI.CONTBANCACURENT')::numeric
     AND s.an = qlv_get_global('ANTEMP')::numeric AND s.luna = qlv_get_global('LUNATEMP')::numeric;
CREATE VIEW v_soldpersoana_luna AS
  SELECT s.codpers, s.icontpers, s.moneda, s.soldlei, s.soldvaluta FROM soldpersluna s
   WHERE s.codpers = qlv_get_pkg('PKG_NOMPERS.PERSOANA_CURENTA')::numeric
     AND s.icontpers = qlv_get_pkg('PKG_NOMPERS.ICONTPERS_CURENT')::numeric
     AND s.moneda = COALESCE(qlv_get_pkg('PKG_NOMPERS.MONEDAPERS_CURENT')::numeric, 0)
     AND s.an = qlv_get_global('ANTEMP')::numeric AND s.luna = qlv_get_global('LUNATEMP')::numeric;

-- Monthly versions of the article accounting types (the version in force: greatest ANSTART * 12 + LUNASTART
-- not above the month).
ALTER TABLE ioart1 ADD COLUMN anstart numeric, ADD COLUMN lunastart numeric, ADD COLUMN contstoc numeric,
  ADD COLUMN contvenit numeric, ADD COLUMN cudescarcare numeric DEFAULT 0, ADD COLUMN cuadaos numeric DEFAULT 0;

-- Accounting types of partners, persons and bank accounts, by month.
CREATE TABLE iopart1 (
  codiopart1 numeric PRIMARY KEY,
  codiopart numeric NOT NULL,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  contclient numeric,
  contfurnizor numeric
);
CREATE TABLE iopers1 (
  codiopers1 numeric PRIMARY KEY,
  codiopers numeric NOT NULL,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  cont1 numeric
);
CREATE TABLE iobank1 (
  codiobank1 numeric PRIMARY KEY,
  codiobank numeric NOT NULL,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  cont1 numeric
);

-- The version of a subunit's characteristics in force in a month, -1 when none; the type in pcodio.
CREATE FUNCTION pkg_nomsubunit_get_subunit_cod_caract_luna(quelvar_result INOUT numeric, psubunit INOUT numeric,
                                                          pan INOUT numeric, pluna INOUT numeric, pcodio INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  v record;
BEGIN
  SELECT codnsubunit1, codiofilial INTO v FROM nsubunit1
   WHERE codsubunit = psubunit AND anstart * 12 + lunastart <= pan * 12 + pluna
   ORDER BY anstart * 12 + lunastart DESC LIMIT 1;
  quelvar_result := COALESCE(v.codnsubunit1, -1);
  pcodio := COALESCE(v.codiofilial, -1);
END $$;
-- The version of an account in force in a month, -1 when none.
CREATE FUNCTION pkg_planconturi_get_cont_cod_caract_luna(quelvar_result INOUT numeric, pcont INOUT numeric,
                                                        pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT codncont1 FROM ncont1 WHERE codcont = pcont AND anstart * 12 + lunastart <= pan * 12 + pluna
                    ORDER BY anstart * 12 + lunastart DESC LIMIT 1), -1), pcont, pan, pluna;
$$;

-- Approvers: persons with a master password (kept as a salted hash).
ALTER TABLE npers ADD COLUMN parolamaster varchar(100);
-- Runs as its owner: the hashing routines are not the users'.
CREATE FUNCTION pkg_nompers_verifica_parola_master(quelvar_result INOUT numeric, pcodpers INOUT numeric,
                                                   pparola INOUT varchar)
LANGUAGE sql SECURITY DEFINER SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM npers WHERE codpers = pcodpers AND parolamaster IS NOT NULL
                              AND parolamaster = qlvcrypto.crypt(pparola, parolamaster)) THEN 1 ELSE 0 END::numeric,
         pcodpers, NULL::varchar;
$$;

-- The minimum selling price of an article object.
ALTER TABLE nartobj ADD COLUMN pretminim numeric(15,4) DEFAULT 0;

-- VAT types by month.
CREATE TABLE ntva1 (
  codntva1 numeric PRIMARY KEY,
  codtva numeric NOT NULL CONSTRAINT fk_ntva1_ntva REFERENCES ntva,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  procent numeric(5,2)
);

-- Client codes and names of articles, per partner or per partner class.
ALTER TABLE npart ADD COLUMN codclasa numeric;
CREATE TABLE nartcli (
  codnartcli numeric PRIMARY KEY,
  codobiect numeric NOT NULL,
  codpart numeric,
  codclasep numeric,
  codextern varchar(30),
  denumire varchar(200)
);

-- The secondary chart of accounts and its versions.
CREATE TABLE ncontsec1 (
  codncontsec1 numeric PRIMARY KEY,
  codcontsec numeric NOT NULL,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL
);
CREATE FUNCTION pkg_plancontsec_get_cont_cod_caract_luna(quelvar_result INOUT numeric, pcont INOUT numeric,
                                                        pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT codncontsec1 FROM ncontsec1 WHERE codcontsec = pcont
                      AND anstart * 12 + lunastart <= pan * 12 + pluna
                    ORDER BY anstart * 12 + lunastart DESC LIMIT 1), -1), pcont, pan, pluna;
$$;

-- Defaults of an article per subunit; own products and article kinds; the account of an accounting type.
CREATE TABLE nartimplicite (
  codarticol numeric NOT NULL,
  codsubunit numeric NOT NULL,
  contimplicit numeric,
  gestimplicita numeric,
  locatieimplicita numeric,
  PRIMARY KEY (codarticol, codsubunit)
);
ALTER TABLE nart ADD COLUMN tiparticol varchar(1) DEFAULT '0';
ALTER TABLE nartobj ADD COLUMN produspropriu numeric DEFAULT 0;
ALTER TABLE ioart1 ADD COLUMN cont numeric;
UPDATE qlv_temp_def SET coloane = coloane || ', cont numeric' WHERE nume = 'tmp_ioart_luna';
