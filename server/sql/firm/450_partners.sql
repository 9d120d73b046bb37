-- Partners as an edited nomenclature: the partner row in the order its module addresses it, its monthly and CRM
-- records, bank accounts, delegates, locations with their monthly records and the other detail rows, the working
-- tables, the package that loads and saves one partner, the codes reserved per user, the partner views and the
-- documents that a deletion check and the supplier balances count. Nothing here commits.

-- ---- partner row ---------------------------------------------------------------------------------------------
-- The module reaches these columns by position: 0-3, 6-8, 11, 12, 14-16, 19, 24, 28, 30, 35, 39, 53 and 57.
SELECT qlv_reorder_columns('npart', ARRAY[
  'codpart', 'den_part', 'regcom', 'codextern varchar(30)', 'codmoneda numeric', 'coldiscount numeric',
  'codintern varchar(30)', 'codclasa numeric', 'codcategpret numeric', 'scadentac numeric', 'obs varchar(200)',
  'scadentav numeric', 'discount numeric', 'autorizatie varchar(50)', 'blocat numeric DEFAULT 0',
  'tippartener numeric DEFAULT 0', 'dataadaugarii date', 'infoblocat varchar(200)', 'strategic numeric DEFAULT 0',
  'persoanafizica', 'splittva', 'inactiv numeric DEFAULT 0', 'tvalaincasare numeric DEFAULT 0',
  'majorari numeric DEFAULT 0', 'expirareautoriz date', 'codresponsabil numeric', 'lead numeric DEFAULT 0',
  'iescucomanda numeric DEFAULT 0', 'cifraafaceri numeric(17,2)', 'coddomeniuact numeric', 'nrangajati numeric',
  'gdpr numeric DEFAULT 0', 'zilelivrare varchar(30)', 'saft_export numeric DEFAULT 0', 'proccurstransf',
  'majcurs numeric(7,3) DEFAULT 0', 'tipanalizapret', 'modpromofactcom numeric', 'codcatpret numeric',
  'sincronizat numeric DEFAULT 0', 'codcontractcadru numeric', 'verfact numeric', 'verdisplivr numeric',
  'veravizies numeric', 'verfactaviz numeric', 'verproforma numeric', 'telefon varchar(100)', 'email varchar(200)',
  'web varchar(100)', 'capitalsocial numeric(17,2)', 'codcaen varchar(10)', 'cetatenie varchar(50)',
  'locnastere varchar(100)', 'datanastere date', 'sex numeric', 'ci_serie varchar(10)', 'ci_numar varchar(20)',
  'vizibil numeric DEFAULT 1']);
CREATE SEQUENCE IF NOT EXISTS seq_npart START 100000;

-- Monthly record: the accounting characterization, the credits and the terms at 2, 3, 5 and 9-11.
ALTER TABLE npart1 ADD COLUMN IF NOT EXISTS codiopart numeric, ADD COLUMN IF NOT EXISTS anstart numeric,
  ADD COLUMN IF NOT EXISTS lunastart numeric;
SELECT qlv_reorder_columns('npart1', ARRAY[
  'codnpart1', 'codpart', 'codiopart', 'creditclient numeric DEFAULT 0', 'scadentac numeric',
  'creditfurn numeric DEFAULT 0', 'discount numeric', 'anstart', 'lunastart', 'scadentav numeric',
  'scadentaf numeric', 'zilecreditdepasire numeric', 'obs', 'tipblocaj', 'volumtranzc numeric(17,2)',
  'volumtranzf numeric(17,2)', 'cassbazamin numeric(17,2)', 'simbolcass varchar(20)']);
CREATE SEQUENCE IF NOT EXISTS seq_npart1 START 100000;

-- CRM record of a period: 4 to 8 and 14 are the columns a new record takes from its neighbour.
CREATE TABLE IF NOT EXISTS npart1crm (
  codpart1crm numeric PRIMARY KEY, codpart numeric, anstart numeric, lunastart numeric,
  cifraafaceri numeric(17,2), nrangajati numeric, profit numeric(17,2), codresponsabil numeric,
  lead numeric DEFAULT 0, sursalead varchar(100), stare numeric, cip numeric, datastart date, dataend date,
  modplata numeric DEFAULT 0, coddomeniuact numeric, obs varchar(200));
