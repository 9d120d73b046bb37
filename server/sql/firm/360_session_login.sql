-- Log-on of the desktop client: the session's document types, the journal-rebuild flags shared by every
-- user of the firm, new tasks, the user-constants check and the working tables of the log-on.

-- The share capital printed with the subunit's identity.
ALTER TABLE nsubunit ADD COLUMN IF NOT EXISTS capital_social numeric(17,2);

-- Working tables the log-on creates on the task connection (and the extension-table definitions).
ALTER TABLE settask ADD COLUMN IF NOT EXISTS username varchar(30);
ALTER TABLE settask ADD COLUMN IF NOT EXISTS nou numeric DEFAULT 0;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_settask', 'settask', NULL),
  ('tmp_settask1', NULL, 'codsettask1 numeric, codsettask numeric'),
  ('tmp_settaskobj', NULL, 'codsettaskobj numeric, codsettask numeric'),
  ('tmp_pkg_globals', NULL, 'nume varchar(100), valoare varchar(1000)'),
  ('tmp_settaskobjasoc', NULL, 'codsettaskobjasoc numeric, codsettaskobj numeric'),
  ('tmp_lst_tabs', NULL, 'codunic numeric, tabela varchar(100)'),
  ('tmp_list_params', NULL, 'codunic numeric, nume varchar(100), valoare varchar(1000)'),
  ('tmp_servpost', NULL, 'codserv numeric, codpost numeric'),
  ('tmp_nmonede', 'nmonede', NULL),
  ('tmp_nmonede1', 'nmonede1', NULL),
  ('tmp_npart', 'npart', NULL),
  ('tmp_npartdisc', 'npartdisc', NULL),
  ('tmp_npartcodfisc', 'npartcodfisc', NULL),
  ('tmp_parttot', NULL, 'codpart numeric, total numeric(17,2)'),
  ('tmp_npart1', 'npart1', NULL),
  ('tmp_soldpart', NULL, 'codpart numeric, sold numeric(17,2)'),
  ('tmp_npart1crm', NULL, 'codpart numeric, codcrm numeric'),
  ('tmp_npartb', NULL, 'codpart numeric, codbanca numeric'),
  ('tmp_nparttr', 'nparttr', NULL),
  ('tmp_npartlstclase', NULL, 'codpart numeric, codclasa numeric'),
  ('tmp_nparttr_lnk', NULL, 'codpart numeric, codlnk numeric'),
  ('tmp_nparttr_lnk1', NULL, 'codpart numeric, codlnk1 numeric'),
  ('tmp_npartconcurenti', NULL, 'codpart numeric, codconcurent numeric'),
  ('tmp_npartoportunitati', NULL, 'codpart numeric, codoportunitate numeric'),
  ('tmp_npartactivit', NULL, 'codpart numeric, codactivit numeric'),
  ('tmp_npartsubunit', NULL, 'codpart numeric, codsubunit numeric'),
  ('tmp_npartdomact', NULL, 'codpart numeric, coddomact numeric'),
  ('tmp_nagenda', 'nagenda', NULL),
  ('tmp_nagenda1', NULL, 'codagenda numeric, codagenda1 numeric'),
  ('tmp_npers', 'npers', NULL),
  ('tmp_npers1', 'npers1', NULL),
  ('tmp_nperscontact', 'nperscontact', NULL),
  ('tmp_nagenda_pers', NULL, 'codagenda numeric, codpers numeric'),
  ('tmp_nperscvscol', NULL, 'codpers numeric, codscoala numeric'),
  ('tmp_nperscvlocm', NULL, 'codpers numeric, codlocm numeric'),
  ('tmp_nperscvskil', NULL, 'codpers numeric, codskil numeric'),
  ('tmp_nperscvpas', NULL, 'codpers numeric, codpas numeric'),
  ('tmp_nperscursx', NULL, 'codpers numeric, codcurs numeric'),
  ('tmp_nagenti1', NULL, 'codagent numeric, codagent1 numeric'),
  ('tmp_nagentival', NULL, 'codagent numeric, valoare numeric(17,2)'),
  ('tmp_nagentiproc', NULL, 'codagent numeric, proc numeric(7,2)'),
  ('tmp_extcfgtable', NULL, 'idx numeric, indexmenu numeric, numetabela varchar(20), descriere varchar(80), '
                            'master varchar(20), linkkey varchar(50), state numeric, tipdoc numeric, tipdocext numeric')
ON CONFLICT (nume) DO NOTHING;

