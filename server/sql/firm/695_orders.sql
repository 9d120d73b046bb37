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
-- 10 value, 11-12 working year and month, 13 remarks, 14 currency, 17 delegate, 18 agent, 20 delivery location,
-- 21 subunit, 22 partner's fiscal-code record, 25 management unit, 26 closed, 27 second subunit, 29 series, 31 internal number, 36 disposition kind, 42 approved,
-- 43 exchange rate, 55 retail prices, 56 analysis project, 57 repair order, 58 third subunit, 59 approval levels,
-- 44 shift, 50 production batch, 60 approved for the warehouse system, 73 numbered from a book, 77 custody flag.
SELECT qlv_reorder_columns_cu_rutine('comanda', ARRAY[
  'codcomanda', 'tipdoc', 'anulat numeric DEFAULT 0', 'blocat numeric DEFAULT 0', 'operat numeric DEFAULT 1',
  'prefixdoc varchar(10)', 'nrdoc numeric', 'carnetdoc numeric', 'datadoc timestamp(0)', 'partener numeric',
  'valoare numeric(15,2) DEFAULT 0', 'an numeric', 'luna numeric', 'obs varchar(200)', 'moneda numeric DEFAULT 0',
  'mijltransp numeric', 'rezervat16 numeric', 'delegat numeric', 'agent numeric', 'valoarevaluta numeric(15,2) DEFAULT 0',
  'codlocatie numeric', 'subunitatea numeric', 'codfiscal numeric', 'codformatie numeric', 'userid numeric',
  'codgest numeric', 'inchisa numeric DEFAULT 0', 'subunitdest numeric', 'listat numeric DEFAULT 0',
  'seriadoc varchar(10)', 'faranivelaprob numeric DEFAULT 0', 'nri varchar(30)', 'facturabil numeric',
  'rezervat33 numeric', 'subunitsursa numeric', 'rezervat35 numeric', 'displivrare numeric DEFAULT 0',
  'rezervat37 numeric DEFAULT 0', 'rezervat38 numeric', 'rezervat39 numeric', 'rezervat40 numeric',
  'rezervat41 numeric', 'aprobat numeric DEFAULT 0', 'curs numeric(15,6) DEFAULT 0', 'schimb numeric',
  'rezervat45 numeric', 'rezervat46 numeric', 'rezervat47 numeric', 'rezervat48 numeric', 'rezervat49 numeric',
  'lot numeric', 'rezervat51 numeric', 'rezervat52 numeric', 'rezervat53 numeric DEFAULT 0',
  'rezervat54 numeric', 'pretamanunt numeric DEFAULT 0', 'codproiect numeric', 'reparatie numeric DEFAULT 0',
  'subunitrac numeric', 'nrniveleaprob numeric DEFAULT 0', 'aprobatwms numeric DEFAULT 0', 'rezervat61 numeric',
  'rezervat62 numeric', 'rezervat63 numeric', 'rezervat64 numeric', 'rezervat65 numeric', 'rezervat66 numeric',
  'rezervat67 numeric', 'rezervat68 numeric', 'rezervat69 numeric DEFAULT 0', 'rezervat70 numeric',
  'rezervat71 numeric', 'valoaretva numeric(15,2) DEFAULT 0', 'dincarnet numeric DEFAULT 0', 'rezervat74 numeric',
  'rezervat75 numeric', 'rezervat76 numeric', 'custodie numeric DEFAULT 0', 'codcomandasursa numeric',
  'tiptranzactie numeric DEFAULT 0']);