CREATE SEQUENCE IF NOT EXISTS seq_npart1crm START 100000;

-- Bank accounts, delegates, their assignments, discounts, classes, CRM details, subunit settings.
CREATE TABLE IF NOT EXISTS npartb (
  codpartb numeric PRIMARY KEY, codpart numeric, codbank numeric, contbanca varchar(50), implicit numeric DEFAULT 0,
  codmoneda numeric, obs varchar(100));
CREATE SEQUENCE IF NOT EXISTS seq_npartb START 100000;
ALTER TABLE nparttr ADD COLUMN IF NOT EXISTS nrauto varchar(20);
SELECT qlv_reorder_columns('nparttr', ARRAY[
  'codparttr', 'codpart', 'delegat varchar(100)', 'cnp varchar(20)', 'ci_serie varchar(10)', 'ci_numar varchar(20)',
  'eliberatde varchar(50)', 'datadoc date', 'nrauto', 'obs varchar(200)', 'activ numeric DEFAULT 1',
  'functie varchar(50)', 'telefon varchar(50)', 'email varchar(100)', 'implicit numeric DEFAULT 0']);
CREATE SEQUENCE IF NOT EXISTS seq_nparttr START 100000;
CREATE TABLE IF NOT EXISTS nparttr_lnk (
  codparttrlnk numeric PRIMARY KEY, codpart numeric, codpers numeric, sedii numeric DEFAULT 0, obs varchar(100));
CREATE TABLE IF NOT EXISTS nparttr_lnk1 (codparttrlnk1 numeric PRIMARY KEY, codparttrlnk numeric, codagenda numeric);
CREATE SEQUENCE IF NOT EXISTS seq_nparttr_lnk START 100000;
ALTER TABLE npartdisc ADD COLUMN IF NOT EXISTS codcategdisc numeric, ADD COLUMN IF NOT EXISTS cumulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS offinvoice numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS indexlocal numeric;
CREATE SEQUENCE IF NOT EXISTS seq_npartdisc START 100000;
ALTER TABLE criteriidisc ADD COLUMN IF NOT EXISTS cumulat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS offinvoice numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS npartlstclase (codnpartlstclase numeric PRIMARY KEY, codpart numeric, codclasa numeric);
CREATE TABLE IF NOT EXISTS npartconcurenti (
  codnpartconcurenti numeric PRIMARY KEY, codpart numeric, codconcurent numeric, codpart1crm numeric, obs varchar(100));
