-- The weighings of the industrial scales: the weighing module's working table, the weighings a document may take
-- (reserved for the user in CANTAR.USERIDBLOCAJ while the chooser is open or the line that took them is not saved),
-- the lines that took them, the cancellations and the day's quantities.

ALTER TABLE cantar ALTER COLUMN datacreare SET DEFAULT localtimestamp;
ALTER TABLE cantar ALTER COLUMN userid SET DEFAULT qlv_userid();
CREATE SEQUENCE IF NOT EXISTS seq_cantar;
ALTER TABLE cantar ALTER COLUMN codcantar SET DEFAULT nextval('seq_cantar');
CREATE INDEX IF NOT EXISTS cantar_doc1 ON cantar (coddoc1, tipdoc);
CREATE INDEX IF NOT EXISTS cantar_blocaj ON cantar (useridblocaj);

-- the weighing module's working table, in the table's order; the order window keeps its call numbers in LOT
UPDATE qlv_temp_def SET baza = NULL, coloane = 'codcantar numeric, codobiect numeric, tipdoc numeric, coddoc1 numeric, total_kg numeric, tara_kg numeric, net_kg numeric, amb1_cod numeric, amb1_kg numeric, amb1_cant numeric, amb1_returnabil numeric, amb2_cod numeric, amb2_kg numeric, amb2_cant numeric, amb2_returnabil numeric, amb3_cod numeric, amb3_kg numeric, amb3_cant numeric, amb3_returnabil numeric, amb4_cod numeric, amb4_kg numeric, amb4_cant numeric, amb4_returnabil numeric, palet_kg numeric, transp1_cod numeric, transp1_kg numeric, transp1_cant numeric, transp2_cod numeric, transp2_kg numeric, transp2_cant numeric, an numeric, luna numeric, subunitatea numeric, userid numeric, datacreare timestamp, useridblocaj numeric, anulat numeric, indexcantar numeric, retur numeric, serie numeric, idcantar numeric, furnizor numeric, nraviz numeric, destinatie numeric, client numeric, subunitate numeric, gestiune numeric, carnetdoc numeric, seriadoc varchar(10), codcmd1 numeric, amb5_cod numeric, amb5_kg numeric, amb5_cant numeric, amb5_returnabil numeric, amb6_cod numeric, amb6_kg numeric, amb6_cant numeric, amb6_returnabil numeric, lot varchar(100), denobiect varchar(200), amb1_den varchar(200), amb2_den varchar(200), amb3_den varchar(200), amb4_den varchar(200), transp1_den varchar(200), transp2_den varchar(200), arecarnetdoc numeric, serietxt varchar(100), amb5_den varchar(200), amb6_den varchar(200)'
 WHERE nume = 'tmp_cantar';
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_cantar', NULL, 'codcantar numeric, codobiect numeric, tipdoc numeric, coddoc1 numeric, total_kg numeric, tara_kg numeric, net_kg numeric, amb1_cod numeric, amb1_kg numeric, amb1_cant numeric, amb1_returnabil numeric, amb2_cod numeric, amb2_kg numeric, amb2_cant numeric, amb2_returnabil numeric, amb3_cod numeric, amb3_kg numeric, amb3_cant numeric, amb3_returnabil numeric, amb4_cod numeric, amb4_kg numeric, amb4_cant numeric, amb4_returnabil numeric, palet_kg numeric, transp1_cod numeric, transp1_kg numeric, transp1_cant numeric, transp2_cod numeric, transp2_kg numeric, transp2_cant numeric, an numeric, luna numeric, subunitatea numeric, userid numeric, datacreare timestamp, useridblocaj numeric, anulat numeric, indexcantar numeric, retur numeric, serie numeric, idcantar numeric, furnizor numeric, nraviz numeric, destinatie numeric, client numeric, subunitate numeric, gestiune numeric, carnetdoc numeric, seriadoc varchar(10), codcmd1 numeric, amb5_cod numeric, amb5_kg numeric, amb5_cant numeric, amb5_returnabil numeric, amb6_cod numeric, amb6_kg numeric, amb6_cant numeric, amb6_returnabil numeric, lot varchar(100), denobiect varchar(200), amb1_den varchar(200), amb2_den varchar(200), amb3_den varchar(200), amb4_den varchar(200), transp1_den varchar(200), transp2_den varchar(200), arecarnetdoc numeric, serietxt varchar(100), amb5_den varchar(200), amb6_den varchar(200)'),
  ('tmp_cantariri_pe_lot', NULL, 'codobiect numeric, netkg numeric, codcantar numeric, denobiect varchar(200), '
   'codserie numeric, codcmd1 numeric, codcmdprodmat numeric, codcomanda numeric, serie varchar(100), '
   'comanda varchar(100)')
ON CONFLICT DO NOTHING;

