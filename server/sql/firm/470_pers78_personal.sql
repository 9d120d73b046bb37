-- The personnel file as an edited nomenclature: the person row with the columns its module and card read, the
-- monthly records, the person's address, the curriculum tables, the sales agents' limits, the user's own fields,
-- the working tables, the package that loads and saves one person, the approver password, the copy of an agent's
-- limits to other persons, the registration numbers reserved per user and what the deletion check reads.
-- Nothing here commits.

-- ---- person row ------------------------------------------------------------------------------------------------
-- The registration number is a number and the approver password a digest of 32 characters.
DO $$
BEGIN
  IF (SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = 'npers'
         AND column_name = 'marca') = 'character varying' THEN
    ALTER TABLE npers ALTER COLUMN marca TYPE numeric
      USING CASE WHEN trim(marca) ~ '^[0-9]{1,18}$' THEN trim(marca)::numeric END;
  END IF;
  IF (SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = 'npers'
         AND column_name = 'accmas') = 'numeric' THEN
    ALTER TABLE npers ALTER COLUMN accmas TYPE varchar(32) USING NULL;
  END IF;
END $$;
ALTER TABLE npers ADD COLUMN IF NOT EXISTS marca numeric, ADD COLUMN IF NOT EXISTS accmas varchar(32),
  ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS agent numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS delegat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS orepezi numeric,
  ADD COLUMN IF NOT EXISTS comision numeric(7,2), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS codcatpret numeric,
  ADD COLUMN IF NOT EXISTS codloc numeric, ADD COLUMN IF NOT EXISTS codsubunit numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS codanaliza numeric,
  ADD COLUMN IF NOT EXISTS codanalizanod numeric, ADD COLUMN IF NOT EXISTS iban varchar(34),
  ADD COLUMN IF NOT EXISTS codbank numeric, ADD COLUMN IF NOT EXISTS biseria varchar(10),
  ADD COLUMN IF NOT EXISTS binr varchar(20), ADD COLUMN IF NOT EXISTS bieliberatde varchar(100),
  ADD COLUMN IF NOT EXISTS ladatade date, ADD COLUMN IF NOT EXISTS cetatenie numeric DEFAULT -1,
  ADD COLUMN IF NOT EXISTS taran numeric, ADD COLUMN IF NOT EXISTS locnastere numeric,
  ADD COLUMN IF NOT EXISTS scivila numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS prenumem varchar(50),
  ADD COLUMN IF NOT EXISTS prenumet varchar(50), ADD COLUMN IF NOT EXISTS strainatate numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS poza bytea, ADD COLUMN IF NOT EXISTS dataangajarii date,
  ADD COLUMN IF NOT EXISTS dataplecarii date, ADD COLUMN IF NOT EXISTS agenda numeric;
CREATE SEQUENCE IF NOT EXISTS seq_npers START 1000;

-- Monthly records: the job data valid from a month on.
ALTER TABLE npers1 ADD COLUMN IF NOT EXISTS codiopers numeric, ADD COLUMN IF NOT EXISTS codformatie numeric,
  ADD COLUMN IF NOT EXISTS schimb numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codfunctie numeric,
  ADD COLUMN IF NOT EXISTS codmeserie numeric;
CREATE SEQUENCE IF NOT EXISTS seq_npers1 START 1000;

-- The person's address is a row of the locations.
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS adresa varchar(200), ADD COLUMN IF NOT EXISTS telefonp varchar(50),
  ADD COLUMN IF NOT EXISTS fax varchar(50);
CREATE SEQUENCE IF NOT EXISTS seq_nagenda START 100000;

-- Work teams name the warehouse whose shifts their people work in.
ALTER TABLE formatii ADD COLUMN IF NOT EXISTS codgest numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS nrschimburi numeric;
ALTER TABLE nbank ADD COLUMN IF NOT EXISTS codswift varchar(20);

-- ---- curriculum ------------------------------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS nperscvscol (
  codnperscvscol numeric PRIMARY KEY, codpers numeric, nr numeric, dela date, panala date, scoala varchar(200));
