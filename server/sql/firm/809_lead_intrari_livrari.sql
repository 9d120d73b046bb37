-- The deliveries of an input document (its negative lines give back to the supplier what they take from stock
-- positions: LIVR, its totals LIVRTOT, positions LIVR1 and value rows LIVRVAL) are kept with it: loaded with it
-- already, written anew on every save with the stock they take, and given back and dropped with the document.

CREATE SEQUENCE IF NOT EXISTS seq_livrval START 1000;

ALTER FUNCTION pkg_intrari_sp_postrecords(numeric, numeric) RENAME TO pkg_intrari_sp_postrecords_livr;
CREATE FUNCTION pkg_intrari_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  id numeric;
  nou numeric;
  c text;
  t text;
  r record;
BEGIN
  CALL create_qlv_temp('tmp_livr');
  CALL create_qlv_temp('tmp_livrtot');
  CALL create_qlv_temp('tmp_livr1');
  CALL create_qlv_temp('tmp_livrval');
  SELECT codintr INTO id FROM pg_temp.tmp_intrari LIMIT 1;
  IF NOT (pnew = 1 OR COALESCE(id, 0) <= 0) THEN
    -- what the stored deliveries took goes back first; they are written anew below
    PERFORM pkg_stoc_livrari('codintr', id, 1);
    DELETE FROM livrval WHERE codlivr1 IN (SELECT l1.codlivr1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                                            WHERE l.codintr = id);
    DELETE FROM livrtot WHERE codlivr IN (SELECT codlivr FROM livr WHERE codintr = id);
    DELETE FROM livr WHERE codintr = id;
  END IF;
  -- new lines take their codes here, so that the deliveries pointing at them by their temporary codes follow
  FOR r IN SELECT DISTINCT codintr1 FROM pg_temp.tmp_intrari1 WHERE codintr1 <= 0 LOOP
    nou := nextval('seq_intrari1');
    UPDATE pg_temp.tmp_intrari1 SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_intrlink SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_intrprodlink SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_intrasteptlink SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_fisamas SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_nirstoc SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_livr1 SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_livrtot SET codiesint1 = nou WHERE codiesint1 = r.codintr1;
  END LOOP;
  -- a total names its delivery, or the document's only one; a position the delivery of its total
  UPDATE pg_temp.tmp_livrtot SET codlivr = (SELECT min(codlivr) FROM pg_temp.tmp_livr)
   WHERE codlivr IS NULL AND (SELECT count(*) FROM pg_temp.tmp_livr) = 1;
  UPDATE pg_temp.tmp_livr1 l1 SET codlivr = t.codlivr FROM pg_temp.tmp_livrtot t
   WHERE t.codlivrtot = l1.codlivrtot AND l1.codlivr IS NULL;
  -- new deliveries, totals and positions take their keys; what points at them follows
  FOR r IN SELECT DISTINCT codlivr FROM pg_temp.tmp_livr WHERE COALESCE(codlivr, 0) <= 0 LOOP
    nou := nextval('seq_livr');
    UPDATE pg_temp.tmp_livr SET codlivr = nou WHERE codlivr IS NOT DISTINCT FROM r.codlivr;
    UPDATE pg_temp.tmp_livrtot SET codlivr = nou WHERE codlivr IS NOT DISTINCT FROM r.codlivr;
    UPDATE pg_temp.tmp_livr1 SET codlivr = nou WHERE codlivr IS NOT DISTINCT FROM r.codlivr;
  END LOOP;
  FOR r IN SELECT codlivrtot FROM pg_temp.tmp_livrtot WHERE codlivrtot <= 0 GROUP BY codlivrtot HAVING count(*) = 1
  LOOP
    nou := nextval('seq_livrtot');
    UPDATE pg_temp.tmp_livrtot SET codlivrtot = nou WHERE codlivrtot = r.codlivrtot;
    UPDATE pg_temp.tmp_livr1 SET codlivrtot = nou WHERE codlivrtot = r.codlivrtot;
  END LOOP;
  UPDATE pg_temp.tmp_livrtot SET codlivrtot = nextval('seq_livrtot') WHERE COALESCE(codlivrtot, 0) <= 0;
  -- a temporary key held by more than one position cannot say whose a value row is
  FOR r IN SELECT codlivr1 FROM pg_temp.tmp_livr1 WHERE codlivr1 <= 0 GROUP BY codlivr1 HAVING count(*) = 1 LOOP
    nou := nextval('seq_livr1');
    UPDATE pg_temp.tmp_livr1 SET codlivr1 = nou WHERE codlivr1 = r.codlivr1;
    UPDATE pg_temp.tmp_livrval SET codlivr1 = nou WHERE codlivr1 = r.codlivr1;
  END LOOP;
  UPDATE pg_temp.tmp_livr1 SET codlivr1 = nextval('seq_livr1') WHERE COALESCE(codlivr1, 0) <= 0;
  SELECT x.pnew, x.precid INTO pnew, precid FROM pkg_intrari_sp_postrecords_livr(pnew, precid) x;
  UPDATE pg_temp.tmp_livr SET codintr = precid;
  FOREACH t IN ARRAY ARRAY['livr', 'livrtot', 'livr1'] LOOP
    c := pkg_intrari_coloane_comune('tmp_' || t, t);
    PERFORM qlv_executa_pastrat(format('INSERT INTO %I (%s) SELECT %s FROM pg_temp.%I', t, c, c, 'tmp_' || t), NULL);
  END LOOP;
  DELETE FROM pg_temp.tmp_livrval v WHERE NOT EXISTS (SELECT 1 FROM pg_temp.tmp_livr1 l1 WHERE l1.codlivr1 = v.codlivr1);
  UPDATE pg_temp.tmp_livrval SET codlivrval = nextval('seq_livrval') WHERE COALESCE(codlivrval, 0) <= 0;
  c := pkg_intrari_coloane_comune('tmp_livrval', 'livrval');
  PERFORM qlv_executa_pastrat(format('INSERT INTO livrval (%s) SELECT %s FROM pg_temp.tmp_livrval', c, c), NULL);
  PERFORM pkg_stoc_livrari('codintr', precid, -1);
END $$;

ALTER FUNCTION pkg_intrari_sp_deleterecord(numeric) RENAME TO pkg_intrari_sp_deleterecord_livr;
CREATE FUNCTION pkg_intrari_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_stoc_livrari('codintr', pcod, 1);
  DELETE FROM livrval WHERE codlivr1 IN (SELECT l1.codlivr1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                                          WHERE l.codintr = pcod);
  DELETE FROM livrtot WHERE codlivr IN (SELECT codlivr FROM livr WHERE codintr = pcod);
  DELETE FROM livr WHERE codintr = pcod;
  PERFORM pkg_intrari_sp_deleterecord_livr(pcod);
END $$;
