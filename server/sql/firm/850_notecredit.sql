-- Credit notes for commercial discounts (58 a client's, 59 a supplier's): one header NOTECREDIT with every column
-- the note module reads, the page tables of the term, volume, quantity, penalty and provision lines, the
-- provisions per criterion, the gifts, the discount invoices and the centralisation; NOTECREDIT1 holds every
-- credited line of the note, told apart by TIP (1 term, 2 volume, 3 quantity, 5 provision, 6 penalty), and is
-- written from the pages when the note is saved.

-- ---- the header ----
DO $$
BEGIN
  -- the series has one name, the one the number book writes
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
              AND table_name = 'notecredit' AND column_name = 'serie')
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
              AND table_name = 'notecredit' AND column_name = 'seriadoc') THEN
    ALTER TABLE notecredit RENAME COLUMN serie TO seriadoc;
  END IF;
END $$;
ALTER TABLE notecredit ADD COLUMN IF NOT EXISTS seriadoc varchar(20), ADD COLUMN IF NOT EXISTS codcontract numeric,
  ADD COLUMN IF NOT EXISTS pretbrutc numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS pretbrutv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS trimestriala numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS prefixdoc varchar(30), ADD COLUMN IF NOT EXISTS previzionare numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS iesiripevolum numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS valorigter numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS numerotarecarnet numeric, ADD COLUMN IF NOT EXISTS datastartd date,
  ADD COLUMN IF NOT EXISTS datastopd date, ADD COLUMN IF NOT EXISTS contract varchar(200),
  ADD COLUMN IF NOT EXISTS totalt numeric(15,2), ADD COLUMN IF NOT EXISTS totalleit numeric(15,2),
  ADD COLUMN IF NOT EXISTS totalv numeric(15,2), ADD COLUMN IF NOT EXISTS totalleiv numeric(15,2),
  ADD COLUMN IF NOT EXISTS totalc numeric(15,2), ADD COLUMN IF NOT EXISTS totalleic numeric(15,2),
  ADD COLUMN IF NOT EXISTS totalp numeric(15,2), ADD COLUMN IF NOT EXISTS totalleip numeric(15,2),
  ADD COLUMN IF NOT EXISTS totalz numeric(15,2), ADD COLUMN IF NOT EXISTS totalleiz numeric(15,2),
  ADD COLUMN IF NOT EXISTS totaldiscz numeric(15,2), ADD COLUMN IF NOT EXISTS bazavolum numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS totaldiscv numeric(15,2), ADD COLUMN IF NOT EXISTS totalfact numeric(15,2),
  ADD COLUMN IF NOT EXISTS totaldif numeric(15,2), ADD COLUMN IF NOT EXISTS codcarnet numeric,
  ADD COLUMN IF NOT EXISTS codanaliza numeric, ADD COLUMN IF NOT EXISTS obs varchar(500),
  ADD COLUMN IF NOT EXISTS inchisa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS volumpearticole numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS discter numeric, ADD COLUMN IF NOT EXISTS discvol numeric,
  ADD COLUMN IF NOT EXISTS disccant numeric, ADD COLUMN IF NOT EXISTS discprov numeric,
  ADD COLUMN IF NOT EXISTS penalizari numeric, ADD COLUMN IF NOT EXISTS cant numeric(15,3),
  ADD COLUMN IF NOT EXISTS valfaratva numeric(15,2), ADD COLUMN IF NOT EXISTS codnccorectie numeric,
  ADD COLUMN IF NOT EXISTS userid numeric;

-- ---- the pages: each line keyed by its CODNCREDIT1, the key its NOTECREDIT1 row takes ----
DO $$
DECLARE
  t text;
  vechi text;