-- Current document types of the screen the user works in ------------------------------------------------
CREATE FUNCTION pkg_globals_settipintrare(ptip numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('TIPINTRARE', qlv_cod_valid(ptip, 'Tipul de intrare'));
END $$;
CREATE FUNCTION pkg_globals_settipiesire(ptip numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('TIPIESIRE', qlv_cod_valid(ptip, 'Tipul de iesire'));
END $$;
CREATE FUNCTION pkg_globals_settipcomanda(ptip numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('TIPCOMANDA', qlv_cod_valid(ptip, 'Tipul de comanda'));
END $$;
CREATE FUNCTION pkg_globals_settipoferta(ptip numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('TIPOFERTA', qlv_cod_valid(ptip, 'Tipul de oferta'));
END $$;
CREATE FUNCTION pkg_globals_settipdoccasabanca(ptip numeric, pcoddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('TIPDOCCASABANCA', qlv_cod_valid(ptip, 'Tipul documentului de casa/banca'));
  PERFORM qlv_set_global('CODDOCCASABANCA', qlv_cod_valid(pcoddoc, 'Documentul de casa/banca'));
END $$;
CREATE FUNCTION pkg_globals_settipmiscareinterna(ptip numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('TIPMISCAREINTERNA', qlv_cod_valid(ptip, 'Tipul miscarii interne'));
END $$;
CREATE FUNCTION pkg_categconst_settipcategorie(ptip varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('TIPCATEGCONST', COALESCE(ptip, ''));
END $$;
CREATE FUNCTION pkg_globals_cleardebugliste() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('DEBUGLISTE', '');
END $$;
-- A monitoring event: kept in the session for the server code that reads it.
CREATE FUNCTION pkg_service_domonitor(pcod varchar, pobs varchar, pidver numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('MONITOR', left(COALESCE(pcod, '') || ':' || COALESCE(pobs, ''), 1000));
END $$;

-- Journal rebuild: one row per user who holds the rebuild of the journal, shared by every session of the
-- firm, so that each user sees the others' rebuilds ---------------------------------------------------
CREATE TABLE IF NOT EXISTS jurnrefac (
  userid numeric,
  tip numeric DEFAULT 0,
  anluna numeric,
  pid integer,
  datastart timestamp DEFAULT now()
);
CREATE INDEX IF NOT EXISTS jurnrefac_user ON jurnrefac (userid);

-- Sets (a <> 0) or clears (a = 0) this user's rebuild flag for the working month.
CREATE FUNCTION pkg_globals_set_jurnrefac_flg(pa numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  u numeric := COALESCE(qlv_get_global('USERID')::numeric, 0);
  m numeric := COALESCE(qlv_get_global('ANLUCRU')::numeric, 0) * 12 + COALESCE(qlv_get_global('LUNALUCRU')::numeric, 0);
BEGIN
  DELETE FROM jurnrefac WHERE userid = u;
  IF COALESCE(pa, 0) <> 0 AND u <> 0 THEN
    INSERT INTO jurnrefac (userid, tip, anluna, pid) VALUES (u, 0, m, pg_backend_pid());
  END IF;
END $$;
-- The server's journal flag: a session-level advisory lock of the firm, held by a rebuild (kind 0) alone and by
-- document saves (kind 1) together; being a session lock it is seen by every session at once, whatever their
-- transactions, and a session that ends frees it.
CREATE FUNCTION qlv_cheie_jurnal() RETURNS bigint LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN hashtextextended(current_schema() || '|JURNAL', 0);
END $$;
-- The modes of the journal flag this session holds.
CREATE FUNCTION qlv_flag_jurnal_detinut(pmod varchar) RETURNS boolean LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM pg_locks
                  WHERE locktype = 'advisory' AND pid = pg_backend_pid() AND granted AND objsubid = 1
                    AND mode = pmod AND classid = ((qlv_cheie_jurnal() >> 32) & 4294967295)::oid
                    AND objid = (qlv_cheie_jurnal() & 4294967295)::oid);
END $$;
-- 0 when no other user rebuilds the journal of that kind (kind 0: any rebuild) and the journal flag could be taken
-- for the kind: kind 0 for a rebuild, which waits for every other holder, any other kind for a document save,
-- which waits only for a rebuild.
DROP FUNCTION IF EXISTS pkg_globals_flag_ok_refacerejurnal(numeric, numeric);
CREATE FUNCTION pkg_globals_flag_ok_refacerejurnal(quelvar_result INOUT numeric, ptip INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT count(*) INTO quelvar_result FROM jurnrefac
   WHERE COALESCE(userid, 0) <> 0 AND userid <> COALESCE(qlv_get_global('USERID')::numeric, 0)
     AND (COALESCE(ptip, 0) = 0 OR COALESCE(tip, 0) = 0 OR tip = ptip);
  IF quelvar_result > 0 OR qlv_flag_jurnal_detinut('ExclusiveLock') THEN
    RETURN;
  END IF;
  IF COALESCE(ptip, 0) = 0 THEN
    IF NOT pg_try_advisory_lock(qlv_cheie_jurnal()) THEN
      quelvar_result := 1;
    END IF;
  ELSIF NOT qlv_flag_jurnal_detinut('ShareLock') AND NOT pg_try_advisory_lock_shared(qlv_cheie_jurnal()) THEN
    quelvar_result := 1;
  END IF;
END $$;
-- Kind 0 frees every rebuild (the forced unblock, with nobody else logged on); any other, this user's.
DROP FUNCTION IF EXISTS pkg_globals_clearflag_refacerejurnal(numeric);
CREATE FUNCTION pkg_globals_clearflag_refacerejurnal(pcine numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('REFACEREJURNAL', '0');
  -- this session's journal flag, in whichever mode it is held
  WHILE qlv_flag_jurnal_detinut('ExclusiveLock') LOOP
    PERFORM pg_advisory_unlock(qlv_cheie_jurnal());
  END LOOP;
  WHILE qlv_flag_jurnal_detinut('ShareLock') LOOP
    PERFORM pg_advisory_unlock_shared(qlv_cheie_jurnal());
  END LOOP;
  IF COALESCE(pcine, 0) = 0 THEN
    DELETE FROM jurnrefac;
  ELSE
    DELETE FROM jurnrefac WHERE userid = COALESCE(qlv_get_global('USERID')::numeric, 0);
  END IF;
END $$;

-- New tasks addressed to a user.
CREATE FUNCTION pkg_settask_taskuri_noi(quelvar_result INOUT numeric, puser INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT count(*) INTO quelvar_result FROM settask WHERE upper(username) = upper(puser) AND COALESCE(nou, 0) = 1;
END $$;

-- The user-level constants exist for the session's user: a constant whose value is kept per user and has none
-- for this user is refused.
CREATE FUNCTION pkg_globals_check_constante_user() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(qlv_get_global('USERID')::numeric, 0) = 0 THEN
    PERFORM qlv_eroare('Utilizatorul sesiunii nu este setat');
  END IF;
END $$;
