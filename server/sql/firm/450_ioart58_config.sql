-- VAT types and the monthly accounting configurations of articles, partners, personnel, bank accounts and
-- subunits: each a master record with monthly descriptions valid from their start month until the next one
-- starts. The client addresses the columns of the monthly tables by position, so their order is fixed here.
-- Nothing here commits.

-- ---- masters ---------------------------------------------------------------------------------------------------
ALTER TABLE ioart ADD COLUMN IF NOT EXISTS simbol varchar(20);
CREATE TABLE IF NOT EXISTS iopart (codiopart numeric PRIMARY KEY, den_iopart varchar(100), simbol varchar(20));
CREATE TABLE IF NOT EXISTS iopers (codiopers numeric PRIMARY KEY, den_iopers varchar(100));
CREATE TABLE IF NOT EXISTS iobank (codiobank numeric PRIMARY KEY, den_iobank varchar(100));
CREATE TABLE IF NOT EXISTS iofilial (codiofilial numeric PRIMARY KEY, den_iofilial varchar(100));
CREATE TABLE IF NOT EXISTS iofilial1 (codiofilial1 numeric PRIMARY KEY, codiofilial numeric NOT NULL,
                                      anstart numeric NOT NULL, lunastart numeric NOT NULL);
ALTER TABLE ioartlink ADD COLUMN IF NOT EXISTS codmacheta numeric, ADD COLUMN IF NOT EXISTS codioartechiv numeric;

CREATE SEQUENCE IF NOT EXISTS seq_ntva START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ntva1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_ioart START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ioart1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_ioartlink START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_iopart START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_iopart1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_iopers START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_iopers1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_iobank START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_iobank1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_iofilial START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_iofilial1 START 100000;

-- ---- monthly tables in the client's positions ------------------------------------------------------------------
-- 0 the description's own key (the client numbers new rows there), 1 the configuration's code.
-- The routines that hand out a table's row go with a physical reorder: dropped here, made again below.
DROP FUNCTION IF EXISTS pkg_configbank_getrecordiobank(numeric, numeric, numeric);
DROP FUNCTION IF EXISTS pkg_configpart_getrecordiopart(numeric, numeric, numeric);
DROP FUNCTION IF EXISTS pkg_configpers_getrecordiopers(numeric, numeric, numeric);
DROP FUNCTION IF EXISTS pkg_selectarticole_getrecordtva(numeric, numeric, numeric);

-- VAT: 2 the percentage, 3 to 5 the deductible, collected and non-chargeable VAT accounts.
SELECT qlv_reorder_columns('ntva1', ARRAY[
  'codntva1', 'codtva', 'procent', 'codcontded numeric', 'codcontcole numeric', 'codcontneex numeric', 'anstart',
  'lunastart', 'rezervat8 numeric', 'rezervat9 numeric', 'rezervat10 numeric', 'rezervat11 numeric']);

-- Articles: accounts 2 to 11 and 23 to 25, the posting options, the stock method 19, the start 20 and 21. The
-- month-code columns of the retail side come after.
SELECT qlv_reorder_columns('ioart1', ARRAY[
  'codioart1', 'codioart', 'cont numeric', 'diferente numeric', 'cheltuieli numeric', 'venituri numeric',
  'plusinventar numeric', 'minusinventar numeric', 'chelttvacolectat numeric', 'provizion numeric',
  'cheltprovizion numeric', 'controtunjiri numeric', 'accizelatransfer numeric DEFAULT 0',
  'descarcareg numeric DEFAULT 1', 'contabgest numeric DEFAULT 0', 'baza numeric DEFAULT 1', 'difpret numeric',
  'aretvaneex numeric DEFAULT 0', 'tvaneex varchar(10)', 'mg', 'anstart numeric', 'lunastart numeric',
  'pustandard numeric DEFAULT 0', 'diverse numeric', 'venitprovizion numeric', 'custodie numeric',
  'rezervat26 numeric', 'rezervat27 numeric', 'rezervat28 numeric', 'rezervat29 numeric']);
