-- Cash desks and bank accounts: the account with its monthly accounting configuration and its balances, the
-- working tables the data module loads and saves, the package behind them and the tables the delete guard and
-- the regularisation check read. The client addresses the monthly tables by position. Nothing here commits.

-- ---- the account ------------------------------------------------------------------------------------------------
ALTER TABLE nbankcont ADD COLUMN IF NOT EXISTS codbank numeric, ADD COLUMN IF NOT EXISTS den_cont varchar(100),
  ADD COLUMN IF NOT EXISTS codlocalitate numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS filiala varchar(100), ADD COLUMN IF NOT EXISTS datadeskis date,
  ADD COLUMN IF NOT EXISTS datainkis date, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS credit numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS farareg numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS conttva numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fara_cash_flow numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS pos numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS posid varchar(30);
ALTER TABLE nbankcont ALTER COLUMN codmoneda SET DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_nbankcont START 1000;
-- The account's addresses and contact persons.
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS codbankcont numeric;
ALTER TABLE nperscontact ADD COLUMN IF NOT EXISTS codbankcont numeric;
CREATE SEQUENCE IF NOT EXISTS seq_nperscontact_cont START 900000;
CREATE SEQUENCE IF NOT EXISTS seq_nbankcont1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_nbanksoldluna START 100000;

-- 0 the description's key, 1 the account, 2 the accounting configuration, 3 and 4 the start.
SELECT qlv_reorder_columns('nbankcont1', ARRAY['codnbankcont1', 'codbankcont', 'codiobanca', 'anstart', 'lunastart']);

-- Balances per month: 0 key, 1 account, 2 national currency, 3 the account's currency, 4 and 5 the month,
-- 6 regularised at the month's end, 7 the rate.
CREATE TABLE IF NOT EXISTS nbanksoldluna (
  codnbanksoldluna numeric PRIMARY KEY,
  codbankcont numeric NOT NULL,
  soldlei numeric(15,2) DEFAULT 0,
  soldvaluta numeric(15,2) DEFAULT 0,
  an numeric,
  luna numeric,
  regularizare numeric DEFAULT 0,
  curs numeric(15,6)
);

-- The account's user-defined fields (document type 519).
CREATE TABLE IF NOT EXISTS bankcontext (codbankcontext numeric PRIMARY KEY, codbankcont numeric);
CREATE SEQUENCE IF NOT EXISTS seq_bankcontext START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nbankcont', 'nbankcont', NULL),
  ('tmp_nbankcont1', 'nbankcont1', 'ansfarsit numeric, lunasfarsit numeric'),
  ('tmp_nbanksoldluna', 'nbanksoldluna', NULL),
  ('tmp_bankcontext', 'bankcontext', NULL),
  ('tmp_curs_bankcont_luna', NULL, 'codbankcont numeric, curs numeric(15,6)')
ON CONFLICT DO NOTHING;
-- The user's dedicated accounts are named by the account's own key.
UPDATE qlv_temp_def SET coloane = 'codbankcont numeric' WHERE nume = 'tmp_conturidedicate';

-- ---- what uses an account ---------------------------------------------------------------------------------------
ALTER TABLE trezor ADD COLUMN IF NOT EXISTS codbanca numeric, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 0;
ALTER TABLE trezor1 ADD COLUMN IF NOT EXISTS obiecttranz numeric;
ALTER TABLE obligpif ADD COLUMN IF NOT EXISTS semnificatie numeric;
CREATE TABLE IF NOT EXISTS moduriplati (codmodplata numeric PRIMARY KEY, denumire varchar(100));
ALTER TABLE moduriplati ADD COLUMN IF NOT EXISTS codbankcont numeric;
-- Currency regularisations (type 45 for cash and bank) and their lines per account.
CREATE TABLE IF NOT EXISTS reg (codreg numeric PRIMARY KEY);
ALTER TABLE reg ADD COLUMN IF NOT EXISTS tipreg numeric, ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS codmoneda numeric,
  ADD COLUMN IF NOT EXISTS curs numeric(15,6);
CREATE TABLE IF NOT EXISTS regtrezor1 (codregtrezor1 numeric PRIMARY KEY);
ALTER TABLE regtrezor1 ADD COLUMN IF NOT EXISTS codreg numeric, ADD COLUMN IF NOT EXISTS codbankcont numeric;

-- ---- the package --------------------------------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_conturibanci_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nbankcont;
  DELETE FROM pg_temp.tmp_nbankcont1;
  DELETE FROM pg_temp.tmp_nbanksoldluna;
  DELETE FROM pg_temp.tmp_bankcontext;
  DELETE FROM pg_temp.tmp_nagenda;
  DELETE FROM pg_temp.tmp_nperscontact;
END $$;

