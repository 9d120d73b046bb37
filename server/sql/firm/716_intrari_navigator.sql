-- The input document window around its navigator: the weighings and weighing tickets its lines hold while the
-- document is edited, and the settled delivery-note quantities an invoice of notes releases.

-- The weighings the session's document lines were taken from, held by the user for the edit (kept as held at the
-- edit's start: initiala 1). The tickets' are the tickets' module's.
CREATE OR REPLACE FUNCTION pkg_cantar_lock_records_tmpintrari1() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF to_regclass('pg_temp.tmp_intrari1') IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO cantarlock (codcantar, userid, initiala, activ)
  SELECT c.codcantar, qlv_userid(), 1, 1
    FROM cantar c
   WHERE c.coddoc1 IN (SELECT t.codintr1 FROM pg_temp.tmp_intrari1 t WHERE t.codintr1 > 0)
     AND NOT EXISTS (SELECT 1 FROM cantarlock l
                      WHERE l.codcantar = c.codcantar AND l.userid IS NOT DISTINCT FROM qlv_userid());
END $$;

-- The delivery-note quantities of that kind the user holds as settled by the document being edited.
CREATE OR REPLACE FUNCTION pkg_globals_release_all_avizcantlock(ptipaviz numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM avizcantlock WHERE userid IS NOT DISTINCT FROM qlv_userid() AND tipaviz IS NOT DISTINCT FROM ptipaviz
$$;
