-- Receipts made by program code for deliveries stock could not supply, and what the inputs package needs to keep
-- the reception notes of a document: their save and the refusal to drop a position another document delivered from.

-- A stock position of input pcod's reception notes that another document delivered from may not go (ptoate: any
-- of them, else those the working tables no longer hold).
CREATE FUNCTION pkg_intrari_verifica_receptii(pcod numeric, ptoate boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s numeric;
BEGIN
  SELECT ns.codnirstoc INTO s
    FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir
   WHERE n.codintr = pcod
     AND (ptoate OR NOT EXISTS (SELECT 1 FROM pg_temp.tmp_nirstoc t WHERE t.codnirstoc = ns.codnirstoc))
     AND EXISTS (SELECT 1 FROM livr1 l1 LEFT JOIN livr l ON l.codlivr = l1.codlivr
                  WHERE l1.codnirstoc = ns.codnirstoc AND l.codintr IS DISTINCT FROM pcod)
   LIMIT 1;
  IF s IS NOT NULL THEN
    PERFORM qlv_eroare('Nu pot renunta la aceasta receptie ! Sunt livrari de la pozitia ' || s);
  END IF;
END $$;

-- The reception notes of input pid with their stock positions and serials, from the working tables: temporary
-- keys become stored ones; what the document no longer holds goes; a new position holds all it received, a kept
-- one moves by the change of its received quantity.
CREATE FUNCTION pkg_intrari_scrie_receptii(pid numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  h record;
BEGIN
  SELECT * INTO h FROM pg_temp.tmp_intrari;
  -- a row without key would share one with every other such row
  UPDATE pg_temp.tmp_nir SET codnir = nextval('seq_nir') WHERE codnir IS NULL;
  UPDATE pg_temp.tmp_nirstoc SET codnirstoc = nextval('seq_nirstoc_codnirstoc') WHERE codnirstoc IS NULL;
  UPDATE pg_temp.tmp_nirser SET codnirser = nextval('seq_nirser') WHERE codnirser IS NULL;
  PERFORM pkg_miscari_interne_chei_noi('tmp_nir', 'codnir', 'seq_nir', ARRAY['tmp_nirstoc.codnir']);
  PERFORM pkg_miscari_interne_chei_noi('tmp_nirstoc', 'codnirstoc', 'seq_nirstoc_codnirstoc',
    ARRAY['tmp_nirser.codnirstoc']);
  PERFORM pkg_miscari_interne_chei_noi('tmp_nirser', 'codnirser', 'seq_nirser', ARRAY[]::text[]);
  UPDATE pg_temp.tmp_nir SET codintr = pid, tipnir = COALESCE(tipnir, h.tipdoc), gest = NULLIF(gest, 0),
                             userid = COALESCE(userid, h.userid), datacreare = COALESCE(datacreare, localtimestamp);
  UPDATE pg_temp.tmp_nirstoc SET subunitatea = COALESCE(subunitatea, h.subunitate);
  PERFORM pkg_intrari_verifica_receptii(pid, false);
  DELETE FROM nirser WHERE codnirstoc IN (SELECT ns.codnirstoc FROM nirstoc ns JOIN nir x ON x.codnir = ns.codnir
                                           WHERE x.codintr = pid)
                       AND codnirser NOT IN (SELECT codnirser FROM pg_temp.tmp_nirser);
  DELETE FROM nirstoc WHERE codnir IN (SELECT codnir FROM nir WHERE codintr = pid)
                        AND codnirstoc NOT IN (SELECT codnirstoc FROM pg_temp.tmp_nirstoc);
  DELETE FROM nir WHERE codintr = pid AND codnir NOT IN (SELECT codnir FROM pg_temp.tmp_nir);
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
  UPDATE nir SET datadoc = datanir WHERE codintr = pid;
  UPDATE nirstoc ns SET codgest = n.gest, cantitate = ns.cantnir FROM nir n WHERE n.codnir = ns.codnir AND n.codintr = pid;
END $$;

-- The groups a stock increase or a generated transfer looks for stock positions of (article object, unit,
-- accounting type), filled by the client one autonomous insert at a time.
INSERT INTO qlv_temp_def (nume, baza, coloane)
VALUES ('tmp_mariri_stoc', NULL, 'codobiect numeric, codgest numeric, codioart numeric')
ON CONFLICT (nume) DO NOTHING;
-- The management unit and accounting type a value-only delivery row is kept under.
ALTER TABLE livrval ADD COLUMN IF NOT EXISTS codgestval numeric, ADD COLUMN IF NOT EXISTS codioartval numeric;