BEGIN
  FOREACH t IN ARRAY ARRAY['notecreditt', 'notecreditv', 'notecreditc', 'notecreditp', 'notecreditz'] LOOP
    vechi := 'codn' || substr(t, 5);
    IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = t
                AND column_name = vechi) THEN
      EXECUTE format('ALTER TABLE %I RENAME COLUMN %I TO codncredit1', t, vechi);
    END IF;
    EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS codobligstins numeric, '
                   'ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS codobligstingator numeric, '
                   'ADD COLUMN IF NOT EXISTS doc varchar(100), ADD COLUMN IF NOT EXISTS moneda varchar(10), '
                   'ADD COLUMN IF NOT EXISTS sediu varchar(200), ADD COLUMN IF NOT EXISTS curs numeric(15,6), '
                   'ADD COLUMN IF NOT EXISTS discount numeric(17,6), ADD COLUMN IF NOT EXISTS obs varchar(500), '
                   'ADD COLUMN IF NOT EXISTS proctva numeric', t);
  END LOOP;
END $$;
ALTER TABLE notecreditt ADD COLUMN IF NOT EXISTS previzionat numeric(15,2), ADD COLUMN IF NOT EXISTS cont varchar(20),
  ADD COLUMN IF NOT EXISTS termen date, ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS valdoc numeric(15,2), ADD COLUMN IF NOT EXISTS vallei numeric(15,2),
  ADD COLUMN IF NOT EXISTS valplata numeric(15,2), ADD COLUMN IF NOT EXISTS docplata varchar(100),
  ADD COLUMN IF NOT EXISTS zileplata numeric, ADD COLUMN IF NOT EXISTS articol varchar(200),
  ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS cant numeric(15,3),
  ADD COLUMN IF NOT EXISTS valfaratva numeric(15,2), ADD COLUMN IF NOT EXISTS valorig numeric(15,2),
  ADD COLUMN IF NOT EXISTS termenfix date, ADD COLUMN IF NOT EXISTS codclasedisc numeric;
ALTER TABLE notecreditv ADD COLUMN IF NOT EXISTS nrdoc varchar(30), ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS valdoc numeric(15,2), ADD COLUMN IF NOT EXISTS vallei numeric(15,2),
  ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS denumire varchar(200),
  ADD COLUMN IF NOT EXISTS valdoc_b numeric(15,2), ADD COLUMN IF NOT EXISTS vallei_b numeric(15,2),
  ADD COLUMN IF NOT EXISTS discount_b numeric(17,6), ADD COLUMN IF NOT EXISTS valdoc_n numeric(15,2),
  ADD COLUMN IF NOT EXISTS vallei_n numeric(15,2), ADD COLUMN IF NOT EXISTS discount_n numeric(17,6),
  ADD COLUMN IF NOT EXISTS coddocmaster numeric, ADD COLUMN IF NOT EXISTS codintern varchar(50),
  ADD COLUMN IF NOT EXISTS procdisc numeric, ADD COLUMN IF NOT EXISTS valdif numeric(15,2),
  ADD COLUMN IF NOT EXISTS codclasedisc numeric, ADD COLUMN IF NOT EXISTS codncredit1orig numeric;
ALTER TABLE notecreditc ADD COLUMN IF NOT EXISTS valdif numeric(15,2), ADD COLUMN IF NOT EXISTS articol varchar(200),
  ADD COLUMN IF NOT EXISTS cant numeric(15,3), ADD COLUMN IF NOT EXISTS pret numeric(15,6),
  ADD COLUMN IF NOT EXISTS val numeric(15,2), ADD COLUMN IF NOT EXISTS vallei numeric(15,2),
  ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS valfaratva numeric(15,2),
  ADD COLUMN IF NOT EXISTS pret_b numeric(15,6), ADD COLUMN IF NOT EXISTS val_b numeric(15,2),
  ADD COLUMN IF NOT EXISTS vallei_b numeric(15,2), ADD COLUMN IF NOT EXISTS discount_b numeric(17,6),
  ADD COLUMN IF NOT EXISTS valfaratva_b numeric(15,2), ADD COLUMN IF NOT EXISTS pret_n numeric(15,6),
  ADD COLUMN IF NOT EXISTS val_n numeric(15,2), ADD COLUMN IF NOT EXISTS vallei_n numeric(15,2),
  ADD COLUMN IF NOT EXISTS discount_n numeric(17,6), ADD COLUMN IF NOT EXISTS valfaratva_n numeric(15,2),
  ADD COLUMN IF NOT EXISTS codintern varchar(50), ADD COLUMN IF NOT EXISTS obsnav varchar(450),
  ADD COLUMN IF NOT EXISTS procdisc numeric, ADD COLUMN IF NOT EXISTS codclasedisc numeric;