CREATE TABLE IF NOT EXISTS nperscvlocm (
  codnperscvlocm numeric PRIMARY KEY, codpers numeric, nr numeric, dela date, panala date, locmunca varchar(200),
  codfiscal varchar(30));
CREATE TABLE IF NOT EXISTS nperscvskil (codnperscvskil numeric PRIMARY KEY, codpers numeric, nr numeric,
  skill varchar(200));
CREATE TABLE IF NOT EXISTS nperscvpas (codnperscvpas numeric PRIMARY KEY, codpers numeric, nr numeric,
  pasiune varchar(200));
CREATE SEQUENCE IF NOT EXISTS seq_nperscv START 1000;
-- the courses a person followed, shown read-only on the card
ALTER TABLE nperscursx ADD COLUMN IF NOT EXISTS ore_realiz numeric(10,2), ADD COLUMN IF NOT EXISTS den_obiectiv varchar(200),
  ADD COLUMN IF NOT EXISTS tipformare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nivelformare numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS suplim numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nr numeric;

-- ---- sales agents' limits ----------------------------------------------------------------------------------------
-- Per validity interval: the maximum value per currency and the maximum discount per article and partner class.
CREATE TABLE IF NOT EXISTS nagenti1 (
  codagent1 numeric PRIMARY KEY, codpers numeric, datastart date, dataend date);
CREATE TABLE IF NOT EXISTS nagentival (
  codagentival numeric PRIMARY KEY, codagent1 numeric, codpers numeric, codmoneda numeric, valmax numeric(17,2),
  simbol varchar(10));
CREATE TABLE IF NOT EXISTS nagentiproc (
  codagentiproc numeric PRIMARY KEY, codagent1 numeric, codpers numeric, codobiect numeric,
  clasaobiect numeric DEFAULT 1, codpart numeric, clasapart numeric DEFAULT 1, proc numeric(7,2),
  denart varchar(100), denpart varchar(100));
CREATE SEQUENCE IF NOT EXISTS seq_nagenti START 1000;

-- ---- what the views and the deletion check read ------------------------------------------------------------------
ALTER TABLE trezor ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS codbanca numeric;
ALTER TABLE trezor1 ADD COLUMN IF NOT EXISTS obiecttranz numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codpart numeric;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS agent numeric;
ALTER TABLE inventar ADD COLUMN IF NOT EXISTS responsabil numeric;
CREATE TABLE IF NOT EXISTS utilaje2c (codutilaje2c numeric PRIMARY KEY, codutilaj numeric, codcomanda1 numeric);
CREATE TABLE IF NOT EXISTS utilaje2p (codutilaje2p numeric PRIMARY KEY, codutilaj numeric, codpers numeric);

-- ---- working tables ------------------------------------------------------------------------------------------------
DO $$ BEGIN
  PERFORM pkg_cfgtables_check_struct_extensie('NPERSEXT', 'CODPERS');
END $$;
CREATE SEQUENCE IF NOT EXISTS seq_npersext START 1000;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_npers', 'npers', NULL),
  ('tmp_npers1', 'npers1', 'ansfarsit numeric, lunasfarsit numeric'),
  ('tmp_nagenda_pers', 'nagenda', NULL),
  ('tmp_nperscvscol', 'nperscvscol', NULL),
  ('tmp_nperscvlocm', 'nperscvlocm', NULL),
  ('tmp_nperscvskil', 'nperscvskil', NULL),
  ('tmp_nperscvpas', 'nperscvpas', NULL),
  ('tmp_nagenti1', 'nagenti1', NULL),
  ('tmp_nagentival', 'nagentival', NULL),
  ('tmp_nagentiproc', 'nagentiproc', NULL),
  ('tmp_npersext', 'npersext', NULL),
  ('tmp_npers_manevra', NULL, 'codpers numeric, numeprenume varchar(201), selectat numeric DEFAULT 0')
