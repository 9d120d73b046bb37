-- The value deliveries of an output document (LIVRVAL: the article, accounting type and management unit of each
-- delivery position given by value rather than from a stock position) are kept with it: loaded with its deliveries,
-- written anew with them on every save and dropped with the document.

CREATE SEQUENCE IF NOT EXISTS seq_livrval START 1000;

ALTER FUNCTION pkg_iesiri_sp_gotorecord(numeric) RENAME TO pkg_iesiri_sp_gotorecord_livrval;
CREATE FUNCTION pkg_iesiri_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_iesiri_sp_gotorecord_livrval(pcod);
  PERFORM pkg_intrari_incarca('tmp_livrval', 'livrval',
                              'f.codlivr1 IN (SELECT codlivr1 FROM pg_temp.tmp_livr1)', pcod);
END $$;

-- A new delivery position takes its stored key here, so that its value row follows it, and a new delivery total its
-- own, so that its positions keep pointing at it; the document's stored value rows go before the deliveries are
-- written anew (a delivery position the save drops takes its value row along).
ALTER FUNCTION pkg_iesiri_sp_postrecords(numeric, numeric) RENAME TO pkg_iesiri_sp_postrecords_livrval;
CREATE FUNCTION pkg_iesiri_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  id numeric;
  nou numeric;
  c text;
  r record;
  vechi numeric[];
  indecsi numeric[];
BEGIN
  CALL create_qlv_temp('tmp_livrval');
  SELECT codies INTO id FROM pg_temp.tmp_iesiri LIMIT 1;
  -- the lines' temporary codes, by their local index
  SELECT array_agg(codies1 ORDER BY indexlocal), array_agg(indexlocal ORDER BY indexlocal) INTO vechi, indecsi
    FROM pg_temp.tmp_iesiri1;
  -- a temporary key held by more than one position cannot say whose a value row is: those take theirs later
  FOR r IN SELECT codlivr1 FROM pg_temp.tmp_livr1 WHERE codlivr1 <= 0 GROUP BY codlivr1 HAVING count(*) = 1 LOOP
    nou := nextval('seq_livr1');
    UPDATE pg_temp.tmp_livr1 SET codlivr1 = nou WHERE codlivr1 = r.codlivr1;
    UPDATE pg_temp.tmp_livrval SET codlivr1 = nou WHERE codlivr1 = r.codlivr1;
  END LOOP;
  -- so does the total a new position belongs to
  FOR r IN SELECT codlivrtot FROM pg_temp.tmp_livrtot WHERE codlivrtot <= 0 GROUP BY codlivrtot HAVING count(*) = 1
  LOOP
    nou := nextval('seq_livrtot');
    UPDATE pg_temp.tmp_livrtot SET codlivrtot = nou WHERE codlivrtot = r.codlivrtot;
    UPDATE pg_temp.tmp_livr1 SET codlivrtot = nou WHERE codlivrtot = r.codlivrtot;
  END LOOP;
  IF NOT (pnew = 1 OR COALESCE(id, 0) <= 0) THEN
    DELETE FROM livrval WHERE codlivr1 IN (SELECT l1.codlivr1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                                            WHERE l.codies = id);
  END IF;
  SELECT x.pnew, x.precid INTO pnew, precid FROM pkg_iesiri_sp_postrecords_livrval(pnew, precid) x;
  -- a delivery total of a new line still names the line by its temporary code: it takes the line its positions
  -- were written for (or the one of its local index), or the document would no longer open for a save
  UPDATE livrtot t SET codiesint1 = COALESCE((SELECT min(l1.codies1) FROM livr1 l1 WHERE l1.codlivrtot = t.codlivrtot
                                                 AND l1.codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = precid)),
                                             (SELECT min(l.codies1) FROM pg_temp.tmp_iesiri1 l,
                                                     unnest(vechi, indecsi) AS v(vechi, indexlocal)
                                               WHERE v.vechi = t.codiesint1 AND l.indexlocal = v.indexlocal),
                                             t.codiesint1)
   WHERE t.codlivr IN (SELECT codlivr FROM livr WHERE codies = precid)
     AND NOT EXISTS (SELECT 1 FROM iesiri1 i1 WHERE i1.codies = precid AND i1.codies1 = t.codiesint1);
  UPDATE pg_temp.tmp_livrtot t SET codiesint1 = f.codiesint1 FROM livrtot f
   WHERE f.codlivrtot = t.codlivrtot AND f.codiesint1 IS DISTINCT FROM t.codiesint1;
  DELETE FROM pg_temp.tmp_livrval v
   WHERE NOT EXISTS (SELECT 1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                      WHERE l.codies = precid AND l1.codlivr1 = v.codlivr1);
  UPDATE pg_temp.tmp_livrval SET codlivrval = nextval('seq_livrval') WHERE COALESCE(codlivrval, 0) <= 0;
  c := pkg_intrari_coloane_comune('tmp_livrval', 'livrval');
  PERFORM qlv_executa_pastrat(format('INSERT INTO livrval (%s) SELECT %s FROM pg_temp.tmp_livrval', c, c), NULL);
END $$;

ALTER FUNCTION pkg_iesiri_sp_deleterecord(numeric) RENAME TO pkg_iesiri_sp_deleterecord_livrval;
CREATE FUNCTION pkg_iesiri_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM livrval WHERE codlivr1 IN (SELECT l1.codlivr1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                                          WHERE l.codies = pcod);
  PERFORM pkg_iesiri_sp_deleterecord_livrval(pcod);
END $$;
