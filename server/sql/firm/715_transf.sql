-- Transfer, stock-adjustment and price-change notes: the header and line working tables at the positions the
-- client reads, their extension, order-link and fixed-asset-link tables, and the package that loads, posts, locks
-- and deletes one note with its deliveries out of stock and its receipts at the destination.

-- Header: the columns the client reads by position, in order; the others it reads by name follow.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_transf', NULL,
   'codtransf numeric, tipdoc numeric, anulat numeric, blocat numeric, operat numeric, prefixdoc varchar(10), '
   'carnetdoc numeric, nrdoc numeric, datadoc date, carnetae numeric, nrae varchar(30), valdoc numeric(15,2), '
   'tvadoc numeric(15,2), an numeric, luna numeric, valsuplim numeric(15,2), contsuplim numeric, '
   'tiprepsuplim numeric, obs varchar(200), subunitatea numeric, delegat numeric, codauto numeric, '
   'tipmodifpret numeric, stadiuwms numeric, userid numeric, listat numeric, mijltransp varchar(50), '
   'nrtransp varchar(30), codgestcmd numeric, datacreare timestamp, reevmifix numeric, seriadoc varchar(30), '
   'storno varchar(5), codanaliza numeric, ajustvalstoc numeric, marcaj numeric, subunitdest numeric, '
   'codbca numeric, tipet numeric, is_etransp numeric, optcontmf numeric, cantretprel numeric, uit varchar(50), '
   'idincarcare varchar(50), iddescarcare varchar(50), tipmediu numeric, status numeric, tipfactura numeric'),
  -- Lines: position 2 is the order of the line; nrcrt is the older name of it that other readers still use.
  ('tmp_transf1', NULL,
   'codtransf1 numeric, codtransf numeric, indexlocal numeric, tiplinie varchar(1), umsec numeric, '
   'codobiect numeric, pret numeric(15,6), cant numeric(15,5), tva numeric(15,4), obs varchar(200), cont numeric, '
   'pumaximal numeric(15,6), cantum2 numeric, codmifix numeric, puval numeric(15,6), codcentru numeric, '
   'codreteta numeric, codcomanda1 numeric, codanalizanod numeric, d1 numeric, d2 numeric, d3 numeric, '
   'cantum1 numeric, codcantar numeric, tipserie numeric, gestimplicita numeric, masa numeric, volum numeric, '
   'riscfiscal numeric, denobiect varchar(200), denum varchar(50), valoare numeric(15,4), paritate numeric DEFAULT 1, '
   'proctva numeric, codaccize numeric, codtaxa1 numeric, codtaxa2 numeric, codtva numeric, infocmd varchar(200), '
   'infomf varchar(200), codnirstoc numeric, codextern varchar(50), codintern varchar(50), um1 numeric, '
   'relatieum1 numeric, nrcmdint varchar(30), coefum_cantar numeric, nrcrt numeric'),
  ('tmp_transflink', NULL, 'codtransflink numeric, codliniecomanda numeric, cant numeric(15,5), codtransf1 numeric'),
  ('tmp_transflink_initial', NULL,
   'codtransflink numeric, codliniecomanda numeric, cant numeric(15,5), codtransf1 numeric'),
  ('tmp_imbmifixlink', NULL,
   'codimbmifixlink numeric, codtransf1 numeric, codintr1 numeric, codmifix numeric, codies1 numeric, '
   'codnc1 numeric, esteimbmf numeric'),
  ('tmp_imbmifixlink_initial', NULL,
   'codimbmifixlink numeric, codtransf1 numeric, codintr1 numeric, codmifix numeric, codies1 numeric, '
   'codnc1 numeric, esteimbmf numeric'),
  ('tmp_transfext', NULL, 'codtransfext numeric, codtransf numeric'),
  ('tmp_transf1ext', NULL, 'codtransf1ext numeric, codtransf1 numeric')
ON CONFLICT (nume) DO UPDATE SET baza = NULL, coloane = EXCLUDED.coloane;

CREATE SEQUENCE IF NOT EXISTS seq_transfext START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_transf1ext START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_transflink START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_imbmifixlink START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_nirstoc_codnirstoc START 1000;

