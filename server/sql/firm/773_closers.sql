-- Reception notes kept by any document that owns them (an input by NIR.CODINTR, an output carrying the receipt of
-- the positions it increases by NIR.CODIES, an internal movement by NIR.CODTRANSF), and the stock the deliveries of
-- a document take: one routine each for every owner.

CREATE FUNCTION pkg_receptii_coloana(pcoloana varchar) RETURNS varchar LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF pcoloana NOT IN ('codintr', 'codies', 'codtransf') THEN
    RAISE EXCEPTION 'Coloana de document necunoscuta: %', pcoloana;
  END IF;
  RETURN pcoloana;
END $$;

-- A stock position of the owner's reception notes that another document delivered from may not go (ptoate: any
-- of them, else those the working tables no longer hold).
CREATE FUNCTION pkg_receptii_verifica(pcoloana varchar, pcod numeric, ptoate boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s numeric;
BEGIN
  EXECUTE format(
    'SELECT ns.codnirstoc FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir WHERE n.%1$I = $1 '
    'AND ($2 OR NOT EXISTS (SELECT 1 FROM pg_temp.tmp_nirstoc t WHERE t.codnirstoc = ns.codnirstoc)) '
    'AND EXISTS (SELECT 1 FROM livr1 l1 LEFT JOIN livr l ON l.codlivr = l1.codlivr '
    'WHERE l1.codnirstoc = ns.codnirstoc AND l.%1$I IS DISTINCT FROM $1) LIMIT 1', pkg_receptii_coloana(pcoloana))
    INTO s USING pcod, ptoate;
  IF s IS NOT NULL THEN
    PERFORM qlv_eroare('Nu pot renunta la aceasta receptie ! Sunt livrari de la pozitia ' || s);
  END IF;
END $$;

-- Temporary keys of the reception working tables become stored ones, followed by the working tables' columns
-- named in prefstoc (pointing at a position) and prefser (at a serial row); a row without key would share one with
-- every other such row.
CREATE FUNCTION pkg_receptii_chei_noi(prefstoc text[], prefser text[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE pg_temp.tmp_nir SET codnir = nextval('seq_nir') WHERE codnir IS NULL;
  UPDATE pg_temp.tmp_nirstoc SET codnirstoc = nextval('seq_nirstoc_codnirstoc') WHERE codnirstoc IS NULL;
  UPDATE pg_temp.tmp_nirser SET codnirser = nextval('seq_nirser') WHERE codnirser IS NULL;
  PERFORM pkg_miscari_interne_chei_noi('tmp_nir', 'codnir', 'seq_nir', ARRAY['tmp_nirstoc.codnir']);
  PERFORM pkg_miscari_interne_chei_noi('tmp_nirstoc', 'codnirstoc', 'seq_nirstoc_codnirstoc',
    ARRAY['tmp_nirser.codnirstoc'] || prefstoc);
  PERFORM pkg_miscari_interne_chei_noi('tmp_nirser', 'codnirser', 'seq_nirser', prefser);
END $$;

-- The owner's reception notes with their stock positions and serials, from the working tables: temporary keys
-- become stored ones; what the document no longer holds goes; a new position holds all it received, a kept one
-- moves by the change of its received quantity; a serial row still to be made (no series key, a series text)
-- gets the article's series of that text, made when missing. ptipnir, puserid, psubunitate fill what the rows
-- leave empty.
CREATE FUNCTION pkg_receptii_scrie(pcoloana varchar, pcod numeric, ptipnir numeric, puserid numeric,
                                   psubunitate numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c varchar := pkg_receptii_coloana(pcoloana);
  r record;
  s numeric;
BEGIN
  PERFORM pkg_receptii_chei_noi(ARRAY[]::text[], ARRAY[]::text[]);
  EXECUTE format('UPDATE pg_temp.tmp_nir SET %I = $1', c) USING pcod;
  UPDATE pg_temp.tmp_nir SET tipnir = COALESCE(tipnir, ptipnir), gest = NULLIF(gest, 0),
                             userid = COALESCE(userid, puserid), datacreare = COALESCE(datacreare, localtimestamp);
  UPDATE pg_temp.tmp_nirstoc SET subunitatea = COALESCE(subunitatea, psubunitate);
  PERFORM pkg_receptii_serii_tastate();
  PERFORM pkg_receptii_verifica(c, pcod, false);
  EXECUTE format('DELETE FROM nirser WHERE codnirstoc IN (SELECT ns.codnirstoc FROM nirstoc ns JOIN nir x '
                 'ON x.codnir = ns.codnir WHERE x.%I = $1) '
                 'AND codnirser NOT IN (SELECT codnirser FROM pg_temp.tmp_nirser)', c) USING pcod;
  EXECUTE format('DELETE FROM nirstoc WHERE codnir IN (SELECT codnir FROM nir WHERE %I = $1) '
                 'AND codnirstoc NOT IN (SELECT codnirstoc FROM pg_temp.tmp_nirstoc)', c) USING pcod;
  EXECUTE format('DELETE FROM nir WHERE %I = $1 AND codnir NOT IN (SELECT codnir FROM pg_temp.tmp_nir)', c)
    USING pcod;
  UPDATE pg_temp.tmp_nirstoc t SET rest = COALESCE(t.cantnir, 0), restum1 = COALESCE(t.cantum1, 0),
                                   restum2 = COALESCE(t.cantum2, 0)
   WHERE NOT EXISTS (SELECT 1 FROM nirstoc f WHERE f.codnirstoc = t.codnirstoc);
  UPDATE pg_temp.tmp_nirstoc t SET rest = COALESCE(f.rest, 0) + COALESCE(t.cantnir, 0) - COALESCE(f.cantnir, 0),
                                   restum1 = COALESCE(f.restum1, 0) + COALESCE(t.cantum1, 0) - COALESCE(f.cantum1, 0),
                                   restum2 = COALESCE(f.restum2, 0) + COALESCE(t.cantum2, 0) - COALESCE(f.cantum2, 0)
    FROM nirstoc f WHERE f.codnirstoc = t.codnirstoc;
  UPDATE pg_temp.tmp_nirser t SET rest = COALESCE(t.cantnir, 0), restum1 = COALESCE(t.cantum1, 0)
   WHERE NOT EXISTS (SELECT 1 FROM nirser f WHERE f.codnirser = t.codnirser);
  UPDATE pg_temp.tmp_nirser t SET rest = COALESCE(f.rest, 0) + COALESCE(t.cantnir, 0) - COALESCE(f.cantnir, 0),
                                  restum1 = COALESCE(f.restum1, 0) + COALESCE(t.cantum1, 0) - COALESCE(f.cantum1, 0)
    FROM nirser f WHERE f.codnirser = t.codnirser;
  PERFORM pkg_miscari_interne_scrie('tmp_nir', 'nir', 'codnir');
  PERFORM pkg_miscari_interne_scrie('tmp_nirstoc', 'nirstoc', 'codnirstoc');
  PERFORM pkg_miscari_interne_scrie('tmp_nirser', 'nirser', 'codnirser');
  -- the older readers' names of the same columns
  EXECUTE format('UPDATE nir SET datadoc = datanir WHERE %I = $1', c) USING pcod;
  EXECUTE format('UPDATE nirstoc ns SET codgest = n.gest, cantitate = ns.cantnir FROM nir n '
                 'WHERE n.codnir = ns.codnir AND n.%I = $1', c) USING pcod;
END $$;

-- The owner's reception notes, their positions and serials go; refused while another document delivered from them.
CREATE FUNCTION pkg_receptii_sterge(pcoloana varchar, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c varchar := pkg_receptii_coloana(pcoloana);
BEGIN
  PERFORM pkg_receptii_verifica(c, pcod, true);
  EXECUTE format('DELETE FROM nirser WHERE codnirstoc IN (SELECT ns.codnirstoc FROM nirstoc ns JOIN nir x '
                 'ON x.codnir = ns.codnir WHERE x.%I = $1)', c) USING pcod;
  EXECUTE format('DELETE FROM nirstoc WHERE codnir IN (SELECT codnir FROM nir WHERE %I = $1)', c) USING pcod;
  EXECUTE format('DELETE FROM nir WHERE %I = $1', c) USING pcod;
END $$;

-- What the stored, operated deliveries of the owner took out of stock goes back (psemn 1) or is taken again
-- (psemn -1).
CREATE FUNCTION pkg_stoc_livrari(pcoloana varchar, pcod numeric, psemn numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c varchar := pkg_receptii_coloana(pcoloana);
BEGIN
  EXECUTE format(
    'UPDATE nirstoc s SET rest = COALESCE(s.rest, 0) + $2 * x.cant, restum1 = COALESCE(s.restum1, 0) + $2 * x.cantum1, '
    'restum2 = COALESCE(s.restum2, 0) + $2 * x.cantum2 '
    'FROM (SELECT l1.codnirstoc, sum(COALESCE(l1.cant, 0)) AS cant, sum(COALESCE(l1.cantum1, 0)) AS cantum1, '
    'sum(COALESCE(l1.cantum2, 0)) AS cantum2 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr '
    'WHERE l.%I = $1 AND COALESCE(l.operat, 1) = 1 AND COALESCE(l.anulat, 0) = 0 GROUP BY l1.codnirstoc) x '
    'WHERE s.codnirstoc = x.codnirstoc', c) USING pcod, psemn;
  EXECUTE format(
    'UPDATE nirser s SET rest = COALESCE(s.rest, 0) + $2 * x.cant, restum1 = COALESCE(s.restum1, 0) + $2 * x.cantum1 '
    'FROM (SELECT l1.codnirser, sum(COALESCE(l1.cant, 0)) AS cant, sum(COALESCE(l1.cantum1, 0)) AS cantum1 '
    'FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE l.%I = $1 AND COALESCE(l.operat, 1) = 1 '
    'AND COALESCE(l.anulat, 0) = 0 AND COALESCE(l1.codnirser, 0) > 0 GROUP BY l1.codnirser) x '
    'WHERE s.codnirser = x.codnirser', c) USING pcod, psemn;
END $$;

-- The names the inputs and internal-movements packages call them by (their packages load earlier and call them
-- when they run).
CREATE FUNCTION pkg_intrari_verifica_receptii(pcod numeric, ptoate boolean) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT pkg_receptii_verifica('codintr', pcod, ptoate) $$;
CREATE FUNCTION pkg_intrari_scrie_receptii(pid numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  h record;
BEGIN
  SELECT * INTO h FROM pg_temp.tmp_intrari;
  PERFORM pkg_receptii_scrie('codintr', pid, h.tipdoc, h.userid, h.subunitate);
END $$;
CREATE FUNCTION pkg_miscari_interne_verifica_receptii(pcod numeric, ptoate boolean) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT pkg_receptii_verifica('codtransf', pcod, ptoate) $$;
CREATE FUNCTION pkg_miscari_interne_stoc_livrari(pcod numeric, psemn numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT pkg_stoc_livrari('codtransf', pcod, psemn) $$;

-- Which way an output's deliveries move stock: a stock increase adds what it delivers, every other output takes it.
CREATE FUNCTION pkg_iesiri_semn_stoc(ptipdoc numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN ptipdoc = 15 THEN 1 ELSE -1 END::numeric
$$;

-- An output's reception notes (the receipt of the positions a stock increase makes) load with it.
ALTER FUNCTION pkg_iesiri_sp_gotorecord(numeric) RENAME TO pkg_iesiri_sp_gotorecord_ext;
CREATE FUNCTION pkg_iesiri_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_iesiri_sp_gotorecord_ext(pcod);
  PERFORM pkg_intrari_incarca('tmp_nir', 'nir', 'f.codies = $1', pcod);
  PERFORM pkg_intrari_incarca('tmp_nirstoc', 'nirstoc', 'f.codnir IN (SELECT codnir FROM pg_temp.tmp_nir)', pcod);
  PERFORM pkg_intrari_incarca('tmp_nirser', 'nirser',
                              'f.codnirstoc IN (SELECT codnirstoc FROM pg_temp.tmp_nirstoc)', pcod);
END $$;

-- A delivery row keeps the accounting type of its goods as the window put it: a delivery by value has no stock
-- position to take it from, and the document saved again posts its revenue and discharge on it.
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS codioart numeric;

-- The save keeps the receipt an output carries (its new positions: the deliveries pointing at them by temporary
-- key follow their stored keys) and moves the stock: what the stored deliveries took goes back first, then what
-- the saved ones take is taken. The delete gives the stock back and drops the receipt with the document.
ALTER FUNCTION pkg_iesiri_sp_postrecords(numeric, numeric) RENAME TO pkg_iesiri_sp_postrecords_ext;
CREATE FUNCTION pkg_iesiri_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  id numeric;
  h record;
BEGIN
  SELECT codies INTO id FROM pg_temp.tmp_iesiri LIMIT 1;
  IF NOT (pnew = 1 OR COALESCE(id, 0) <= 0) THEN
    PERFORM pkg_stoc_livrari('codies', id, -pkg_iesiri_semn_stoc((SELECT tipdoc FROM iesiri WHERE codies = id)));
    -- the delivery totals go with their deliveries, which the save writes anew (their keys would clash)
    DELETE FROM livrtot WHERE codlivr IN (SELECT codlivr FROM livr WHERE codies = id);
  END IF;
  PERFORM pkg_receptii_chei_noi(ARRAY['tmp_livr1.codnirstoc'], ARRAY['tmp_livr1.codnirser']);
  -- the carried receipt's header and line stand for it only in the working tables: no input document is made
  UPDATE pg_temp.tmp_nir SET codintr = NULL WHERE codintr <= 0;
  UPDATE pg_temp.tmp_nirstoc SET codintr1 = NULL WHERE codintr1 <= 0;
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_iesiri_sp_postrecords_ext(pnew, precid) r;
  SELECT * INTO h FROM pg_temp.tmp_iesiri;
  PERFORM pkg_receptii_scrie('codies', precid, h.tipdoc, h.userid, h.subunitatea);
  PERFORM pkg_stoc_livrari('codies', precid, pkg_iesiri_semn_stoc(h.tipdoc));
END $$;

ALTER FUNCTION pkg_iesiri_sp_deleterecord(numeric) RENAME TO pkg_iesiri_sp_deleterecord_ext;
CREATE FUNCTION pkg_iesiri_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_stoc_livrari('codies', pcod, -pkg_iesiri_semn_stoc((SELECT tipdoc FROM iesiri WHERE codies = pcod)));
  DELETE FROM livrtot WHERE codlivr IN (SELECT codlivr FROM livr WHERE codies = pcod);
  PERFORM pkg_iesiri_sp_deleterecord_ext(pcod);
  PERFORM pkg_receptii_sterge('codies', pcod);
END $$;
