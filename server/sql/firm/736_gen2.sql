-- Documents made by program code, the smaller families: parcels, recipes, opportunities, sales targets and fixed-asset
-- documents; each package writes its working tables as they stand through the shared generator routines.

-- ---- parcels ----
-- The packed delivery lines belong to their parcel as the packed stock positions do.
ALTER TABLE pacheteobjl ADD COLUMN IF NOT EXISTS codpachete numeric;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_pachete', 'pachete', NULL), ('tmp_pachete1', 'pachete1', NULL), ('tmp_pacheteobj', 'pacheteobj', NULL),
  ('tmp_pacheteobjl', 'pacheteobjl', NULL)
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION qlv_pachete_detalii() RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY['pachete1.codpachete1.codpachete', 'pacheteobj.codpacheteobj.codpachete',
               'pacheteobjl.codpacheteobjl.codpachete']
$$;
CREATE OR REPLACE FUNCTION pkg_pachete_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN PERFORM 1 FROM pachete WHERE codpachete = pcod FOR UPDATE NOWAIT; END $$;
CREATE OR REPLACE FUNCTION pkg_pachete_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'pachete', 'codpachete', qlv_pachete_detalii());
END $$;
CREATE OR REPLACE FUNCTION pkg_pachete_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_generator_posteaza(pnew, precid, 'pachete', 'codpachete', qlv_pachete_detalii());
END $$;
CREATE OR REPLACE FUNCTION pkg_pachete_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_sterge(pcod, 'pachete', 'codpachete', qlv_pachete_detalii());
END $$;

-- ---- recipes ----
-- Reserves, labour, tools and material norms have no permanent table in this firm: their working tables only.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_prodcomp', 'prodcomp', NULL), ('tmp_prodgest', 'prodgest', NULL), ('tmp_prodmat', 'prodmat', NULL),
  ('tmp_prodnorme', 'prodnorme', NULL),
  ('tmp_prodrez', NULL, 'codprodrez numeric, codprodcomp numeric, codobiect numeric, cant numeric(15,5)'),
  ('tmp_prodman', NULL, 'codprodman numeric, codprodcomp numeric, codoperatie numeric, timp numeric(15,5)'),
  ('tmp_prodsdv', NULL, 'codprodsdv numeric, codprodcomp numeric, codobiect numeric, cant numeric(15,5)'),
  ('tmp_normemat', NULL, 'codnormemat numeric, codnorma numeric, codobiect numeric, cant numeric(15,5)')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION qlv_prodcomp_detalii() RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY['prodgest.codprodgest.codprodcomp', 'prodmat.codprodmat.codprodcomp',
               'prodnorme.codnorma.codprodcomp']
$$;
-- Whether the package's own post ends its work committed: a function cannot commit here, so the session keeps what
-- the caller asked and the post records what it saw.
CREATE OR REPLACE FUNCTION pkg_prodcomp_set_do_commit(pvaloare numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_PRODCOMP.DO_COMMIT', COALESCE(pvaloare, 1)::text, false);
END $$;
CREATE OR REPLACE FUNCTION pkg_prodcomp_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM prodcomp WHERE codprodcomp = pcod) THEN
    PERFORM qlv_eroare(format('Reteta %s nu exista', pcod));
  END IF;
  PERFORM qlv_generator_incarca(pcod, 'prodcomp', 'codprodcomp', qlv_prodcomp_detalii());
END $$;
CREATE OR REPLACE FUNCTION pkg_prodcomp_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_PRODCOMP.COMMIT_LA_POST', COALESCE(current_setting('PKG_PRODCOMP.DO_COMMIT', true), '1'),
                     false);
  precid := qlv_generator_posteaza(pnew, precid, 'prodcomp', 'codprodcomp', qlv_prodcomp_detalii());
END $$;

