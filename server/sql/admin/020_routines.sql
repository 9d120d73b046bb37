-- Administration routines. Calling convention of the suite: a function has QUELVAR_RESULT as its first
-- INOUT parameter and all its parameters INOUT; a procedure without outputs RETURNS void.
-- Names are never overloaded: the client fetches a routine's parameter list by name.
SET search_path TO qlvadmin;

-- Raises a business error as plain text (SQLSTATE P0001), the way the suite's server code does.
CREATE FUNCTION qlv_eroare(ptext varchar) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = ptext;
END $$;

-- True when p is a plain unquoted SQL identifier (what every schema, table and sequence name of the suite is).
CREATE FUNCTION qlv_identificator_valid(p varchar) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT p IS NOT NULL AND p ~ '^[A-Za-z_][A-Za-z0-9_$#]{0,62}$'
$$;

-- One line of address from its parts; empty parts are left out.
CREATE FUNCTION getadresa(quelvar_result INOUT varchar, psector INOUT varchar, pstrada INOUT varchar,
                          pnr1 INOUT varchar, pnr2 INOUT varchar, pbloc INOUT varchar, pscara INOUT varchar,
                          petaj INOUT varchar, pap INOUT varchar, pextra INOUT varchar)
LANGUAGE plpgsql AS $$
BEGIN
  quelvar_result := concat_ws(', ',
    NULLIF(trim(pstrada), ''),
    CASE WHEN NULLIF(trim(pnr1), '') IS NOT NULL
         THEN 'Nr. ' || trim(pnr1) || COALESCE('-' || NULLIF(trim(pnr2), ''), '') END,
    'Bl. ' || NULLIF(trim(pbloc), ''),
    'Sc. ' || NULLIF(trim(pscara), ''),
    'Et. ' || NULLIF(trim(petaj), ''),
    'Ap. ' || NULLIF(trim(pap), ''),
    NULLIF(trim(pextra), ''));
END $$;

-- Next value of a sequence named by schema and name (the client reads 0 when this raises).
CREATE FUNCTION pkg_list_utils_get_seq_nextval(quelvar_result INOUT numeric, pschema INOUT varchar,
                                               pseqname INOUT varchar)
LANGUAGE plpgsql AS $$
DECLARE
  seq regclass;
BEGIN
  IF NOT qlv_identificator_valid(pschema) OR NOT qlv_identificator_valid(pseqname) THEN
    PERFORM qlv_eroare(format('Nume de secventa invalid: %s.%s', COALESCE(pschema, '?'), COALESCE(pseqname, '?')));
  END IF;
  seq := to_regclass(format('%I.%I', lower(pschema), lower(pseqname)));
  IF seq IS NULL OR (SELECT relkind FROM pg_class WHERE oid = seq) <> 'S' THEN
    PERFORM qlv_eroare(format('Secventa %s.%s nu exista', pschema, pseqname));
  END IF;
  quelvar_result := nextval(seq);
END $$;

-- Messages --------------------------------------------------------------------------------------

CREATE FUNCTION pkg_mesaje_get_sysdate(quelvar_result INOUT timestamp, fakeparam INOUT numeric)
LANGUAGE plpgsql AS $$
BEGIN
  quelvar_result := localtimestamp(0);
END $$;

-- Unread messages of a user (by user name).
CREATE FUNCTION pkg_mesaje_get_mesaje_noi(quelvar_result INOUT numeric, puser INOUT varchar, pfirma INOUT varchar)
LANGUAGE plpgsql AS $$
BEGIN
  SELECT count(*) INTO quelvar_result
    FROM qlvadmin.mesaje1 d JOIN qlvadmin.mesaje m ON m.codmesaj = d.codmesaj
   WHERE upper(d.to_user) = upper(puser) AND COALESCE(d.citit, 0) = 0 AND COALESCE(d.sters, 0) = 0
     AND (pfirma IS NULL OR m.skemafirma IS NULL OR upper(m.skemafirma) = upper(pfirma));
END $$;

-- Delivers the messages this session wrote into TMP_MESAJE to the users named in TMP_MESAJE1.
-- Other sessions' outgoing rows are left alone.
CREATE FUNCTION pkg_mesaje_get_mesaj_retail() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO qlvadmin.mesaje (codmesaj, text, msg, from_user, skemafirma, dataafis, tip_mesaj)
  SELECT codmesaj, text, msg, from_user, skemafirma, dataafis, tip_mesaj
    FROM qlvadmin.tmp_mesaje WHERE sesiune = pg_backend_pid();
  INSERT INTO qlvadmin.mesaje1 (codmesaj, to_user, sters, citit)
  SELECT d.codmesaj, d.to_user, COALESCE(d.sters, 0), COALESCE(d.citit, 0)
    FROM qlvadmin.tmp_mesaje1 d
   WHERE d.sesiune = pg_backend_pid()
     AND EXISTS (SELECT 1 FROM qlvadmin.tmp_mesaje m WHERE m.codmesaj = d.codmesaj AND m.sesiune = pg_backend_pid());
  DELETE FROM qlvadmin.tmp_mesaje1 WHERE sesiune = pg_backend_pid();
  DELETE FROM qlvadmin.tmp_mesaje WHERE sesiune = pg_backend_pid();
END $$;

-- Users and firms ------------------------------------------------------------------------------

-- 0 usable, 1 locked, 2 not generated completely.
CREATE FUNCTION pkg_userfirme_get_firma_blocat(quelvar_result INOUT numeric, pcodfirma INOUT numeric)
LANGUAGE plpgsql AS $$
DECLARE
  r qlvadmin.firma%ROWTYPE;
