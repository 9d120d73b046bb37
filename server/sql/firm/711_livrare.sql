-- Delivery from stock: the session tables of the automatic take-over and the bulk stock locks of a user's delivery
-- rows. The client fills TMP_STOCLOCK_BULK with (position, serial position, quantity in base units, user) and asks
-- for all of them to be locked or released at once.

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_stoclock_bulk', NULL, 'codnirstoc numeric, codnirser numeric, cant numeric(22,7), userid numeric'),
  ('tmp_transflink_initial', 'transflink', NULL),
  ('tmp_iesprodlink_initial', 'iesprodlink', 'codliniecomanda numeric')
ON CONFLICT DO NOTHING;

-- Locks add up per position, serial position and user: two lines of one document may take from one position.
CREATE OR REPLACE FUNCTION pkg_globals_lock_stoc_cant_bulk() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  CALL create_qlv_temp('tmp_stoclock_bulk');
  FOR r IN SELECT b.codnirstoc, COALESCE(b.codnirser, 0) AS codnirser, COALESCE(b.userid, qlv_userid()) AS userid,
                  sum(b.cant) AS cant
             FROM pg_temp.tmp_stoclock_bulk b
            WHERE COALESCE(b.codnirstoc, 0) > 0
            GROUP BY 1, 2, 3 LOOP
    UPDATE stoclock SET cant = cant + r.cant
     WHERE codnirstoc = r.codnirstoc AND codnirser = r.codnirser AND userid IS NOT DISTINCT FROM r.userid;
    IF NOT FOUND THEN
      INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (r.codnirstoc, r.codnirser, r.cant, r.userid);
    END IF;
  END LOOP;
  DELETE FROM pg_temp.tmp_stoclock_bulk;
END $$;

-- Releases what the rows name; a lock brought to nothing (or below) disappears.
CREATE OR REPLACE FUNCTION pkg_globals_unlock_stoc_cant_bulk() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  CALL create_qlv_temp('tmp_stoclock_bulk');
  FOR r IN SELECT b.codnirstoc, COALESCE(b.codnirser, 0) AS codnirser, COALESCE(b.userid, qlv_userid()) AS userid,
                  sum(b.cant) AS cant
             FROM pg_temp.tmp_stoclock_bulk b
            WHERE COALESCE(b.codnirstoc, 0) > 0
            GROUP BY 1, 2, 3 LOOP
    UPDATE stoclock SET cant = cant - r.cant
     WHERE codnirstoc = r.codnirstoc AND codnirser = r.codnirser AND userid IS NOT DISTINCT FROM r.userid;
    DELETE FROM stoclock
     WHERE codnirstoc = r.codnirstoc AND codnirser = r.codnirser AND userid IS NOT DISTINCT FROM r.userid
       AND cant <= 0.0000001;
  END LOOP;
  DELETE FROM pg_temp.tmp_stoclock_bulk;
END $$;