ALTER TABLE notecreditp ADD COLUMN IF NOT EXISTS cont varchar(20), ADD COLUMN IF NOT EXISTS termen date,
  ADD COLUMN IF NOT EXISTS valdoc numeric(15,2), ADD COLUMN IF NOT EXISTS vallei numeric(15,2),
  ADD COLUMN IF NOT EXISTS valplata numeric(15,2), ADD COLUMN IF NOT EXISTS docplata varchar(100),
  ADD COLUMN IF NOT EXISTS zileplata numeric;
ALTER TABLE notecreditz ADD COLUMN IF NOT EXISTS codncredit1orig numeric, ADD COLUMN IF NOT EXISTS coddiscount numeric,
  ADD COLUMN IF NOT EXISTS valdoc numeric(15,2), ADD COLUMN IF NOT EXISTS vallei numeric(15,2),
  ADD COLUMN IF NOT EXISTS nrdoc varchar(30), ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS dencriteriu varchar(200), ADD COLUMN IF NOT EXISTS creditat numeric(15,2),
  ADD COLUMN IF NOT EXISTS den_clasedisc varchar(200), ADD COLUMN IF NOT EXISTS valdif numeric(15,2);

-- The provisions per criterion and VAT rate, the gifts, the centralisation on the one header.
CREATE TABLE IF NOT EXISTS notecreditzc (codnotecreditzc numeric PRIMARY KEY,
  codncredit numeric CONSTRAINT fk_notecreditzc_notecredit REFERENCES notecredit ON DELETE CASCADE,
  dencriteriu varchar(200), proctva numeric, discount numeric(15,2), creditat numeric(15,2),
  valoareold numeric(17,6), valoare numeric(17,6), den_clasedisc varchar(200));
CREATE TABLE IF NOT EXISTS nccadouri (codnccadouri numeric PRIMARY KEY,
  codncredit numeric CONSTRAINT fk_nccadouri_notecredit REFERENCES notecredit ON DELETE CASCADE,
  codcontract1 numeric, codobiect numeric, codobiectasoc numeric, codobiectasocsec numeric, umsec numeric,
  cant numeric(15,3), cantfact numeric(15,3), valoare numeric(15,2), codcentru numeric, codanalizanod numeric);
ALTER TABLE nccadouri ADD COLUMN IF NOT EXISTS codarticol numeric, ADD COLUMN IF NOT EXISTS tiparticol numeric;
ALTER TABLE centralizarenc DROP CONSTRAINT IF EXISTS fk_centralizarenc_ncredit;
ALTER TABLE centralizarenc ADD COLUMN IF NOT EXISTS codarticol numeric, ADD COLUMN IF NOT EXISTS umsec numeric,
  ADD COLUMN IF NOT EXISTS facturat numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS corectii numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cant numeric(15,3), ADD COLUMN IF NOT EXISTS tiparticol numeric,
  ADD COLUMN IF NOT EXISTS codanalizanod numeric, ADD COLUMN IF NOT EXISTS obs varchar(450);
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_centralizarenc_notecredit'
                  AND connamespace = current_schema()::regnamespace) THEN
    ALTER TABLE centralizarenc ADD CONSTRAINT fk_centralizarenc_notecredit FOREIGN KEY (codncredit)
      REFERENCES notecredit ON DELETE CASCADE;
  END IF;
END $$;
CREATE INDEX IF NOT EXISTS centralizarenc_codncredit ON centralizarenc (codncredit);

-- The credited lines of every kind and the discount invoices.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
              AND table_name = 'notecredit1' AND column_name = 'codnotecredit1') THEN
    ALTER TABLE notecredit1 RENAME COLUMN codnotecredit1 TO codncredit1;
  END IF;
END $$;
ALTER TABLE notecredit1 ADD COLUMN IF NOT EXISTS coddoc numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS tip numeric, ADD COLUMN IF NOT EXISTS valoareold numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS proctva numeric, ADD COLUMN IF NOT EXISTS codobligstins numeric,
  ADD COLUMN IF NOT EXISTS codobligstingator numeric, ADD COLUMN IF NOT EXISTS codncredit1orig numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS codanalizanod numeric;