BEGIN
  SELECT * INTO r FROM qlvadmin.firma WHERE codfirma = pcodfirma;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Firma cu codul %s nu exista', COALESCE(pcodfirma::text, 'NULL')));
  END IF;
  quelvar_result := CASE WHEN COALESCE(r.blocat, 0) = 1 THEN 1 WHEN COALESCE(r.generat, 0) <> 1 THEN 2 ELSE 0 END;
END $$;

CREATE FUNCTION pkg_userfirme_get_firma_isqlvretail(quelvar_result INOUT numeric, pcodfirma INOUT numeric)
LANGUAGE plpgsql AS $$
BEGIN
  SELECT COALESCE(isqlvretail, 0) INTO quelvar_result FROM qlvadmin.firma WHERE codfirma = pcodfirma;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;

CREATE FUNCTION pkg_userfirme_getusergrup(quelvar_result INOUT numeric, puser INOUT numeric)
LANGUAGE plpgsql AS $$
BEGIN
  SELECT COALESCE(codgruputilizator, 0) INTO quelvar_result FROM qlvadmin.utilizator WHERE codutilizator = puser;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;

CREATE FUNCTION pkg_userfirme_getserviceversion(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql AS $$
BEGIN
  quelvar_result := 2.67;
END $$;

-- The user's session ends: forget the firm he was working in.
CREATE FUNCTION pkg_userfirme_logoff(puser numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qlvadmin.utilizator SET firmaactiva = NULL, compname = NULL, compip = NULL WHERE codutilizator = puser;
END $$;

-- Remembers the subunit and month the user works in, per firm.
CREATE FUNCTION pkg_userfirme_setuserfirme(pcodfirma numeric, puser numeric, psubunit numeric, pan numeric,
                                           pluna numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF pcodfirma IS NULL OR puser IS NULL THEN
    PERFORM qlv_eroare('Firma si utilizatorul sunt obligatorii');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM qlvadmin.firma WHERE codfirma = pcodfirma) THEN
    PERFORM qlv_eroare(format('Firma cu codul %s nu exista', pcodfirma));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM qlvadmin.utilizator WHERE codutilizator = puser) THEN
    PERFORM qlv_eroare(format('Utilizatorul cu codul %s nu exista', puser));
  END IF;
  INSERT INTO qlvadmin.subunitdef (codfirma, codutilizator, codsubunit, anlucru, lunalucru)
  VALUES (pcodfirma, puser, psubunit, pan, pluna)
  ON CONFLICT (codfirma, codutilizator)
  DO UPDATE SET codsubunit = EXCLUDED.codsubunit, anlucru = EXCLUDED.anlucru, lunalucru = EXCLUDED.lunalucru;
  UPDATE qlvadmin.utilizator SET firmaactiva = pcodfirma, anlucru = pan, lunalucru = pluna
   WHERE codutilizator = puser;
END $$;

-- The user's default subunit in a firm: the remembered one, else his first allowed one, else 1.
CREATE FUNCTION pkg_userfirme_getdefaultsubunit(quelvar_result INOUT numeric, puser INOUT numeric,
                                                pcodfirma INOUT numeric)
LANGUAGE plpgsql AS $$
BEGIN
  SELECT codsubunit INTO quelvar_result FROM qlvadmin.subunitdef
   WHERE codfirma = pcodfirma AND codutilizator = puser;
  IF quelvar_result IS NULL THEN
    SELECT min(codsubunit) INTO quelvar_result FROM qlvadmin.restrictuser
     WHERE coduser = puser AND codfirma = pcodfirma;
  END IF;
  quelvar_result := COALESCE(quelvar_result, 1);
END $$;

-- Grants on the firm's objects go through the qlv_users group role; nothing to do per user.
CREATE FUNCTION pkg_userfirme_setgrants(puser numeric, pfirma varchar) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  NULL;
END $$;

-- Fills the session table TMP_SUBUNITDEDICATE with the subunits the user may work in: his restricted
-- list for the firm, or every subunit of the firm when he has none.
CREATE FUNCTION pkg_userfirme_getsubunitati(puser numeric, pcodfirma numeric) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  skema varchar;
BEGIN
  SELECT lower(skemafirma) INTO skema FROM qlvadmin.firma WHERE codfirma = pcodfirma;
  IF skema IS NULL OR NOT qlv_identificator_valid(skema) THEN
    PERFORM qlv_eroare(format('Firma cu codul %s nu exista', COALESCE(pcodfirma::text, 'NULL')));
  END IF;
  IF to_regclass('pg_temp.tmp_subunitdedicate') IS NULL THEN
    EXECUTE format('CALL %I.create_qlv_temp(%L)', skema, 'TMP_SUBUNITDEDICATE');
  END IF;
  DELETE FROM pg_temp.tmp_subunitdedicate;
  IF EXISTS (SELECT 1 FROM qlvadmin.restrictuser WHERE coduser = puser AND codfirma = pcodfirma) THEN
    INSERT INTO pg_temp.tmp_subunitdedicate (codsubunit)
    SELECT codsubunit FROM qlvadmin.restrictuser WHERE coduser = puser AND codfirma = pcodfirma ORDER BY codsubunit;
  ELSE
    EXECUTE format('INSERT INTO pg_temp.tmp_subunitdedicate (codsubunit) SELECT codsubunit FROM %I.nsubunit ORDER BY 1',
                   skema);
  END IF;
END $$;

-- A connection bound to the administration schema opens like a firm's; it has no working tables.
CREATE PROCEDURE create_qlv_temps() LANGUAGE plpgsql AS $$
BEGIN
  NULL;
END $$;
