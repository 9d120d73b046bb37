-- The sales window around its navigator: the weighings and weighing tickets the session's output document lines
-- were taken from, held by the user while the document is edited (kept as held at the edit's start: initiala 1).
CREATE OR REPLACE FUNCTION pkg_cantar_lock_records_tmpiesiri1() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF to_regclass('pg_temp.tmp_iesiri1') IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO cantarlock (codcantar, userid, initiala, activ)
  SELECT c.codcantar, qlv_userid(), 1, 1
    FROM cantar c
   WHERE c.coddoc1 IN (SELECT t.codies1 FROM pg_temp.tmp_iesiri1 t WHERE t.codies1 > 0)
     AND NOT EXISTS (SELECT 1 FROM cantarlock l
                      WHERE l.codcantar = c.codcantar AND l.userid IS NOT DISTINCT FROM qlv_userid());
END $$;