-- The weighings a document of that kind may take on that day: not cancelled, not taken yet, of the destination and
-- its party, the subunit and (when given) the article, free or already the user's; they become the user's.
CREATE OR REPLACE FUNCTION pkg_cantar_cantariri_pe_lot(pdata varchar, pdestinatie numeric, pcoddest numeric,
                                                       ptipdoc numeric, psubunitate numeric, pcodobiect numeric)
  RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  zi date := to_date(pdata, 'dd.mm.yyyy');
BEGIN
  PERFORM set_config('PKG_CANTAR.TIPDOC', COALESCE(ptipdoc, 0)::text, false);
  DELETE FROM pg_temp.tmp_cantariri_pe_lot;
  WITH oferite AS (
    SELECT c.codcantar FROM cantar c
     WHERE COALESCE(c.anulat, 0) = 0 AND COALESCE(c.tipdoc, 0) = 0 AND COALESCE(c.coddoc1, 0) = 0
       AND COALESCE(c.useridblocaj, 0) IN (0, qlv_userid())
       AND c.datacreare::date = zi
       AND COALESCE(c.destinatie, 0) = COALESCE(pdestinatie, 0)
       AND COALESCE(CASE c.destinatie WHEN 1 THEN c.furnizor WHEN 2 THEN c.client WHEN 4 THEN c.subunitate
                                      WHEN 6 THEN c.subunitate ELSE c.gestiune END, 0) = COALESCE(pcoddest, 0)
       AND (COALESCE(psubunitate, 0) <= 0 OR c.subunitatea = psubunitate)
       AND (COALESCE(pcodobiect, 0) <= 0 OR c.codobiect = pcodobiect)
       FOR UPDATE SKIP LOCKED),
  luate AS (
    UPDATE cantar c SET useridblocaj = qlv_userid() FROM oferite o WHERE c.codcantar = o.codcantar RETURNING c.*)
  INSERT INTO pg_temp.tmp_cantariri_pe_lot (codobiect, netkg, codcantar, denobiect, codserie, codcmd1, codcmdprodmat,
                                            codcomanda, serie, comanda)
  SELECT c.codobiect, c.net_kg, c.codcantar, COALESCE(o.denumire, c.denobiect), COALESCE(c.serie, 0), 0, 0, 0,
         COALESCE(s.serie, c.lot), NULL
    FROM luate c LEFT JOIN nartobj o ON o.codobiect = c.codobiect LEFT JOIN nserii s ON s.codserie = c.serie
   ORDER BY c.datacreare, c.codcantar;
END $$;