CREATE TABLE IF NOT EXISTS npartoportunitati (
  codnpartoportunitati numeric PRIMARY KEY, codpart numeric, denumire varchar(100), principal numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS npartactivit (
  codnpartactivit numeric PRIMARY KEY, codpart numeric, codactivit numeric, obs varchar(100), codpart1crm numeric);
CREATE TABLE IF NOT EXISTS npartdomact (
  codnpartdomact numeric PRIMARY KEY, codpart numeric, coddomeniuact numeric, codpart1crm numeric);
CREATE TABLE IF NOT EXISTS domeniiact (coddomeniuact numeric PRIMARY KEY, denumire varchar(100));
CREATE TABLE IF NOT EXISTS npartsubunit (
  codnpartsubunit numeric PRIMARY KEY, codpart numeric, codsubunit numeric, peraproviz numeric, ziaproviz numeric);
CREATE SEQUENCE IF NOT EXISTS seq_npartdet START 100000;
CREATE TABLE IF NOT EXISTS campanii (codcampanie numeric PRIMARY KEY, denumire varchar(100), datainit date);
CREATE TABLE IF NOT EXISTS campaniipart (codcampaniepart numeric PRIMARY KEY, codcampanie numeric, codpart numeric);

-- Fiscal codes: the module keys them by cod_codfiscal, the older rows by codpartcodfisc; the two are one.
CREATE OR REPLACE FUNCTION qlv_npartcodfisc_cheie() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.cod_codfiscal := COALESCE(NEW.cod_codfiscal, NEW.codpartcodfisc);
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS trg_npartcodfisc_cheie ON npartcodfisc;
CREATE TRIGGER trg_npartcodfisc_cheie BEFORE INSERT OR UPDATE ON npartcodfisc
  FOR EACH ROW EXECUTE FUNCTION qlv_npartcodfisc_cheie();
UPDATE npartcodfisc SET cod_codfiscal = codpartcodfisc WHERE cod_codfiscal IS NULL;
CREATE SEQUENCE IF NOT EXISTS seq_npartcodfisc START 100000;

-- Locations: what the partner module and its lookups read.
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS transpclient numeric, ADD COLUMN IF NOT EXISTS modservire numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gestlivrare numeric, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS codcoresp numeric, ADD COLUMN IF NOT EXISTS codagent numeric,
  ADD COLUMN IF NOT EXISTS idsediu varchar(30), ADD COLUMN IF NOT EXISTS cod_codfiscal numeric,
  ADD COLUMN IF NOT EXISTS codclient varchar(30), ADD COLUMN IF NOT EXISTS codtraseu numeric,
  ADD COLUMN IF NOT EXISTS edi_exptip numeric DEFAULT 0;
ALTER TABLE nagenda1 ADD COLUMN IF NOT EXISTS scadentav numeric, ADD COLUMN IF NOT EXISTS nrfactsold numeric,
  ADD COLUMN IF NOT EXISTS ziledepasire numeric;
CREATE SEQUENCE IF NOT EXISTS seq_nagenda1 START 100000;
ALTER TABLE nperscontact ADD COLUMN IF NOT EXISTS tip numeric, ADD COLUMN IF NOT EXISTS implicit numeric DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_nperscontact START 100000;

-- the partners' lookup of tasks asks whether the responsible person has an open task
ALTER TABLE settask ADD COLUMN IF NOT EXISTS codpers numeric, ADD COLUMN IF NOT EXISTS sters numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS done numeric DEFAULT 0;

-- ---- what a deletion check and the supplier balances count ------------------------------------------------------
ALTER TABLE trezor1 ADD COLUMN IF NOT EXISTS obiecttranz numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS soldini (codsoldini numeric PRIMARY KEY, codpart numeric, sold numeric(17,2));
ALTER TABLE oferta ADD COLUMN IF NOT EXISTS partener numeric;
ALTER TABLE promo ADD COLUMN IF NOT EXISTS partener numeric;
ALTER TABLE promopart ADD COLUMN IF NOT EXISTS partener numeric;
ALTER TABLE obligpif ADD COLUMN IF NOT EXISTS dincaretva numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS icont numeric;
ALTER TABLE general ADD COLUMN IF NOT EXISTS moneda numeric, ADD COLUMN IF NOT EXISTS subunitatea numeric;
ALTER TABLE plati1 ADD COLUMN IF NOT EXISTS stinsa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS suma numeric(17,2);
ALTER TABLE dvi ADD COLUMN IF NOT EXISTS codintr numeric;

-- ---- working tables ------------------------------------------------------------------------------------------
-- the user's own fields of partners (document type 500), one row per partner
DO $$ BEGIN
  PERFORM pkg_cfgtables_check_struct_extensie('NPARTEXT', 'CODPART');
END $$;
CREATE SEQUENCE IF NOT EXISTS seq_npartext START 1000;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_npartext', 'npartext', NULL) ON CONFLICT DO NOTHING;
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_npart1crm', 'tmp_npartb', 'tmp_npartlstclase', 'tmp_nparttr_lnk',
  'tmp_nparttr_lnk1', 'tmp_npartconcurenti', 'tmp_npartoportunitati', 'tmp_npartactivit', 'tmp_npartsubunit',
  'tmp_npartdomact', 'tmp_nagenda1');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_npart1crm', 'npart1crm', NULL),
  ('tmp_npartb', 'npartb', NULL),
  ('tmp_npartlstclase', 'npartlstclase', NULL),
  ('tmp_nparttr_lnk', 'nparttr_lnk', NULL),
  ('tmp_nparttr_lnk1', 'nparttr_lnk1', NULL),
  ('tmp_npartconcurenti', 'npartconcurenti', NULL),
  ('tmp_npartoportunitati', 'npartoportunitati', NULL),
  ('tmp_npartactivit', 'npartactivit', NULL),
  ('tmp_npartsubunit', 'npartsubunit', NULL),
  ('tmp_npartdomact', 'npartdomact', NULL),
  ('tmp_nagenda1', 'nagenda1', 'ansfarsit numeric, lunasfarsit numeric')
