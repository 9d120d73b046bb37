-- Retail partners: the shops' customers with their seats, fiscal codes, discount criteria, delegates and bank
-- accounts, edited through their working tables and PKG_NPARTRETAIL. The synchroniser's take-over of a
-- workstation's partners uses working tables of the same names: they keep here the columns it reads besides
-- those of the retail partner's tables, and its preparation names its columns.

CREATE SEQUENCE IF NOT EXISTS seq_npartretail START 1;
CREATE SEQUENCE IF NOT EXISTS seq_npartretail_det START 1;

CREATE TABLE IF NOT EXISTS npartretail (
  codpartretail numeric PRIMARY KEY,
  codpart numeric DEFAULT 0,
  denumire varchar(100),
  codextern varchar(30),
  codintern varchar(30),
  regcom varchar(30),
  obs varchar(500),
  codclasa numeric DEFAULT 0,
  fidelizare numeric DEFAULT 0,
  blocat numeric DEFAULT 0,
  infoblocat varchar(200),
  datanastere date,
  tippart numeric DEFAULT 0,
  codcategpret numeric DEFAULT 0,
  coldiscount numeric DEFAULT 1,
  modificat numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS nsediipartretail (
  cod numeric PRIMARY KEY,
  codpartretail numeric NOT NULL,
  denumire varchar(100),
  sediusocial numeric DEFAULT 0,
  codlocalit numeric DEFAULT 0,
  denlocalit varchar(100),
  codjudet numeric DEFAULT 0,
  codtara numeric DEFAULT 0,
  sector varchar(5),
  strada varchar(100),
  nr1 varchar(10),
  nr2 varchar(10),
  bloc varchar(10),
  scara varchar(10),
  etaj varchar(10),
  apart varchar(10),
  codpostal varchar(10),
  telefon varchar(30),
  fax varchar(30),
  email varchar(100)
);
CREATE TABLE IF NOT EXISTS ncodfiscretail (
  cod numeric PRIMARY KEY,
  codpartretail numeric NOT NULL,
  codfiscal varchar(30),
  principal numeric DEFAULT 0
);
-- the discount criteria of a retail partner: npartdiscretail, with the discounts
CREATE TABLE IF NOT EXISTS ndelegatretail (
  cod numeric PRIMARY KEY,
  codpartretail numeric NOT NULL,
  delegat varchar(100),
  cnp varchar(20),
  doc varchar(20),
  seriedoc varchar(10),
  nrdoc varchar(20),
  eliberat varchar(50),
  datadoc date,
  mijltransp varchar(50),
  nrtransp varchar(20),
  activ numeric DEFAULT 1,
  implicit numeric DEFAULT 0,
  obs varchar(200),
  codparttr numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS nbanciretail (
  cod numeric PRIMARY KEY,
  codpartretail numeric NOT NULL,
  codbank numeric DEFAULT 0,
  denbanca varchar(100),
  sucursala varchar(100),
  codlocalit numeric DEFAULT 0,
  denlocalit varchar(100),
  codjudet numeric DEFAULT 0,
  codtara numeric DEFAULT 0,
  contbanca varchar(34),
  implicit numeric DEFAULT 0,
  codmoneda numeric DEFAULT 0
);

-- The working tables: the retail partner's columns first (the first is the key the client writes by), then
-- what the synchroniser carries.
UPDATE qlv_temp_def SET baza = 'npartretail',
  coloane = 'den_part varchar(100), persoanafizica numeric, proccurstransf numeric, tipanalizapret numeric, '
            'splittva numeric, codpostretail numeric, postat numeric DEFAULT 0'
 WHERE nume = 'tmp_npartretail';
UPDATE qlv_temp_def SET baza = 'nsediipartretail', coloane = 'codpart numeric, codsubunit numeric'
 WHERE nume = 'tmp_nsediipartretail';
UPDATE qlv_temp_def SET baza = 'ncodfiscretail', coloane = 'codpart numeric' WHERE nume = 'tmp_ncodfiscretail';
UPDATE qlv_temp_def SET baza = 'npartdiscretail', coloane = 'codpart numeric, codclasa numeric, discount numeric(7,3)'
 WHERE nume = 'tmp_npartdiscretail';
UPDATE qlv_temp_def SET baza = 'ndelegatretail', coloane = 'codpart numeric, nume varchar(100), ci varchar(30)'
 WHERE nume = 'tmp_ndelegatretail';
UPDATE qlv_temp_def SET baza = 'nbanciretail', coloane = 'codpart numeric, nrcont varchar(34)'
 WHERE nume = 'tmp_nbanciretail';

-- Workstation: the queued partners into the working tables, column by column.
CREATE OR REPLACE FUNCTION qlv_prepare_partretail(pstare numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  vpost numeric := qlv_post_retail_propriu();
BEGIN
  PERFORM pkg_npartretail_clear_partretail_temps();
  INSERT INTO pg_temp.tmp_npartretail (codpartretail, codpart, denumire, den_part, regcom, persoanafizica, tippart,
                                       proccurstransf, tipanalizapret, splittva, codpostretail, postat)
  SELECT n.codpart, n.codpart, n.den_part, n.den_part, n.regcom, n.persoanafizica, n.persoanafizica,
         n.proccurstransf, n.tipanalizapret, n.splittva, vpost, 0
    FROM npart n JOIN syncpartretail s ON s.codpart = n.codpart AND s.stare = pstare;
  INSERT INTO pg_temp.tmp_nsediipartretail (cod, codpartretail, codpart, codsubunit, email, sector, strada, nr1, nr2,
                                            bloc, scara, etaj, apart, codlocalit, telefon, sediusocial, codpostal)
  SELECT a.codagenda, a.codpart, a.codpart, a.codsubunit, a.email, a.sector, a.strada, a.nr1, a.nr2, a.bloc, a.scara,
         a.etaj, a.apart, a.codlocalit, a.telefon, a.sediusocial, a.codpostal
    FROM nagenda a WHERE a.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_ncodfiscretail (cod, codpartretail, codpart, codfiscal, principal)
  SELECT c.codpartcodfisc, c.codpart, c.codpart, c.codfiscal, c.principal
    FROM npartcodfisc c WHERE c.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_npartdiscretail (codpartdiscretail, codpartretail, codpart, codclasa, discount)
  SELECT d.codpartdisc, d.codpart, d.codpart, d.codclasa, d.discount
    FROM npartdisc d WHERE d.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_ndelegatretail (cod, codpartretail, codpart, delegat, nume, ci)
  SELECT d.coddelegat, d.codpart, d.codpart, d.nume, d.nume, d.ci
    FROM ndelegat d WHERE d.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_nbanciretail (cod, codpartretail, codpart, codbank, contbanca, nrcont)
  SELECT b.codpartbanca, b.codpart, b.codpart, b.codbank, b.nrcont, b.nrcont
    FROM npartbanci b WHERE b.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_nlocalit SELECT l.* FROM nlocalit l
   WHERE l.codlocalit IN (SELECT codlocalit FROM pg_temp.tmp_nsediipartretail);
  INSERT INTO pg_temp.tmp_nbank SELECT b.* FROM nbank b WHERE b.codbank IN (SELECT codbank FROM pg_temp.tmp_nbanciretail);
END $$;

-- ---- the retail partner card ----
CREATE OR REPLACE FUNCTION qlv_npartretail_detalii() RETURNS TABLE (tabela text, tmp text, cheie text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES ('nsediipartretail', 'tmp_nsediipartretail', 'cod'), ('ncodfiscretail', 'tmp_ncodfiscretail', 'cod'),
         ('npartdiscretail', 'tmp_npartdiscretail', 'codpartdiscretail'), ('ndelegatretail', 'tmp_ndelegatretail', 'cod'),
         ('nbanciretail', 'tmp_nbanciretail', 'cod')
$$;

CREATE OR REPLACE FUNCTION pkg_npartretail_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  DELETE FROM pg_temp.tmp_npartretail;
  FOR r IN SELECT * FROM qlv_npartretail_detalii() LOOP
    EXECUTE format('DELETE FROM pg_temp.%I', r.tmp);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_npartretail_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  cols text;
BEGIN
  PERFORM pkg_npartretail_empty_temptables();
  cols := array_to_string(qlv_coloane_comune('npartretail', 'tmp_npartretail', ARRAY[]::text[]), ', ');
  EXECUTE format('INSERT INTO pg_temp.tmp_npartretail (%s) SELECT %s FROM npartretail WHERE codpartretail = $1', cols, cols)
    USING pcod;
  FOR r IN SELECT * FROM qlv_npartretail_detalii() LOOP
    cols := array_to_string(qlv_coloane_comune(r.tabela, r.tmp, ARRAY[]::text[]), ', ');
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE codpartretail = $1 ORDER BY %I', r.tmp, cols,
                   cols, r.tabela, r.cheie) USING pcod;
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_npartretail_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_npartretail_empty_temptables();
  INSERT INTO pg_temp.tmp_npartretail (codpartretail, denumire, tippart) VALUES (0, '', 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_npartretail_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM npartretail WHERE codpartretail = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_npartretail_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  r record;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_npartretail;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Partenerul retail nu este incarcat (%s randuri in TMP_NPARTRETAIL)', n));
  END IF;
  SELECT codpartretail INTO vechi FROM pg_temp.tmp_npartretail;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_npartretail') ELSE vechi END;
  PERFORM qlv_scrie_master('npartretail', 'tmp_npartretail', 'codpartretail', id);
  FOR r IN SELECT * FROM qlv_npartretail_detalii() LOOP
    PERFORM qlv_scrie_detaliu(r.tabela, r.tmp, r.cheie, r.cheie, 'codpartretail', id, 'seq_npartretail_det');
  END LOOP;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_npartretail_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  FOR r IN SELECT * FROM qlv_npartretail_detalii() LOOP
    EXECUTE format('DELETE FROM %I WHERE codpartretail = $1', r.tabela) USING pcod;
  END LOOP;
  DELETE FROM npartretail WHERE codpartretail = pcod;
END $$;

-- A saved change: the retail partner is marked for whoever takes retail partners over.
CREATE OR REPLACE FUNCTION pkg_npartretail_set_flag_modif(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE npartretail SET modificat = 1 WHERE codpartretail = pcod;
END $$;

-- 1 when no other retail partner has the code
CREATE OR REPLACE FUNCTION pkg_npartretail_cod_fiscal_unic(quelvar_result INOUT numeric, pcod INOUT numeric,
                                                          pcodfiscal INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := CASE WHEN EXISTS (SELECT 1 FROM ncodfiscretail c WHERE upper(trim(c.codfiscal)) =
                                        upper(trim(pcodfiscal)) AND c.codpartretail <> COALESCE(pcod, 0))
                         THEN 0 ELSE 1 END;
END $$;

CREATE OR REPLACE VIEW v_locatiipartretail AS
  SELECT s.cod, s.codpartretail, s.denumire, p.codextern, p.codintern,
         COALESCE(l.den_localit, s.denlocalit) AS den_localit, p.obs,
         concat_ws(', ', NULLIF(s.strada, ''), NULLIF(s.nr1, ''), NULLIF(s.bloc, ''), NULLIF(s.scara, ''),
                   NULLIF(s.etaj, ''), NULLIF(s.apart, '')) AS adresa
    FROM nsediipartretail s JOIN npartretail p ON p.codpartretail = s.codpartretail
    LEFT JOIN nlocalit l ON l.codlocalit = s.codlocalit;
CREATE OR REPLACE VIEW v_coduriFiscaleretail AS
  SELECT c.cod, c.codpartretail, c.codfiscal, c.principal FROM ncodfiscretail c;