-- ---- the lines: 0 code, 1 order, 2 local index, 3 article object, 5 unit price, 6-7 ordered and accepted quantity,
-- 8 accepted quantity still open, 9 rental flag, 11 term, 15 remark, 16 price before discount, 17 discount coefficient, 28 guarantee, 43 delivery
-- kind, 47 delivery unit, 52 closing mode, 58 start of the period, 64 article name, 65 unit name, 66 value, 67 unit factor,
-- 68 VAT percentage, 73 line kind, 83 reservations caption, 85 article group, 103 the article's number in exchange
-- files, 111 the article's name at the partner.
SELECT qlv_reorder_columns_cu_rutine('comanda1', ARRAY[
  'codcomanda1', 'codcomanda', 'indexlocal numeric DEFAULT 0', 'codobiect', 'codum numeric', 'pu numeric(15,6)',
  'cantcomandat numeric(15,5) DEFAULT 0', 'cantacceptat numeric(15,5) DEFAULT 0', 'restacceptat',
  'inchiriere numeric DEFAULT 0', 'consum', 'termen timestamp(0)', 'nivel', 'restlansat', 'cant', 'obs varchar(200)',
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
  'den_articol varchar(200)', 'denum varchar(30)', 'valoare numeric(15,2) DEFAULT 0',
  'paritate numeric(15,6) DEFAULT 1', 'proctva numeric(6,2) DEFAULT 0', 'rezervat69 numeric', 'rezervat70 numeric',
  'rezervat71 numeric', 'rezervat72 numeric', 'tiplinie varchar(1) DEFAULT ''=''', 'rezervat74 numeric',
  'rezervat75 numeric', 'rezervat76 numeric', 'rezervat77 numeric', 'rezervat78 numeric', 'rezervat79 numeric',
  'rezervat80 numeric', 'rezervat81 numeric', 'rezervat82 numeric DEFAULT 0', 'rezervari varchar(20)',
  'rezervat84 numeric', 'grupaart varchar(10)', 'rezervat86 numeric', 'rezervat87 numeric', 'rezervat88 numeric',
  'rezervat89 numeric', 'rezervat90 numeric', 'rezervat91 numeric', 'rezervat92 numeric', 'rezervat93 numeric',
  'rezervat94 numeric', 'rezervat95 numeric', 'rezervat96 numeric', 'rezervat97 numeric', 'rezervat98 numeric',
  'rezervat99 numeric', 'rezervat100 numeric', 'valoaretva numeric(15,2) DEFAULT 0',
  'valoarecutva numeric(15,2) DEFAULT 0', 'nrarticol varchar(50)', 'rezervat104 numeric', 'rezervat105 numeric',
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
-- an order line's estimate-state line (the production plan it was ordered for)
CREATE TABLE IF NOT EXISTS planiflink (codplaniflink numeric PRIMARY KEY, codcomanda1 numeric, codplanifprod numeric,
  codstare1 numeric);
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

-- The order's tables as the package writes them, parents before children: the permanent table, its working table,
-- its key, the column that ties a row to its owner and the owner's table ('comanda': the order itself).
CREATE OR REPLACE FUNCTION qlv_comanda_tabele()
RETURNS TABLE (ordine integer, tabela text, tmp text, cheie text, coloana text, parinte text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES (1, 'comanda1', 'tmp_comanda1', 'codcomanda1', 'codcomanda', 'comanda'),
         (2, 'rac_rez', 'tmp_rac_rez', 'codrac_rez', 'codcomanda', 'comanda'),
         (3, 'nparcsa', 'tmp_nparcsa', 'codnparcsa', 'codcomanda', 'comanda'),
         (4, 'termenecmd', 'tmp_termenecmd', 'codtermenecmd', 'codcomanda', 'comanda'),
         (5, 'cmdaprobari', 'tmp_cmdaprobari', 'codcmdaprobari', 'codcomanda', 'comanda'),
         (6, 'comandc', 'tmp_comandc', 'codcomandc', 'codcomanda', 'comanda'),
         (7, 'comandl', 'tmp_comandl', 'codcomandl', 'codcomanda', 'comanda'),
         (8, 'comandf', 'tmp_comandf', 'codcomandf', 'codcomanda', 'comanda'),
         (9, 'comandg', 'tmp_comandg', 'codcomandg', 'codcomanda', 'comanda'),
         (10, 'comandi', 'tmp_comandi', 'codcomandi', 'codcomanda', 'comanda'),
         (11, 'comandsa', 'tmp_comandsa', 'codcomandsa', 'codcomanda', 'comanda'),
         (12, 'comandrac', 'tmp_comandrac', 'codcomandrac', 'codcomanda', 'comanda'),
         (13, 'cmdsubext', 'tmp_cmdsubext', 'codcmdsubext', 'codcomanda', 'comanda'),
         (14, 'comanda2', 'tmp_comanda2', 'codcomanda2', 'codcomanda', 'comanda'),
         (15, 'livr', 'tmp_livr', 'codlivr', 'codcomanda', 'comanda'),
         (16, 'livr_mat', 'tmp_livr_mat', 'codlivr_mat', 'codcomanda', 'comanda'),
         (17, 'packing', 'tmp_packing', 'codpacking', 'codcomanda', 'comanda'),
         (18, 'avariecaroserie', 'tmp_avariecaroserie', 'codavariecaroserie', 'codcomanda', 'comanda'),
         (19, 'avariecaroserie', 'tmp_avariecaroserie1', 'codavariecaroserie', 'codcomanda', 'comanda'),
         (20, 'voucherlink', 'tmp_voucherlink', 'codvoucherlink', 'codcmd', 'comanda'),
         (30, 'comandc1', 'tmp_comandc1', 'codcomandc1', 'codcomanda1', 'comanda1'),
         (31, 'comandl1', 'tmp_comandl1', 'codcomandl1', 'codcomanda1', 'comanda1'),
         (32, 'comandf1', 'tmp_comandf1', 'codcomandf1', 'codcomanda1', 'comanda1'),
         (33, 'comandg1', 'tmp_comandg1', 'codcomandg1', 'codcomanda1', 'comanda1'),
         (34, 'comandi1', 'tmp_comandi1', 'codcomandi1', 'codcomanda1', 'comanda1'),
         (35, 'comandsa1', 'tmp_comandsa1', 'codcomandsa1', 'codcomanda1', 'comanda1'),
         (36, 'comandrac1', 'tmp_comandrac1', 'codcomandrac1', 'codcomanda1', 'comanda1'),
         (37, 'cmdsubext1', 'tmp_cmdsubext1', 'codcmdsubext1', 'codcomanda1', 'comanda1'),
         (38, 'cmdprodmat', 'tmp_cmdprodmat', 'codcmdprodmat', 'codcomanda1', 'comanda1'),
         (39, 'cmdprodman', 'tmp_cmdprodman', 'codcmdprodman', 'codcomanda1', 'comanda1'),
         (40, 'cmdprodrez', 'tmp_cmdprodrez', 'codcmdprodrez', 'codcomanda1', 'comanda1'),
         (41, 'nodechiv', 'tmp_nodechiv', 'codnodechiv', 'codcomanda1', 'comanda1'),
         (42, 'cmdlink', 'tmp_cmdlink', 'codcmdlink', 'codcomanda1', 'comanda1'),
         (43, 'cmdlivrlink', 'tmp_cmdlivrlink', 'codcmdlivrlink', 'codcomanda1', 'comanda1'),
         (44, 'pachetedllink', 'tmp_pachetedllink', 'codpachetedllink', 'codcomanda1', 'comanda1'),
         (45, 'precmdlink', 'tmp_precmdlink', 'codprecmdlink', 'codcomanda1', 'comanda1'),
         (46, 'stornocmdf', 'tmp_stornocmdf', 'codstornocmdf', 'codcomanda1', 'comanda1'),
         (47, 'livrtot', 'tmp_livrtot', 'codlivrtot', 'codcomanda1', 'comanda1'),
         (48, 'planiflink', 'tmp_planiflink', 'codplaniflink', 'codcomanda1', 'comanda1'),
         (50, 'comanda3', 'tmp_comanda3', 'codcomanda3', 'codcomanda2', 'comanda2'),
         (51, 'comanda4', 'tmp_comanda4', 'codcomanda4', 'codcomanda3', 'comanda3'),
         (52, 'livr1', 'tmp_livr1', 'codlivr1', 'codlivrtot', 'livrtot'),
         (53, 'livrtot_mat', 'tmp_livrtot_mat', 'codlivrtot_mat', 'codiesint1', 'cmdprodmat'),
         (54, 'livr1_mat', 'tmp_livr1_mat', 'codlivr1_mat', 'codlivrtot', 'livrtot_mat'),
         (55, 'packing1', 'tmp_packing1', 'codpacking1', 'codpacking', 'packing')
$$;

-- Other columns of the working tables that name a row of the order: they follow its new code.
CREATE OR REPLACE FUNCTION qlv_comanda_legaturi()
RETURNS TABLE (tmp text, coloana text, parinte text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES ('tmp_comanda3', 'codcomanda1', 'comanda1'), ('tmp_cmdprodmat', 'codcomanda3', 'comanda3'),
         ('tmp_livrtot', 'codlivr', 'livr'),
         ('tmp_livr1', 'codlivr', 'livr'), ('tmp_livrtot_mat', 'codlivr', 'livr_mat')
$$;

-- The codes of the rows of a table that belong to the order, following their owners up to the order.
CREATE OR REPLACE FUNCTION qlv_comanda_chei(ptabela text, pcod numeric) RETURNS numeric[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  rez numeric[];
BEGIN
  IF ptabela = 'comanda' THEN
    RETURN ARRAY[pcod];
  END IF;
  SELECT * INTO r FROM qlv_comanda_tabele() t WHERE t.tabela = ptabela ORDER BY ordine LIMIT 1;
  EXECUTE format('SELECT array_agg(%I) FROM %I WHERE %I = ANY ($1)', r.cheie, r.tabela, r.coloana)
    INTO rez USING qlv_comanda_chei(r.parinte, pcod);
  RETURN COALESCE(rez, '{}');
END $$;

-- The rows of a permanent table whose codes are given, into a working table (the columns both have).
CREATE OR REPLACE FUNCTION qlv_comanda_incarca(ptabela text, ptmp text, pcheie text, pchei numeric[], pfiltru text)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  lst text := (SELECT string_agg(format('%I', x), ', ') FROM unnest(qlv_coloane_comune(ptabela, ptmp, '{}')) x);
BEGIN
  EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE %I = ANY ($1) AND %s ORDER BY %I',
                 ptmp, lst, lst, ptabela, pcheie, COALESCE(pfiltru, 'true'), pcheie) USING pchei;
END $$;

-- Every working table of an order emptied (the session's own).
CREATE OR REPLACE FUNCTION pkg_comanda_empty_comanda_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n text;
BEGIN
  FOR n IN SELECT t.tmp FROM qlv_comanda_tabele() t UNION
           SELECT x FROM unnest(ARRAY['tmp_comanda', 'tmp_comanda1_initial', 'tmp_livr1_initial', 'tmp_livr1_mat_initial',
                                      'tmp_cmdlink_initial', 'tmp_cmdlivrlink_initial', 'tmp_pachetedllink_initial',
                                      'tmp_stornocmdf_ini']) x LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
END $$;

-- Loads an order into the working tables: the header, its lines and everything hanging off them, and the twins
-- that keep the order as it was loaded.
CREATE OR REPLACE FUNCTION pkg_comanda_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  PERFORM pkg_comanda_empty_comanda_temptables();
  INSERT INTO pg_temp.tmp_comanda SELECT * FROM comanda WHERE codcomanda = pcod;
  FOR r IN SELECT * FROM qlv_comanda_tabele() ORDER BY ordine LOOP
    PERFORM qlv_comanda_incarca(r.tabela, r.tmp, r.cheie, qlv_comanda_chei(r.tabela, pcod),
                                CASE r.tmp WHEN 'tmp_avariecaroserie' THEN 'COALESCE(imagine, 1) <> 2'
                                           WHEN 'tmp_avariecaroserie1' THEN 'imagine = 2' END);
  END LOOP;
  INSERT INTO pg_temp.tmp_comanda1_initial SELECT * FROM comanda1 WHERE codcomanda = pcod;
  PERFORM qlv_comanda_incarca('livr1', 'tmp_livr1_initial', 'codlivr1', qlv_comanda_chei('livr1', pcod), NULL);
  PERFORM qlv_comanda_incarca('livr1_mat', 'tmp_livr1_mat_initial', 'codlivr1_mat', qlv_comanda_chei('livr1_mat', pcod),
                              NULL);
  INSERT INTO pg_temp.tmp_cmdlink_initial SELECT * FROM pg_temp.tmp_cmdlink;
  INSERT INTO pg_temp.tmp_cmdlivrlink_initial SELECT * FROM pg_temp.tmp_cmdlivrlink;
  INSERT INTO pg_temp.tmp_pachetedllink_initial SELECT * FROM pg_temp.tmp_pachetedllink;
  INSERT INTO pg_temp.tmp_stornocmdf_ini SELECT * FROM pg_temp.tmp_stornocmdf;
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

-- Writes the working tables back in the caller's transaction; the order's code in precid. New rows carry codes of 0
-- or below (or of rows the order does not have): they take codes, and the rows that point at them follow. Rows the
-- user removed go, children before their owners; rows whose owner is gone go with it.
CREATE OR REPLACE FUNCTION pkg_comanda_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  r record;
  c record;
  l record;
  chei numeric[];
  parinti numeric[];
  nou numeric;
  lst text;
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

  -- the rows the order had, before anything is written
  CREATE TEMP TABLE IF NOT EXISTS qlv_comanda_vechi (tabela text, cheie numeric);
  DELETE FROM pg_temp.qlv_comanda_vechi;
  FOR r IN SELECT DISTINCT t.tabela FROM qlv_comanda_tabele() t LOOP
    INSERT INTO pg_temp.qlv_comanda_vechi SELECT r.tabela, unnest(qlv_comanda_chei(r.tabela, id));
  END LOOP;

  -- new rows take codes, owners first; what points at them follows
  FOR r IN SELECT * FROM qlv_comanda_tabele() ORDER BY ordine LOOP
    IF r.parinte = 'comanda' THEN
      EXECUTE format('UPDATE pg_temp.%I SET %I = $1', r.tmp, r.coloana) USING id;
    ELSE
      -- a row whose owner is not in the order goes
      EXECUTE format('SELECT array_agg(%I) FROM pg_temp.%I', (SELECT t.cheie FROM qlv_comanda_tabele() t
                      WHERE t.tabela = r.parinte LIMIT 1), (SELECT t.tmp FROM qlv_comanda_tabele() t
                      WHERE t.tabela = r.parinte LIMIT 1)) INTO parinti;
      EXECUTE format('DELETE FROM pg_temp.%I WHERE %I IS NULL OR NOT (%I = ANY ($1))', r.tmp, r.coloana, r.coloana)
        USING COALESCE(parinti, '{}');
    END IF;
    FOR l IN EXECUTE format('SELECT DISTINCT %1$I AS k FROM pg_temp.%2$I t WHERE %1$I IS NULL OR %1$I <= 0 OR NOT EXISTS '
                            '(SELECT 1 FROM pg_temp.qlv_comanda_vechi v WHERE v.tabela = $1 AND v.cheie = t.%1$I)',
                            r.cheie, r.tmp) USING r.tabela LOOP
      nou := nextval(CASE r.tabela WHEN 'comanda1' THEN 'seq_comanda1' ELSE 'seq_comanda_detalii' END);
      EXECUTE format('UPDATE pg_temp.%I SET %I = $1 WHERE %I IS NOT DISTINCT FROM $2', r.tmp, r.cheie, r.cheie)
        USING nou, l.k;
      IF l.k IS NOT NULL THEN
        FOR c IN SELECT t.tmp, t.coloana FROM qlv_comanda_tabele() t WHERE t.parinte = r.tabela
                 UNION SELECT g.tmp, g.coloana FROM qlv_comanda_legaturi() g WHERE g.parinte = r.tabela LOOP
          EXECUTE format('UPDATE pg_temp.%I SET %I = $1 WHERE %I = $2', c.tmp, c.coloana, c.coloana) USING nou, l.k;
        END LOOP;
      END IF;
    END LOOP;
  END LOOP;

  -- what the user removed, children before their owners
  FOR r IN SELECT t.tabela, max(t.ordine) AS ordine, array_agg(t.tmp) AS tmps, min(t.cheie) AS cheie
             FROM qlv_comanda_tabele() t GROUP BY t.tabela ORDER BY 2 DESC LOOP
    chei := '{}';
    FOREACH lst IN ARRAY r.tmps LOOP
      EXECUTE format('SELECT $1 || COALESCE(array_agg(%I), ''{}'') FROM pg_temp.%I', r.cheie, lst) INTO chei USING chei;
    END LOOP;
    EXECUTE format('DELETE FROM %I d WHERE d.%I IN (SELECT v.cheie FROM pg_temp.qlv_comanda_vechi v WHERE v.tabela = $1) '
                   'AND NOT (d.%I = ANY ($2))', r.tabela, r.cheie, r.cheie) USING r.tabela, chei;
  END LOOP;

  -- the rows written, owners first
  FOR r IN SELECT * FROM qlv_comanda_tabele() ORDER BY ordine LOOP
    PERFORM qlv_comanda_scrie(r.tabela, r.tmp, r.cheie);
  END LOOP;
  precid := id;
END $$;

-- The rows of a working table into its permanent table: those it has are changed, the others added.
CREATE OR REPLACE FUNCTION qlv_comanda_scrie(ptabela text, ptmp text, pcheie text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  toate text[] := qlv_coloane_comune(ptabela, ptmp, '{}');
  rest text[] := qlv_coloane_comune(ptabela, ptmp, ARRAY[pcheie]);
  lst text := (SELECT string_agg(format('%I', x), ', ') FROM unnest(toate) x);
BEGIN
  IF rest IS NOT NULL THEN
    EXECUTE format('UPDATE %1$I d SET (%2$s) = (SELECT %3$s FROM pg_temp.%4$I t WHERE t.%5$I = d.%5$I LIMIT 1) '
                   'WHERE d.%5$I IN (SELECT t.%5$I FROM pg_temp.%4$I t)',
                   ptabela, (SELECT string_agg(format('%I', x), ', ') FROM unnest(rest) x),
                   (SELECT string_agg(format('t.%I', x), ', ') FROM unnest(rest) x), ptmp, pcheie);
  END IF;
  EXECUTE format('INSERT INTO %1$I (%2$s) SELECT %2$s FROM pg_temp.%3$I t '
                 'WHERE NOT EXISTS (SELECT 1 FROM %1$I d WHERE d.%4$I = t.%4$I)', ptabela, lst, ptmp, pcheie);
END $$;

-- Deleting an order: everything hanging off its lines and itself, children first, then the order.
CREATE OR REPLACE FUNCTION pkg_comanda_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  chei numeric[];
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS qlv_comanda_vechi (tabela text, cheie numeric);
  DELETE FROM pg_temp.qlv_comanda_vechi;
  FOR r IN SELECT DISTINCT t.tabela FROM qlv_comanda_tabele() t LOOP
    INSERT INTO pg_temp.qlv_comanda_vechi SELECT r.tabela, unnest(qlv_comanda_chei(r.tabela, pcod));
  END LOOP;
  FOR r IN SELECT t.tabela, max(t.ordine) AS ordine, min(t.cheie) AS cheie FROM qlv_comanda_tabele() t
            GROUP BY t.tabela ORDER BY 2 DESC LOOP
    EXECUTE format('DELETE FROM %I WHERE %I IN (SELECT v.cheie FROM pg_temp.qlv_comanda_vechi v WHERE v.tabela = $1)',
                   r.tabela, r.cheie) USING r.tabela;
  END LOOP;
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

-- The planned deliveries of an order line and their batches, in the working tables the internal movements made:
-- the order's columns follow theirs (13 the batch state, 19 the line, 20 the quantity, 21 the order among the
-- delivery's rows, 42 a flag); a batch carries its unit factor; a delivery header its order.
ALTER TABLE livrtot ADD COLUMN IF NOT EXISTS stare varchar(3);

-- The fixed asset an order line is for.
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codmifix numeric;

-- The weekly production programme: one order line per weekday column.
CREATE TABLE IF NOT EXISTS lansz1 (codlansz1 numeric PRIMARY KEY, codlansz numeric, codcmd1_luni numeric,
  codcmd1_marti numeric, codcmd1_miercuri numeric, codcmd1_joi numeric, codcmd1_vineri numeric,
  codcmd1_sambata numeric, codcmd1_duminica numeric);
ALTER TABLE lansare1 ADD COLUMN IF NOT EXISTS codcmd1 numeric;
-- Production reports and the order lines they report on.
CREATE TABLE IF NOT EXISTS raportp (codraportp numeric PRIMARY KEY, datadoc date, anulat numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS raportp0 (codraportp0 numeric PRIMARY KEY, codraportp numeric, codcomanda1 numeric,
  cant numeric(15,5) DEFAULT 0);
-- Output lines consuming a material row of an internal order line.
CREATE TABLE IF NOT EXISTS iesprodlink (codiesprodlink numeric PRIMARY KEY, codies1 numeric, codcmdprodmat numeric,
  cant numeric(15,5) DEFAULT 0);

-- The materials' planned deliveries and batches are read by position up to 32 and 52 (a batch takes 31 and 32 of
-- its planned delivery into 51 and 52).
DO $$
DECLARE
  i int;
BEGIN
  FOR i IN 15 .. 32 LOOP
    EXECUTE format('ALTER TABLE livrtot_mat ADD COLUMN IF NOT EXISTS rezervat%s numeric', i);
  END LOOP;
  FOR i IN 6 .. 52 LOOP
    EXECUTE format('ALTER TABLE livr1_mat ADD COLUMN IF NOT EXISTS rezervat%s numeric', i);
  END LOOP;
END $$;