-- what is credited keeps the decimals a percentage gives it; the views round where they show it
ALTER TABLE notecredit1 ALTER COLUMN valoare TYPE numeric(17,6), ALTER COLUMN valoareold TYPE numeric(17,6);
CREATE INDEX IF NOT EXISTS notecredit1_codncredit ON notecredit1 (codncredit);
CREATE INDEX IF NOT EXISTS notecredit1_doc ON notecredit1 (coddoc, tipdoc, tip);
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
              AND table_name = 'notecreditfact' AND column_name = 'codnotecreditfact') THEN
    ALTER TABLE notecreditfact RENAME COLUMN codnotecreditfact TO codncfact;
  END IF;
END $$;
-- the key of an invoice the note window records as issued
CREATE SEQUENCE IF NOT EXISTS seq_notecreditfact_codncfact START 1000;
ALTER TABLE notecreditfact ADD COLUMN IF NOT EXISTS valt numeric(15,2), ADD COLUMN IF NOT EXISTS prefixdoc varchar(30),
  ADD COLUMN IF NOT EXISTS nrdoc varchar(30), ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS valalte numeric(15,2), ADD COLUMN IF NOT EXISTS restval numeric(15,2);
CREATE INDEX IF NOT EXISTS notecreditfact_doc ON notecreditfact (coddoc, tipdoc);
CREATE INDEX IF NOT EXISTS notecreditfact_codncredit ON notecreditfact (codncredit);

-- Of the contracts: the volume target kind read when a document is credited on a note.
ALTER TABLE contract ADD COLUMN IF NOT EXISTS tiptargetv numeric DEFAULT 0;

-- ---- working tables ----
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_notecredit1', 'notecredit1', NULL), ('tmp_notecreditzc', 'notecreditzc', NULL),
  ('tmp_notecreditfact', 'notecreditfact', NULL), ('tmp_nccadouri', 'nccadouri', NULL),
  ('tmp_centralizarenc', 'centralizarenc', NULL),
  ('tmp_notecreditc_man', 'notecreditc', NULL), ('tmp_notecreditt_man', 'notecreditt', NULL),
  ('tmp_notecreditv_man', 'notecreditv', NULL), ('tmp_notecreditz_man', 'notecreditz', NULL),
  ('tmp_notecreditzc_man', 'notecreditzc', NULL)
ON CONFLICT (nume) DO NOTHING;
-- what the pages show besides what they keep
UPDATE qlv_temp_def SET coloane = 'denumire varchar(200), denumireasoc varchar(200), denumireasocsec varchar(200), '
                                  'den_um1 varchar(20)'
 WHERE nume = 'tmp_nccadouri';
UPDATE qlv_temp_def SET coloane = 'denumire varchar(200), denumireasoc varchar(200), denumireasocsec varchar(200), '
                                  'den_um1 varchar(20)'
 WHERE nume = 'tmp_centralizarenc';

-- ---- the package: working tables from and to the stored note ----
CREATE OR REPLACE FUNCTION pkg_notecredit_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['tmp_notecredit', 'tmp_notecredit1', 'tmp_notecreditt', 'tmp_notecreditv',
    'tmp_notecreditc', 'tmp_notecreditp', 'tmp_notecreditz', 'tmp_notecreditzc', 'tmp_notecreditfact',
    'tmp_nccadouri', 'tmp_centralizarenc', 'tmp_jurnal', 'tmp_jurnal1', 'tmp_rulaj'] LOOP
    EXECUTE format('DELETE FROM pg_temp.%I', t);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_notecredit_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_notecredit_sp_insertrecord();
  PERFORM qlv_generator_incarca(pcod, 'notecredit', 'codncredit', ARRAY['notecredit1.codncredit1.codncredit',
    'notecreditt.codncredit1.codncredit', 'notecreditv.codncredit1.codncredit', 'notecreditc.codncredit1.codncredit',
    'notecreditp.codncredit1.codncredit', 'notecreditz.codncredit1.codncredit',
    'notecreditzc.codnotecreditzc.codncredit', 'notecreditfact.codncfact.codncredit',
    'nccadouri.codnccadouri.codncredit', 'centralizarenc.codcentralizare.codncredit']);
  UPDATE pg_temp.tmp_centralizarenc t SET denumire = o.denumire FROM nartobj o WHERE o.codobiect = t.codobiect;
  UPDATE pg_temp.tmp_centralizarenc t SET denumireasoc = o.denumire FROM nartobj o WHERE o.codobiect = t.codobiectasoc;
  UPDATE pg_temp.tmp_nccadouri t SET denumire = o.denumire FROM nartobj o WHERE o.codobiect = t.codobiect;
