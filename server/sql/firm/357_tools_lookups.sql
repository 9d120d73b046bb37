-- Shared tools III: units of measure, document and obligation lookups, code generation, partner locations, article
-- objects and average prices, document blocking, turnover runs, the hand-over-note work table, the version of the
-- firm database, list jobs and the loading of reference data.

-- Units of measure and the client settings of articles. ---------------------------------------------------------
ALTER TABLE num ADD COLUMN IF NOT EXISTS tipum numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS coef numeric(15,6) DEFAULT 0;
ALTER TABLE nartcli ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS umcorelat numeric;
ALTER TABLE nart ADD COLUMN IF NOT EXISTS relatieum1 numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS d1 numeric(15,4),
  ADD COLUMN IF NOT EXISTS d2 numeric(15,4), ADD COLUMN IF NOT EXISTS d3 numeric(15,4),
  ADD COLUMN IF NOT EXISTS tipserie numeric DEFAULT 0;
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS masa numeric(15,4), ADD COLUMN IF NOT EXISTS volum numeric(15,4),
  ADD COLUMN IF NOT EXISTS nefacturabil numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS returnabil numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS zilevalabil numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipserie numeric DEFAULT 0;
-- The unit entry of a main unit with that name.
CREATE OR REPLACE FUNCTION pkg_umsec_getumsecdupaden(pcodum INOUT numeric, pden INOUT varchar, pcodum1 INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT pcodum, pden, (SELECT min(codum1) FROM num1 WHERE codum = pcodum AND upper(den_um1) = upper(pden))
$$;

-- Documents, links, orders and parcels. --------------------------------------------------------------------------
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS tvadoc numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS tva numeric(15,2), ADD COLUMN IF NOT EXISTS procdisc numeric(15,4),
  ADD COLUMN IF NOT EXISTS tiplinie varchar(1) DEFAULT '=', ADD COLUMN IF NOT EXISTS gestact numeric,
  ADD COLUMN IF NOT EXISTS indexlocal numeric, ADD COLUMN IF NOT EXISTS umsec numeric;
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valdoc numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS tvadoc numeric(15,2) DEFAULT 0;
ALTER TABLE intrari1 ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS tva numeric(15,2),
  ADD COLUMN IF NOT EXISTS tiplinie varchar(1) DEFAULT '=', ADD COLUMN IF NOT EXISTS gestact numeric,
  ADD COLUMN IF NOT EXISTS indexlocal numeric, ADD COLUMN IF NOT EXISTS umsec numeric;
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS nri varchar(30),
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS cantacceptat numeric(15,3);
CREATE TABLE IF NOT EXISTS ieslink (codieslink numeric PRIMARY KEY);
ALTER TABLE ieslink ADD COLUMN IF NOT EXISTS codies1 numeric, ADD COLUMN IF NOT EXISTS codlinieaviz numeric,
  ADD COLUMN IF NOT EXISTS codliniecomanda numeric;
CREATE TABLE IF NOT EXISTS transf (codtransf numeric PRIMARY KEY);
ALTER TABLE transf ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS pachete (codpachete numeric PRIMARY KEY);
ALTER TABLE pachete ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS gestiune numeric, ADD COLUMN IF NOT EXISTS tiplivrare numeric;
CREATE TABLE IF NOT EXISTS pachete1 (codpachete1 numeric PRIMARY KEY);
ALTER TABLE pachete1 ADD COLUMN IF NOT EXISTS codpachete numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS coddoc numeric;
-- Production launches of client order lines, and the tasks of orders.
CREATE TABLE IF NOT EXISTS lansare (codlansare numeric PRIMARY KEY);
ALTER TABLE lansare ADD COLUMN IF NOT EXISTS codcmd1 numeric;
CREATE TABLE IF NOT EXISTS settask (codsettask numeric PRIMARY KEY);
ALTER TABLE settask ADD COLUMN IF NOT EXISTS codcomanda numeric;

-- Obligations and the general register of documents. -------------------------------------------------------------
ALTER TABLE obligpif ADD COLUMN IF NOT EXISTS codgeneral numeric, ADD COLUMN IF NOT EXISTS rest numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS semnificatie numeric;
CREATE TABLE IF NOT EXISTS general (codgeneral numeric PRIMARY KEY);
ALTER TABLE general ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS coddoc numeric;
ALTER TABLE trezor1 ADD COLUMN IF NOT EXISTS doc varchar(20), ADD COLUMN IF NOT EXISTS nrdoc numeric;
CREATE TABLE IF NOT EXISTS compens (codcompens numeric PRIMARY KEY);
ALTER TABLE compens ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS datadoc date;
ALTER TABLE nc ADD COLUMN IF NOT EXISTS nrdoc numeric;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS scadentav numeric, ADD COLUMN IF NOT EXISTS modpromofactcom numeric;
ALTER TABLE npart1 ADD COLUMN IF NOT EXISTS anstart numeric, ADD COLUMN IF NOT EXISTS lunastart numeric,
  ADD COLUMN IF NOT EXISTS scadentav numeric;

-- Partner locations, storage locations, work teams, bank accounts. ----------------------------------------------
ALTER TABLE npartcodfisc ADD COLUMN IF NOT EXISTS cod_codfiscal numeric;
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS codagenda numeric, ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codtipsediu numeric;
CREATE TABLE IF NOT EXISTS ntipsedii (codtipsediu numeric PRIMARY KEY);
ALTER TABLE ntipsedii ADD COLUMN IF NOT EXISTS denumire varchar(100), ADD COLUMN IF NOT EXISTS contronly numeric;
CREATE TABLE IF NOT EXISTS ntipsedii1 (codtipsediu1 numeric PRIMARY KEY);
ALTER TABLE ntipsedii1 ADD COLUMN IF NOT EXISTS codtipsediu numeric, ADD COLUMN IF NOT EXISTS codclasa numeric,
  ADD COLUMN IF NOT EXISTS codobiect numeric;
CREATE TABLE IF NOT EXISTS nlocatii (codlocatie numeric PRIMARY KEY);
ALTER TABLE nlocatii ADD COLUMN IF NOT EXISTS codgest numeric;
CREATE TABLE IF NOT EXISTS formatii (codformatie numeric PRIMARY KEY);
ALTER TABLE formatii ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS denumire varchar(100);
ALTER TABLE nbankcont ADD COLUMN IF NOT EXISTS codbank numeric;

-- Attributes of articles and objects. ------------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS nartatr (codnartatr numeric PRIMARY KEY);
ALTER TABLE nartatr ADD COLUMN IF NOT EXISTS codarticol numeric, ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1;
CREATE TABLE IF NOT EXISTS natrib1 (codvalatr numeric PRIMARY KEY);
ALTER TABLE natrib1 ADD COLUMN IF NOT EXISTS grupa varchar(30);
CREATE TABLE IF NOT EXISTS natrobj (codnatrobj numeric PRIMARY KEY);
ALTER TABLE natrobj ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS codvalatr numeric;

-- Next codes of partners, locations and articles: the highest numeric code of its kind plus one.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_next(ptabela varchar, pcamp varchar) RETURNS varchar
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE r numeric;
BEGIN
  EXECUTE format('SELECT COALESCE(max(CASE WHEN %1$I ~ ''^[0-9]{1,18}$'' THEN %1$I::numeric END), 0) + 1 FROM %2$I',
                 pcamp, ptabela) INTO r;
  RETURN r::varchar;
END $$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_get_next_codintern_part(quelvar_result INOUT varchar, puserid INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT pkg_generare_coduri_next('npart', 'codintern'), puserid $$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_get_next_codextern_part(quelvar_result INOUT varchar, puserid INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT pkg_generare_coduri_next('npart', 'codextern'), puserid $$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_get_next_idsediu(quelvar_result INOUT varchar, puserid INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT pkg_generare_coduri_next('nagenda', 'idsediu'), puserid $$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_get_next_codextern_art(quelvar_result INOUT varchar, puserid INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT pkg_generare_coduri_next('nartobj', 'codextern'), puserid $$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_get_next_codintern_art(quelvar_result INOUT varchar, puserid INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$ SELECT pkg_generare_coduri_next('nartobj', 'codintern'), puserid $$;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS codintern varchar(30), ADD COLUMN IF NOT EXISTS codextern varchar(30);
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS idsediu varchar(30);

-- A class or object is allowed at a location when its kind lists no rows or lists the class or the object.
CREATE OR REPLACE FUNCTION pkg_selectarticole_clasa_obiect_valid_pe_locatie(quelvar_result INOUT numeric,
  pcodagenda INOUT numeric, pcodclasa INOUT numeric, pcodobiect INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM nagenda a JOIN ntipsedii1 t ON t.codtipsediu = a.codtipsediu
                                WHERE a.codagenda = pcodagenda)
                OR EXISTS (SELECT 1 FROM nagenda a JOIN ntipsedii1 t ON t.codtipsediu = a.codtipsediu
                            WHERE a.codagenda = pcodagenda AND (t.codclasa = pcodclasa OR t.codobiect = pcodobiect))
              THEN 1 ELSE 0 END::numeric, pcodagenda, pcodclasa, pcodobiect
$$;
-- An object is used in transactions when a sales, purchase or order line names it.
CREATE OR REPLACE FUNCTION pkg_selectarticole_obiect_implicat_in_tranzactii(quelvar_result INOUT numeric, pcodobiect INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT ((SELECT count(*) FROM iesiri1 WHERE codobiect = pcodobiect)
        + (SELECT count(*) FROM comanda1 WHERE codobiect = pcodobiect))::numeric, pcodobiect
$$;
CREATE TABLE IF NOT EXISTS auto_tranzactii (codtranz numeric PRIMARY KEY);
ALTER TABLE auto_tranzactii ADD COLUMN IF NOT EXISTS codauto numeric;
CREATE OR REPLACE FUNCTION pkg_nom_parcaut_auto_implicat_in_tranzactii(quelvar_result INOUT numeric, pcodauto INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT count(*) FROM auto_tranzactii WHERE codauto = pcodauto)::numeric, pcodauto
$$;

-- Weighted average prices: one per object (psubunit 1) or per object and subunit. -------------------------------
CREATE TABLE IF NOT EXISTS pmp (codobiect numeric NOT NULL, codsubunit numeric NOT NULL, PRIMARY KEY (codobiect, codsubunit));
ALTER TABLE pmp ADD COLUMN IF NOT EXISTS pret numeric(15,6), ADD COLUMN IF NOT EXISTS pretval numeric(15,6);
CREATE OR REPLACE FUNCTION pkg_pmp_get_pmp_obiect(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
  psubunit INOUT numeric, ppretval INOUT numeric, pfaramodificare INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT pret FROM pmp WHERE codobiect = pcodobiect AND codsubunit = psubunit), 0), pcodobiect, psubunit,
         COALESCE((SELECT pretval FROM pmp WHERE codobiect = pcodobiect AND codsubunit = psubunit), 0), pfaramodificare
$$;
-- The same price, outside the documents given (which here change nothing).
CREATE OR REPLACE FUNCTION pkg_pmp_get_pmp_obiect_doc(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
  psubunit INOUT numeric, pcodintr INOUT numeric, pcodies INOUT numeric, pcodtransf INOUT numeric, ppretval INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT pret FROM pmp WHERE codobiect = pcodobiect AND codsubunit = psubunit), 0), pcodobiect, psubunit,
         pcodintr, pcodies, pcodtransf,
         COALESCE((SELECT pretval FROM pmp WHERE codobiect = pcodobiect AND codsubunit = psubunit), 0)
$$;

-- Account turnovers. --------------------------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS rulaje_cereri (codcerere bigserial PRIMARY KEY);
ALTER TABLE rulaje_cereri ADD COLUMN IF NOT EXISTS fel varchar(20), ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS subunit numeric, ADD COLUMN IF NOT EXISTS lunainit numeric,
  ADD COLUMN IF NOT EXISTS data varchar(20);
CREATE OR REPLACE FUNCTION pkg_jurnal_make_rulaje_selectiv(pan numeric, pluna numeric, psubunit numeric, plunainit numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  INSERT INTO rulaje_cereri (fel, an, luna, subunit, lunainit) VALUES ('SELECTIV', pan, pluna, psubunit, plunainit)
$$;
CREATE OR REPLACE FUNCTION pkg_jurnal_make_rulaje_selectiv_ext(pan numeric, pluna numeric, psubunit numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  INSERT INTO rulaje_cereri (fel, an, luna, subunit) VALUES ('SELECTIV_EXT', pan, pluna, psubunit)
$$;
CREATE OR REPLACE FUNCTION pkg_jurnal_make_rulaje_pana_la_data(pdata varchar, psubunit numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  INSERT INTO rulaje_cereri (fel, data, subunit) VALUES ('PANA_LA_DATA', pdata, psubunit)
$$;

-- Orders: the package's own commit switch and its delete. ----------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_comanda_set_do_commit(pdocommit boolean) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT set_config('PKG_COMANDA.DO_COMMIT', pdocommit::text, false) $$;
CREATE OR REPLACE FUNCTION pkg_comanda_deleterecord(pcodcomanda numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM lansare l JOIN comanda1 c ON c.codcomanda1 = l.codcmd1 WHERE c.codcomanda = pcodcomanda) THEN
    RAISE EXCEPTION 'Comanda % are lansari in productie', pcodcomanda USING ERRCODE = 'P0001';
  END IF;
  DELETE FROM comanda WHERE codcomanda = pcodcomanda;
END $$;

-- The working rows of the production reporting generator, per user: the order lines (and programme lines) chosen
-- with their quantities, and the labour operations chosen when labour is reported per operation.
CREATE TABLE IF NOT EXISTS tmp_gennp_cmd1 (userid numeric NOT NULL, codcomanda1 numeric NOT NULL,
  codprogramf1 numeric, codobiect numeric, prioritate numeric, codgest numeric, codpers numeric, codformatie numeric,
  schimb numeric, termen varchar(20), cant numeric(15,3), cant2 numeric(15,3), PRIMARY KEY (userid, codcomanda1));
CREATE TABLE IF NOT EXISTS tmp_gennp_cmdman (userid numeric NOT NULL, codcmdprodman numeric NOT NULL,
  cant numeric(20,5), PRIMARY KEY (userid, codcmdprodman));
CREATE OR REPLACE FUNCTION pkg_gennp_actualizeazacmd1(pcodprogram1 numeric, pcodliniecomanda numeric, pcodobiect numeric,
  pprioritate numeric, pcodgest numeric, pcodpers numeric, pcodformatie numeric, pschimb numeric, ptermen varchar,
  pcant numeric, puserid numeric, pcant2 numeric)
RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  INSERT INTO tmp_gennp_cmd1 (userid, codcomanda1, codprogramf1, codobiect, prioritate, codgest, codpers, codformatie,
                              schimb, termen, cant, cant2)
  VALUES (puserid, pcodliniecomanda, pcodprogram1, pcodobiect, pprioritate, pcodgest, pcodpers, pcodformatie, pschimb,
          ptermen, pcant, pcant2)
  ON CONFLICT (userid, codcomanda1) DO UPDATE SET codprogramf1 = EXCLUDED.codprogramf1, codobiect = EXCLUDED.codobiect,
    prioritate = EXCLUDED.prioritate, codgest = EXCLUDED.codgest, codpers = EXCLUDED.codpers,
    codformatie = EXCLUDED.codformatie, schimb = EXCLUDED.schimb, termen = EXCLUDED.termen, cant = EXCLUDED.cant,
    cant2 = EXCLUDED.cant2
$$;
-- Only the session user's rows go.
CREATE OR REPLACE FUNCTION pkg_gennp_clearman() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM tmp_gennp_cmd1 WHERE userid = COALESCE(NULLIF(current_setting('PKG_GLOBALS.USERID', true), ''), '0')::numeric;
  DELETE FROM tmp_gennp_cmdman WHERE userid = COALESCE(NULLIF(current_setting('PKG_GLOBALS.USERID', true), ''), '0')::numeric
$$;

-- The version of the firm database; pok 0 asks the client to refresh the fields of the list jobs.
CREATE TABLE IF NOT EXISTS jobliste (codjob numeric PRIMARY KEY);
ALTER TABLE jobliste ADD COLUMN IF NOT EXISTS tipjob numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS jobliste1 (codjob1 numeric PRIMARY KEY);
ALTER TABLE jobliste1 ADD COLUMN IF NOT EXISTS codjob numeric, ADD COLUMN IF NOT EXISTS listaid numeric,
  ADD COLUMN IF NOT EXISTS listaver numeric;
CREATE TABLE IF NOT EXISTS joblisteok (ok numeric NOT NULL DEFAULT 1);
CREATE OR REPLACE FUNCTION pkg_globals_getfirmaversion(quelvar_result INOUT numeric, pjobok INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT max(version) FROM version), COALESCE((SELECT min(ok) FROM joblisteok), 1)
$$;
CREATE OR REPLACE FUNCTION pkg_globals_resetjobok() RETURNS void LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE joblisteok SET ok = 1
$$;

-- Reference data loaded into the working tables: a "ROWSET" of "ROW" elements whose children name the columns.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_alerte_def', NULL, 'codalerta numeric, denumire varchar(200), textsql text'),
  ('tmp_proc_act_def', NULL, 'numeproc varchar(100), dataact varchar(20)')
ON CONFLICT DO NOTHING;
CREATE OR REPLACE FUNCTION incarca_xml(ptabela varchar, pdate text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r xml;
  c xml;
  cols text;
  vals text;
  t varchar := lower(ptabela);
BEGIN
  IF t NOT IN ('tmp_categconst', 'tmp_const1', 'tmp_constluna', 'tmp_constvalpos', 'tmp_constval', 'tmp_alerte_def',
               'tmp_proc_act_def') THEN
    RAISE EXCEPTION 'Tabela % nu primeste date de referinta', ptabela USING ERRCODE = 'P0001';
  END IF;
  FOR r IN SELECT unnest(xpath('/ROWSET/ROW', pdate::xml)) LOOP
    cols := NULL;
    vals := NULL;
    FOR c IN SELECT unnest(xpath('/ROW/*', r)) LOOP
      cols := concat_ws(', ', cols, quote_ident(lower((xpath('name(/*)', c))[1]::text)));
      vals := concat_ws(', ', vals, quote_nullable((xpath('/*/text()', c))[1]::text));
    END LOOP;
    IF cols IS NOT NULL THEN
      EXECUTE format('INSERT INTO %I (%s) VALUES (%s)', t, cols, vals);
    END IF;
  END LOOP;
END $$;

-- The working tables of the documents that a block marks.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_intrari', 'intrari', NULL),
  ('tmp_comanda', 'comanda', NULL),
  ('tmp_transf', 'transf', NULL)
ON CONFLICT DO NOTHING;
