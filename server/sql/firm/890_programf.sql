-- Production programmes (document type 68): the header, its lines (internal order lines), labour lines, work-place
-- remarks and loads, special tools per section, the stock filter's management units and accounting types; their
-- working copies, whose header and line columns the client reaches by position; the package that loads, locks,
-- writes and deletes a programme and the number the programme being edited holds.

-- ---- permanent tables ----
ALTER TABLE programf ADD COLUMN IF NOT EXISTS vdela timestamp, ADD COLUMN IF NOT EXISTS vpanala timestamp,
  ADD COLUMN IF NOT EXISTS nou numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obs varchar(500), ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS modpreluare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS prefixdoc varchar(10),
  ADD COLUMN IF NOT EXISTS userid numeric, ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS seriadoc varchar(10), ADD COLUMN IF NOT EXISTS toategest numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS toatetipc numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS delaora varchar(8),
  ADD COLUMN IF NOT EXISTS panalaora varchar(8), ADD COLUMN IF NOT EXISTS zilen numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantprogramata numeric(20,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS datacreare timestamp DEFAULT localtimestamp(0);
ALTER TABLE programf1 ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS codcomanda numeric,
  ADD COLUMN IF NOT EXISTS termenexec date, ADD COLUMN IF NOT EXISTS codformatie numeric,
  ADD COLUMN IF NOT EXISTS prioritate numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS durata numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS schimb numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS lansat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS restexec numeric(20,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS d1 numeric, ADD COLUMN IF NOT EXISTS d2 numeric, ADD COLUMN IF NOT EXISTS d3 numeric,
  ADD COLUMN IF NOT EXISTS autonumbering numeric, ADD COLUMN IF NOT EXISTS duratam numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS datastart date;
CREATE INDEX IF NOT EXISTS ix_programf1_programf ON programf1 (codprogramf);
CREATE TABLE IF NOT EXISTS programfman (codprogramfman numeric PRIMARY KEY, codprogramf numeric,
  codcmdprodman numeric, cant numeric(20,5) DEFAULT 0);
CREATE TABLE IF NOT EXISTS locurimuncaobs (codlocurimuncaobs numeric PRIMARY KEY, codprogramf numeric,
  codlocmunca numeric, obs varchar(500));
CREATE TABLE IF NOT EXISTS pf_sdv_gest (codpfsdvgest numeric PRIMARY KEY, codprogramf numeric, codobiect numeric,
  codgest numeric, cant numeric(20,5) DEFAULT 0, stoc numeric(20,5) DEFAULT 0);
CREATE TABLE IF NOT EXISTS pf_locm_cmd (codpflocmcmd numeric PRIMARY KEY, codprogramf numeric, codloc numeric,
  codgest numeric, codcomanda1 numeric, prioritate numeric DEFAULT 0, cantprod numeric(20,5) DEFAULT 0,
  necesar numeric(20,5) DEFAULT 0, dataprogramare date);
CREATE TABLE IF NOT EXISTS programfgest (codprogramfgest numeric PRIMARY KEY, codprogramf numeric, codgest numeric);
CREATE TABLE IF NOT EXISTS programfcont (codprogramfcont numeric PRIMARY KEY, codprogramf numeric,
  codtipcont numeric);

-- ---- working tables; the header's and the lines' columns stand in the positions the client reads ----
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_programf', 'tmp_programf1', 'tmp_programfman', 'tmp_locurimuncaobs',
  'tmp_pf_sdv_gest', 'tmp_pf_locm_cmd', 'tmp_programfgest', 'tmp_programfcont');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_programf', NULL,
   'codprogramf numeric, datainreg date, vdela timestamp, vpanala timestamp, nou numeric, operat numeric DEFAULT 0, '
   'blocat numeric DEFAULT 0, anulat numeric DEFAULT 0, obs varchar(500), subunitatea numeric, an numeric, '
   'luna numeric, modpreluare numeric DEFAULT 0, nrdoc numeric, prefixdoc varchar(10), userid numeric, '
   'carnetdoc numeric, seriadoc varchar(10), toategest numeric DEFAULT 1, toatetipc numeric DEFAULT 1, '
   'delaora varchar(8), panalaora varchar(8), zilen numeric DEFAULT 0, cantprogramata numeric(20,5) DEFAULT 0, '
   'datacreare timestamp'),
  -- the barcode scan writes its lines here by name too
  ('tmp_programf1', NULL,
   'codprogramf1 numeric, codprogramf numeric, codcomanda1 numeric, codgest numeric, codcomanda numeric, '
   'termenexec date, cantprogramat numeric(20,5) DEFAULT 0, codformatie numeric, prioritate numeric DEFAULT 0, '
   'den_gest varchar(100), durata numeric(15,4) DEFAULT 0, codobiect numeric, den_obiect varchar(200), '
   'um varchar(30), termen date, nrcmd numeric, datastart date, schimb numeric DEFAULT 0, lansat numeric DEFAULT 0, '
   'restexec numeric(20,5) DEFAULT 0, d1 numeric, den_formatie varchar(100), d2 numeric, d3 numeric, '
   'nrcmdcli numeric, den_client varchar(200), obscmdint varchar(500), obscmdcli varchar(500), '
   'autonumbering numeric, termencmdint date, codcmdcli1 numeric, userid numeric, duratam numeric(15,4) DEFAULT 0, '
   'codprodcomp numeric, codextern varchar(50), termenlivr date'),
  ('tmp_programfman', 'programfman', NULL),
  ('tmp_locurimuncaobs', 'locurimuncaobs', NULL),
  ('tmp_pf_sdv_gest', 'pf_sdv_gest', 'den_gest varchar(100), den_um varchar(30)'),
  ('tmp_pf_locm_cmd', 'pf_locm_cmd', 'nrcmd numeric, den_obiect varchar(200), codextern varchar(50), den_um varchar(30)'),
  ('tmp_programfgest', 'programfgest', NULL),
  ('tmp_programfcont', 'programfcont', NULL);