ON CONFLICT (nume) DO UPDATE SET baza = EXCLUDED.baza, coloane = EXCLUDED.coloane;
-- the course rows take the columns the card shows
UPDATE qlv_temp_def SET coloane = coloane || ', ore_realiz numeric(10,2), den_obiectiv varchar(200), '
    'tipformare numeric, nivelformare numeric, suplim numeric, nr numeric'
 WHERE nume = 'tmp_nperscursx' AND baza IS NULL AND coloane NOT LIKE '%ore_realiz%';

-- The person's detail tables with their working tables, keys and sequences.
CREATE OR REPLACE FUNCTION qlv_npers_detalii()
RETURNS TABLE (tabela text, tmp text, cheie text, secv text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES ('npers1', 'tmp_npers1', 'codnpers1', 'seq_npers1'),
         ('nperscvscol', 'tmp_nperscvscol', 'codnperscvscol', 'seq_nperscv'),
         ('nperscvlocm', 'tmp_nperscvlocm', 'codnperscvlocm', 'seq_nperscv'),
         ('nperscvskil', 'tmp_nperscvskil', 'codnperscvskil', 'seq_nperscv'),
         ('nperscvpas', 'tmp_nperscvpas', 'codnperscvpas', 'seq_nperscv')
$$;

CREATE OR REPLACE FUNCTION pkg_nompers_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  FOR r IN SELECT x FROM unnest(ARRAY['tmp_npers', 'tmp_npers1', 'tmp_nagenda_pers', 'tmp_nperscvscol',
             'tmp_nperscvlocm', 'tmp_nperscvskil', 'tmp_nperscvpas', 'tmp_nperscursx', 'tmp_nagenti1',
             'tmp_nagentival', 'tmp_nagentiproc']) x LOOP
    CALL create_qlv_temp(r.x);
    EXECUTE format('DELETE FROM pg_temp.%I', r.x);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_nompers_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  PERFORM pkg_nompers_empty_temptables();
  INSERT INTO pg_temp.tmp_npers SELECT * FROM npers WHERE codpers = pcod;
  FOR r IN SELECT * FROM qlv_npers_detalii() LOOP
    EXECUTE format('INSERT INTO pg_temp.%I SELECT * FROM %I WHERE codpers = $1 ORDER BY %I', r.tmp, r.tabela, r.cheie)
      USING pcod;
  END LOOP;
  INSERT INTO pg_temp.tmp_nagenda_pers SELECT a.* FROM nagenda a JOIN npers p ON p.agenda = a.codagenda
   WHERE p.codpers = pcod;
  INSERT INTO pg_temp.tmp_nperscursx (codnperscurs, codpers, codcurs, codtema, stare, data, nota, dataplan, ore_realiz,
                                      den_obiectiv, tipformare, nivelformare, suplim, nr)
    SELECT codnperscurs, codpers, codcurs, codtema, stare, data, nota, dataplan, ore_realiz, den_obiectiv, tipformare,
           nivelformare, suplim, row_number() OVER (ORDER BY data, codnperscurs)
      FROM nperscursx WHERE codpers = pcod;
  INSERT INTO pg_temp.tmp_nagenti1 SELECT * FROM nagenti1 WHERE codpers = pcod ORDER BY datastart;
  INSERT INTO pg_temp.tmp_nagentival SELECT * FROM nagentival WHERE codpers = pcod ORDER BY codagentival;
  INSERT INTO pg_temp.tmp_nagentiproc SELECT * FROM nagentiproc WHERE codpers = pcod ORDER BY codagentiproc;
  PERFORM qlv_extensie_citeste('npersext', 'codpers', pcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_nompers_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nompers_empty_temptables();
  INSERT INTO pg_temp.tmp_npers (codpers, nume, prenume) VALUES (0, '', '');
  INSERT INTO pg_temp.tmp_nagenda_pers (codagenda, tip) VALUES (-1, 0);
  PERFORM qlv_extensie_citeste('npersext', 'codpers', 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_nompers_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM npers WHERE codpers = pcod FOR UPDATE NOWAIT;
END $$;

-- The rows of an agent's values or percentages, whose intervals were given their permanent keys.
CREATE OR REPLACE FUNCTION qlv_npers_scrie_limite(ptable text, ptmp text, pkey text, pchei numeric[][], ppers numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE i integer;
BEGIN
  IF pchei IS NOT NULL THEN
    FOR i IN 1 .. array_length(pchei, 1) LOOP
      EXECUTE format('UPDATE pg_temp.%I SET codagent1 = $2 WHERE codagent1 = $1', ptmp) USING pchei[i][1], -pchei[i][2];
    END LOOP;
    EXECUTE format('UPDATE pg_temp.%I SET codagent1 = -codagent1 WHERE codagent1 < 0', ptmp);
  END IF;
  -- rows whose interval is gone go with it
  EXECUTE format('DELETE FROM pg_temp.%I t WHERE NOT EXISTS (SELECT 1 FROM nagenti1 a WHERE a.codagent1 = t.codagent1 '
                 'AND a.codpers = $1)', ptmp) USING ppers;
  PERFORM qlv_scrie_detaliu(ptable, ptmp, pkey, pkey, 'codpers', ppers, 'seq_nagenti');
END $$;

CREATE OR REPLACE FUNCTION pkg_nompers_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  ag numeric;
  r record;
  m record;
  intervale numeric[][];
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_npers;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Persoana nu este incarcata (%s randuri in TMP_NPERS)', n));
  END IF;
  SELECT codpers INTO vechi FROM pg_temp.tmp_npers;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_npers') ELSE vechi END;
  -- the password is set only through its own procedure
  UPDATE pg_temp.tmp_npers SET accmas = (SELECT accmas FROM npers WHERE codpers = id);
  PERFORM qlv_scrie_master('npers', 'tmp_npers', 'codpers', id);
  -- the address row: kept under its own key, made on the first save
  SELECT count(*) INTO n FROM pg_temp.tmp_nagenda_pers;
  IF n = 1 THEN
    SELECT CASE WHEN COALESCE(codagenda, 0) > 0 AND EXISTS (SELECT 1 FROM nagenda x WHERE x.codagenda = t.codagenda)
                THEN codagenda ELSE nextval('seq_nagenda') END INTO ag FROM pg_temp.tmp_nagenda_pers t;
    UPDATE pg_temp.tmp_nagenda_pers SET codpers = id, tip = COALESCE(tip, 0);
    PERFORM qlv_scrie_master('nagenda', 'tmp_nagenda_pers', 'codagenda', ag);
    UPDATE npers SET agenda = ag WHERE codpers = id;
  END IF;
  FOR r IN SELECT * FROM qlv_npers_detalii() LOOP
    PERFORM qlv_scrie_detaliu(r.tabela, r.tmp, r.cheie, r.cheie, 'codpers', id, r.secv);
  END LOOP;
  FOR m IN SELECT * FROM qlv_scrie_detaliu('nagenti1', 'tmp_nagenti1', 'codagent1', 'codagent1', 'codpers', id,
                                           'seq_nagenti') LOOP
    IF m.cheie_veche IS NOT NULL THEN
      intervale := intervale || ARRAY[[m.cheie_veche, m.cheie_noua]];
    END IF;
  END LOOP;
  PERFORM qlv_npers_scrie_limite('nagentival', 'tmp_nagentival', 'codagentival', intervale, id);
  PERFORM qlv_npers_scrie_limite('nagentiproc', 'tmp_nagentiproc', 'codagentiproc', intervale, id);
  PERFORM qlv_extensie_scrie('npersext', 'codpers', id, 'seq_npersext');
  DELETE FROM coduri_rezervate_part WHERE tip = 'MARCAPERS'
     AND cod = (SELECT marca::varchar FROM npers WHERE codpers = id);
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_nompers_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  FOR r IN SELECT * FROM qlv_npers_detalii() LOOP
    EXECUTE format('DELETE FROM %I WHERE codpers = $1', r.tabela) USING pcod;
  END LOOP;
  DELETE FROM nagentival WHERE codpers = pcod;
  DELETE FROM nagentiproc WHERE codpers = pcod;
  DELETE FROM nagenti1 WHERE codpers = pcod;
  PERFORM qlv_extensie_sterge('npersext', 'codpers', pcod);
  DELETE FROM nagenda WHERE codagenda = (SELECT agenda FROM npers WHERE codpers = pcod) AND codpers = pcod;
  DELETE FROM npers WHERE codpers = pcod;
END $$;

-- The approver password digest of a person; an empty digest removes it.
CREATE OR REPLACE FUNCTION pkg_nompers_set_password(pcodpers numeric, ppassword varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE npers SET accmas = NULLIF(ppassword, '') WHERE codpers = pcodpers;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Persoana %s nu exista', pcodpers));
  END IF;
END $$;

-- The agent's intervals with their values and percentages replace those of every person of TMP_NPERS_MANEVRA.
CREATE OR REPLACE FUNCTION pkg_nompers_propagadiscvalag(pcodpers numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  d record;
  i record;
  nou numeric;
BEGIN
  CALL create_qlv_temp('tmp_npers_manevra');
  FOR d IN SELECT DISTINCT codpers FROM pg_temp.tmp_npers_manevra WHERE codpers IS NOT NULL AND codpers <> pcodpers LOOP
    DELETE FROM nagentival WHERE codpers = d.codpers;
    DELETE FROM nagentiproc WHERE codpers = d.codpers;
    DELETE FROM nagenti1 WHERE codpers = d.codpers;
    FOR i IN SELECT * FROM nagenti1 WHERE codpers = pcodpers ORDER BY datastart LOOP
      nou := nextval('seq_nagenti');
      INSERT INTO nagenti1 (codagent1, codpers, datastart, dataend) VALUES (nou, d.codpers, i.datastart, i.dataend);
      INSERT INTO nagentival (codagentival, codagent1, codpers, codmoneda, valmax, simbol)
        SELECT nextval('seq_nagenti'), nou, d.codpers, codmoneda, valmax, simbol FROM nagentival
         WHERE codagent1 = i.codagent1 ORDER BY codagentival;
      INSERT INTO nagentiproc (codagentiproc, codagent1, codpers, codobiect, clasaobiect, codpart, clasapart, proc,
                               denart, denpart)
        SELECT nextval('seq_nagenti'), nou, d.codpers, codobiect, clasaobiect, codpart, clasapart, proc, denart, denpart
          FROM nagentiproc WHERE codagent1 = i.codagent1 ORDER BY codagentiproc;
    END LOOP;
  END LOOP;
END $$;

-- ---- registration numbers reserved per user ---------------------------------------------------------------------
-- A number handed to a user stays his until he saves the person or leaves: another user is handed the next one.
CREATE OR REPLACE FUNCTION qlv_rezerva_marca_pers(puserid numeric) RETURNS numeric
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r numeric;
  rez numeric;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('coduri_rezervate_part.MARCAPERS'));
  SELECT COALESCE(max(marca), 0) + 1 INTO r FROM npers;
  SELECT COALESCE(max(cod::numeric), 0) + 1 INTO rez FROM coduri_rezervate_part
   WHERE tip = 'MARCAPERS' AND cod ~ '^[0-9]{1,18}$';
  r := greatest(r, rez);
  INSERT INTO coduri_rezervate_part (tip, cod, userid) VALUES ('MARCAPERS', r::varchar, COALESCE(puserid, 0));
  RETURN r;
END $$;
DROP FUNCTION IF EXISTS pkg_generare_coduri_get_next_marca_pers(numeric, numeric);
CREATE FUNCTION pkg_generare_coduri_get_next_marca_pers(quelvar_result INOUT numeric, puserid INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_rezerva_marca_pers(COALESCE(puserid, qlv_get_global('USERID')::numeric, 0)), puserid
$$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_unlock_marca_pers(puserid numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM coduri_rezervate_part WHERE userid = puserid AND tip = 'MARCAPERS'
$$;