-- Rows made by the monthly editor carry no month codes of their own: they follow the start.
CREATE OR REPLACE FUNCTION qlv_ioart1_alstart() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.alstart IS NULL AND NEW.anstart IS NOT NULL THEN
    NEW.alstart := NEW.anstart * 12 + NEW.lunastart;
  END IF;
  IF NEW.alstop IS NULL THEN
    NEW.alstop := 99999;
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS ioart1_alstart ON ioart1;
CREATE TRIGGER ioart1_alstart BEFORE INSERT OR UPDATE ON ioart1 FOR EACH ROW EXECUTE FUNCTION qlv_ioart1_alstart();

SELECT qlv_reorder_columns('ioartlink', ARRAY['codioartlink', 'codioart', 'codmacheta', 'codioartechiv']);

-- Partners: accounts 2 to 59 (the standard ones, then 30 supplier and 5 client supplementary accounts), the four
-- analytics of non-chargeable VAT 60 to 63, the start 65 and 66.
SELECT qlv_reorder_columns('iopart1', ARRAY[
  'codiopart1', 'codiopart', 'contfurnizor', 'contclient', 'contfurnavans numeric', 'contclientavans numeric',
  'contfurnaviz numeric', 'contclientaviz numeric', 'contfurnmf numeric', 'contcreditd numeric',
  'contdebitd numeric', 'contlitigii numeric', 'contfurnavs numeric', 'contfurnavic numeric',
  'contfurnavin numeric', 'contterti numeric', 'contfurnleas numeric', 'contncrf numeric', 'contncrc numeric',
  'contcheltavans numeric', 'contvenitavans numeric', 'contgarantieef numeric', 'contgarantietf numeric',
  'contgarantieec numeric', 'contgarantietc numeric'] ||
  ARRAY(SELECT 'contsuplimf' || i || ' numeric' FROM generate_series(1, 30) i) ||
  ARRAY(SELECT 'contsuplimc' || i || ' numeric' FROM generate_series(1, 5) i) ||
  ARRAY['tvaneexf varchar(10)', 'tvaneexp varchar(10)', 'tvaneexc varchar(10)', 'tvaneexi varchar(10)',
        'rezervat64 numeric', 'anstart', 'lunastart', 'rezervat67 numeric', 'rezervat68 numeric',
        'rezervat69 numeric', 'rezervat70 numeric']);

-- Personnel: accounts 2 to 13, the start 14 and 15.
SELECT qlv_reorder_columns('iopers1', ARRAY[
  'codiopers1', 'codiopers', 'contavansdecont numeric', 'contimputatii numeric', 'contgarantii numeric',
  'contalteretineri numeric', 'contavans numeric', 'contliki numeric', 'contneridicate numeric', 'contboala numeric',
  'contpartsal numeric', 'contnatura numeric', 'contechipament numeric', 'contimpozit numeric', 'anstart',
  'lunastart', 'rezervat16 numeric', 'rezervat17 numeric', 'rezervat18 numeric', 'rezervat19 numeric']);

-- Bank accounts: the representative account 2, the direct transactions 3 to 6, those in progress 7 to 12, the start
-- 13 and 14.
SELECT qlv_reorder_columns('iobank1', ARRAY[
  'codiobank1', 'codiobank', 'cont numeric', 'dobanda numeric', 'comision numeric', 'venituricv numeric',
  'cheltuielicv numeric', 'pefecterem numeric', 'pefecte numeric', 'pcec numeric', 'icec numeric',
  'iefecte numeric', 'iefecterem numeric', 'anstart', 'lunastart', 'rezervat15 numeric', 'rezervat16 numeric',
  'rezervat17 numeric', 'rezervat18 numeric']);