ON CONFLICT (nume) DO NOTHING;
-- the monthly-record object of the card keeps each record's end month in the working table
UPDATE qlv_temp_def SET coloane = 'ansfarsit numeric, lunasfarsit numeric' WHERE nume = 'tmp_npart1';

-- The partner's tables with their working tables, the detail's key and, for the details of a detail, the
-- column that holds the parent's key and the parent table.
CREATE OR REPLACE FUNCTION qlv_npart_detalii()
RETURNS TABLE (tabela text, tmp text, cheie text, secv text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES ('npart1', 'tmp_npart1', 'codnpart1', 'seq_npart1'),
         ('npart1crm', 'tmp_npart1crm', 'codpart1crm', 'seq_npart1crm'),
         ('npartb', 'tmp_npartb', 'codpartb', 'seq_npartb'),
         ('nparttr', 'tmp_nparttr', 'codparttr', 'seq_nparttr'),
         ('nparttr_lnk', 'tmp_nparttr_lnk', 'codparttrlnk', 'seq_nparttr_lnk'),
         ('nperscontact', 'tmp_nperscontact', 'codpersc', 'seq_nperscontact'),
         ('npartdisc', 'tmp_npartdisc', 'codpartdisc', 'seq_npartdisc'),
         ('npartcodfisc', 'tmp_npartcodfisc', 'codpartcodfisc', 'seq_npartcodfisc'),
         ('npartlstclase', 'tmp_npartlstclase', 'codnpartlstclase', 'seq_npartdet'),
         ('npartoportunitati', 'tmp_npartoportunitati', 'codnpartoportunitati', 'seq_npartdet'),
         ('npartsubunit', 'tmp_npartsubunit', 'codnpartsubunit', 'seq_npartdet'),
         ('nagenda', 'tmp_nagenda', 'codagenda', 'seq_nagenda')
$$;

CREATE OR REPLACE FUNCTION pkg_nompart_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  DELETE FROM pg_temp.tmp_npart;
  FOR r IN SELECT * FROM qlv_npart_detalii() LOOP
    EXECUTE format('DELETE FROM pg_temp.%I', r.tmp);
  END LOOP;
  DELETE FROM pg_temp.tmp_nagenda1;
  DELETE FROM pg_temp.tmp_nparttr_lnk1;
  DELETE FROM pg_temp.tmp_npartconcurenti;
  DELETE FROM pg_temp.tmp_npartactivit;
  DELETE FROM pg_temp.tmp_npartdomact;
END $$;

CREATE OR REPLACE FUNCTION pkg_nompart_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  PERFORM pkg_nompart_empty_temptables();
  INSERT INTO pg_temp.tmp_npart SELECT * FROM npart WHERE codpart = pcod;
  FOR r IN SELECT * FROM qlv_npart_detalii() LOOP
    EXECUTE format('INSERT INTO pg_temp.%I SELECT * FROM %I WHERE codpart = $1 ORDER BY %I', r.tmp, r.tabela, r.cheie)
      USING pcod;
  END LOOP;
  INSERT INTO pg_temp.tmp_nagenda1 SELECT n.* FROM nagenda1 n JOIN nagenda a ON a.codagenda = n.codagenda
   WHERE a.codpart = pcod ORDER BY n.codagenda1;
  INSERT INTO pg_temp.tmp_nparttr_lnk1 SELECT n.* FROM nparttr_lnk1 n JOIN nparttr_lnk l ON l.codparttrlnk = n.codparttrlnk
   WHERE l.codpart = pcod;
  INSERT INTO pg_temp.tmp_npartconcurenti SELECT * FROM npartconcurenti WHERE codpart = pcod;
  INSERT INTO pg_temp.tmp_npartactivit SELECT * FROM npartactivit WHERE codpart = pcod;
  INSERT INTO pg_temp.tmp_npartdomact SELECT * FROM npartdomact WHERE codpart = pcod;
  PERFORM qlv_extensie_citeste('npartext', 'codpart', pcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_nompart_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nompart_empty_temptables();
  INSERT INTO pg_temp.tmp_npart (codpart, den_part) VALUES (0, '');
  PERFORM qlv_extensie_citeste('npartext', 'codpart', 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_nompart_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM npart WHERE codpart = pcod FOR UPDATE NOWAIT;
END $$;

-- The rows of a detail of a detail: their parent keys follow the parents' new keys, then they are replaced.
CREATE OR REPLACE FUNCTION qlv_npart_scrie_sub(ptable text, ptmp text, pkey text, plink text, pchei numeric[][],
                                               ppart numeric, pseq text, pcupart boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  i integer;
  cols text[] := qlv_coloane_comune(ptable, ptmp, ARRAY[pkey, plink, 'codpart']);
  lst text := (SELECT string_agg(format(', %I', x), '') FROM unnest(cols) x);
  sel text := (SELECT string_agg(format(', t.%I', x), '') FROM unnest(cols) x);
BEGIN
  IF pchei IS NOT NULL THEN
    FOR i IN 1 .. array_length(pchei, 1) LOOP
      EXECUTE format('UPDATE pg_temp.%I SET %I = $2 WHERE %I = $1', ptmp, plink, plink) USING pchei[i][1], -pchei[i][2];
    END LOOP;
    EXECUTE format('UPDATE pg_temp.%I SET %I = -%I WHERE %I < 0', ptmp, plink, plink, plink);
  END IF;
  IF pcupart THEN
    EXECUTE format('DELETE FROM %I WHERE codpart = $1', ptable) USING ppart;
    EXECUTE format('INSERT INTO %I (%I, %I, codpart%s) SELECT nextval(%L), t.%I, $1%s FROM pg_temp.%I t',
                   ptable, pkey, plink, COALESCE(lst, ''), pseq, plink, COALESCE(sel, ''), ptmp) USING ppart;
  ELSE
    EXECUTE format('DELETE FROM %I WHERE %I IN (SELECT x.%I FROM %I x WHERE x.codpart = $1)', ptable, plink, plink,
                   CASE WHEN ptable = 'nagenda1' THEN 'nagenda' ELSE 'nparttr_lnk' END) USING ppart;
    EXECUTE format('INSERT INTO %I (%I, %I%s) SELECT nextval(%L), t.%I%s FROM pg_temp.%I t WHERE t.%I IS NOT NULL',
                   ptable, pkey, plink, COALESCE(lst, ''), pseq, plink, COALESCE(sel, ''), ptmp, plink);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_nompart_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  r record;
  m record;
  agende numeric[][];
  lnk numeric[][];
  crm numeric[][];
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_npart;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Partenerul nu este incarcat (%s randuri in TMP_NPART)', n));
  END IF;
  SELECT codpart INTO vechi FROM pg_temp.tmp_npart;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_npart') ELSE vechi END;
  PERFORM qlv_scrie_master('npart', 'tmp_npart', 'codpart', id);
  UPDATE pg_temp.tmp_nagenda SET tip = 0;
  -- the details of details go first: their rows are made again under the new keys of their parents
  DELETE FROM nagenda1 WHERE codagenda IN (SELECT codagenda FROM nagenda WHERE codpart = id);
  DELETE FROM nparttr_lnk1 WHERE codparttrlnk IN (SELECT codparttrlnk FROM nparttr_lnk WHERE codpart = id);
  DELETE FROM npartconcurenti WHERE codpart = id;
  DELETE FROM npartactivit WHERE codpart = id;
  DELETE FROM npartdomact WHERE codpart = id;
  FOR r IN SELECT * FROM qlv_npart_detalii() LOOP
    FOR m IN SELECT * FROM qlv_scrie_detaliu(r.tabela, r.tmp, r.cheie, r.cheie, 'codpart', id, r.secv) LOOP
      IF m.cheie_veche IS NOT NULL THEN
        IF r.tabela = 'nagenda' THEN agende := agende || ARRAY[[m.cheie_veche, m.cheie_noua]];
        ELSIF r.tabela = 'nparttr_lnk' THEN lnk := lnk || ARRAY[[m.cheie_veche, m.cheie_noua]];
        ELSIF r.tabela = 'npart1crm' THEN crm := crm || ARRAY[[m.cheie_veche, m.cheie_noua]];
        END IF;
      END IF;
    END LOOP;
  END LOOP;
  PERFORM qlv_npart_scrie_sub('nagenda1', 'tmp_nagenda1', 'codagenda1', 'codagenda', agende, id, 'seq_nagenda1', false);
  PERFORM qlv_npart_scrie_sub('nparttr_lnk1', 'tmp_nparttr_lnk1', 'codparttrlnk1', 'codparttrlnk', lnk, id,
                              'seq_nparttr_lnk', false);
  PERFORM qlv_npart_scrie_sub('npartconcurenti', 'tmp_npartconcurenti', 'codnpartconcurenti', 'codpart1crm', crm, id,
                              'seq_npartdet', true);
  PERFORM qlv_npart_scrie_sub('npartactivit', 'tmp_npartactivit', 'codnpartactivit', 'codpart1crm', crm, id,
                              'seq_npartdet', true);
  PERFORM qlv_npart_scrie_sub('npartdomact', 'tmp_npartdomact', 'codnpartdomact', 'codpart1crm', crm, id,
                              'seq_npartdet', true);
  PERFORM qlv_extensie_scrie('npartext', 'codpart', id, 'seq_npartext');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_nompart_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  DELETE FROM nagenda1 WHERE codagenda IN (SELECT codagenda FROM nagenda WHERE codpart = pcod);
  DELETE FROM nparttr_lnk1 WHERE codparttrlnk IN (SELECT codparttrlnk FROM nparttr_lnk WHERE codpart = pcod);
  DELETE FROM npartconcurenti WHERE codpart = pcod;
  DELETE FROM npartactivit WHERE codpart = pcod;
  DELETE FROM npartdomact WHERE codpart = pcod;
  FOR r IN SELECT * FROM qlv_npart_detalii() LOOP
    EXECUTE format('DELETE FROM %I WHERE codpart = $1', r.tabela) USING pcod;
  END LOOP;
  PERFORM qlv_extensie_sterge('npartext', 'codpart', pcod);
  DELETE FROM npart WHERE codpart = pcod;
END $$;

-- The partner's name; NULL for a partner that does not exist.
CREATE OR REPLACE FUNCTION pkg_nompart_get_denpart(quelvar_result INOUT varchar, pcodpart INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT den_part FROM npart WHERE codpart = pcodpart), pcodpart
$$;

-- The partner's own activities, comma-joined.
CREATE OR REPLACE FUNCTION pkg_nompart_get_partactivit(quelvar_result INOUT varchar, pcodpart INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT string_agg(t.den_activit, ', ' ORDER BY t.den_activit) FROM npartactivit a
            JOIN nactivit t ON t.codactivit = a.codactivit WHERE a.codpart = pcodpart), pcodpart
$$;

-- ---- codes reserved per user ---------------------------------------------------------------------------------
-- A code handed to a user stays his until he saves or drops the partner: another user is handed the next one.
CREATE TABLE IF NOT EXISTS coduri_rezervate_part (
  tip varchar(20) NOT NULL, cod varchar(30) NOT NULL, userid numeric NOT NULL, PRIMARY KEY (tip, cod));

CREATE OR REPLACE FUNCTION qlv_rezerva_cod_part(ptip varchar, ptabela varchar, pcamp varchar, puserid numeric)
RETURNS varchar LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r numeric;
  rez numeric;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('coduri_rezervate_part.' || ptip));
  r := pkg_generare_coduri_next(ptabela, pcamp)::numeric;
  SELECT COALESCE(max(cod::numeric), 0) + 1 INTO rez FROM coduri_rezervate_part
   WHERE tip = ptip AND cod ~ '^[0-9]{1,18}$';
  r := greatest(r, rez);
  INSERT INTO coduri_rezervate_part (tip, cod, userid) VALUES (ptip, r::varchar, COALESCE(puserid, 0));
  RETURN r::varchar;
END $$;

DROP FUNCTION IF EXISTS pkg_generare_coduri_get_next_codintern_part(varchar, numeric);
CREATE FUNCTION pkg_generare_coduri_get_next_codintern_part(quelvar_result INOUT varchar, puserid INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_rezerva_cod_part('CODINTERN', 'npart', 'codintern', COALESCE(puserid, qlv_get_global('USERID')::numeric, 0)), puserid
$$;
DROP FUNCTION IF EXISTS pkg_generare_coduri_get_next_codextern_part(varchar, numeric);
CREATE FUNCTION pkg_generare_coduri_get_next_codextern_part(quelvar_result INOUT varchar, puserid INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_rezerva_cod_part('CODEXTERN', 'npart', 'codextern', COALESCE(puserid, qlv_get_global('USERID')::numeric, 0)), puserid
$$;
DROP FUNCTION IF EXISTS pkg_generare_coduri_get_next_idsediu(varchar, numeric);
CREATE FUNCTION pkg_generare_coduri_get_next_idsediu(quelvar_result INOUT varchar, puserid INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_rezerva_cod_part('IDSEDIU', 'nagenda', 'idsediu', COALESCE(puserid, qlv_get_global('USERID')::numeric, 0)), puserid
$$;

-- Releases what the user holds: the partner's internal and external codes, and the location identifiers.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_unlock_codintern_part(puserid numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM coduri_rezervate_part WHERE userid = puserid AND tip IN ('CODINTERN', 'CODEXTERN')
$$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_unlock_idsediu(puserid numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM coduri_rezervate_part WHERE userid = puserid AND tip = 'IDSEDIU'
$$;

-- Every partner gets a code of its own: those with an empty or repeated code are numbered after the highest.
CREATE OR REPLACE FUNCTION qlv_gen_coduri_unice_part(pcamp text) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  urm numeric;
BEGIN
  EXECUTE format('SELECT COALESCE(max(CASE WHEN %1$I ~ ''^[0-9]{1,18}$'' THEN %1$I::numeric END), 0) FROM npart', pcamp)
    INTO urm;
  FOR r IN EXECUTE format(
      'SELECT p.codpart FROM npart p WHERE p.codpart <> 0 AND (COALESCE(trim(p.%1$I), '''') = '''' OR EXISTS '
      '(SELECT 1 FROM npart q WHERE q.%1$I = p.%1$I AND q.codpart < p.codpart)) ORDER BY p.codpart', pcamp) LOOP
    urm := urm + 1;
    EXECUTE format('UPDATE npart SET %I = $1 WHERE codpart = $2', pcamp) USING urm::varchar, r.codpart;
  END LOOP;
END $$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_gen_all_part_codintern_unic(puserid numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_gen_coduri_unice_part('codintern');
  DELETE FROM coduri_rezervate_part WHERE userid = puserid AND tip = 'CODINTERN';
END $$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_gen_all_part_codextern_unic(puserid numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_gen_coduri_unice_part('codextern');
  DELETE FROM coduri_rezervate_part WHERE userid = puserid AND tip = 'CODEXTERN';
END $$;

-- ---- partner views -------------------------------------------------------------------------------------------
-- One row per partner with its monthly record valid in the working month, its main fiscal code, its registered
-- office and the names the lookups show.
CREATE OR REPLACE VIEW v_npart AS
  SELECT p.codpart, p.den_part, p.codextern, p.codintern, p.codmoneda, p.blocat, p.inactiv, p.tippartener,
         p.coldiscount, p.infoblocat, p.autorizatie, COALESCE(p.persoanafizica, 0) AS persoanafizica, p.strategic,
         p.splittva, p.obs, p.codclasa, p.expirareautoriz, p.tvalaincasare, p.majorari, p.codresponsabil, p.regcom,
         COALESCE(p.lead, 0) AS lead, p.iescucomanda, p.dataadaugarii,
         COALESCE(l.scadentac, p.scadentac) AS scadentac, COALESCE(l.scadentav, p.scadentav) AS scadentav,
         COALESCE(NULLIF(l.discount, 0), p.discount) AS discount,
         cf.cod_codfiscal, cf.codfiscal, s.codagent, lo.den_localit, j.den_judet, j.simbauto, t.den_tara,
         t.statcomunitar, cp.codcatpret, cp.tip AS tipcatpret, cp.denumire AS den_catpret, c.simbol AS simbolclasa,
         c.den_clasep, p.cifraafaceri, p.nrangajati, NULL::varchar AS dendomeniuact, NULL::varchar AS responsabilsrv,
         NULL::varchar AS agent, NULL::varchar AS dencampanie, NULL::varchar AS activitproprie,
         CASE WHEN COALESCE(p.tippartener, 0)::int & 64 = 64 THEN 1 ELSE 0 END AS instp
    FROM npart p
    LEFT JOIN npart1 l ON l.codnpart1 = (SELECT x.codnpart1 FROM npart1 x WHERE x.codpart = p.codpart
                                            AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()
                                          ORDER BY x.anstart * 12 + x.lunastart DESC, x.codnpart1 DESC LIMIT 1)
    LEFT JOIN npartcodfisc cf ON cf.codpartcodfisc = (SELECT min(y.codpartcodfisc) FROM npartcodfisc y
                                                       WHERE y.codpart = p.codpart AND y.principal = 1)
    LEFT JOIN nagenda s ON s.codagenda = (SELECT min(z.codagenda) FROM nagenda z WHERE z.codpart = p.codpart
                                             AND COALESCE(z.tip, 0) = 0 AND COALESCE(z.sediusocial, 0)::int & 4 = 4
                                             AND COALESCE(z.inactiv, 0) = 0)
    LEFT JOIN nlocalit lo ON lo.codlocalit = s.codlocalit
    LEFT JOIN njudet j ON j.codjudet = lo.codjudet
    LEFT JOIN ntari t ON t.codtara = lo.codtara
    LEFT JOIN ncatpret cp ON cp.codcatpret = p.codcategpret
    LEFT JOIN nclasep c ON c.codclasep = p.codclasa;

-- The partners with the lead state of their CRM record in force.
CREATE OR REPLACE VIEW v_npart_leads AS
  SELECT v.codpart, v.den_part, v.codextern, v.codintern, v.blocat, v.inactiv, v.tippartener, v.persoanafizica,
         v.strategic, v.obs, v.codclasa, v.regcom, v.codfiscal, v.cod_codfiscal, v.den_localit, v.den_judet,
         v.simbauto, v.agent, v.dencampanie, v.activitproprie, v.simbolclasa, v.responsabilsrv,
         c.cifraafaceri, c.nrangajati, NULL::varchar AS dendomeniuact, v.autorizatie, COALESCE(c.lead, 0) AS lead
    FROM v_npart v
    LEFT JOIN npart1crm c ON c.codpart1crm = (
      SELECT x.codpart1crm FROM npart1crm x WHERE x.codpart = v.codpart
         AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()
         AND EXTRACT(YEAR FROM COALESCE(x.dataend, current_date)) * 12
             + EXTRACT(MONTH FROM COALESCE(x.dataend, current_date)) >= qlv_luna_lucru_cod()
       ORDER BY x.datastart DESC NULLS LAST, x.codpart1crm DESC LIMIT 1);

-- A location's serving mode suits the promotion being edited: any mode when none is set.
CREATE OR REPLACE FUNCTION pkg_nompart_tipservire_locatii_ok(quelvar_result INOUT numeric, pmodservire INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE t numeric := COALESCE(qlv_get_pkg('PKG_NOMPART.TIPSERVIRE_LOCATII')::numeric, 0);
BEGIN
  quelvar_result := CASE WHEN t = 0 OR COALESCE(pmodservire, 0) = t THEN 1 ELSE 0 END;
END $$;

-- ---- one location edited on its own ----------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_agenda_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nagenda;
  DELETE FROM pg_temp.tmp_nagenda1;
END $$;

CREATE OR REPLACE FUNCTION pkg_agenda_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_agenda_empty_temptables();
  INSERT INTO pg_temp.tmp_nagenda SELECT * FROM nagenda WHERE codagenda = pcod;
  INSERT INTO pg_temp.tmp_nagenda1 SELECT * FROM nagenda1 WHERE codagenda = pcod ORDER BY codagenda1;
END $$;

CREATE OR REPLACE FUNCTION pkg_agenda_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_agenda_empty_temptables();
  INSERT INTO pg_temp.tmp_nagenda (codagenda, tip) VALUES (0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_agenda_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nagenda WHERE codagenda = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_agenda_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nagenda;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Locatia nu este incarcata (%s randuri in TMP_NAGENDA)', n));
  END IF;
  SELECT codagenda INTO vechi FROM pg_temp.tmp_nagenda;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nagenda') ELSE vechi END;
  PERFORM qlv_scrie_master('nagenda', 'tmp_nagenda', 'codagenda', id);
  PERFORM qlv_scrie_detaliu('nagenda1', 'tmp_nagenda1', 'codagenda1', 'codagenda1', 'codagenda', id, 'seq_nagenda1');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_agenda_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nagenda1 WHERE codagenda = pcod;
  DELETE FROM nagenda WHERE codagenda = pcod;
END $$;