-- ---- the package ----
CREATE OR REPLACE FUNCTION pkg_programf_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_programf');
  CALL create_qlv_temp('tmp_programf1');
  CALL create_qlv_temp('tmp_programfman');
  CALL create_qlv_temp('tmp_locurimuncaobs');
  CALL create_qlv_temp('tmp_pf_sdv_gest');
  CALL create_qlv_temp('tmp_pf_locm_cmd');
  CALL create_qlv_temp('tmp_programfgest');
  CALL create_qlv_temp('tmp_programfcont');
  DELETE FROM pg_temp.tmp_programf;
  DELETE FROM pg_temp.tmp_programf1;
  DELETE FROM pg_temp.tmp_programfman;
  DELETE FROM pg_temp.tmp_locurimuncaobs;
  DELETE FROM pg_temp.tmp_pf_sdv_gest;
  DELETE FROM pg_temp.tmp_pf_locm_cmd;
  DELETE FROM pg_temp.tmp_programfgest;
  DELETE FROM pg_temp.tmp_programfcont;
END $$;

CREATE OR REPLACE FUNCTION qlv_programf_detalii() RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY['programf1.codprogramf1.codprogramf', 'programfman.codprogramfman.codprogramf',
               'locurimuncaobs.codlocurimuncaobs.codprogramf', 'pf_sdv_gest.codpfsdvgest.codprogramf',
               'pf_locm_cmd.codpflocmcmd.codprogramf', 'programfgest.codprogramfgest.codprogramf',
               'programfcont.codprogramfcont.codprogramf']
$$;

-- Loads a programme with the names of its lines' sections, teams, articles and orders.
CREATE OR REPLACE FUNCTION pkg_programf_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_programf_sp_insertrecord();
  IF NOT EXISTS (SELECT 1 FROM programf WHERE codprogramf = pcod) THEN
    PERFORM qlv_eroare(format('Programul de fabricatie %s nu exista', pcod));
  END IF;
  PERFORM qlv_generator_incarca(pcod, 'programf', 'codprogramf', qlv_programf_detalii());
  UPDATE pg_temp.tmp_programf1 t SET den_gest = g.den_gest FROM ngest g WHERE g.codgest = t.codgest;
  UPDATE pg_temp.tmp_programf1 t SET den_formatie = f.den_formatie FROM formatii f WHERE f.codformatie = t.codformatie;
  UPDATE pg_temp.tmp_programf1 t SET den_obiect = o.denumire, codextern = o.codextern
    FROM nartobj o WHERE o.codobiect = t.codobiect;
  UPDATE pg_temp.tmp_programf1 t SET nrcmd = c.nrdoc, codcomanda = c.codcomanda
    FROM comanda1 c1 JOIN comanda c ON c.codcomanda = c1.codcomanda WHERE c1.codcomanda1 = t.codcomanda1;
  UPDATE pg_temp.tmp_pf_sdv_gest t SET den_gest = g.den_gest FROM ngest g WHERE g.codgest = t.codgest;
END $$;

-- A programme being edited elsewhere is not given to a second session.
CREATE OR REPLACE FUNCTION pkg_programf_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM programf WHERE codprogramf = pcod FOR UPDATE NOWAIT;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Programul de fabricatie %s nu exista', pcod));
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_programf_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE pg_temp.tmp_programf SET userid = COALESCE(userid, qlv_userid()),
         datacreare = COALESCE(datacreare, localtimestamp(0));
  precid := qlv_generator_posteaza(pnew, precid, 'programf', 'codprogramf', qlv_programf_detalii());
END $$;

CREATE OR REPLACE FUNCTION pkg_programf_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM programf WHERE codprogramf = pcod FOR UPDATE NOWAIT;
  PERFORM qlv_generator_sterge(pcod, 'programf', 'codprogramf', qlv_programf_detalii());
END $$;

-- The number and book of the programme being added (0, 0) or edited, for the server routines of this session.
CREATE OR REPLACE FUNCTION pkg_programf_setnrdoc_i(pnrdoc numeric, pcarnetdoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('pkg_globals.nrdoc_programf', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('pkg_globals.carnet_programf', COALESCE(pcarnetdoc, 0)::text, false);
END $$;

-- ---- external hand-overs: production finished outside the suite, held by a user for an order line ----
CREATE TABLE IF NOT EXISTS predariplus (idinreg numeric PRIMARY KEY, codextern varchar(50), sectie varchar(20),
  cantitate numeric(20,5), cantitatequelvar numeric(20,5), datadoc date, linia varchar(50), nrcmd numeric,
  useridblocaj numeric, codcomanda1 numeric, cantblocata numeric(20,5));

-- A hand-over held for the user and an order line, with the quantity marked on it.
CREATE OR REPLACE FUNCTION pkg_predariplus_pp_lock(pcodcomanda1 numeric, puserid numeric, pidinreg numeric,
  pcant numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE predariplus SET useridblocaj = puserid, codcomanda1 = pcodcomanda1, cantblocata = pcant
   WHERE idinreg = pidinreg AND COALESCE(useridblocaj, 0) IN (0, puserid);
END $$;

-- Every hand-over the user holds is free again; the others' holds stay.
CREATE OR REPLACE FUNCTION pkg_predariplus_pp_release(puserid numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE predariplus SET useridblocaj = NULL, codcomanda1 = NULL, cantblocata = NULL WHERE useridblocaj = puserid;
END $$;