-- Delivery requests a line was made from, the fixed-asset descriptions started on a stock position, the
-- e-Transport declaration of a document (type 100 + the document's).
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS coddoc1 numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS coddelegat numeric, ADD COLUMN IF NOT EXISTS codpartener numeric;
ALTER TABLE mifix1 ADD COLUMN IF NOT EXISTS cant numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS stare numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS anstart numeric, ADD COLUMN IF NOT EXISTS lunastart numeric;
ALTER TABLE statusdecl ALTER COLUMN codies DROP NOT NULL;
ALTER TABLE statusdecl ADD COLUMN IF NOT EXISTS coddoc numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS uit varchar(50);
ALTER TABLE emulare1 ADD COLUMN IF NOT EXISTS codtransf1 numeric, ADD COLUMN IF NOT EXISTS cant numeric DEFAULT 0;
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS riscfiscal numeric DEFAULT 0;
ALTER TABLE nparttr ADD COLUMN IF NOT EXISTS nrtransp varchar(30), ADD COLUMN IF NOT EXISTS mijltransp varchar(50),
  ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS delegat varchar(100);
ALTER TABLE imbmifixlink ADD COLUMN IF NOT EXISTS codtransf1 numeric, ADD COLUMN IF NOT EXISTS codnc1 numeric,
  ADD COLUMN IF NOT EXISTS esteimbmf numeric;
ALTER TABLE livr ADD COLUMN IF NOT EXISTS tiplivr numeric, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codtransf numeric;
ALTER TABLE nir ADD COLUMN IF NOT EXISTS codtransf numeric, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0;

-- The note's own stored tables carry every column of their working tables (the post copies by name). The stock
-- tables that every document family shares keep their columns: the post and the load map the note's names onto
-- them, so that no other family's statement meets a column it did not expect.
DO $$
DECLARE
  p record;
  c record;
BEGIN
  FOR p IN SELECT * FROM (VALUES ('tmp_transf', 'transf'), ('tmp_transf1', 'transf1'),
                                 ('tmp_transflink', 'transflink'), ('tmp_imbmifixlink', 'imbmifixlink'))
                         v(tmp, tab) LOOP
    EXECUTE format('DROP TABLE IF EXISTS pg_temp.%I', p.tmp);
    CALL create_qlv_temp(p.tmp);
    FOR c IN SELECT a.attname, format_type(a.atttypid, a.atttypmod) AS tip
               FROM pg_attribute a
              WHERE a.attrelid = to_regclass('pg_temp.' || p.tmp) AND a.attnum > 0 AND NOT a.attisdropped
                AND NOT EXISTS (SELECT 1 FROM pg_attribute f
                                 WHERE f.attrelid = to_regclass(current_schema() || '.' || p.tab)
                                   AND f.attname = a.attname AND f.attnum > 0 AND NOT f.attisdropped) LOOP
      EXECUTE format('ALTER TABLE %I ADD COLUMN %I %s', p.tab, c.attname, c.tip);
    END LOOP;
    EXECUTE format('DROP TABLE pg_temp.%I', p.tmp);
  END LOOP;
END $$;

-- The working tables of one note, emptied.
CREATE OR REPLACE FUNCTION pkg_miscari_interne_empty_transf_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_transf', 'tmp_transf1', 'tmp_transfext', 'tmp_transf1ext', 'tmp_livr',
                           'tmp_livrtot', 'tmp_livr1', 'tmp_livr1_initial', 'tmp_livrval', 'tmp_nir', 'tmp_nirstoc',
                           'tmp_nirstoc1', 'tmp_nirser', 'tmp_transflink', 'tmp_transflink_initial',
                           'tmp_imbmifixlink', 'tmp_imbmifixlink_initial', 'tmp_jurnal', 'tmp_jurnal1',
                           'tmp_rulaj'] LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
END $$;

