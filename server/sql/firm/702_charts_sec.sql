-- The secondary and tertiary charts of accounts: accounts in a tree, their monthly descriptions, opening
-- balances and turnovers, the browse views, and the packages that write an edited account back. A symbol
-- names one account of a chart only: balances find accounts by it, so the server keeps it unique.

-- ---- secondary chart ------------------------------------------------------------------------------------------
ALTER TABLE nconts ADD COLUMN IF NOT EXISTS clasa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS name varchar(200),
  ADD COLUMN IF NOT EXISTS tipcont numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS vizibilbalanta numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS balantasintetica numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS codparinte numeric DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS ux_nconts_simbol ON nconts (simbol);
CREATE TABLE IF NOT EXISTS nconts1 (
  codconts1 numeric PRIMARY KEY,
  codconts numeric NOT NULL CONSTRAINT fk_nconts1_nconts REFERENCES nconts,
  codcont numeric DEFAULT 0, idimport numeric, userid numeric, obs varchar(200), continkidsold numeric DEFAULT 0,
  anstart numeric, lunastart numeric);
CREATE TABLE IF NOT EXISTS ncontsolds (
  codcontsolds numeric PRIMARY KEY,
  codconts numeric NOT NULL CONSTRAINT fk_ncontsolds_nconts REFERENCES nconts,
  soldid numeric DEFAULT 0, soldic numeric DEFAULT 0, soldvid numeric DEFAULT 0, soldvic numeric DEFAULT 0,
  an numeric, luna numeric);
CREATE TABLE IF NOT EXISTS ncontruls (
  codcontruls numeric PRIMARY KEY,
  codconts numeric NOT NULL CONSTRAINT fk_ncontruls_nconts REFERENCES nconts,
  rulajpd numeric DEFAULT 0, rulajpc numeric DEFAULT 0, rulajcd numeric DEFAULT 0, rulajcc numeric DEFAULT 0,
  rulajvpd numeric DEFAULT 0, rulajvpc numeric DEFAULT 0, rulajvcd numeric DEFAULT 0, rulajvcc numeric DEFAULT 0,
  an numeric, luna numeric);
CREATE TABLE IF NOT EXISTS ncontsext (codncontsext numeric PRIMARY KEY, codconts numeric);
CREATE SEQUENCE IF NOT EXISTS seq_nconts START 1000000;
CREATE SEQUENCE IF NOT EXISTS seq_ncontsext START 1000;

-- Copil: number of analytics; Activ: a description in force in the working month; CopiiActivi: the latest month
-- code (year * 12 + month) from which one of the analytics is described.
CREATE OR REPLACE VIEW v_nconts AS
  SELECT c.codconts, c.simbol, COALESCE(c.clasa, 0) AS clasa, c.den_cont, c.name, COALESCE(c.tipcont, 0) AS tipcont,
         COALESCE(c.vizibilbalanta, 1) AS vizibilbalanta, COALESCE(c.balantasintetica, 0) AS balantasintetica,
         COALESCE(c.nivel, 1) AS nivel, COALESCE(c.codparinte, 0) AS codparinte,
         CASE COALESCE(c.tipcont, 0) WHEN 0 THEN 'Activ' WHEN 1 THEN 'Pasiv' ELSE 'Bifunc' END::varchar AS tip,
         CASE WHEN EXISTS (SELECT 1 FROM nconts1 x WHERE x.codconts = c.codconts
                              AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()) THEN 1 ELSE 0 END AS activ,
         (SELECT count(*) FROM nconts k WHERE k.codparinte = c.codconts) AS copil,
         COALESCE((SELECT max(p.prima) FROM (SELECT min(x.anstart * 12 + x.lunastart) AS prima
                                               FROM nconts k JOIN nconts1 x ON x.codconts = k.codconts
                                              WHERE k.codparinte = c.codconts GROUP BY k.codconts) p), 0)
           AS copiiactivi
    FROM nconts c;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nconts', NULL, 'codconts numeric, simbol varchar(30), clasa numeric, den_cont varchar(200), '
                       'name varchar(200), tipcont numeric, vizibilbalanta numeric, balantasintetica numeric, '
                       'nivel numeric, codparinte numeric'),
  ('tmp_nconts1', NULL, 'codconts1 numeric, codconts numeric, codcont numeric, idimport numeric, userid numeric, '
                        'obs varchar(200), ansfarsit numeric, lunasfarsit numeric, anstart numeric, lunastart numeric, '
                        'continkidsold numeric'),
  ('tmp_ncontsolds', 'ncontsolds', NULL),
  ('tmp_ncontruls', 'ncontruls', NULL),
  ('tmp_ncontsext', 'ncontsext', NULL)
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_plancontsec_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nconts;
  DELETE FROM pg_temp.tmp_nconts1;
  DELETE FROM pg_temp.tmp_ncontsolds;
  DELETE FROM pg_temp.tmp_ncontruls;
  DELETE FROM pg_temp.tmp_ncontsext;