END $$;

CREATE OR REPLACE FUNCTION pkg_notecredit_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM notecredit WHERE codncredit = pcod FOR UPDATE NOWAIT;
END $$;

-- Saving: the header with its pages, then the credited lines rebuilt from the pages, each line with its page's kind.
CREATE OR REPLACE FUNCTION pkg_notecredit_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p text[];
BEGIN
  UPDATE pg_temp.tmp_notecredit SET userid = COALESCE(userid, NULLIF(current_setting('pkg_globals.userid', true),
                                                                      '')::numeric);
  precid := qlv_generator_posteaza(pnew, precid, 'notecredit', 'codncredit', ARRAY[
    'notecreditt.codncredit1.codncredit', 'notecreditv.codncredit1.codncredit', 'notecreditc.codncredit1.codncredit',
    'notecreditp.codncredit1.codncredit', 'notecreditz.codncredit1.codncredit',
    'notecreditzc.codnotecreditzc.codncredit', 'notecreditfact.codncfact.codncredit',
    'nccadouri.codnccadouri.codncredit', 'centralizarenc.codcentralizare.codncredit']);
  DELETE FROM notecredit1 WHERE codncredit = precid;
  FOREACH p SLICE 1 IN ARRAY ARRAY[['notecreditt', '1'], ['notecreditv', '2'], ['notecreditc', '3'],
                                   ['notecreditz', '5'], ['notecreditp', '6']] LOOP
    EXECUTE format('INSERT INTO notecredit1 (codncredit1, codncredit, coddoc, tipdoc, tip, valoare, valoareold, '
                   'proctva, codobligstins, codobligstingator, codncredit1orig, codcentru, codanalizanod) '
                   'SELECT t.codncredit1, $1, t.coddoc, t.tipdoc, %s, COALESCE(t.valoare, 0), '
                   'COALESCE(t.valoareold, 0), t.proctva, t.codobligstins, t.codobligstingator, %s, t.codcentru, '
                   't.codanalizanod FROM pg_temp.%I t', p[2],
                   CASE WHEN p[1] IN ('notecreditv', 'notecreditz') THEN 't.codncredit1orig' ELSE 'NULL' END,
                   'tmp_' || p[1]) USING precid;
  END LOOP;
  -- the journal the save's posting made (none when the firm does not post the notes of this type)
  PERFORM qlv_jurnal_document_scrie((SELECT tipdoc FROM pg_temp.tmp_notecredit), precid);
END $$;

CREATE OR REPLACE FUNCTION pkg_notecredit_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_jurnal_document_sterge((SELECT tipdoc FROM notecredit WHERE codncredit = pcod), pcod);
  PERFORM qlv_generator_sterge(pcod, 'notecredit', 'codncredit', ARRAY['notecredit1.codncredit1.codncredit',
    'notecreditt.codncredit1.codncredit', 'notecreditv.codncredit1.codncredit', 'notecreditc.codncredit1.codncredit',
    'notecreditp.codncredit1.codncredit', 'notecreditz.codncredit1.codncredit',
    'notecreditzc.codnotecreditzc.codncredit', 'notecreditfact.codncfact.codncredit',
    'nccadouri.codnccadouri.codncredit', 'centralizarenc.codcentralizare.codncredit']);
END $$;

