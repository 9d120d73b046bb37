-- Orders of every family (client, supplier, management-unit, subunit, internal, dispositions, custody, car-service,
-- rent-a-car): the header COMANDA and its lines COMANDA1, what hangs off them, their working tables and the package
-- PKG_COMANDA that loads, locks, writes and deletes an order. The order module reads its working tables by column
-- position: the positions it reads are fixed here; columns whose meaning it does not name are kept as "rezervatN".
-- Columns other files add after this one follow the listed ones.

CREATE SEQUENCE IF NOT EXISTS seq_comanda START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_comanda1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_comanda_detalii START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nri_cmdinterna START 1;

-- A rental's order date carries a time of day: the header's date is a timestamp. The views over the table are made
-- again over the new type, in the order they were first made.
DO $$
DECLARE
  defs text[] := '{}';
  nume text[] := '{}';
  c record;
  i integer;
BEGIN
  IF (SELECT format_type(atttypid, atttypmod) FROM pg_attribute
       WHERE attrelid = 'comanda'::regclass AND attname = 'datadoc') = 'timestamp(0) without time zone' THEN
    RETURN;
  END IF;
  FOR c IN WITH RECURSIVE deps(v) AS (
             SELECT r.ev_class FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid
              WHERE d.refobjid = 'comanda'::regclass AND r.ev_class <> 'comanda'::regclass
             UNION
             SELECT r.ev_class FROM deps JOIN pg_depend d ON d.refobjid = deps.v JOIN pg_rewrite r ON r.oid = d.objid
              WHERE r.ev_class <> deps.v)
           SELECT DISTINCT v, v::regclass::text AS n, pg_get_viewdef(v) AS def FROM deps ORDER BY v LOOP
    nume := nume || c.n;
    defs := defs || format('CREATE VIEW %s AS %s', c.n, c.def);
  END LOOP;
  FOR i IN REVERSE COALESCE(array_length(nume, 1), 0) .. 1 LOOP
    EXECUTE format('DROP VIEW IF EXISTS %s', nume[i]);
  END LOOP;
  ALTER TABLE comanda ALTER COLUMN datadoc TYPE timestamp(0);
  FOR i IN 1 .. COALESCE(array_length(defs, 1), 0) LOOP
    EXECUTE defs[i];
  END LOOP;
END $$;

-- ---- the header: 0 code, 1 type, 2-4 cancelled, blocked, validated, 5-8 prefix, number, book, date, 9 partner,
-- 10 value, 11-12 working year and month, 14 currency, 18 agent, 21 subunit, 22 partner's fiscal-code record,
-- 25 management unit, 26 closed, 27 second subunit, 29 series, 31 internal number, 36 disposition kind, 42 approved,
-- 43 exchange rate, 55 retail prices, 56 analysis project, 57 repair order, 58 third subunit, 59 approval levels,
-- 60 approved for the warehouse system, 73 numbered from a book, 77 custody flag.
SELECT qlv_reorder_columns_cu_rutine('comanda', ARRAY[
  'codcomanda', 'tipdoc', 'anulat numeric DEFAULT 0', 'blocat numeric DEFAULT 0', 'operat numeric DEFAULT 1',
  'prefixdoc varchar(10)', 'nrdoc numeric', 'carnetdoc numeric', 'datadoc timestamp(0)', 'partener numeric',
  'valoare numeric(15,2) DEFAULT 0', 'an numeric', 'luna numeric', 'schimb numeric', 'moneda numeric DEFAULT 0',
  'obs varchar(200)', 'codlocatie numeric', 'delegat numeric', 'agent numeric', 'valoarevaluta numeric(15,2) DEFAULT 0',
  'mijltransp numeric', 'subunitatea numeric', 'codfiscal numeric', 'codformatie numeric', 'userid numeric',
  'codgest numeric', 'inchisa numeric DEFAULT 0', 'subunitdest numeric', 'listat numeric DEFAULT 0',
  'seriadoc varchar(10)', 'faranivelaprob numeric DEFAULT 0', 'nri varchar(30)', 'facturabil numeric',
  'lot varchar(30)', 'subunitsursa numeric', 'rezervat35 numeric', 'displivrare numeric DEFAULT 0',
  'rezervat37 numeric DEFAULT 0', 'rezervat38 numeric', 'rezervat39 numeric', 'rezervat40 numeric',
  'rezervat41 numeric', 'aprobat numeric DEFAULT 0', 'curs numeric(15,6) DEFAULT 0', 'rezervat44 numeric',
  'rezervat45 numeric', 'rezervat46 numeric', 'rezervat47 numeric', 'rezervat48 numeric', 'rezervat49 numeric',
  'rezervat50 numeric', 'rezervat51 numeric', 'rezervat52 numeric', 'rezervat53 numeric DEFAULT 0',
  'rezervat54 numeric', 'pretamanunt numeric DEFAULT 0', 'codproiect numeric', 'reparatie numeric DEFAULT 0',
  'subunitrac numeric', 'nrniveleaprob numeric DEFAULT 0', 'aprobatwms numeric DEFAULT 0', 'rezervat61 numeric',
  'rezervat62 numeric', 'rezervat63 numeric', 'rezervat64 numeric', 'rezervat65 numeric', 'rezervat66 numeric',
  'rezervat67 numeric', 'rezervat68 numeric', 'rezervat69 numeric DEFAULT 0', 'rezervat70 numeric',
  'rezervat71 numeric', 'valoaretva numeric(15,2) DEFAULT 0', 'dincarnet numeric DEFAULT 0', 'rezervat74 numeric',
  'rezervat75 numeric', 'rezervat76 numeric', 'custodie numeric DEFAULT 0', 'codcomandasursa numeric',
  'tiptranzactie numeric DEFAULT 0']);