END $$;

CREATE OR REPLACE FUNCTION pkg_plancontsec_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_plancontsec_empty_temptables();
  INSERT INTO pg_temp.tmp_nconts SELECT codconts, simbol, clasa, den_cont, name, tipcont, vizibilbalanta,
                                        balantasintetica, nivel, codparinte FROM nconts WHERE codconts = pcod;
  INSERT INTO pg_temp.tmp_nconts1 (codconts1, codconts, codcont, idimport, userid, obs, anstart, lunastart,
                                   continkidsold)
    SELECT codconts1, codconts, codcont, idimport, userid, obs, anstart, lunastart, continkidsold
      FROM nconts1 WHERE codconts = pcod;
  INSERT INTO pg_temp.tmp_ncontsolds SELECT * FROM ncontsolds WHERE codconts = pcod;
  INSERT INTO pg_temp.tmp_ncontruls SELECT * FROM ncontruls WHERE codconts = pcod;
  INSERT INTO pg_temp.tmp_ncontsext SELECT * FROM ncontsext WHERE codconts = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_plancontsec_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_plancontsec_empty_temptables();
  INSERT INTO pg_temp.tmp_nconts (codconts, simbol, clasa, tipcont, nivel, codparinte) VALUES (0, '', 0, 0, 1, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_plancontsec_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nconts WHERE codconts = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_plancontsec_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_nconts LIMIT 1;
  IF m IS NULL OR COALESCE(btrim(m.simbol), '') = '' THEN
    PERFORM qlv_eroare('Contul nu are simbol');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(m.codconts, 0) <= 0 THEN nextval('seq_nconts') ELSE m.codconts END;
  BEGIN
    INSERT INTO nconts (codconts, simbol, clasa, den_cont, name, tipcont, vizibilbalanta, balantasintetica, nivel,
                        codparinte)
      VALUES (id, m.simbol, m.clasa, m.den_cont, m.name, m.tipcont, m.vizibilbalanta, m.balantasintetica, m.nivel,
              m.codparinte)
      ON CONFLICT (codconts) DO UPDATE SET simbol = EXCLUDED.simbol, clasa = EXCLUDED.clasa,
        den_cont = EXCLUDED.den_cont, name = EXCLUDED.name, tipcont = EXCLUDED.tipcont,
        vizibilbalanta = EXCLUDED.vizibilbalanta, balantasintetica = EXCLUDED.balantasintetica,
        nivel = EXCLUDED.nivel, codparinte = EXCLUDED.codparinte;
  EXCEPTION WHEN unique_violation THEN
    PERFORM qlv_eroare('Acest simbol de cont a mai fost folosit !');
  END;
  DELETE FROM nconts1 WHERE codconts = id;
  INSERT INTO nconts1 (codconts1, codconts, codcont, idimport, userid, obs, continkidsold, anstart, lunastart)
    SELECT nextval('seq_nconts'), id, COALESCE(codcont, 0), idimport, userid, obs, COALESCE(continkidsold, 0),
           anstart, lunastart FROM pg_temp.tmp_nconts1;
  PERFORM qlv_scrie_detaliu('ncontsolds', 'tmp_ncontsolds', 'codcontsolds', 'codcontsolds', 'codconts', id,
                            'seq_nconts');
  PERFORM qlv_scrie_detaliu('ncontruls', 'tmp_ncontruls', 'codcontruls', 'codcontruls', 'codconts', id,
                            'seq_nconts');
  PERFORM qlv_scrie_detaliu('ncontsext', 'tmp_ncontsext', 'codncontsext', 'codncontsext', 'codconts', id,
                            'seq_ncontsext');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_plancontsec_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nconts1 WHERE codconts = pcod;
  DELETE FROM ncontsolds WHERE codconts = pcod;
  DELETE FROM ncontruls WHERE codconts = pcod;
  DELETE FROM ncontsext WHERE codconts = pcod;
  DELETE FROM nconts WHERE codconts = pcod;
END $$;

-- ---- tertiary chart: the secondary's twin without extension columns --------------------------------------------
ALTER TABLE ncontt ADD COLUMN IF NOT EXISTS clasa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS name varchar(200),
  ADD COLUMN IF NOT EXISTS tipcont numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS vizibilbalanta numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS balantasintetica numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS codparinte numeric DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS ux_ncontt_simbol ON ncontt (simbol);
CREATE TABLE IF NOT EXISTS ncontt1 (
  codcontt1 numeric PRIMARY KEY,
  codcontt numeric NOT NULL CONSTRAINT fk_ncontt1_ncontt REFERENCES ncontt,
  codcont numeric DEFAULT 0, idimport numeric, userid numeric, obs varchar(200), continkidsold numeric DEFAULT 0,
  anstart numeric, lunastart numeric);
CREATE TABLE IF NOT EXISTS ncontsoldt (
  codcontsoldt numeric PRIMARY KEY,
  codcontt numeric NOT NULL CONSTRAINT fk_ncontsoldt_ncontt REFERENCES ncontt,
  soldid numeric DEFAULT 0, soldic numeric DEFAULT 0, soldvid numeric DEFAULT 0, soldvic numeric DEFAULT 0,
  an numeric, luna numeric);
CREATE TABLE IF NOT EXISTS ncontrult (
  codcontrult numeric PRIMARY KEY,
  codcontt numeric NOT NULL CONSTRAINT fk_ncontrult_ncontt REFERENCES ncontt,
  rulajpd numeric DEFAULT 0, rulajpc numeric DEFAULT 0, rulajcd numeric DEFAULT 0, rulajcc numeric DEFAULT 0,
  rulajvpd numeric DEFAULT 0, rulajvpc numeric DEFAULT 0, rulajvcd numeric DEFAULT 0, rulajvcc numeric DEFAULT 0,
  an numeric, luna numeric);
CREATE SEQUENCE IF NOT EXISTS seq_ncontt START 1000000;

CREATE OR REPLACE VIEW v_ncontt AS
  SELECT c.codcontt, c.simbol, COALESCE(c.clasa, 0) AS clasa, c.den_cont, c.name, COALESCE(c.tipcont, 0) AS tipcont,
         COALESCE(c.vizibilbalanta, 1) AS vizibilbalanta, COALESCE(c.balantasintetica, 0) AS balantasintetica,
         COALESCE(c.nivel, 1) AS nivel, COALESCE(c.codparinte, 0) AS codparinte,
         CASE COALESCE(c.tipcont, 0) WHEN 0 THEN 'Activ' WHEN 1 THEN 'Pasiv' ELSE 'Bifunc' END::varchar AS tip,
         CASE WHEN EXISTS (SELECT 1 FROM ncontt1 x WHERE x.codcontt = c.codcontt
                              AND x.anstart * 12 + x.lunastart <= qlv_luna_lucru_cod()) THEN 1 ELSE 0 END AS activ,
         (SELECT count(*) FROM ncontt k WHERE k.codparinte = c.codcontt) AS copil,
         COALESCE((SELECT max(p.prima) FROM (SELECT min(x.anstart * 12 + x.lunastart) AS prima
                                               FROM ncontt k JOIN ncontt1 x ON x.codcontt = k.codcontt
                                              WHERE k.codparinte = c.codcontt GROUP BY k.codcontt) p), 0)
           AS copiiactivi
    FROM ncontt c;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ncontt', NULL, 'codcontt numeric, simbol varchar(30), clasa numeric, den_cont varchar(200), '
                       'name varchar(200), tipcont numeric, vizibilbalanta numeric, balantasintetica numeric, '
                       'nivel numeric, codparinte numeric'),
  ('tmp_ncontt1', NULL, 'codcontt1 numeric, codcontt numeric, codcont numeric, idimport numeric, userid numeric, '
                        'obs varchar(200), ansfarsit numeric, lunasfarsit numeric, anstart numeric, lunastart numeric, '
                        'continkidsold numeric'),
  ('tmp_ncontsoldt', 'ncontsoldt', NULL),
  ('tmp_ncontrult', 'ncontrult', NULL)
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_planconttert_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ncontt;
  DELETE FROM pg_temp.tmp_ncontt1;
  DELETE FROM pg_temp.tmp_ncontsoldt;
  DELETE FROM pg_temp.tmp_ncontrult;
