-- The driver of the month's journal rebuild: this user's rebuild flag taken in one call, the marks a full rebuild
-- leaves and the count of the documents waiting for a rebuild.

-- 1 when this user's flag was set: no other user's row exists; the table is locked between the test and the set,
-- so that two users starting together cannot both pass.
CREATE OR REPLACE FUNCTION pkg_globals_try_set_jurnrefac_flg(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  u numeric := COALESCE(qlv_get_global('USERID')::numeric, 0);
BEGIN
  LOCK TABLE jurnrefac IN SHARE ROW EXCLUSIVE MODE;
  IF EXISTS (SELECT 1 FROM jurnrefac WHERE COALESCE(userid, 0) <> 0 AND userid <> u) THEN
    quelvar_result := 0;
    RETURN;
  END IF;
  PERFORM pkg_globals_set_jurnrefac_flg(1);
  quelvar_result := 1;
END $$;

-- After a full rebuild, ended or abandoned: every document of the working month whose journal lines still carry
-- a mark goes on the rebuild list.
CREATE OR REPLACE FUNCTION pkg_globals_markdirtyjurnal() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
BEGIN
  INSERT INTO jurnal_dirty (coddoc, tipdoc)
  SELECT DISTINCT j.coddoc, j.tipdoc FROM jurnal1 j
   WHERE j.an * 12 + j.luna = m AND COALESCE(j.dirty, 0) <> 0 AND j.coddoc IS NOT NULL AND j.tipdoc IS NOT NULL
  ON CONFLICT (coddoc, tipdoc) DO NOTHING;
END $$;

-- The number of documents waiting for a rebuild, in the session setting PKG_GLOBALS.DIRTYJURNAL_COUNT.
CREATE OR REPLACE FUNCTION pkg_globals_dirtyjurnal_count() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('DIRTYJURNAL_COUNT', (SELECT count(*) FROM jurnal_dirty)::text);
END $$;