-- Subunits: the settlement accounts 2 to 6, the start 8 and 9.
SELECT qlv_reorder_columns('iofilial1', ARRAY[
  'codiofilial1', 'codiofilial', 'contdecontaref numeric DEFAULT 0', 'contdecontare numeric DEFAULT 0',
  'contdecontserv numeric DEFAULT 0', 'contdecontcb numeric DEFAULT 0', 'contdecontcmp numeric DEFAULT 0',
  'rezervat7 numeric', 'anstart', 'lunastart', 'rezervat10 numeric', 'rezervat11 numeric', 'rezervat12 numeric',
  'rezervat13 numeric']);

CREATE FUNCTION pkg_configbank_getrecordiobank(pcodiobank numeric, pan numeric, pluna numeric)
RETURNS SETOF iobank1 LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT b.* FROM iobank1 b WHERE b.codiobank = pcodiobank AND b.anstart * 12 + b.lunastart <= pan * 12 + pluna
   ORDER BY b.anstart * 12 + b.lunastart DESC LIMIT 1
$$;
CREATE FUNCTION pkg_configpart_getrecordiopart(pcodiopart numeric, pan numeric, pluna numeric)
RETURNS SETOF iopart1 LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT p.* FROM iopart1 p WHERE p.codiopart = pcodiopart AND p.anstart * 12 + p.lunastart <= pan * 12 + pluna
   ORDER BY p.anstart * 12 + p.lunastart DESC LIMIT 1
$$;
CREATE FUNCTION pkg_configpers_getrecordiopers(pcodiopers numeric, pan numeric, pluna numeric)
RETURNS SETOF iopers1 LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT p.* FROM iopers1 p WHERE p.codiopers = pcodiopers AND p.anstart * 12 + p.lunastart <= pan * 12 + pluna
   ORDER BY p.anstart * 12 + p.lunastart DESC LIMIT 1
$$;
CREATE FUNCTION pkg_selectarticole_getrecordtva(part numeric, pan numeric, pluna numeric)
RETURNS SETOF ntva1 LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT v.* FROM ntva1 v
   WHERE v.codtva = (SELECT a.codtva FROM nart1 a WHERE a.codarticol = part
                        AND a.anstart * 12 + a.lunastart <= pan * 12 + pluna
                      ORDER BY a.anstart * 12 + a.lunastart DESC LIMIT 1)
     AND v.anstart * 12 + v.lunastart <= pan * 12 + pluna
   ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1
$$;

-- ---- working tables ----------------------------------------------------------------------------------------------
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ntva', NULL, 'codtva numeric, den_tva varchar(50)'),
  ('tmp_ntva1', 'ntva1', 'ansfarsit numeric, lunasfarsit numeric'),
  ('tmp_ioart', 'ioart', NULL),
  ('tmp_ioart1', 'ioart1', 'ansfarsit numeric, lunasfarsit numeric'),
  ('tmp_ioartlink', 'ioartlink', 'denmacheta varchar(100)'),
  ('tmp_iopart', 'iopart', NULL),
  ('tmp_iopart1', 'iopart1', 'ansfarsit numeric, lunasfarsit numeric'),
  ('tmp_iopers', 'iopers', NULL),
  ('tmp_iopers1', 'iopers1', 'ansfarsit numeric, lunasfarsit numeric'),
  ('tmp_iobank', 'iobank', NULL),
  ('tmp_iobank1', 'iobank1', 'ansfarsit numeric, lunasfarsit numeric'),
  ('tmp_iofilial', 'iofilial', NULL),
  ('tmp_iofilial1', 'iofilial1', 'ansfarsit numeric, lunasfarsit numeric')
ON CONFLICT DO NOTHING;

-- ---- the common package routines -------------------------------------------------------------------------------
-- The rows of ptable whose pkey is pcod into the session's working table, by the columns they share.
CREATE OR REPLACE FUNCTION qlv_cfg_citeste(ptable text, ptmp text, pkey text, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  lst text := (SELECT string_agg(format('%I', x), ', ') FROM unnest(qlv_coloane_comune(ptable, ptmp, '{}')) x);
BEGIN
  EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE %I = $1 ORDER BY 2', ptmp, lst, lst, ptable,
                 pkey) USING pcod;