-- ---- the lines: 0 code, 1 order, 2 local index, 3 article object, 5 unit price, 6-7 ordered and accepted quantity,
-- 9 rental flag, 11 term, 15 remark, 16 price before discount, 17 discount coefficient, 28 guarantee, 43 delivery
-- kind, 47 delivery unit, 52 closing mode, 58 start of the period, 64 article name, 66 value, 67 unit factor,
-- 68 VAT percentage, 73 line kind, 83 reservations caption, 85 article group, 111 the article's name at the partner.
SELECT qlv_reorder_columns_cu_rutine('comanda1', ARRAY[
  'codcomanda1', 'codcomanda', 'indexlocal numeric DEFAULT 0', 'codobiect', 'codum numeric', 'pu numeric(15,6)',
  'cantcomandat numeric(15,5) DEFAULT 0', 'cantacceptat numeric(15,5) DEFAULT 0', 'nivel', 'inchiriere numeric DEFAULT 0',
  'consum', 'termen timestamp(0)', 'restacceptat', 'restlansat', 'cant', 'obs varchar(200)',
  'pretorig numeric(15,6) DEFAULT 0', 'coefdiscmaj numeric(15,6) DEFAULT 1', 'gestact', 'codproiect', 'd1', 'd2', 'd3',
  'culansare', 'codcontract1', 'codanalizanod', 'rezervat26 numeric', 'rezervat27 numeric',
  'garantie numeric(15,2) DEFAULT 0', 'datalivrare date', 'rezervat30 numeric', 'rezervat31 numeric',
  'rezervat32 numeric', 'rezervat33 numeric DEFAULT 0', 'rezervat34 numeric', 'rezervat35 numeric', 'rezervat36 numeric',
  'rezervat37 numeric', 'rezervat38 numeric', 'rezervat39 numeric', 'rezervat40 numeric', 'rezervat41 numeric',
  'rezervat42 numeric', 'tiplivrare numeric DEFAULT 0', 'rezervat44 numeric', 'rezervat45 numeric',
  'rezervat46 numeric', 'gestlivrare numeric', 'rezervat48 numeric', 'rezervat49 numeric', 'rezervat50 numeric',
  'rezervat51 numeric', 'modinchidere numeric DEFAULT 0', 'rezervat53 numeric', 'dataconfirmare date',
  'rezervat55 numeric', 'rezervat56 numeric DEFAULT 0', 'rezervat57 numeric', 'datastart timestamp(0)',
  'rezervat59 numeric', 'rezervat60 numeric', 'rezervat61 numeric', 'rezervat62 numeric', 'rezervat63 numeric',
  'den_articol varchar(200)', 'rezervat65 numeric', 'valoare numeric(15,2) DEFAULT 0',
  'paritate numeric(15,6) DEFAULT 1', 'proctva numeric(6,2) DEFAULT 0', 'rezervat69 numeric', 'rezervat70 numeric',
  'rezervat71 numeric', 'rezervat72 numeric', 'tiplinie varchar(1) DEFAULT ''=''', 'rezervat74 numeric',
  'rezervat75 numeric', 'rezervat76 numeric', 'rezervat77 numeric', 'rezervat78 numeric', 'rezervat79 numeric',
  'rezervat80 numeric', 'rezervat81 numeric', 'rezervat82 numeric DEFAULT 0', 'rezervari varchar(20)',
  'rezervat84 numeric', 'grupaart varchar(10)', 'rezervat86 numeric', 'rezervat87 numeric', 'rezervat88 numeric',
  'rezervat89 numeric', 'rezervat90 numeric', 'rezervat91 numeric', 'rezervat92 numeric', 'rezervat93 numeric',
  'rezervat94 numeric', 'rezervat95 numeric', 'rezervat96 numeric', 'rezervat97 numeric', 'rezervat98 numeric',
  'rezervat99 numeric', 'rezervat100 numeric', 'valoaretva numeric(15,2) DEFAULT 0',
  'valoarecutva numeric(15,2) DEFAULT 0', 'rezervat103 numeric', 'rezervat104 numeric', 'rezervat105 numeric',
  'rezervat106 numeric', 'rezervat107 numeric', 'rezervat108 numeric', 'rezervat109 numeric', 'rezervat110 numeric',
  'denlapart varchar(200)']);

