-- Documents being edited. A lock belongs to one database session: a session-level advisory lock makes
-- it real between sessions (and frees it when the session ends, so stale rows are taken over), the
-- DOCEDITAT row says who holds it.

CREATE FUNCTION qlv_cheie_doceditat(ptabela varchar, pcod numeric) RETURNS bigint
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT hashtextextended(current_schema() || '|' || ptabela || '|' || pcod::text, 0)
$$;

CREATE FUNCTION qlv_detin_blocarea(pcheie bigint) RETURNS boolean LANGUAGE sql AS $$
  SELECT EXISTS (SELECT 1 FROM pg_locks
                  WHERE locktype = 'advisory' AND pid = pg_backend_pid() AND granted AND objsubid = 1
                    AND classid = ((pcheie >> 32) & 4294967295)::oid AND objid = (pcheie & 4294967295)::oid)
$$;

CREATE FUNCTION qlv_nume_tabela_doc(ptabela varchar) RETURNS varchar LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := upper(trim(ptabela));
BEGIN
  IF NOT qlv_identificator_valid(n) THEN
    PERFORM qlv_eroare(format('Nume de tabela invalid: "%s"', COALESCE(ptabela, 'NULL')));
  END IF;
  RETURN n;
END $$;

-- The refusal of a record another session holds, naming its user.
CREATE FUNCTION qlv_eroare_doceditat(ptabela varchar, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  detinator record;
BEGIN
  SELECT d.userid, u.username INTO detinator
    FROM doceditat d LEFT JOIN qlvadmin.utilizator u ON u.codutilizator = d.userid
   WHERE d.tabela = ptabela AND d.coddoc = pcod;
  RAISE EXCEPTION USING ERRCODE = '55P03',
    MESSAGE = format('Inregistrarea %s din %s este editata de utilizatorul %s', pcod, ptabela,
                     COALESCE(detinator.username, detinator.userid::text, 'necunoscut'));
END $$;

-- Locks record pcod of table ptabela for user puser; refused while another session holds it.
CREATE FUNCTION lockdoceditat(ptabela varchar, pcamp varchar, pcod numeric, puser numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar := qlv_nume_tabela_doc(ptabela);
  cheie bigint;
BEGIN
  IF pcod IS NULL THEN
    PERFORM qlv_eroare(format('Lipseste codul inregistrarii de blocat din %s', t));
  END IF;
  cheie := qlv_cheie_doceditat(t, pcod);
  IF NOT qlv_detin_blocarea(cheie) AND NOT pg_try_advisory_lock(cheie) THEN
    PERFORM qlv_eroare_doceditat(t, pcod);
  END IF;
  INSERT INTO doceditat (tabela, coddoc, userid, pid, data)
  VALUES (t, pcod, puser, pg_backend_pid(), localtimestamp(0))
  ON CONFLICT (tabela, coddoc) DO UPDATE SET userid = EXCLUDED.userid, pid = EXCLUDED.pid, data = EXCLUDED.data;
END $$;

-- Whether another session holds record pcod of table ptabela.
CREATE FUNCTION qlv_editat_de_altul(ptabela varchar, pcod numeric) RETURNS boolean
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cheie bigint := qlv_cheie_doceditat(qlv_nume_tabela_doc(ptabela), pcod);
BEGIN
  IF pcod IS NULL OR qlv_detin_blocarea(cheie) THEN
    RETURN false;
  END IF;
  IF pg_try_advisory_lock(cheie) THEN
    PERFORM pg_advisory_unlock(cheie);
    RETURN false;
  END IF;
  RETURN true;
END $$;

-- Refused (55P03) while another session holds it: for code that changes a document without opening it (a lock of
-- its own rows is no sign of another session's edit).
CREATE FUNCTION qlv_refuza_doceditat(ptabela varchar, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar := qlv_nume_tabela_doc(ptabela);
BEGIN
  IF qlv_editat_de_altul(t, pcod) THEN
    PERFORM qlv_eroare_doceditat(t, pcod);
  END IF;
END $$;

-- Releases the lock when this session holds it; releasing a lock not held changes nothing.
CREATE FUNCTION unlockdoceditat(ptabela varchar, pcod numeric, puser numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar := qlv_nume_tabela_doc(ptabela);
  cheie bigint;
BEGIN
  IF pcod IS NULL THEN
    RETURN;
  END IF;
  cheie := qlv_cheie_doceditat(t, pcod);
  IF NOT qlv_detin_blocarea(cheie) THEN
    RETURN;
  END IF;
  -- a lock taken twice (a rolled-back row, then again) is held twice: release it whole
  WHILE qlv_detin_blocarea(cheie) LOOP
    PERFORM pg_advisory_unlock(cheie);
  END LOOP;
  DELETE FROM doceditat WHERE tabela = t AND coddoc = pcod AND pid = pg_backend_pid();
END $$;

-- Releases every lock of this session and the rows of the session user's sessions that are gone.
CREATE FUNCTION pkg_service_unlock_user_records() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT tabela, coddoc FROM doceditat WHERE pid = pg_backend_pid() LOOP
    PERFORM unlockdoceditat(r.tabela, r.coddoc, NULL);
  END LOOP;
  FOR r IN SELECT tabela, coddoc FROM doceditat WHERE userid = qlv_get_global('USERID')::numeric LOOP
    -- free to take means its session is gone
    IF pg_try_advisory_lock(qlv_cheie_doceditat(r.tabela, r.coddoc)) THEN
      PERFORM pg_advisory_unlock(qlv_cheie_doceditat(r.tabela, r.coddoc));
      DELETE FROM doceditat WHERE tabela = r.tabela AND coddoc = r.coddoc;
    END IF;
  END LOOP;
END $$;