-- The weighing a generated line took: the first of the user's free weighings of that article and series (the lines
-- are generated in the chooser's order) now belongs to the line, still the user's until the document is saved.
CREATE OR REPLACE FUNCTION pkg_cantar_update_cantariri_pe_lot(pcoddoc1 numeric, pcodobiect numeric,
                                                              pcodserie numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE cantar SET coddoc1 = pcoddoc1,
                    tipdoc = NULLIF(current_setting('PKG_CANTAR.TIPDOC', true), '')::numeric
   WHERE codcantar = (SELECT t.codcantar FROM pg_temp.tmp_cantariri_pe_lot t JOIN cantar c ON c.codcantar = t.codcantar
                       WHERE c.useridblocaj = qlv_userid() AND COALESCE(c.coddoc1, 0) = 0
                         AND COALESCE(c.tipdoc, 0) = 0 AND t.codobiect = pcodobiect
                         AND COALESCE(t.codserie, 0) = COALESCE(pcodserie, 0)
                       ORDER BY c.datacreare, c.codcantar LIMIT 1);
END $$;

-- A saved document's lines: the weighings its new lines took follow the lines' codes and are no longer reserved.
CREATE OR REPLACE FUNCTION pkg_cantar_linie_salvata(pvechi numeric, pnou numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE cantar SET coddoc1 = pnou WHERE coddoc1 = pvechi AND useridblocaj = qlv_userid();
END $$;
CREATE OR REPLACE FUNCTION pkg_cantar_document_salvat() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE cantar SET useridblocaj = NULL WHERE useridblocaj = qlv_userid() AND COALESCE(coddoc1, 0) > 0
$$;

-- The chooser left without taking: the user's weighings no line took are free again (the edit's marks stay apart).
CREATE OR REPLACE FUNCTION pkg_cantar_unlock_all_user_records() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE cantarlock SET activ = 0 WHERE userid IS NOT DISTINCT FROM qlv_userid();
  UPDATE cantar SET useridblocaj = NULL
   WHERE useridblocaj = qlv_userid() AND COALESCE(coddoc1, 0) = 0 AND COALESCE(tipdoc, 0) = 0
$$;
CREATE OR REPLACE FUNCTION pkg_cantar_elibereaza_all_user_records() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM cantarlock WHERE userid IS NOT DISTINCT FROM qlv_userid();
  UPDATE cantar SET useridblocaj = NULL
   WHERE useridblocaj = qlv_userid() AND COALESCE(coddoc1, 0) = 0 AND COALESCE(tipdoc, 0) = 0
$$;
-- A cancelled document: the weighings its unsaved lines took are free again.
CREATE OR REPLACE FUNCTION pkg_cantar_elibereaza_new_user_records() RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM cantarlock WHERE userid IS NOT DISTINCT FROM qlv_userid() AND initiala = 0;
  UPDATE cantar SET useridblocaj = NULL, coddoc1 = NULL, tipdoc = NULL
   WHERE useridblocaj = qlv_userid() AND COALESCE(coddoc1, 0) <= 0
$$;

-- Cancelling one weighing, or all those of a document line or ticket.
CREATE OR REPLACE FUNCTION pkg_cantar_anuleaza_una(pcodcantar numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE cantar SET anulat = 1 WHERE codcantar = pcodcantar
$$;
CREATE OR REPLACE FUNCTION pkg_cantar_anuleaza_records(ptipdoc numeric, pcoddoc1 numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE cantar SET anulat = 1
   WHERE COALESCE(tipdoc, 0) = COALESCE(ptipdoc, 0) AND COALESCE(coddoc1, 0) = COALESCE(pcoddoc1, 0)
     AND (COALESCE(pcoddoc1, 0) > 0 OR useridblocaj = qlv_userid())
$$;

-- Today's net weight of an article in the subunit, for the destination and its party (not cancelled, returns
-- counted negative).
CREATE OR REPLACE FUNCTION pkg_cantar_cantarit_azi(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                   psubunitatea INOUT numeric, pdestinatie INOUT numeric,
                                                   pcoddest INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(CASE WHEN COALESCE(c.retur, 0) = 1 THEN -c.net_kg ELSE c.net_kg END), 0),
         pcodobiect, psubunitatea, pdestinatie, pcoddest
    FROM cantar c
   WHERE c.codobiect = pcodobiect AND COALESCE(c.anulat, 0) = 0 AND c.datacreare::date = current_date
     AND (COALESCE(psubunitatea, 0) <= 0 OR c.subunitatea = psubunitatea)
     AND COALESCE(c.destinatie, 0) = COALESCE(pdestinatie, 0)
     AND COALESCE(CASE c.destinatie WHEN 1 THEN c.furnizor WHEN 2 THEN c.client WHEN 4 THEN c.subunitate
                                    WHEN 6 THEN c.subunitate ELSE c.gestiune END, 0) = COALESCE(pcoddest, 0)
$$;
-- What today's internal orders of the management unit ask of the article.
CREATE OR REPLACE FUNCTION pkg_cantar_cmdint_azi(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                 pcodgest INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(c1.cantacceptat), 0), pcodobiect, pcodgest
    FROM comanda c JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda
   WHERE c.tipdoc = 53 AND c.codgest = pcodgest AND c1.codobiect = pcodobiect AND c.datadoc::date = current_date
     AND COALESCE(c.anulat, 0) = 0
$$;

-- The weighings list.
CREATE OR REPLACE VIEW v_lista_cantar AS
  SELECT c.*, o.denumire AS denarticol FROM cantar c LEFT JOIN nartobj o ON o.codobiect = c.codobiect;

-- The weighings module's record: read, new, saved (a new weighing takes its code, the moment and the user),
-- deleted, locked.
CREATE OR REPLACE FUNCTION pkg_cantar_sp_gotorecord(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := pkg_intrari_coloane_comune('tmp_cantar', 'cantar');
BEGIN
  DELETE FROM pg_temp.tmp_cantar;
  EXECUTE format('INSERT INTO pg_temp.tmp_cantar (%s) SELECT %s FROM cantar WHERE codcantar = $1', c, c) USING pcod;
END $$;
CREATE OR REPLACE FUNCTION pkg_cantar_sp_insertrecord() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_cantar;
END $$;
CREATE OR REPLACE FUNCTION pkg_cantar_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := pkg_intrari_coloane_comune('tmp_cantar', 'cantar');
  id numeric;
  n integer;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_cantar;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Cantarirea nu este incarcata (%s randuri in TMP_CANTAR)', n));
  END IF;
  SELECT codcantar INTO id FROM pg_temp.tmp_cantar;
  IF pnew = 1 OR COALESCE(id, 0) <= 0 THEN
    id := nextval('seq_cantar');
    UPDATE pg_temp.tmp_cantar SET codcantar = id, datacreare = COALESCE(datacreare, localtimestamp),
                                  userid = COALESCE(userid, qlv_userid());
    EXECUTE format('INSERT INTO cantar (%s) SELECT %s FROM pg_temp.tmp_cantar', c, c);
  ELSE
    EXECUTE format('UPDATE cantar f SET (%s) = (SELECT %s FROM pg_temp.tmp_cantar) WHERE f.codcantar = $1', c, c)
      USING id;
  END IF;
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_cantar_sp_deleterecord(pcod numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM cantar WHERE codcantar = pcod
$$;
CREATE OR REPLACE FUNCTION pkg_cantar_sp_lockrecord(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM cantar WHERE codcantar = pcod FOR UPDATE NOWAIT;
END $$;