-- The number of the note being edited, for the server routines of this session.
CREATE OR REPLACE FUNCTION pkg_notecredit_setnrdoc_i(pnrdoc numeric, pcarnetdoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('pkg_globals.nrdoc_notecredit', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('pkg_globals.carnet_notecredit', COALESCE(pcarnetdoc, 0)::text, false);
END $$;

-- The lines of an earlier note into the _MAN working tables, for a correction note to take over.
CREATE OR REPLACE FUNCTION pkg_notecredit_sp_gotorecord_sec(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
  c text;
BEGIN
  FOREACH t IN ARRAY ARRAY['notecreditc', 'notecreditt', 'notecreditv', 'notecreditz', 'notecreditzc'] LOOP
    -- names built here: the session's working tables are made before they are filled
    CALL create_qlv_temp('tmp_' || t || '_man');
    c := pkg_intrari_coloane_comune('tmp_' || t || '_man', t);
    EXECUTE format('DELETE FROM pg_temp.%I', 'tmp_' || t || '_man');
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE codncredit = $1', 'tmp_' || t || '_man', c,
                   c, t) USING pcod;
  END LOOP;
END $$;

-- ---- views ----
-- The design-time browse view (the module builds its own statement) and the lookup list.
CREATE OR REPLACE VIEW v_notecredit AS
SELECT nc.codncredit, nc.nrdoc, nc.seriadoc, nc.codcontract2, nc.codpart, nc.tipdoc, p.den_part, nc.datastart,
       nc.datastop, nc.an, nc.luna, nc.contract, COALESCE(nc.corectie, 0) AS corectie, nc.subunitatea
  FROM notecredit nc LEFT JOIN npart p ON p.codpart = nc.codpart;

CREATE OR REPLACE VIEW v_lista_notecredit AS
SELECT nc.codncredit, nc.tipdoc, p.den_part, nc.seriadoc, nc.nrdoc, nc.contract, nc.datastart, nc.datastop,
       nc.subunitatea, COALESCE(nc.corectie, 0) AS corectie
  FROM notecredit nc LEFT JOIN npart p ON p.codpart = nc.codpart;

-- Credit notes with a difference left on their centralisation, with the sum of their differences.
DROP VIEW IF EXISTS v_lista_notecredit_cu_dif;
CREATE VIEW v_lista_notecredit_cu_dif AS
  SELECT n.codncredit, n.nrdoc, n.seriadoc, n.codcontract2, n.codpart,
         n.tipdoc, p.den_part, n.datastart, n.datastop,
         COALESCE(NULLIF(n.contract, ''), (c.nrdoc || '/' || to_char(c.datadoc, 'DD.MM.YYYY')))::varchar contract,
         d.diferente, n.corectie
    FROM notecredit n
    JOIN (SELECT codncredit, SUM(diferente) diferente FROM centralizarenc GROUP BY codncredit
           HAVING bool_or(diferente <> 0)) d ON d.codncredit = n.codncredit
    LEFT JOIN npart p ON p.codpart = n.codpart
    LEFT JOIN contract c ON c.codcontract = n.codcontract2;

-- The month's journal rebuild posts what the notes credited: each page's working table from NOTECREDIT1 by kind.
CREATE OR REPLACE FUNCTION pkg_service_get_notecredit_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p text[];
BEGIN
  PERFORM pkg_service_pachet_refacere_luna('notecredit', 'codncredit', '{58,59}', pstart, pend,
    ARRAY['tmp_notecredit', 'tmp_notecreditt', 'tmp_notecreditv', 'tmp_notecreditc', 'tmp_notecreditp',
          'tmp_notecreditz']);
  -- the working table has the note's shape
  INSERT INTO pg_temp.tmp_notecredit
  SELECT x.* FROM notecredit x JOIN pg_temp.tmp_refacere_pachet p ON p.coddoc = x.codncredit ORDER BY p.nr;
  FOREACH p SLICE 1 IN ARRAY ARRAY[['tmp_notecreditt', '1'], ['tmp_notecreditv', '2'], ['tmp_notecreditc', '3'],
                                   ['tmp_notecreditz', '5'], ['tmp_notecreditp', '6']] LOOP
    EXECUTE format('INSERT INTO pg_temp.%I (codncredit1, codncredit, coddoc, tipdoc, valoare, valoareold, proctva, '
                   'codobligstins, codobligstingator, codcentru, codanalizanod) '
                   'SELECT l.codncredit1, l.codncredit, l.coddoc, l.tipdoc, l.valoare, l.valoareold, l.proctva, '
                   'l.codobligstins, l.codobligstingator, l.codcentru, l.codanalizanod FROM notecredit1 l '
                   'JOIN pg_temp.tmp_refacere_pachet k ON k.coddoc = l.codncredit WHERE l.tip = %s '
                   'ORDER BY k.nr, l.codncredit1', p[1], p[2]);
  END LOOP;
END $$;

-- The account an obligation stands on, as the penalty lines show it: its symbol in the chart.
CREATE OR REPLACE FUNCTION pkg_list_base_utils_decode_icont(quelvar_result INOUT varchar, picont INOUT numeric,
  pcodpart INOUT numeric, panluna INOUT numeric, psemnificatie INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT c.simbol::varchar FROM ncont c WHERE c.codcont = picont), ''), picont, pcodpart, panluna,
         psemnificatie
$$;

-- ---- quantity discounts ----
-- The contract line that covers an article object on a date: the contract's line of the object (of its class when
-- the contract names classes) valid then; the output line is accepted and not needed to find it.
CREATE OR REPLACE FUNCTION pkg_notecredit_getcodcontract1(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
  pdata INOUT date, pcodcontract INOUT numeric, pcodies1 INOUT numeric DEFAULT NULL)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT c1.codcontract1 FROM contract1 c1 JOIN contract c ON c.codcontract = c1.codcontract
           WHERE c1.codcontract = pcodcontract
             AND (c1.codobiect = pcodobiect OR (COALESCE(c.tiparticol, 0) = 1 AND c1.codclasa =
                  (SELECT a.clasa FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol WHERE o.codobiect = pcodobiect)))
             AND pdata BETWEEN COALESCE(c1.datastart, c.datastart) AND COALESCE(c1.datastop, c.datastop)
           ORDER BY c1.codcontract1 LIMIT 1), pcodobiect, pdata, pcodcontract, pcodies1