-- Loads note pcod into the session's working tables, with its deliveries, receipts and links as loaded.
CREATE OR REPLACE FUNCTION pkg_miscari_interne_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_miscari_interne_empty_transf_temptables();
  PERFORM pkg_intrari_incarca('tmp_transf', 'transf', 'f.codtransf = $1', pcod);
  -- the extension tables exist once the firm has defined them
  IF to_regclass(current_schema() || '.transfext') IS NOT NULL THEN
    PERFORM pkg_intrari_incarca('tmp_transfext', 'transfext', 'f.codtransf = $1', pcod);
  END IF;
  PERFORM pkg_intrari_incarca('tmp_transf1', 'transf1', 'f.codtransf = $1', pcod);
  UPDATE pg_temp.tmp_transf1 SET indexlocal = nrcrt WHERE indexlocal IS NULL;
  UPDATE pg_temp.tmp_transf1 t SET denobiect = o.denumire FROM nartobj o WHERE o.codobiect = t.codobiect;
  IF to_regclass(current_schema() || '.transf1ext') IS NOT NULL THEN
    PERFORM pkg_intrari_incarca('tmp_transf1ext', 'transf1ext',
                                'f.codtransf1 IN (SELECT codtransf1 FROM transf1 WHERE codtransf = $1)', pcod);
  END IF;
  PERFORM pkg_intrari_incarca('tmp_transflink', 'transflink',
                              'f.codtransf1 IN (SELECT codtransf1 FROM transf1 WHERE codtransf = $1)', pcod);
  INSERT INTO pg_temp.tmp_transflink_initial SELECT * FROM pg_temp.tmp_transflink;
  PERFORM pkg_intrari_incarca('tmp_imbmifixlink', 'imbmifixlink',
                              'f.codtransf1 IN (SELECT codtransf1 FROM transf1 WHERE codtransf = $1)', pcod);
  INSERT INTO pg_temp.tmp_imbmifixlink_initial SELECT * FROM pg_temp.tmp_imbmifixlink;
  PERFORM pkg_intrari_incarca('tmp_livr', 'livr', 'f.codtransf = $1', pcod);
  PERFORM pkg_intrari_incarca('tmp_livrtot', 'livrtot', 'f.codlivr IN (SELECT codlivr FROM pg_temp.tmp_livr)', pcod);
  PERFORM pkg_intrari_incarca('tmp_livr1', 'livr1', 'f.codlivr IN (SELECT codlivr FROM pg_temp.tmp_livr)', pcod);
  -- the shared stock tables' names of the note's columns; a stored position is resolved into its lines
  UPDATE pg_temp.tmp_livrtot t SET codiesint1 = COALESCE(t.codiesint1, f.codtransf1), gest = COALESCE(t.gest, f.codgest),
                                   pretachiz = COALESCE(t.pretachiz, f.pretcost),
                                   pretinreg = COALESCE(t.pretinreg, f.pretnou), stocrezolvat = 1,
                                   cant = COALESCE((SELECT sum(l1.cant) FROM livr1 l1 WHERE l1.codlivrtot = t.codlivrtot), 0)
    FROM livrtot f WHERE f.codlivrtot = t.codlivrtot;
  UPDATE pg_temp.tmp_livr1 t SET codies1 = COALESCE(t.codies1, f.codtransf1), pretinreg = COALESCE(t.pretinreg, f.pret),
                                 pretachiz = COALESCE(t.pretachiz, f.pretcost), codobiect = s.codobiect,
                                 codioart = s.codioart, gest = s.codgest, paritate = COALESCE(t.paritate, 1)
    FROM livr1 f LEFT JOIN nirstoc s ON s.codnirstoc = f.codnirstoc WHERE f.codlivr1 = t.codlivr1;
  INSERT INTO pg_temp.tmp_livr1_initial SELECT * FROM pg_temp.tmp_livr1;
  PERFORM pkg_intrari_incarca('tmp_livrval', 'livrval',
                              'f.codlivr1 IN (SELECT codlivr1 FROM pg_temp.tmp_livr1)', pcod);
  PERFORM pkg_intrari_incarca('tmp_nir', 'nir', 'f.codtransf = $1', pcod);
  PERFORM pkg_intrari_incarca('tmp_nirstoc', 'nirstoc', 'f.codnir IN (SELECT codnir FROM pg_temp.tmp_nir)', pcod);
  -- what the receipt lines had when loaded, for the average-price propagation
  UPDATE pg_temp.tmp_nirstoc SET pretinitial = pret, adaosinitial = adaos, codioartinitial = codioart,
                                 paritate = COALESCE(paritate, 1);
  PERFORM pkg_intrari_incarca('tmp_nirser', 'nirser',
                              'f.codnirstoc IN (SELECT codnirstoc FROM pg_temp.tmp_nirstoc)', pcod);