END $$;

-- The loaded configuration written back: the master (a new code from pseq for a new one), then its monthly rows
-- (and those of a second detail when given). Answers the configuration's code.
CREATE OR REPLACE FUNCTION qlv_cfg_scrie(pnew numeric, pmaster text, pkey text, pseq text, pdetail text,
                                         pdkey text, pdseq text, pdetail2 text DEFAULT NULL,
                                         pd2key text DEFAULT NULL, pd2seq text DEFAULT NULL) RETURNS numeric
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  EXECUTE format('SELECT count(*), max(%I) FROM pg_temp.%I', pkey, 'tmp_' || pmaster) INTO n, vechi;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Inregistrarea nu este incarcata (%s randuri in TMP_%s)', n, upper(pmaster)));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval(pseq) ELSE vechi END;
  PERFORM qlv_scrie_master(pmaster, 'tmp_' || pmaster, pkey, id);
  PERFORM qlv_scrie_detaliu(pdetail, 'tmp_' || pdetail, pdkey, pdkey, pkey, id, pdseq);
  IF pdetail2 IS NOT NULL THEN
    PERFORM qlv_scrie_detaliu(pdetail2, 'tmp_' || pdetail2, pd2key, pd2key, pkey, id, pd2seq);
  END IF;
  RETURN id;
END $$;

-- One package per configuration: <pkg>_empty_temptables, _sp_gotorecord, _sp_insertrecord, _sp_lockrecord,
-- _sp_postrecords and _sp_deleterecord over its master and monthly table.
DO $$
DECLARE
  s text[];