END $$;

CREATE OR REPLACE FUNCTION pkg_planconttert_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_planconttert_empty_temptables();
  INSERT INTO pg_temp.tmp_ncontt SELECT codcontt, simbol, clasa, den_cont, name, tipcont, vizibilbalanta,
                                        balantasintetica, nivel, codparinte FROM ncontt WHERE codcontt = pcod;
  INSERT INTO pg_temp.tmp_ncontt1 (codcontt1, codcontt, codcont, idimport, userid, obs, anstart, lunastart,
                                   continkidsold)
    SELECT codcontt1, codcontt, codcont, idimport, userid, obs, anstart, lunastart, continkidsold
      FROM ncontt1 WHERE codcontt = pcod;
  INSERT INTO pg_temp.tmp_ncontsoldt SELECT * FROM ncontsoldt WHERE codcontt = pcod;
  INSERT INTO pg_temp.tmp_ncontrult SELECT * FROM ncontrult WHERE codcontt = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_planconttert_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_planconttert_empty_temptables();
  INSERT INTO pg_temp.tmp_ncontt (codcontt, simbol, clasa, tipcont, nivel, codparinte) VALUES (0, '', 0, 0, 1, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_planconttert_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ncontt WHERE codcontt = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_planconttert_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_ncontt LIMIT 1;
  IF m IS NULL OR COALESCE(btrim(m.simbol), '') = '' THEN
    PERFORM qlv_eroare('Contul nu are simbol');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(m.codcontt, 0) <= 0 THEN nextval('seq_ncontt') ELSE m.codcontt END;
  BEGIN
    INSERT INTO ncontt (codcontt, simbol, clasa, den_cont, name, tipcont, vizibilbalanta, balantasintetica, nivel,
                        codparinte)
      VALUES (id, m.simbol, m.clasa, m.den_cont, m.name, m.tipcont, m.vizibilbalanta, m.balantasintetica, m.nivel,
              m.codparinte)
      ON CONFLICT (codcontt) DO UPDATE SET simbol = EXCLUDED.simbol, clasa = EXCLUDED.clasa,
        den_cont = EXCLUDED.den_cont, name = EXCLUDED.name, tipcont = EXCLUDED.tipcont,
        vizibilbalanta = EXCLUDED.vizibilbalanta, balantasintetica = EXCLUDED.balantasintetica,
        nivel = EXCLUDED.nivel, codparinte = EXCLUDED.codparinte;
  EXCEPTION WHEN unique_violation THEN
    PERFORM qlv_eroare('Acest simbol de cont a mai fost folosit !');
  END;
  DELETE FROM ncontt1 WHERE codcontt = id;
  INSERT INTO ncontt1 (codcontt1, codcontt, codcont, idimport, userid, obs, continkidsold, anstart, lunastart)
    SELECT nextval('seq_ncontt'), id, COALESCE(codcont, 0), idimport, userid, obs, COALESCE(continkidsold, 0),
           anstart, lunastart FROM pg_temp.tmp_ncontt1;
  PERFORM qlv_scrie_detaliu('ncontsoldt', 'tmp_ncontsoldt', 'codcontsoldt', 'codcontsoldt', 'codcontt', id,
                            'seq_ncontt');
  PERFORM qlv_scrie_detaliu('ncontrult', 'tmp_ncontrult', 'codcontrult', 'codcontrult', 'codcontt', id,
                            'seq_ncontt');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_planconttert_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM ncontt1 WHERE codcontt = pcod;
  DELETE FROM ncontsoldt WHERE codcontt = pcod;
  DELETE FROM ncontrult WHERE codcontt = pcod;
  DELETE FROM ncontt WHERE codcontt = pcod;
END $$;