-- ---- the rental reservation: 11 guarantee, 21-22 start and end, 25 the unit the rental starts from, 26 a second unit.
ALTER TABLE rac_rez ADD COLUMN IF NOT EXISTS codvoucher numeric;
SELECT qlv_reorder_columns_cu_rutine('rac_rez', ARRAY[
  'codrac_rez', 'codcomanda', 'tiprezervare', 'codgestsursa', 'codvoucher', 'rezervat5 numeric', 'rezervat6 numeric',
  'rezervat7 numeric', 'rezervat8 numeric', 'rezervat9 numeric', 'rezervat10 numeric',
  'garantie numeric(15,2) DEFAULT 0', 'rac_scdw numeric DEFAULT 0', 'rac_casco numeric DEFAULT 0',
  'datafact date', 'expira_card date', 'rezervat16 numeric', 'rezervat17 numeric', 'rezervat18 numeric',
  'rezervat19 numeric', 'rezervat20 numeric', 'datastart timestamp(0)', 'datastop timestamp(0)', 'datapred timestamp(0)',
  'rezervat24 numeric', 'codgestiesire numeric', 'codgestintrare numeric', 'codlocalit_prel numeric',
  'codlocalit_livr numeric']);

-- ---- what hangs off an order: tables keyed by their first column, tied by the second to the order (codcomanda) or
-- to one of its lines (codcomanda1); the working tables are made like them.
-- a level-3 row: 1 its level-2 row, 6-7 cleared on a new row, 14 the order line it stands for (car-service orders)
CREATE TABLE IF NOT EXISTS comanda3 (codcomanda3 numeric PRIMARY KEY, codcomanda2 numeric, data timestamp(0),
  datastart timestamp(0), tarif numeric(15,2) DEFAULT 0, durata numeric DEFAULT 0, rezervat6 numeric DEFAULT 0,
  rezervat7 numeric DEFAULT 0, valoare numeric(15,2) DEFAULT 0, rezervat9 numeric, rezervat10 numeric,
  rezervat11 numeric, rezervat12 numeric, rezervat13 numeric, codcomanda1 numeric);