BEGIN
  FOREACH s SLICE 1 IN ARRAY ARRAY[
    -- package, master, key, monthly table, its key
    ['pkg_configart', 'ioart', 'codioart', 'ioart1', 'codioart1'],
    ['pkg_configpart', 'iopart', 'codiopart', 'iopart1', 'codiopart1'],
    ['pkg_configpers', 'iopers', 'codiopers', 'iopers1', 'codiopers1'],
    ['pkg_configbank', 'iobank', 'codiobank', 'iobank1', 'codiobank1'],
    ['pkg_configfilial', 'iofilial', 'codiofilial', 'iofilial1', 'codiofilial1']
  ] LOOP
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION %1$I() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $b$
      BEGIN
        DELETE FROM pg_temp.%2$I;
        DELETE FROM pg_temp.%3$I;
        IF %4$L = 'ioart' THEN
          DELETE FROM pg_temp.tmp_ioartlink;
        END IF;
      END $b$ $f$, s[1] || '_empty_temptables', 'tmp_' || s[2], 'tmp_' || s[4], s[2]);
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION %1$I(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $b$
      BEGIN
        PERFORM %2$I();
        PERFORM qlv_cfg_citeste(%3$L, %4$L, %5$L, pcod);
        PERFORM qlv_cfg_citeste(%6$L, %7$L, %5$L, pcod);
      END $b$ $f$, s[1] || '_sp_gotorecord', s[1] || '_empty_temptables', s[2], 'tmp_' || s[2], s[3], s[4],
      'tmp_' || s[4]);
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION %1$I() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $b$
      BEGIN
        PERFORM %2$I();
        INSERT INTO pg_temp.%3$I (%4$I) VALUES (0);
      END $b$ $f$, s[1] || '_sp_insertrecord', s[1] || '_empty_temptables', 'tmp_' || s[2], s[3]);
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION %1$I(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $b$
      BEGIN
        PERFORM 1 FROM %2$I WHERE %3$I = pcod FOR UPDATE NOWAIT;
      END $b$ $f$, s[1] || '_sp_lockrecord', s[2], s[3]);
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION %1$I(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $b$
      BEGIN
        DELETE FROM %2$I WHERE %3$I = pcod;
        IF %4$L = 'ioart' THEN
          DELETE FROM ioartlink WHERE codioart = pcod;
        END IF;
        DELETE FROM %4$I WHERE %3$I = pcod;
      END $b$ $f$, s[1] || '_sp_deleterecord', s[4], s[3], s[2]);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_configart_sp_gotorecord(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_configart_empty_temptables();
  PERFORM qlv_cfg_citeste('ioart', 'tmp_ioart', 'codioart', pcod);
  PERFORM qlv_cfg_citeste('ioart1', 'tmp_ioart1', 'codioart', pcod);
  INSERT INTO pg_temp.tmp_ioartlink (codioartlink, codioart, codmacheta, codioartechiv, denmacheta)
    SELECT l.codioartlink, l.codioart, l.codmacheta, l.codioartechiv, m.numeext
      FROM ioartlink l LEFT JOIN pg_temp.tmp_machete m ON m.codmacheta = l.codmacheta
     WHERE l.codioart = pcod ORDER BY l.codioartlink;
END $$;

-- Rows of the retail side read the month codes: the saved type's rows keep them in step with their starts, and
-- the older stock and revenue columns with the accounts.
CREATE OR REPLACE FUNCTION pkg_configart_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_cfg_scrie(pnew, 'ioart', 'codioart', 'seq_ioart', 'ioart1', 'codioart1', 'seq_ioart1',
                          'ioartlink', 'codioartlink', 'seq_ioartlink');
  UPDATE ioart1 r SET alstart = r.anstart * 12 + r.lunastart,
                      alstop = COALESCE((SELECT min(x.anstart * 12 + x.lunastart) - 1 FROM ioart1 x
                                          WHERE x.codioart = r.codioart
                                            AND x.anstart * 12 + x.lunastart > r.anstart * 12 + r.lunastart), 99999),
                      contstoc = r.cont, contvenit = r.venituri, cudescarcare = r.descarcareg
   WHERE r.codioart = precid AND r.anstart IS NOT NULL;
END $$;

DO $$
DECLARE
  s text[];
BEGIN
  FOREACH s SLICE 1 IN ARRAY ARRAY[
    ['pkg_configpart', 'iopart', 'codiopart', 'iopart1', 'codiopart1'],
    ['pkg_configpers', 'iopers', 'codiopers', 'iopers1', 'codiopers1'],
    ['pkg_configbank', 'iobank', 'codiobank', 'iobank1', 'codiobank1'],
    ['pkg_configfilial', 'iofilial', 'codiofilial', 'iofilial1', 'codiofilial1']
  ] LOOP
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION %1$I(pnew INOUT numeric, precid INOUT numeric) LANGUAGE plpgsql
      SET search_path FROM CURRENT AS $b$
      BEGIN
        precid := qlv_cfg_scrie(pnew, %2$L, %3$L, %4$L, %5$L, %6$L, %7$L);
      END $b$ $f$, s[1] || '_sp_postrecords', s[2], s[3], 'seq_' || s[2], s[4], s[5], 'seq_' || s[4]);
  END LOOP;
END $$;

-- ---- VAT types ---------------------------------------------------------------------------------------------------
-- The stored name is DENUMIRE and the master keeps the percentage of the description valid in the working month
-- (the retail side reads both); the editor calls the name DEN_TVA.
CREATE OR REPLACE FUNCTION pkg_nomtva_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ntva;
  DELETE FROM pg_temp.tmp_ntva1;