CREATE OR REPLACE FUNCTION pkg_conturibanci_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_conturibanci_empty_temptables();
  PERFORM qlv_cfg_citeste('nbankcont', 'tmp_nbankcont', 'codbankcont', pcod);
  INSERT INTO pg_temp.tmp_nbankcont1 (codnbankcont1, codbankcont, codiobanca, anstart, lunastart)
    SELECT codnbankcont1, codbankcont, codiobanca, anstart, lunastart FROM nbankcont1 WHERE codbankcont = pcod
     ORDER BY anstart * 12 + lunastart;
  PERFORM qlv_cfg_citeste('nbanksoldluna', 'tmp_nbanksoldluna', 'codbankcont', pcod);
  PERFORM qlv_cfg_citeste('bankcontext', 'tmp_bankcontext', 'codbankcont', pcod);
  INSERT INTO pg_temp.tmp_nagenda SELECT * FROM nagenda WHERE codbankcont = pcod ORDER BY codagenda;
  INSERT INTO pg_temp.tmp_nperscontact SELECT * FROM nperscontact WHERE codbankcont = pcod ORDER BY codpersc;
END $$;

CREATE OR REPLACE FUNCTION pkg_conturibanci_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_conturibanci_empty_temptables();
  INSERT INTO pg_temp.tmp_nbankcont (codbankcont, nrcont, codbank, codlocalitate, codmoneda, credit)
    VALUES (0, '', 0, 0, 0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_conturibanci_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nbankcont WHERE codbankcont = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_conturibanci_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  vcod numeric;
BEGIN
  SELECT count(*), max(codbankcont) INTO n, vechi FROM pg_temp.tmp_nbankcont;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Contul nu este incarcat (%s randuri in TMP_NBANKCONT)', n));
  END IF;
  vcod := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nbankcont') ELSE vechi END;
  -- the older columns the agent and the session read follow the account's own
  UPDATE pg_temp.tmp_nbankcont SET codsubunit = NULLIF(subunitatea, 0);
  PERFORM qlv_scrie_master('nbankcont', 'tmp_nbankcont', 'codbankcont', vcod);
  PERFORM qlv_scrie_detaliu('nbankcont1', 'tmp_nbankcont1', 'codnbankcont1', 'codnbankcont1', 'codbankcont', vcod,
                            'seq_nbankcont1');
  PERFORM qlv_scrie_detaliu('nbanksoldluna', 'tmp_nbanksoldluna', 'codnbanksoldluna', 'codnbanksoldluna',
                            'codbankcont', vcod, 'seq_nbanksoldluna');
  PERFORM qlv_scrie_detaliu('bankcontext', 'tmp_bankcontext', 'codbankcontext', 'codbankcontext', 'codbankcont', vcod,
                            'seq_bankcontext');
  -- addresses and contact persons: only the account's own rows are replaced
  UPDATE pg_temp.tmp_nagenda SET codbankcont = vcod, codsubunit = NULL, codpart = NULL, codgest = NULL, codpers = NULL;
  PERFORM qlv_scrie_detaliu('nagenda', 'tmp_nagenda', 'codagenda', 'codagenda', 'codbankcont', vcod, 'seq_nagenda');
  UPDATE pg_temp.tmp_nperscontact SET codbankcont = vcod, codpart = NULL;
  PERFORM qlv_scrie_detaliu('nperscontact', 'tmp_nperscontact', 'codpersc', 'codpersc', 'codbankcont', vcod,
                            'seq_nperscontact_cont');
  precid := vcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_conturibanci_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nbankcont1 WHERE codbankcont = pcod;
  DELETE FROM nbanksoldluna WHERE codbankcont = pcod;
  DELETE FROM bankcontext WHERE codbankcont = pcod;
  DELETE FROM nagenda WHERE codbankcont = pcod;
  DELETE FROM nperscontact WHERE codbankcont = pcod;
  DELETE FROM nbankcont WHERE codbankcont = pcod;
END $$;

-- The account's treasury taken out of the monthly bank balances (run once its delete is allowed).
CREATE OR REPLACE FUNCTION pkg_conturibanci_sterge_trezor_din_soldbanca(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM soldbankluna WHERE codbankcont = pcod;
END $$;

-- The bank and the transfer source the session chose (0 when none).
CREATE OR REPLACE FUNCTION pkg_conturibanci_getbancacurenta(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(NULLIF(qlv_get_pkg('PKG_CONTURIBANCI.BANCACURENTA'), '')::numeric, 0), fakeparam
$$;
CREATE OR REPLACE FUNCTION pkg_conturibanci_getcont_sursa_virament(quelvar_result INOUT numeric,
                                                                   fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(NULLIF(qlv_get_pkg('PKG_CONTURIBANCI.CONT_SURSA_VIRAMENT'), '')::numeric, 0), fakeparam
$$;

-- ---- what the loan-tranche and bank-balance lookups read -------------------------------------------------------
ALTER TABLE obligpif ADD COLUMN IF NOT EXISTS resttransa numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS contbanktranzactie numeric;
ALTER TABLE general ADD COLUMN IF NOT EXISTS doc varchar(20), ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS curs numeric(15,6);
ALTER TABLE trezor1 ADD COLUMN IF NOT EXISTS codtrezor numeric, ADD COLUMN IF NOT EXISTS datadoc date;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_obligpif_initial', NULL, 'codtransa numeric')
ON CONFLICT DO NOTHING;
-- The balances of every account in the working month.
CREATE OR REPLACE VIEW v_solduribanciluna AS
  SELECT s.codbankcont, s.soldlei, s.soldvaluta FROM soldbankluna s
   WHERE s.an * 12 + s.luna = qlv_luna_lucru_cod();