END $$;

-- A new note: one blank header over empty working tables.
CREATE OR REPLACE FUNCTION pkg_miscari_interne_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_miscari_interne_empty_transf_temptables();
  INSERT INTO pg_temp.tmp_transf (codtransf) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_miscari_interne_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM transf WHERE codtransf = pcod FOR UPDATE NOWAIT;
END $$;

-- Gives the rows of a working table with a temporary key (0, negative or empty) a key of the sequence, and
-- carries each new key into the columns of the other working tables that point at it.
CREATE OR REPLACE FUNCTION pkg_miscari_interne_chei_noi(ptmp varchar, pcheie varchar, psecv varchar,
                                                       preferinte text[]) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  nou numeric;
  ref text;
BEGIN
  FOR r IN EXECUTE format('SELECT DISTINCT %I AS k FROM pg_temp.%I WHERE COALESCE(%I, 0) <= 0', pcheie, ptmp, pcheie)
  LOOP
    nou := nextval(psecv);
    EXECUTE format('UPDATE pg_temp.%I SET %I = $1 WHERE %I IS NOT DISTINCT FROM $2', ptmp, pcheie, pcheie)
      USING nou, r.k;
    IF r.k IS NULL THEN
      CONTINUE;
    END IF;
    FOREACH ref IN ARRAY preferinte LOOP
      EXECUTE format('UPDATE pg_temp.%I SET %I = $1 WHERE %I = $2', split_part(ref, '.', 1), split_part(ref, '.', 2),
                     split_part(ref, '.', 2))
        USING nou, r.k;
    END LOOP;
  END LOOP;
END $$;