END $$;
CREATE OR REPLACE FUNCTION pkg_nomtva_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomtva_empty_temptables();
  INSERT INTO pg_temp.tmp_ntva (codtva, den_tva) SELECT codtva, denumire FROM ntva WHERE codtva = pcod;
  PERFORM qlv_cfg_citeste('ntva1', 'tmp_ntva1', 'codtva', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_nomtva_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomtva_empty_temptables();
  INSERT INTO pg_temp.tmp_ntva (codtva) VALUES (0);
END $$;
CREATE OR REPLACE FUNCTION pkg_nomtva_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ntva WHERE codtva = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_nomtva_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM ntva1 WHERE codtva = pcod;
  DELETE FROM ntva WHERE codtva = pcod;
END $$;
CREATE OR REPLACE FUNCTION pkg_nomtva_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  m record;
  id numeric;
  p numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_ntva;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Tipul de TVA nu este incarcat (%s randuri in TMP_NTVA)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_ntva;
  id := CASE WHEN pnew = 1 OR COALESCE(m.codtva, 0) <= 0 THEN nextval('seq_ntva') ELSE m.codtva END;
  SELECT t.procent INTO p FROM pg_temp.tmp_ntva1 t WHERE t.anstart * 12 + t.lunastart <= qlv_luna_lucru_cod()
   ORDER BY t.anstart * 12 + t.lunastart DESC LIMIT 1;
  INSERT INTO ntva (codtva, denumire, procent) VALUES (id, m.den_tva, COALESCE(p, 0))
    ON CONFLICT (codtva) DO UPDATE SET denumire = EXCLUDED.denumire,
                                       procent = CASE WHEN p IS NULL THEN ntva.procent ELSE EXCLUDED.procent END;
  PERFORM qlv_scrie_detaliu('ntva1', 'tmp_ntva1', 'codntva1', 'codntva1', 'codtva', id, 'seq_ntva1');
  precid := id;
END $$;

-- The percentage of the description valid in the month (the greatest start not after it); NULL when none.
CREATE OR REPLACE FUNCTION pkg_nomtva_getproctvaluna(quelvar_result INOUT numeric, pcodtva INOUT numeric,
                                                     pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT v.procent FROM ntva1 v WHERE v.codtva = pcodtva AND v.anstart * 12 + v.lunastart <= pan * 12 + pluna
           ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1), pcodtva, pan, pluna
$$;

-- ---- browse views ----------------------------------------------------------------------------------------------
-- ACTIV: the start month code of the description valid in the working month, 0 when there is none.
CREATE OR REPLACE VIEW v_ntva AS
  SELECT t.codtva, t.denumire AS den_tva,
         COALESCE((SELECT max(v.anstart * 12 + v.lunastart) FROM ntva1 v WHERE v.codtva = t.codtva
                      AND v.anstart * 12 + v.lunastart <= qlv_luna_lucru_cod()), 0) AS activ,
         (SELECT v.procent FROM ntva1 v WHERE v.codtva = t.codtva AND v.anstart * 12 + v.lunastart <= qlv_luna_lucru_cod()
           ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) AS procent
    FROM ntva t;

-- The stock method in words.
CREATE OR REPLACE FUNCTION qlv_metoda_gest(pmg numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE pmg WHEN 1 THEN 'FIFO - primul intrat, primul iesit' WHEN 2 THEN 'LIFO - ultimul intrat, primul iesit'
                  WHEN 3 THEN 'PMP - pret mediu ponderat' WHEN 4 THEN 'IDS - identificare specifica'
                  WHEN 5 THEN 'VALORIC - fara evidenta cantitativa' ELSE '' END
$$;

-- Each article type with its description valid in the working month (none: the columns of that description null).
DROP VIEW IF EXISTS v_ioart_mf;
DROP VIEW IF EXISTS v_ioart;
CREATE VIEW v_ioart AS
  SELECT i.codioart, i.den_ioart, i.codvanzare, COALESCE(c.simbol, '')::varchar AS simbolcont, i.simbol,
         COALESCE(d.anstart * 12 + d.lunastart, 0) AS activ, d.mg, COALESCE(d.descarcareg, 0) AS descarcareg,
         qlv_metoda_gest(d.mg) AS metoda_gest, d.cont,
         (SELECT count(*) FROM ioartlink l WHERE l.codioart = i.codioart) AS nrlinkuri
    FROM ioart i
    LEFT JOIN ioart1 d ON d.codioart1 = (SELECT x.codioart1 FROM ioart1 x WHERE x.codioart = i.codioart
                                            AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()
                                          ORDER BY x.anstart * 12 + x.lunastart DESC LIMIT 1)
    LEFT JOIN ncont c ON c.codcont = d.cont;

-- The types whose representative account is a fixed-asset account or one of their improvements.
CREATE OR REPLACE VIEW v_ioart_mf AS
  SELECT * FROM (
    SELECT v.codioart, v.den_ioart, v.activ, v.simbolcont, v.mg, v.codvanzare, v.descarcareg, v.metoda_gest::text,
           v.nrlinkuri,
           (SELECT count(*) FROM categcont k WHERE upper(k.categ) = 'MIFIX' AND k.codcont = v.cont) AS tipmf,
           (SELECT count(*) FROM categcont k WHERE upper(k.categ) = 'IMBUNATATIREMIFIX' AND k.codcont = v.cont) AS tipimob
      FROM v_ioart v) a
   WHERE a.tipmf > 0 OR a.tipimob > 0;

CREATE OR REPLACE VIEW v_iopart AS
  SELECT p.codiopart, p.den_iopart, p.simbol,
         COALESCE(d.anstart * 12 + d.lunastart, 0) AS activ,
         (SELECT simbol FROM ncont WHERE codcont = d.contfurnizor) AS simbcontfurnizor,
         (SELECT simbol FROM ncont WHERE codcont = d.contclient) AS simbcontclient,
         (SELECT simbol FROM ncont WHERE codcont = d.contfurnavans) AS simbcontfurnavans,
         (SELECT simbol FROM ncont WHERE codcont = d.contclientavans) AS simbcontclientavans,
         (SELECT simbol FROM ncont WHERE codcont = d.contfurnaviz) AS simbcontfurnaviz,
         (SELECT simbol FROM ncont WHERE codcont = d.contclientaviz) AS simbcontclientaviz
    FROM iopart p
    LEFT JOIN iopart1 d ON d.codiopart1 = (SELECT x.codiopart1 FROM iopart1 x WHERE x.codiopart = p.codiopart
                                              AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()
                                            ORDER BY x.anstart * 12 + x.lunastart DESC LIMIT 1);

CREATE OR REPLACE VIEW v_iopers AS
  SELECT p.codiopers, p.den_iopers,
         COALESCE(d.anstart * 12 + d.lunastart, 0) AS activ,
         (SELECT simbol FROM ncont WHERE codcont = d.contavansdecont) AS cavansdecont,
         (SELECT simbol FROM ncont WHERE codcont = d.contimputatii) AS cimputatii,
         (SELECT simbol FROM ncont WHERE codcont = d.contgarantii) AS cgarantii,
         (SELECT simbol FROM ncont WHERE codcont = d.contalteretineri) AS calte
    FROM iopers p
    LEFT JOIN iopers1 d ON d.codiopers1 = (SELECT x.codiopers1 FROM iopers1 x WHERE x.codiopers = p.codiopers
                                              AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()
                                            ORDER BY x.anstart * 12 + x.lunastart DESC LIMIT 1);

CREATE OR REPLACE VIEW v_iobank AS
  SELECT b.codiobank, b.den_iobank,
         COALESCE(d.anstart * 12 + d.lunastart, 0) AS activ,
         (SELECT simbol FROM ncont WHERE codcont = d.cont) AS cont
    FROM iobank b
    LEFT JOIN iobank1 d ON d.codiobank1 = (SELECT x.codiobank1 FROM iobank1 x WHERE x.codiobank = b.codiobank
                                              AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()
                                            ORDER BY x.anstart * 12 + x.lunastart DESC LIMIT 1);

CREATE OR REPLACE VIEW v_iofilial AS
  SELECT f.codiofilial, f.den_iofilial,
         COALESCE((SELECT max(x.anstart * 12 + x.lunastart) FROM iofilial1 x WHERE x.codiofilial = f.codiofilial
                      AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()), 0) AS activ
    FROM iofilial f;