$$;

-- The quantity discount of a line: the contract's break (CONTRACTC0) of the greatest minimal quantity the partner
-- reached (the supplier's delivered total when given, else the contract line's total); its percentage of the line's
-- value without VAT plus its amount per unit, the amount turned into the note's currency by the rate.
CREATE OR REPLACE FUNCTION pkg_notecredit_getdisccant(quelvar_result INOUT numeric, pcant INOUT numeric,
  pvalfaratva INOUT numeric, ptotalcant INOUT numeric, pcodcontract1 INOUT numeric, ppretmediu INOUT numeric,
  pcantc INOUT numeric, pcurs INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT COALESCE(pvalfaratva, 0) * COALESCE(b.discount, 0) / 100
                          + COALESCE(pcant, 0) * COALESCE(b.valdiscount, 0) / CASE WHEN COALESCE(pcurs, 0) = 0 THEN 1
                                                                                 ELSE pcurs END
                     FROM contractc0 b
                    WHERE b.codcontract = (SELECT codcontract FROM contract1 WHERE codcontract1 = pcodcontract1)
                      AND b.cantmin <= CASE WHEN COALESCE(pcantc, 0) > 0 THEN pcantc ELSE ptotalcant END
                    ORDER BY b.cantmin DESC LIMIT 1), 0),
         pcant, pvalfaratva, ptotalcant, pcodcontract1, ppretmediu, pcantc, pcurs
$$;

-- ---- payment-term discounts ----
-- The contract line a document line falls under (side 1 an output line, 2 an input line).
CREATE OR REPLACE FUNCTION pkg_notecredit_linie_contract(pcoddoc1 numeric, pcodcontract numeric, pparte numeric)
RETURNS numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN pparte = 1 THEN
           (SELECT r.quelvar_result FROM iesiri1 i1 JOIN iesiri i ON i.codies = i1.codies,
                   pkg_notecredit_getcodcontract1(NULL, i1.codobiect, i.datadoc, pcodcontract, i1.codies1) r
             WHERE i1.codies1 = pcoddoc1)
         ELSE
           (SELECT r.quelvar_result FROM intrari1 i1 JOIN intrari i ON i.codintr = i1.codintr,
                   pkg_notecredit_getcodcontract1(NULL, i1.codobiect, i.datadoc, pcodcontract) r
             WHERE i1.codintr1 = pcoddoc1)
         END
