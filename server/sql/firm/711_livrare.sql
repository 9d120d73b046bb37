-- Delivery from stock: the session tables of the automatic take-over and the bulk stock locks of a user's delivery
-- rows. The client fills TMP_STOCLOCK_BULK with (position, serial position, quantity in base units, user, and the
-- delivery row it is for) and asks for all of them to be locked or released at once.

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_stoclock_bulk', NULL, 'codnirstoc numeric, codnirser numeric, cant numeric(22,7), userid numeric, codlinie numeric'),
  ('tmp_transflink_initial', 'transflink', NULL),
  ('tmp_iesprodlink_initial', 'iesprodlink', 'codliniecomanda numeric')
ON CONFLICT DO NOTHING;

-- The bulk rows added to (psemn 1) or taken off (psemn -1) this window's locks per position, serial position and
-- delivery row (or the window's pool for a row without one); locks add up, since two lines of one document may
-- take from one position, and a lock brought to nothing disappears.
CREATE OR REPLACE FUNCTION qlv_stoclock_bulk(psemn numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  CALL create_qlv_temp('tmp_stoclock_bulk');
  PERFORM qlv_stoclock_curata();
  FOR r IN SELECT b.codnirstoc, COALESCE(b.codnirser, 0) AS codnirser, NULLIF(b.codlinie, 0) AS codlinie,
                  COALESCE(b.userid, qlv_userid()) AS userid, sum(b.cant) * psemn AS cant
             FROM pg_temp.tmp_stoclock_bulk b
            WHERE COALESCE(b.codnirstoc, 0) > 0
            GROUP BY 1, 2, 3, 4 LOOP
    UPDATE stoclock SET cant = cant + r.cant
     WHERE codnirstoc = r.codnirstoc AND codnirser = r.codnirser AND codlinie IS NOT DISTINCT FROM r.codlinie
       AND userid IS NOT DISTINCT FROM r.userid AND pid = pg_backend_pid();
    IF NOT FOUND AND psemn > 0 THEN
      INSERT INTO stoclock (codnirstoc, codnirser, cant, userid, pid, codlinie)
      VALUES (r.codnirstoc, r.codnirser, r.cant, r.userid, pg_backend_pid(), r.codlinie);
    END IF;
    -- a row whose lock went to the window's pool gives back from the pool
    IF NOT FOUND AND psemn < 0 AND r.codlinie IS NOT NULL THEN
      UPDATE stoclock SET cant = cant + r.cant
       WHERE codnirstoc = r.codnirstoc AND codnirser = r.codnirser AND codlinie IS NULL
         AND userid IS NOT DISTINCT FROM r.userid AND pid = pg_backend_pid();
    END IF;
    IF psemn < 0 THEN
      DELETE FROM stoclock
       WHERE codnirstoc = r.codnirstoc AND codnirser = r.codnirser
         AND (codlinie IS NOT DISTINCT FROM r.codlinie OR codlinie IS NULL)
         AND userid IS NOT DISTINCT FROM r.userid AND pid = pg_backend_pid() AND cant <= 0.0000001;
    END IF;
  END LOOP;
  DELETE FROM pg_temp.tmp_stoclock_bulk;
END $$;

CREATE OR REPLACE FUNCTION pkg_globals_lock_stoc_cant_bulk() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_stoclock_bulk(1);
$$;

CREATE OR REPLACE FUNCTION pkg_globals_unlock_stoc_cant_bulk() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_stoclock_bulk(-1);
$$;