ALTER TABLE comanda2 ADD COLUMN IF NOT EXISTS codcomanda numeric, ADD COLUMN IF NOT EXISTS rezervat2 numeric,
  ADD COLUMN IF NOT EXISTS rezervat3 numeric, ADD COLUMN IF NOT EXISTS rezervat4 numeric,
  ADD COLUMN IF NOT EXISTS rezervat5 numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS comanda4 (codcomanda4 numeric PRIMARY KEY, codcomanda3 numeric, rezervat2 numeric,
  datastart timestamp(0), datastop timestamp(0), rezervat5 numeric, rezervat6 numeric, rezervat7 numeric,
  valoare numeric(15,2) DEFAULT 0);
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS ccant numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codcomanda3 numeric,
  ADD COLUMN IF NOT EXISTS indexlocal numeric;
CREATE TABLE IF NOT EXISTS cmdprodrez (codcmdprodrez numeric PRIMARY KEY, codcomanda1 numeric, codobiect numeric,
  cant numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS cmdprodman (codcmdprodman numeric PRIMARY KEY, codcomanda1 numeric, nrop numeric,
  detalii varchar(200), datastart date, orastart varchar(5), durata numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS nodechiv (codnodechiv numeric PRIMARY KEY, codcomanda1 numeric, codanalizanod numeric);
CREATE TABLE IF NOT EXISTS pachetedllink (codpachetedllink numeric PRIMARY KEY, codcomanda1 numeric, codpachet numeric,
  cant numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS precmdlink (codprecmdlink numeric PRIMARY KEY, codcomanda1 numeric, codprecmd1 numeric,
  cant numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS stornocmdf (codstornocmdf numeric PRIMARY KEY, codcomanda1 numeric, codliniestorno numeric,
  cant numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS termenecmd (codtermenecmd numeric PRIMARY KEY, codcomanda numeric, termen date,
  cant numeric DEFAULT 0, rezervat4 numeric, valoare numeric(15,3) DEFAULT 0);
CREATE TABLE IF NOT EXISTS cmdaprobari (codcmdaprobari numeric PRIMARY KEY, codcomanda numeric, nivel numeric,
  userid numeric, aprobat numeric DEFAULT 0, dataaprobare timestamp(0));
CREATE TABLE IF NOT EXISTS packing (codpacking numeric PRIMARY KEY, codcomanda numeric, tipdoc numeric,
  obs varchar(200));
CREATE TABLE IF NOT EXISTS packing1 (codpacking1 numeric PRIMARY KEY, codpacking numeric, codobiect numeric,
  cant numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS nparcsa (codnparcsa numeric PRIMARY KEY, codcomanda numeric, nrauto varchar(20),
  kmbord numeric DEFAULT 0, distanta numeric DEFAULT 0, kmgarantie numeric DEFAULT 0, dataautrep date,
  datagarantie date, datainchiderii date);
CREATE TABLE IF NOT EXISTS avariecaroserie (codavariecaroserie numeric PRIMARY KEY, codcomanda numeric, pozitie numeric,
  imagine numeric, obs varchar(200));
CREATE TABLE IF NOT EXISTS livrtot_mat (codlivrtot_mat numeric PRIMARY KEY, codlivr numeric, codiesint1 numeric,
  codobiect numeric, codgest numeric, cant numeric(15,5) DEFAULT 0, rezervat6 numeric DEFAULT 0,
  rezervat7 numeric DEFAULT 0, indexmaster numeric, rezervat9 numeric, rezervat10 numeric, rezervat11 numeric DEFAULT 1,
  rezervat12 numeric, stare varchar(3), rezervat14 numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS livr1_mat (codlivr1_mat numeric PRIMARY KEY, codlivrtot numeric, codnirstoc numeric,
  codnirser numeric, cant numeric(15,5) DEFAULT 0, paritate numeric(15,6) DEFAULT 1);
CREATE TABLE IF NOT EXISTS livr_mat (codlivr_mat numeric PRIMARY KEY, codcomanda numeric, datalivr date);
-- a planned delivery of a line, its stock batches and the delivery it belongs to
ALTER TABLE livrtot ADD COLUMN IF NOT EXISTS codcomanda1 numeric, ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS indexmaster numeric;
ALTER TABLE livr ADD COLUMN IF NOT EXISTS codcomanda numeric;

-- The user extension tables of orders and of their lines: key, link, then the fields the firm configures (the
-- extension check adds them).
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['comandc', 'comandl', 'comandf', 'comandg', 'comandi', 'comandsa', 'comandrac',
                           'cmdsubext'] LOOP
    EXECUTE format('CREATE TABLE IF NOT EXISTS %1$I (%2$I numeric PRIMARY KEY, codcomanda numeric)', t, 'cod' || t);
    EXECUTE format('CREATE TABLE IF NOT EXISTS %1$I (%2$I numeric PRIMARY KEY, codcomanda1 numeric)', t || '1',
                   'cod' || t || '1');
  END LOOP;
END $$;

-- The working tables of an order (the _INITIAL / _INI twins hold the order as loaded).
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_comanda1', 'tmp_cmdprodmat', 'tmp_livr1_initial');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_comanda', 'comanda', NULL),
  ('tmp_comanda1', 'comanda1', 'necesar numeric'),
  ('tmp_comanda1_initial', 'comanda1', NULL),
  ('tmp_comanda2', 'comanda2', NULL), ('tmp_comanda3', 'comanda3', NULL), ('tmp_comanda4', 'comanda4', NULL),
  ('tmp_livrtot', 'livrtot', NULL), ('tmp_livr1', 'livr1', NULL), ('tmp_livr1_initial', 'livr1', NULL),
  ('tmp_livr', 'livr', NULL),
  ('tmp_livrtot_mat', 'livrtot_mat', NULL), ('tmp_livr1_mat', 'livr1_mat', NULL),
  ('tmp_livr1_mat_initial', 'livr1_mat', NULL), ('tmp_livr_mat', 'livr_mat', NULL),
  ('tmp_cmdprodmat', 'cmdprodmat', 'necesar numeric'), ('tmp_cmdprodrez', 'cmdprodrez', NULL),
  ('tmp_cmdprodman', 'cmdprodman', NULL), ('tmp_nodechiv', 'nodechiv', NULL),
  ('tmp_cmdlink', 'cmdlink', NULL), ('tmp_cmdlink_initial', 'cmdlink', NULL),
  ('tmp_cmdlivrlink', 'cmdlivrlink', NULL), ('tmp_cmdlivrlink_initial', 'cmdlivrlink', NULL),
  ('tmp_pachetedllink', 'pachetedllink', NULL), ('tmp_pachetedllink_initial', 'pachetedllink', NULL),
  ('tmp_precmdlink', 'precmdlink', NULL), ('tmp_voucherlink', 'voucherlink', NULL),
  ('tmp_stornocmdf', 'stornocmdf', NULL), ('tmp_stornocmdf_ini', 'stornocmdf', NULL),
  ('tmp_termenecmd', 'termenecmd', NULL), ('tmp_cmdaprobari', 'cmdaprobari', NULL),
  ('tmp_comandc', 'comandc', NULL), ('tmp_comandc1', 'comandc1', NULL),
  ('tmp_comandl', 'comandl', NULL), ('tmp_comandl1', 'comandl1', NULL),
  ('tmp_comandf', 'comandf', NULL), ('tmp_comandf1', 'comandf1', NULL),
  ('tmp_comandg', 'comandg', NULL), ('tmp_comandg1', 'comandg1', NULL),
  ('tmp_comandi', 'comandi', NULL), ('tmp_comandi1', 'comandi1', NULL),
  ('tmp_comandsa', 'comandsa', NULL), ('tmp_comandsa1', 'comandsa1', NULL),
  ('tmp_comandrac', 'comandrac', NULL), ('tmp_comandrac1', 'comandrac1', NULL),
  ('tmp_cmdsubext', 'cmdsubext', NULL), ('tmp_cmdsubext1', 'cmdsubext1', NULL),
  ('tmp_packing', 'packing', NULL), ('tmp_packing1', 'packing1', NULL),
  ('tmp_nparcsa', 'nparcsa', NULL),
  ('tmp_avariecaroserie', 'avariecaroserie', NULL), ('tmp_avariecaroserie1', 'avariecaroserie', NULL),
  ('tmp_rac_rez', 'rac_rez', NULL)
-- TMP_LIVR, TMP_LIVR1, TMP_LIVR1_INITIAL and TMP_LIVRTOT take the shape the input documents give them
ON CONFLICT (nume) DO NOTHING;

-- The order's tables as the package writes them: table, its key, and what ties a row to the order: the order's code
-- (nivel 0) or the code of one of its lines (nivel 1).
CREATE OR REPLACE FUNCTION qlv_comanda_tabele()
RETURNS TABLE (ordine integer, tabela text, cheie text, nivel integer)
LANGUAGE sql IMMUTABLE AS $$
  VALUES (1, 'rac_rez', 'codrac_rez', 0), (2, 'nparcsa', 'codnparcsa', 0), (3, 'termenecmd', 'codtermenecmd', 0),
         (4, 'cmdaprobari', 'codcmdaprobari', 0),
         (6, 'comandc', 'codcomandc', 0), (7, 'comandl', 'codcomandl', 0), (8, 'comandf', 'codcomandf', 0),
         (9, 'comandg', 'codcomandg', 0), (10, 'comandi', 'codcomandi', 0), (11, 'comandsa', 'codcomandsa', 0),
         (12, 'comandrac', 'codcomandrac', 0), (13, 'cmdsubext', 'codcmdsubext', 0),
         (20, 'comandc1', 'codcomandc1', 1), (21, 'comandl1', 'codcomandl1', 1), (22, 'comandf1', 'codcomandf1', 1),
         (23, 'comandg1', 'codcomandg1', 1), (24, 'comandi1', 'codcomandi1', 1), (25, 'comandsa1', 'codcomandsa1', 1),
         (26, 'comandrac1', 'codcomandrac1', 1), (27, 'cmdsubext1', 'codcmdsubext1', 1),
         (28, 'cmdprodmat', 'codcmdprodmat', 1), (29, 'cmdprodman', 'codcmdprodman', 1),
         (30, 'cmdlink', 'codcmdlink', 1)
$$;

-- Every working table of an order emptied (the session's own).
CREATE OR REPLACE FUNCTION pkg_comanda_empty_comanda_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n text;
BEGIN
  FOR n IN SELECT nume FROM qlv_temp_def WHERE baza IN ('comanda', 'comanda1') OR nume IN
             (SELECT 'tmp_' || tabela FROM qlv_comanda_tabele()) OR nume IN
             ('tmp_comanda2', 'tmp_comanda3', 'tmp_comanda4', 'tmp_livrtot', 'tmp_livr1', 'tmp_livr1_initial', 'tmp_livr',
              'tmp_livrtot_mat', 'tmp_livr1_mat', 'tmp_livr1_mat_initial', 'tmp_livr_mat', 'tmp_cmdprodrez',
              'tmp_nodechiv', 'tmp_cmdlink_initial', 'tmp_cmdlivrlink', 'tmp_cmdlivrlink_initial',
              'tmp_pachetedllink', 'tmp_pachetedllink_initial', 'tmp_precmdlink', 'tmp_stornocmdf',
              'tmp_stornocmdf_ini', 'tmp_voucherlink', 'tmp_packing', 'tmp_packing1', 'tmp_avariecaroserie', 'tmp_avariecaroserie1',
              'tmp_rac_rez') LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_comanda_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  PERFORM pkg_comanda_empty_comanda_temptables();
  INSERT INTO pg_temp.tmp_comanda SELECT * FROM comanda WHERE codcomanda = pcod;
  INSERT INTO pg_temp.tmp_comanda1 SELECT *, NULL FROM comanda1 WHERE codcomanda = pcod ORDER BY indexlocal, codcomanda1;
  INSERT INTO pg_temp.tmp_comanda1_initial SELECT * FROM comanda1 WHERE codcomanda = pcod;
  FOR r IN SELECT * FROM qlv_comanda_tabele() WHERE tabela <> 'cmdprodmat' LOOP
    EXECUTE format('INSERT INTO pg_temp.%I SELECT * FROM %I WHERE %s', 'tmp_' || r.tabela, r.tabela,
                   CASE r.nivel WHEN 0 THEN 'codcomanda = $1'
                   ELSE 'codcomanda1 IN (SELECT codcomanda1 FROM comanda1 WHERE codcomanda = $1)' END) USING pcod;
  END LOOP;
  INSERT INTO pg_temp.tmp_cmdprodmat SELECT *, NULL FROM cmdprodmat
   WHERE codcomanda1 IN (SELECT codcomanda1 FROM comanda1 WHERE codcomanda = pcod);
  INSERT INTO pg_temp.tmp_cmdlink_initial SELECT * FROM pg_temp.tmp_cmdlink;
END $$;

-- A new order starts from an empty header; the client writes its defaults.
CREATE OR REPLACE FUNCTION pkg_comanda_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_comanda_empty_comanda_temptables();
END $$;

CREATE OR REPLACE FUNCTION pkg_comanda_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM comanda WHERE codcomanda = pcod FOR UPDATE NOWAIT;
END $$;

-- Writes the working tables back in the caller's transaction; the order's code in precid. New rows carry keys of 0
-- or below (or of rows the order does not have): they take codes, and the rows that point at them follow.
CREATE OR REPLACE FUNCTION pkg_comanda_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  r record;
  l record;
  linii numeric[];
  nou numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_comanda;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Comanda nu este incarcata (%s randuri in TMP_COMANDA)', n));
  END IF;
  SELECT codcomanda INTO vechi FROM pg_temp.tmp_comanda;
  IF pnew <> 1 AND COALESCE(vechi, 0) > 0 AND NOT EXISTS (SELECT 1 FROM comanda WHERE codcomanda = vechi) THEN
    PERFORM qlv_eroare(format('Comanda %s nu mai exista', vechi));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_comanda') ELSE vechi END;
  PERFORM 1 FROM comanda WHERE codcomanda = id FOR UPDATE;
  UPDATE pg_temp.tmp_comanda SET codcomanda = id;
  PERFORM qlv_scrie_master('comanda', 'tmp_comanda', 'codcomanda', id);

  -- the lines: new ones take codes, their details follow them
  linii := ARRAY(SELECT codcomanda1 FROM comanda1 WHERE codcomanda = id);
  FOR l IN SELECT DISTINCT codcomanda1 AS k FROM pg_temp.tmp_comanda1
            WHERE codcomanda1 IS NULL OR codcomanda1 <= 0 OR NOT (codcomanda1 = ANY (linii)) LOOP
    nou := nextval('seq_comanda1');
    UPDATE pg_temp.tmp_comanda1 SET codcomanda1 = nou WHERE codcomanda1 IS NOT DISTINCT FROM l.k;
    IF l.k IS NOT NULL THEN
      FOR r IN SELECT * FROM qlv_comanda_tabele() WHERE nivel = 1 LOOP
        EXECUTE format('UPDATE pg_temp.%I SET codcomanda1 = $1 WHERE codcomanda1 = $2', 'tmp_' || r.tabela)
          USING nou, l.k;
      END LOOP;
      UPDATE pg_temp.tmp_comanda3 SET codcomanda1 = nou WHERE codcomanda1 = l.k;
    END IF;
  END LOOP;
  UPDATE pg_temp.tmp_comanda1 SET codcomanda = id;
  linii := ARRAY(SELECT codcomanda1 FROM pg_temp.tmp_comanda1);

  -- what the user removed, the lines' details before the lines
  FOR r IN SELECT * FROM qlv_comanda_tabele() ORDER BY ordine DESC LOOP
    IF r.nivel = 1 THEN
      EXECUTE format('DELETE FROM %1$I d WHERE d.codcomanda1 IN (SELECT codcomanda1 FROM comanda1 WHERE codcomanda = $1) '
                     'AND NOT (d.codcomanda1 = ANY ($2) AND EXISTS (SELECT 1 FROM pg_temp.%2$I t WHERE t.%3$I = d.%3$I))',
                     r.tabela, 'tmp_' || r.tabela, r.cheie) USING id, linii;
    ELSE
      EXECUTE format('DELETE FROM %1$I d WHERE d.codcomanda = $1 '
                     'AND NOT EXISTS (SELECT 1 FROM pg_temp.%2$I t WHERE t.%3$I = d.%3$I)',
                     r.tabela, 'tmp_' || r.tabela, r.cheie) USING id;
    END IF;
  END LOOP;
  DELETE FROM comanda1 d WHERE d.codcomanda = id AND NOT (d.codcomanda1 = ANY (linii));
  PERFORM qlv_articol_scrie('comanda1', 'codcomanda1', false, NULL);

  -- the rows of the order and of its lines: new ones take codes
  FOR r IN SELECT * FROM qlv_comanda_tabele() ORDER BY ordine LOOP
    IF r.nivel = 0 THEN
      EXECUTE format('UPDATE pg_temp.%I SET codcomanda = $1', 'tmp_' || r.tabela) USING id;
    END IF;
    EXECUTE format('UPDATE pg_temp.%1$I t SET %2$I = nextval(''seq_comanda_detalii'') WHERE t.%2$I IS NULL OR t.%2$I <= 0 '
                   'OR NOT EXISTS (SELECT 1 FROM %3$I d WHERE d.%2$I = t.%2$I AND %4$s)',
                   'tmp_' || r.tabela, r.cheie, r.tabela,
                   CASE r.nivel WHEN 0 THEN 'd.codcomanda = $1' ELSE 'd.codcomanda1 = ANY ($2)' END) USING id, linii;
    IF r.nivel = 1 THEN
      EXECUTE format('DELETE FROM pg_temp.%I WHERE NOT (codcomanda1 = ANY ($1))', 'tmp_' || r.tabela) USING linii;
    END IF;
    PERFORM qlv_articol_scrie(r.tabela, r.cheie, false, NULL);
  END LOOP;
  precid := id;
END $$;

-- Deleting an order: its lines with everything hanging off them, its own rows, then the order.
CREATE OR REPLACE FUNCTION pkg_comanda_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM qlv_comanda_tabele() ORDER BY ordine DESC LOOP
    EXECUTE format('DELETE FROM %I WHERE %s', r.tabela,
                   CASE r.nivel WHEN 0 THEN 'codcomanda = $1'
                   ELSE 'codcomanda1 IN (SELECT codcomanda1 FROM comanda1 WHERE codcomanda = $1)' END) USING pcod;
  END LOOP;
  DELETE FROM comanda1 WHERE codcomanda = pcod;
  DELETE FROM comanda WHERE codcomanda = pcod;
END $$;

-- The number and book the order had before the edit (0, 0 for a new one).
CREATE OR REPLACE FUNCTION pkg_comanda_setnrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_COMANDA.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_COMANDA.CARNET_I', COALESCE(pcarnet, 0)::text, false);
END $$;

-- The list through which an order of any family is opened.
CREATE OR REPLACE VIEW v_lista_comanda AS
  SELECT c.codcomanda, c.tipdoc, c.prefixdoc, c.seriadoc, c.nrdoc, c.datadoc, c.partener, c.valoare, c.subunitatea,
         c.codgest, c.displivrare, c.anulat, c.operat, c.blocat, c.inchisa, c.an, c.luna
    FROM comanda c;

-- Orders made from a need document.
CREATE TABLE IF NOT EXISTS necesarcmd (codnecesarcmd numeric PRIMARY KEY, codnecesar numeric, codcomanda numeric);

-- The quantity each link settles of the order line it names.
ALTER TABLE intrlink ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0;
ALTER TABLE ieslink ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0;
ALTER TABLE transflink ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0;
ALTER TABLE cmdlink ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0;