-- Writes a working table's rows into its stored table by key: rows the stored table has are updated, the others
-- inserted.
CREATE OR REPLACE FUNCTION pkg_miscari_interne_scrie(ptmp varchar, pfirm varchar, pcheie varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := pkg_intrari_coloane_comune(ptmp, pfirm);
BEGIN
  EXECUTE format('UPDATE %1$I f SET (%2$s) = (SELECT %2$s FROM pg_temp.%3$I t WHERE t.%4$I = f.%4$I) '
                 'WHERE EXISTS (SELECT 1 FROM pg_temp.%3$I t WHERE t.%4$I = f.%4$I)', pfirm, c, ptmp, pcheie);
  EXECUTE format('INSERT INTO %1$I (%2$s) SELECT %2$s FROM pg_temp.%3$I t '
                 'WHERE NOT EXISTS (SELECT 1 FROM %1$I f WHERE f.%4$I = t.%4$I)', pfirm, c, ptmp, pcheie);
END $$;

-- Writes the note of the working tables back (new or changed); precid gets its code. The stock its stored
-- deliveries took goes back first, then what the working deliveries take is taken, refusing a position left
-- below zero.
CREATE OR REPLACE FUNCTION pkg_miscari_interne_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  h record;
  n integer;
  id numeric;
  vechi boolean;
  lipsa numeric;
  s record;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_transf;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_TRANSF)', n));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_temp.tmp_transf1) THEN
    PERFORM qlv_eroare('Documentul nu are linii');
  END IF;
  SELECT codtransf INTO id FROM pg_temp.tmp_transf;
  vechi := NOT (pnew = 1 OR COALESCE(id, 0) <= 0);
  IF NOT vechi THEN
    id := nextval('seq_transf');
    UPDATE pg_temp.tmp_transf SET codtransf = id, datacreare = COALESCE(datacreare, localtimestamp);
  ELSIF NOT EXISTS (SELECT 1 FROM transf WHERE codtransf = id) THEN
    PERFORM qlv_eroare(format('Documentul %s nu mai exista', id));
  END IF;
  UPDATE pg_temp.tmp_transf SET subunitatea = GREATEST(COALESCE(subunitatea, 2), 2),
                                 anulat = COALESCE(anulat, 0), operat = COALESCE(operat, 1);
  SELECT * INTO h FROM pg_temp.tmp_transf;
  -- temporary keys become stored ones, in every table that points at them
  PERFORM pkg_miscari_interne_chei_noi('tmp_transf1', 'codtransf1', 'seq_transf1',
    ARRAY['tmp_livrtot.codiesint1', 'tmp_livr1.codies1', 'tmp_nirstoc.codtransf1', 'tmp_transflink.codtransf1',
          'tmp_imbmifixlink.codtransf1', 'tmp_transf1ext.codtransf1']);
  PERFORM pkg_miscari_interne_chei_noi('tmp_livr', 'codlivr', 'seq_livr', ARRAY['tmp_livrtot.codlivr', 'tmp_livr1.codlivr']);
  PERFORM pkg_miscari_interne_chei_noi('tmp_livrtot', 'codlivrtot', 'seq_livrtot', ARRAY['tmp_livr1.codlivrtot']);
  PERFORM pkg_miscari_interne_chei_noi('tmp_livr1', 'codlivr1', 'seq_livr1',
    ARRAY['tmp_nirstoc.codlivr1', 'tmp_livrval.codlivr1']);
  PERFORM pkg_miscari_interne_chei_noi('tmp_nir', 'codnir', 'seq_nir', ARRAY['tmp_nirstoc.codnir']);
  PERFORM pkg_miscari_interne_chei_noi('tmp_nirstoc', 'codnirstoc', 'seq_nirstoc_codnirstoc',
    ARRAY['tmp_nirser.codnirstoc']);
  PERFORM pkg_miscari_interne_chei_noi('tmp_nirser', 'codnirser', 'seq_nirser', ARRAY[]::text[]);
  PERFORM pkg_miscari_interne_chei_noi('tmp_transflink', 'codtransflink', 'seq_transflink', ARRAY[]::text[]);
  PERFORM pkg_miscari_interne_chei_noi('tmp_imbmifixlink', 'codimbmifixlink', 'seq_imbmifixlink', ARRAY[]::text[]);
  PERFORM pkg_miscari_interne_chei_noi('tmp_transfext', 'codtransfext', 'seq_transfext', ARRAY[]::text[]);
  PERFORM pkg_miscari_interne_chei_noi('tmp_transf1ext', 'codtransf1ext', 'seq_transf1ext', ARRAY[]::text[]);
  UPDATE pg_temp.tmp_transf1 SET codtransf = id, nrcrt = indexlocal;
  UPDATE pg_temp.tmp_transfext SET codtransf = id;
  UPDATE pg_temp.tmp_livr SET codtransf = id, tiplivr = COALESCE(tiplivr, h.tipdoc);
  UPDATE pg_temp.tmp_nir SET codtransf = id, tipnir = COALESCE(tipnir, h.tipdoc);
  UPDATE pg_temp.tmp_nirstoc SET subunitatea = COALESCE(subunitatea, h.subunitatea);
  -- a delivery of a note belongs to no output document; a receipt not yet given a warehouse points at none
  UPDATE pg_temp.tmp_livr SET codies = NULLIF(codies, 0);
  UPDATE pg_temp.tmp_nir SET gest = NULLIF(gest, 0);

  IF vechi THEN
    PERFORM pkg_miscari_interne_verifica_receptii(id, false);
    PERFORM pkg_miscari_interne_stoc_livrari(id, 1);
    -- what the note no longer has goes, children first
    DELETE FROM nirser WHERE codnirstoc IN (SELECT ns.codnirstoc FROM nirstoc ns JOIN nir x ON x.codnir = ns.codnir
                                             WHERE x.codtransf = id)
                         AND codnirser NOT IN (SELECT codnirser FROM pg_temp.tmp_nirser);
    -- a receipt line's stock follows the change of its received quantity
    UPDATE nirstoc f SET rest = COALESCE(f.rest, 0) + COALESCE(t.cantnir, 0) - COALESCE(f.cantnir, 0)
      FROM pg_temp.tmp_nirstoc t WHERE t.codnirstoc = f.codnirstoc;
    DELETE FROM nirstoc WHERE codnir IN (SELECT codnir FROM nir WHERE codtransf = id)
                          AND codnirstoc NOT IN (SELECT codnirstoc FROM pg_temp.tmp_nirstoc);
    DELETE FROM nir WHERE codtransf = id AND codnir NOT IN (SELECT codnir FROM pg_temp.tmp_nir);
    DELETE FROM livrval WHERE codlivr1 IN (SELECT l1.codlivr1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                                            WHERE l.codtransf = id);
    DELETE FROM livr1 WHERE codlivr IN (SELECT codlivr FROM livr WHERE codtransf = id)
                        AND codlivr1 NOT IN (SELECT codlivr1 FROM pg_temp.tmp_livr1);
    DELETE FROM livrtot WHERE codlivr IN (SELECT codlivr FROM livr WHERE codtransf = id)
                          AND codlivrtot NOT IN (SELECT codlivrtot FROM pg_temp.tmp_livrtot);
    DELETE FROM livr WHERE codtransf = id AND codlivr NOT IN (SELECT codlivr FROM pg_temp.tmp_livr);
    DELETE FROM transflink WHERE codtransf1 IN (SELECT codtransf1 FROM transf1 WHERE codtransf = id);
    DELETE FROM imbmifixlink WHERE codtransf1 IN (SELECT codtransf1 FROM transf1 WHERE codtransf = id);
    IF to_regclass(current_schema() || '.transf1ext') IS NOT NULL THEN
      DELETE FROM transf1ext WHERE codtransf1 IN (SELECT codtransf1 FROM transf1 WHERE codtransf = id);
    END IF;
    DELETE FROM transf1 WHERE codtransf = id AND codtransf1 NOT IN (SELECT codtransf1 FROM pg_temp.tmp_transf1);
    IF to_regclass(current_schema() || '.transfext') IS NOT NULL THEN
      DELETE FROM transfext WHERE codtransf = id;
    END IF;
  END IF;
  PERFORM pkg_miscari_interne_scrie('tmp_transf', 'transf', 'codtransf');
  IF to_regclass(current_schema() || '.transfext') IS NOT NULL THEN
    PERFORM pkg_miscari_interne_scrie('tmp_transfext', 'transfext', 'codtransfext');
  END IF;
  PERFORM pkg_miscari_interne_scrie('tmp_transf1', 'transf1', 'codtransf1');
  IF to_regclass(current_schema() || '.transf1ext') IS NOT NULL THEN
    PERFORM pkg_miscari_interne_scrie('tmp_transf1ext', 'transf1ext', 'codtransf1ext');
  END IF;
  PERFORM pkg_miscari_interne_scrie('tmp_transflink', 'transflink', 'codtransflink');
  PERFORM pkg_miscari_interne_scrie('tmp_imbmifixlink', 'imbmifixlink', 'codimbmifixlink');
  PERFORM pkg_miscari_interne_scrie('tmp_livr', 'livr', 'codlivr');
  PERFORM pkg_miscari_interne_scrie('tmp_livrtot', 'livrtot', 'codlivrtot');
  PERFORM pkg_miscari_interne_scrie('tmp_livr1', 'livr1', 'codlivr1');
  -- a value-only row is its delivery line's
  PERFORM pkg_miscari_interne_scrie('tmp_livrval', 'livrval', 'codlivr1');
  PERFORM pkg_miscari_interne_scrie('tmp_nir', 'nir', 'codnir');
  -- a new receipt line holds all it received; a kept one was moved by its change above
  UPDATE pg_temp.tmp_nirstoc t SET rest = COALESCE(t.cantnir, 0), restum1 = COALESCE(t.cantum1, 0),
                                   restum2 = COALESCE(t.cantum2, 0)
   WHERE NOT EXISTS (SELECT 1 FROM nirstoc f WHERE f.codnirstoc = t.codnirstoc);
  UPDATE pg_temp.tmp_nirstoc t SET rest = f.rest, restum1 = f.restum1, restum2 = f.restum2
    FROM nirstoc f WHERE f.codnirstoc = t.codnirstoc;
  PERFORM pkg_miscari_interne_scrie('tmp_nirstoc', 'nirstoc', 'codnirstoc');
  UPDATE pg_temp.tmp_nirser t SET rest = COALESCE(t.cantnir, 0), restum1 = COALESCE(t.cantum1, 0)
   WHERE NOT EXISTS (SELECT 1 FROM nirser f WHERE f.codnirser = t.codnirser);
  UPDATE pg_temp.tmp_nirser t SET rest = f.rest, restum1 = f.restum1 FROM nirser f WHERE f.codnirser = t.codnirser;
  PERFORM pkg_miscari_interne_scrie('tmp_nirser', 'nirser', 'codnirser');
  -- the older readers' names of the same columns
  UPDATE livr SET tipdoc = tiplivr WHERE codtransf = id;
  UPDATE nirstoc ns SET codgest = n.gest, cantitate = ns.cantnir FROM nir n WHERE n.codnir = ns.codnir AND n.codtransf = id;
  UPDATE livrtot f SET codtransf1 = t.codiesint1, codgest = t.gest, pretcost = t.pretachiz, pretnou = t.pretinreg
    FROM pg_temp.tmp_livrtot t WHERE t.codlivrtot = f.codlivrtot;
  UPDATE livr1 f SET codtransf1 = t.codies1, pret = t.pretinreg, pretcost = t.pretachiz
    FROM pg_temp.tmp_livr1 t WHERE t.codlivr1 = f.codlivr1;
  UPDATE nir SET datadoc = datanir, tipdoc = tipnir WHERE codtransf = id;
  -- the stock the deliveries take; a delivery out of a position it does not hold is refused
  PERFORM pkg_miscari_interne_stoc_livrari(id, -1);
  SELECT ns.codnirstoc INTO lipsa
    FROM nirstoc ns
   WHERE ns.codnirstoc IN (SELECT l1.codnirstoc FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                            WHERE l.codtransf = id AND COALESCE(l1.cant, 0) > 0)
     AND COALESCE(ns.rest, 0) < -0.0001
   LIMIT 1;
  IF lipsa IS NOT NULL THEN
    PERFORM qlv_eroare(format('Stoc insuficient pe pozitia %s', lipsa));
  END IF;
  SELECT ns.codnirser INTO lipsa
    FROM nirser ns
   WHERE ns.codnirser IN (SELECT l1.codnirser FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                           WHERE l.codtransf = id AND COALESCE(l1.cant, 0) > 0)
     AND COALESCE(ns.rest, 0) < -0.0001
   LIMIT 1;
  IF lipsa IS NOT NULL THEN
    PERFORM qlv_eroare(format('Stoc insuficient pe seria %s', lipsa));
  END IF;
  -- the numbers the note, its deliveries and its receipts took from their books are used now
  IF NOT vechi AND COALESCE(h.carnetdoc, 0) > 0 AND h.nrdoc IS NOT NULL THEN
    PERFORM pkg_carnetedoc_solvenumardoc(h.carnetdoc, h.nrdoc::bigint::varchar);
  END IF;
  FOR s IN SELECT carnetlivr AS c, nrlivr AS nr FROM pg_temp.tmp_livr
           UNION ALL SELECT carnetnir, nrnir FROM pg_temp.tmp_nir LOOP
    IF COALESCE(s.c, 0) > 0 AND s.nr IS NOT NULL THEN
      PERFORM pkg_carnetedoc_solvenumardoc(s.c, s.nr::bigint::varchar);
    END IF;
  END LOOP;
  -- a journal record given without its date, month, subunit, document or value takes the note's
  UPDATE pg_temp.tmp_jurnal
     SET an = COALESCE(an, h.an), luna = COALESCE(luna, h.luna), datadoc = COALESCE(datadoc, h.datadoc),
         subunitatea = COALESCE(subunitatea, h.subunitatea), valoare = COALESCE(valoare, h.valdoc),
         document = COALESCE(document, left(trim(COALESCE(h.prefixdoc, '') || ' ' || COALESCE(h.seriadoc, '') ||
                                                 COALESCE(h.nrdoc::text, '')), 100));
  PERFORM qlv_jurnal_document_scrie(h.tipdoc, id);
  IF EXISTS (SELECT 1 FROM pg_temp.tmp_jurnal) THEN
    INSERT INTO jurnal_dirty (coddoc, tipdoc) VALUES (id, h.tipdoc) ON CONFLICT DO NOTHING;
  END IF;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_miscari_interne_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_miscari_interne_verifica_receptii(pcod, true);
  PERFORM pkg_miscari_interne_stoc_livrari(pcod, 1);
  DELETE FROM nirser WHERE codnirstoc IN (SELECT ns.codnirstoc FROM nirstoc ns JOIN nir x ON x.codnir = ns.codnir
                                           WHERE x.codtransf = pcod);
  DELETE FROM nirstoc WHERE codnir IN (SELECT codnir FROM nir WHERE codtransf = pcod);
  DELETE FROM nir WHERE codtransf = pcod;
  DELETE FROM livrval WHERE codlivr1 IN (SELECT l1.codlivr1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                                          WHERE l.codtransf = pcod);
  DELETE FROM livr1 WHERE codlivr IN (SELECT codlivr FROM livr WHERE codtransf = pcod);
  DELETE FROM livrtot WHERE codlivr IN (SELECT codlivr FROM livr WHERE codtransf = pcod);
  DELETE FROM livr WHERE codtransf = pcod;
  DELETE FROM transflink WHERE codtransf1 IN (SELECT codtransf1 FROM transf1 WHERE codtransf = pcod);
  DELETE FROM imbmifixlink WHERE codtransf1 IN (SELECT codtransf1 FROM transf1 WHERE codtransf = pcod);
  IF to_regclass(current_schema() || '.transf1ext') IS NOT NULL THEN
    DELETE FROM transf1ext WHERE codtransf1 IN (SELECT codtransf1 FROM transf1 WHERE codtransf = pcod);
  END IF;
  DELETE FROM transf1 WHERE codtransf = pcod;
  IF to_regclass(current_schema() || '.transfext') IS NOT NULL THEN
    DELETE FROM transfext WHERE codtransf = pcod;
  END IF;
  PERFORM qlv_jurnal_document_sterge((SELECT tipdoc FROM transf WHERE codtransf = pcod), pcod);
  DELETE FROM transf WHERE codtransf = pcod;