-- ---- sales opportunities ----
CREATE TABLE IF NOT EXISTS oportunitati1 (
  codoportunitate1 numeric PRIMARY KEY, codoportunitate numeric, codpart numeric, codpers numeric,
  valoare numeric(15,2), obs varchar(200));
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_oportunitati', 'oportunitati', NULL), ('tmp_oportunitati1', 'oportunitati1', NULL)
ON CONFLICT (nume) DO NOTHING;
CREATE OR REPLACE FUNCTION pkg_oportunitati_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_generator_posteaza(pnew, precid, 'oportunitati', 'codoportunitate',
                                   ARRAY['oportunitati1.codoportunitate1.codoportunitate']);
END $$;

-- ---- sales targets of agents ----
CREATE TABLE IF NOT EXISTS targetag (
  codtargetag numeric PRIMARY KEY, codagent numeric, an numeric, luna numeric, datastart date, dataend date,
  valoare numeric(15,2), obs varchar(200));
CREATE TABLE IF NOT EXISTS targetag1 (
  codtargetag1 numeric PRIMARY KEY, codtargetag numeric, codobiect numeric, codclasa numeric, cant numeric(15,5),
  valoare numeric(15,2));
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_targetag', 'targetag', NULL), ('tmp_targetag1', 'targetag1', NULL)
ON CONFLICT (nume) DO NOTHING;
CREATE OR REPLACE FUNCTION pkg_targetag_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_temp.tmp_targetag WHERE COALESCE(codagent, 0) = 0) THEN
    PERFORM qlv_eroare('Agentul targetului nu este completat');
  END IF;
  precid := qlv_generator_posteaza(pnew, precid, 'targetag', 'codtargetag',
                                   ARRAY['targetag1.codtargetag1.codtargetag']);
END $$;

-- ---- fixed-asset documents ----
-- A document of fixed-asset operations: its header, the asset movements and the asset sheet rows it writes; the
-- assets it names are updated (new ones take keys).
CREATE TABLE IF NOT EXISTS mastermifix (
  codmastermifix numeric PRIMARY KEY, tipdoc numeric, nrdoc numeric, datadoc date, an numeric, luna numeric,
  operat numeric DEFAULT 1, anulat numeric DEFAULT 0, obs varchar(200));
CREATE TABLE IF NOT EXISTS mifixtransf (
  codmifixtransf numeric PRIMARY KEY, codmastermifix numeric, codmifix numeric, codgestsursa numeric,
  codgestdest numeric, valoare numeric(15,2));
ALTER TABLE fisamf ADD COLUMN IF NOT EXISTS codmastermifix numeric;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_mastermifix', 'mastermifix', NULL), ('tmp_mifix', 'mifix', NULL), ('tmp_mifixtransf', 'mifixtransf', NULL),
  ('tmp_fisamf', 'fisamf', NULL)
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION qlv_mifix_detalii() RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY['mifixtransf.codmifixtransf.codmastermifix', 'fisamf.codfisamf.codmastermifix']
$$;
CREATE OR REPLACE FUNCTION pkg_mifix_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM mastermifix WHERE codmastermifix = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_mifix_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'mastermifix', 'codmastermifix', qlv_mifix_detalii());
  DELETE FROM pg_temp.tmp_mifix;
  INSERT INTO pg_temp.tmp_mifix SELECT m.* FROM mifix m
   WHERE m.codmifix IN (SELECT codmifix FROM pg_temp.tmp_fisamf UNION SELECT codmifix FROM pg_temp.tmp_mifixtransf);
END $$;
CREATE OR REPLACE FUNCTION pkg_mifix_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE pg_temp.tmp_mifix SET codmifix = nextval('seq_generator_doc') WHERE COALESCE(codmifix, 0) <= 0;
  PERFORM qlv_comanda_scrie('mifix', 'tmp_mifix', 'codmifix');
  precid := qlv_generator_posteaza(pnew, precid, 'mastermifix', 'codmastermifix', qlv_mifix_detalii());
END $$;

-- ---- production projects: the generic project of an article and the implicit one among several ----
ALTER TABLE proiect ADD COLUMN IF NOT EXISTS generic numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS implicit numeric DEFAULT 0;

