-- Session state of the server code: custom settings "PKG_GLOBALS.<NAME>", session-wide (set_config with
-- is_local false). As in PostgreSQL, a value set inside a transaction that is rolled back is undone.
-- The names are fixed: client SQL reads some of them directly with current_setting.

CREATE FUNCTION qlv_set_global(pnume varchar, pvaloare text) RETURNS void LANGUAGE sql AS $$
  SELECT set_config('PKG_GLOBALS.' || pnume, COALESCE(pvaloare, ''), false)
$$;
-- NULL when never set (or set to empty).
CREATE FUNCTION qlv_get_global(pnume varchar) RETURNS text LANGUAGE sql AS $$
  SELECT NULLIF(current_setting('PKG_GLOBALS.' || pnume, true), '')
$$;
CREATE FUNCTION qlv_cod_valid(pvaloare numeric, peticheta varchar) RETURNS text LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pvaloare IS NULL THEN
    RETURN NULL;
  END IF;
  IF pvaloare <> trunc(pvaloare) OR abs(pvaloare) > 999999999999999999 THEN
    PERFORM qlv_eroare(format('%s invalid: %s', peticheta, pvaloare));
  END IF;
  RETURN trunc(pvaloare)::text;
END $$;

-- User --------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_globals_setuserid(puserid numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('USERID', qlv_cod_valid(puserid, 'Codul utilizatorului'));
END $$;
CREATE FUNCTION pkg_globals_getuserid(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(qlv_get_global('USERID')::numeric, 0);
END $$;
CREATE FUNCTION pkg_globals_setusername(pusername varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('USERNAME', pusername);
END $$;
CREATE FUNCTION pkg_globals_getusername(quelvar_result INOUT varchar, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := qlv_get_global('USERNAME');
END $$;

-- Firm --------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_globals_setcodfirma(pcodfirma numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('CODFIRMA', qlv_cod_valid(pcodfirma, 'Codul firmei'));
END $$;
-- The firm's schema name (the schema of its sequences and tables).
CREATE FUNCTION pkg_globals_setfirmaname(pfirmaname varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pfirmaname IS NOT NULL AND NOT qlv_identificator_valid(trim(pfirmaname)) THEN
    PERFORM qlv_eroare(format('Nume de firma invalid: "%s"', pfirmaname));
  END IF;
  PERFORM qlv_set_global('FIRMANAME', upper(trim(pfirmaname)));
END $$;
CREATE FUNCTION pkg_globals_getfirmaname(quelvar_result INOUT varchar, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := qlv_get_global('FIRMANAME');
END $$;
CREATE FUNCTION pkg_globals_setfirma_long_name(pnume varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('FIRMA_LONG_NAME', pnume);
END $$;
CREATE FUNCTION pkg_globals_set_exe_version(pversiune varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('EXE_VERSION', pversiune);
END $$;

-- Subunit -----------------------------------------------------------------------------------------
CREATE FUNCTION pkg_globals_setsubunitate(psubunitate numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF psubunitate IS NULL OR NOT EXISTS (SELECT 1 FROM nsubunit WHERE codsubunit = psubunitate) THEN
    PERFORM qlv_eroare(format('Subunitatea %s nu exista', COALESCE(psubunitate::text, 'NULL')));
  END IF;
  PERFORM qlv_set_global('SUBUNITATE', qlv_cod_valid(psubunitate, 'Codul subunitatii'));
END $$;
CREATE FUNCTION pkg_globals_getsubunitate(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(qlv_get_global('SUBUNITATE')::numeric, 0);
END $$;
CREATE FUNCTION pkg_globals_setsubunitate_doc(psubunitate numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF psubunitate IS NOT NULL AND psubunitate <> 0 AND NOT EXISTS (SELECT 1 FROM nsubunit WHERE codsubunit = psubunitate) THEN
    PERFORM qlv_eroare(format('Subunitatea %s nu exista', psubunitate));
  END IF;
  PERFORM qlv_set_global('SUBUNITATE_DOC', qlv_cod_valid(psubunitate, 'Codul subunitatii'));
END $$;
CREATE FUNCTION pkg_globals_getsubunitate_doc(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(qlv_get_global('SUBUNITATE_DOC')::numeric, qlv_get_global('SUBUNITATE')::numeric, 0);
END $$;

-- Working month -----------------------------------------------------------------------------------
CREATE FUNCTION qlv_luna_valida(pan numeric, pluna numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pan IS NULL OR pluna IS NULL OR pan <> trunc(pan) OR pluna <> trunc(pluna)
     OR pan NOT BETWEEN 1900 AND 9999 OR pluna NOT BETWEEN 1 AND 12 THEN
    PERFORM qlv_eroare(format('Luna invalida: %s.%s', COALESCE(pluna::text, 'NULL'), COALESCE(pan::text, 'NULL')));
  END IF;
END $$;
-- pmaster 1 = the user works as master (may be left out: NULL means 0).
CREATE FUNCTION pkg_globals_setlunalucru(pan numeric, pluna numeric, pmaster numeric DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_luna_valida(pan, pluna);
  PERFORM qlv_set_global('ANLUCRU', pan::text);
  PERFORM qlv_set_global('LUNALUCRU', pluna::text);
  PERFORM qlv_set_global('MASTER', CASE WHEN COALESCE(pmaster, 0) = 1 THEN '1' ELSE '0' END);
END $$;
CREATE FUNCTION pkg_globals_getanlucru(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := qlv_get_global('ANLUCRU')::numeric;
END $$;
CREATE FUNCTION pkg_globals_getlunalucru(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := qlv_get_global('LUNALUCRU')::numeric;
END $$;
CREATE FUNCTION pkg_globals_setlunatemp(pan numeric, pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_luna_valida(pan, pluna);
  PERFORM qlv_set_global('ANTEMP', pan::text);
  PERFORM qlv_set_global('LUNATEMP', pluna::text);
END $$;

-- Record being listed -----------------------------------------------------------------------------
CREATE FUNCTION pkg_globals_set_recid_doc_listare(precid numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('OLDRECID_DOC_LISTARE', qlv_get_global('RECID_DOC_LISTARE'));
  PERFORM qlv_set_global('RECID_DOC_LISTARE', qlv_cod_valid(precid, 'Codul inregistrarii'));
END $$;
CREATE FUNCTION pkg_globals_get_recid_doc_listare(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := qlv_get_global('RECID_DOC_LISTARE')::numeric;
END $$;
CREATE FUNCTION pkg_globals_restore_oldrecid_doc_listare() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('RECID_DOC_LISTARE', qlv_get_global('OLDRECID_DOC_LISTARE'));
END $$;

-- Working tables ------------------------------------------------------------------------------------
CREATE FUNCTION pkg_globals_cleartable(ptable varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_goleste_tabela_lucru(ptable);
END $$;
-- A function cannot commit: the caller's COMMIT (or its autonomous block) makes it final.
CREATE FUNCTION pkg_globals_clear_table_and_commit(ptable varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_goleste_tabela_lucru(ptable);
END $$;

-- Switches kept for the server code; they change nothing the client observes yet ---------------------
CREATE FUNCTION pkg_globals_setdebugmode(pdebug numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('DEBUGMODE', CASE WHEN COALESCE(pdebug, 0) <> 0 THEN '1' ELSE '0' END);
END $$;
CREATE FUNCTION pkg_globals_setconnectionindex(pindex numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('CONNECTIONINDEX', qlv_cod_valid(pindex, 'Indexul conexiunii'));
END $$;
CREATE FUNCTION pkg_globals_clearflag_refacerejurnal(pcine numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('REFACEREJURNAL', '0');
END $$;
CREATE FUNCTION pkg_globals_flag_ok_refacerejurnal(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(qlv_get_global('REFACEREJURNAL')::numeric, 0);
END $$;