END $$;

-- The inventory objects a transfer moved get their descriptions at the destination, under the firm's default
-- classification: each receipt line of an inventory-object accounting type not yet described.
CREATE OR REPLACE FUNCTION pkg_miscari_interne_solve_obinv(pcodtransf numeric, pcodclasif numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_MISCARI_INTERNE.OBINV', COALESCE(pcodtransf, 0) || ';' || COALESCE(pcodclasif, 0), false);
END $$;

-- The fixed assets whose value a price-change note changed are marked for revision.
CREATE OR REPLACE FUNCTION pkg_miscari_interne_check_coerenta_modipret_mf(pcodtransf numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_MISCARI_INTERNE.COERENTA_MF', COALESCE(pcodtransf, 0)::text, false);
END $$;

-- Internal movements as other modules list them.
CREATE OR REPLACE VIEW v_lista_miscari AS
SELECT t.codtransf, t.tipdoc, t.prefixdoc, t.seriadoc, t.nrdoc, t.datadoc,
       EXTRACT(DAY FROM t.datadoc)::numeric AS ziua, t.valdoc, t.tvadoc, t.subunitatea, s.den_subunit, t.anulat,
       t.operat, t.blocat, t.an, t.luna, t.userid, t.codgestcmd, t.obs, COALESCE(t.ajustvalstoc, 0) AS ajustvalstoc
  FROM transf t
  LEFT JOIN nsubunit s ON s.codsubunit = t.subunitatea;

CREATE OR REPLACE VIEW v_miscari_interne AS
SELECT t.codtransf, t.tipdoc, t.prefixdoc, t.seriadoc, t.nrdoc, t.datadoc, t.valdoc, t.tvadoc, t.subunitatea,
       s.den_subunit, t.anulat, t.operat, t.an, t.luna, t.userid, EXTRACT(DAY FROM t.datadoc)::numeric AS ziua,
       t.blocat, t.codgestcmd, t.obs
  FROM transf t
  LEFT JOIN nsubunit s ON s.codsubunit = t.subunitatea;