$$;

-- Whether the contract cumulates the term discount of a document line (its line's DISCTCUMULAT): 1 cumulated,
-- 0 discounted per payment; a line no contract line covers is discounted per payment.
CREATE OR REPLACE FUNCTION pkg_notecredit_iscumulat(quelvar_result INOUT numeric, pcoddoc1 INOUT numeric,
  pcodcontract INOUT numeric, pparte INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT CASE WHEN COALESCE(c1.disctcumulat, 0) = 1 THEN 1 ELSE 0 END FROM contract1 c1
                    WHERE c1.codcontract1 = pkg_notecredit_linie_contract(pcoddoc1, pcodcontract, pparte)), 0),
         pcoddoc1, pcodcontract, pparte
$$;

-- The term discount of a value paid after so many days: the term of the line's contract line (CONTRACTT) with the
-- fewest days not below the days taken; its percentage of the value plus its amount. A cumulated line (no days)
-- takes its line's best term. Without a covering term, 0.
CREATE OR REPLACE FUNCTION pkg_notecredit_disc_termen(pzile numeric, pcodcontract numeric, pcoddoc1 numeric,
  pvaloare numeric, pparte numeric) RETURNS numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT COALESCE(pvaloare, 0) * COALESCE(t.discount, 0) / 100 + COALESCE(t.valdiscount, 0)
                     FROM contractt t
                    WHERE t.codcontract1 = pkg_notecredit_linie_contract(pcoddoc1, pcodcontract, pparte)
                      AND (pzile IS NULL OR t.zile >= pzile)
                    ORDER BY t.zile LIMIT 1), 0)
$$;

CREATE OR REPLACE FUNCTION pkg_notecredit_getdisctermencli(quelvar_result INOUT numeric, pdata INOUT varchar,
  pzile INOUT numeric, pcodcontract INOUT numeric, pcoddoc1 INOUT numeric, pvaloare INOUT numeric,
  pvalorigter INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT pkg_notecredit_disc_termen(pzile, pcodcontract, pcoddoc1, pvaloare, 1), pdata, pzile, pcodcontract, pcoddoc1,
         pvaloare, pvalorigter
$$;

CREATE OR REPLACE FUNCTION pkg_notecredit_getdisctermenfurn(quelvar_result INOUT numeric, pdata INOUT varchar,
  pzile INOUT numeric, pcodcontract INOUT numeric, pcoddoc1 INOUT numeric, pvaloare INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT pkg_notecredit_disc_termen(pzile, pcodcontract, pcoddoc1, pvaloare, 2), pdata, pzile, pcodcontract, pcoddoc1,
         pvaloare
$$;

-- The contract's terms are read by the discount functions as they stand: nothing to prepare.
CREATE OR REPLACE FUNCTION pkg_notecredit_make_manevra_t(pcodcontract numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM contract WHERE codcontract = pcodcontract;
END $$;

-- ---- volume discounts of a contract ----
-- The contract's volume step (CONTRACTV) of the greatest turnover the volume reached: its amount plus its percentage
-- of the volume, and its percentage.
CREATE OR REPLACE FUNCTION pkg_notecredit_getvaldisccontractvolum(quelvar_result INOUT numeric, pvol INOUT numeric,
  pcodcontract INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT COALESCE(v.valdiscount, 0) + pvol * COALESCE(v.discount, 0) / 100 FROM contractv v
                    WHERE v.codcontract = pcodcontract AND COALESCE(v.suma, 0) <= pvol
                    ORDER BY v.suma DESC LIMIT 1), 0), pvol, pcodcontract
$$;

CREATE OR REPLACE FUNCTION pkg_notecredit_getproccontractvolum(quelvar_result INOUT numeric, pvol INOUT numeric,
  pcodcontract INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT COALESCE(v.discount, 0) FROM contractv v
                    WHERE v.codcontract = pcodcontract AND COALESCE(v.suma, 0) <= pvol
                    ORDER BY v.suma DESC LIMIT 1), 0), pvol, pcodcontract
$$;