-- ---- retail invoices ----
-- An invoice of the touch point of sale is an output: its working tables (those the retail exchange fills too) go to
-- the outputs, their lines and payment modes.
CREATE OR REPLACE FUNCTION pkg_iesiriretail_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN PERFORM 1 FROM iesiri WHERE codies = pcod FOR UPDATE NOWAIT; END $$;
CREATE OR REPLACE FUNCTION pkg_iesiriretail_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM iesiri WHERE codies = pcod) THEN
    PERFORM qlv_eroare(format('Factura %s nu exista', pcod));
  END IF;
  DELETE FROM pg_temp.tmp_iesiriretail;
  DELETE FROM pg_temp.tmp_iesiri1retail;
  DELETE FROM pg_temp.tmp_modplataiesretail;
  c := pkg_intrari_coloane_comune('tmp_iesiriretail', 'iesiri');
  EXECUTE format('INSERT INTO pg_temp.tmp_iesiriretail (%s) SELECT %s FROM iesiri WHERE codies = $1', c, c) USING pcod;
  UPDATE pg_temp.tmp_iesiriretail SET codiesretail = codies, postat = 1;
  c := pkg_intrari_coloane_comune('tmp_iesiri1retail', 'iesiri1');
  EXECUTE format('INSERT INTO pg_temp.tmp_iesiri1retail (%s) SELECT %s FROM iesiri1 WHERE codies = $1', c, c)
    USING pcod;
  c := pkg_intrari_coloane_comune('tmp_modplataiesretail', 'modplataies');
  EXECUTE format('INSERT INTO pg_temp.tmp_modplataiesretail (%s) SELECT %s FROM modplataies WHERE codies = $1', c, c)
    USING pcod;
END $$;
CREATE OR REPLACE FUNCTION pkg_iesiriretail_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codies) INTO n, vechi FROM pg_temp.tmp_iesiriretail;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Factura nu este incarcata (%s randuri in TMP_IESIRIRETAIL)', n));
  END IF;
  IF COALESCE(precid, 0) > 0 THEN
    vechi := precid;
  END IF;
  IF pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN
    id := nextval('seq_generator_doc');
  ELSE
    id := vechi;
    IF NOT EXISTS (SELECT 1 FROM iesiri WHERE codies = id) THEN
      PERFORM qlv_eroare(format('Factura %s nu mai exista', id));
    END IF;
  END IF;
  UPDATE pg_temp.tmp_iesiriretail SET codies = id, codiesretail = COALESCE(codiesretail, id), postat = 1;
  UPDATE pg_temp.tmp_iesiri1retail SET codies = id;
  UPDATE pg_temp.tmp_iesiri1retail SET codies1 = nextval('seq_generator_doc') WHERE COALESCE(codies1, 0) <= 0;
  UPDATE pg_temp.tmp_modplataiesretail SET codies = id;
  UPDATE pg_temp.tmp_modplataiesretail SET codmodplataies = nextval('seq_generator_doc')
   WHERE COALESCE(codmodplataies, 0) <= 0;
  DELETE FROM iesiri1 WHERE codies = id AND codies1 NOT IN (SELECT codies1 FROM pg_temp.tmp_iesiri1retail);
  DELETE FROM modplataies WHERE codies = id
     AND codmodplataies NOT IN (SELECT codmodplataies FROM pg_temp.tmp_modplataiesretail);
  PERFORM qlv_comanda_scrie('iesiri', 'tmp_iesiriretail', 'codies');
  PERFORM qlv_comanda_scrie('iesiri1', 'tmp_iesiri1retail', 'codies1');
  PERFORM qlv_comanda_scrie('modplataies', 'tmp_modplataiesretail', 'codmodplataies');
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_iesiriretail_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM modplataies WHERE codies = pcod;
  DELETE FROM iesiri1 WHERE codies = pcod;
  DELETE FROM iesiri WHERE codies = pcod;
END $$;
