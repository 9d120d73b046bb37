-- Recipes of compound articles: the header, its line tables, their working copies with the display columns the
-- recipe module reads, the package that loads, locks, writes and deletes a recipe, and the flags of default and
-- generic recipes. Reservations of order lines take their keys from their own sequence.

-- ---- permanent tables ----
ALTER TABLE prodcomp ADD COLUMN IF NOT EXISTS d1 numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS d2 numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS d3 numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS cantum1 numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS durata numeric(15,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS valmat numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valman numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS valregie numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tippret numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valregieman numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS totalmat numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS totalman numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS totalrez numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS totalprod numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS pretvaluta numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS proiectant numeric, ADD COLUMN IF NOT EXISTS relatieum1 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS identificator varchar(100), ADD COLUMN IF NOT EXISTS datadocumentatie date,
  ADD COLUMN IF NOT EXISTS arhiva numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codclaseprod numeric,
  ADD COLUMN IF NOT EXISTS codproiect numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS semi numeric DEFAULT 0;

ALTER TABLE prodmat ADD COLUMN IF NOT EXISTS pret numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS d1 numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS d2 numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS d3 numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cantum1 numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codprodgest numeric, ADD COLUMN IF NOT EXISTS codatribut numeric,
  ADD COLUMN IF NOT EXISTS valmat numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS valman numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valregie numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS adddim numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS adddim_transp numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pretorig numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS procreal numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valoare numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS codreteta numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codman numeric, ADD COLUMN IF NOT EXISTS copyd1 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS copyd2 numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS copyd3 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS principal numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS pretv numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS consum numeric(15,7) DEFAULT 0;

ALTER TABLE prodrez ADD COLUMN IF NOT EXISTS d1 numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS d2 numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS d3 numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS reziduu numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cantum1 numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codprodgest numeric;

ALTER TABLE prodman ADD COLUMN IF NOT EXISTS codprodcomp numeric, ADD COLUMN IF NOT EXISTS nrop numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codloc numeric, ADD COLUMN IF NOT EXISTS codtarif numeric,
  ADD COLUMN IF NOT EXISTS tu numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS valoare numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codprodgest numeric, ADD COLUMN IF NOT EXISTS dsv numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS bps numeric(15,7) DEFAULT 1, ADD COLUMN IF NOT EXISTS tpi numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS detalii numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS fix numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS decalaj numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS incepere numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS coefbps numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0;
CREATE INDEX IF NOT EXISTS ix_prodman_prodcomp ON prodman (codprodcomp);

ALTER TABLE prodgest ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coefmat numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS coefman numeric(15,7) DEFAULT 0;
ALTER TABLE prodgest ALTER COLUMN codprodcomp DROP NOT NULL;

-- Tools, devices and checkers of an operation.
CREATE TABLE IF NOT EXISTS prodsdv (codsdv numeric PRIMARY KEY, codprodman numeric, codprodcomp numeric,
  indexlocal numeric DEFAULT 0, denumire varchar(200), cant numeric(15,7) DEFAULT 0, pret numeric(15,7) DEFAULT 0);
CREATE INDEX IF NOT EXISTS ix_prodsdv_prodcomp ON prodsdv (codprodcomp);
-- The measurement sheet of a recipe.
CREATE TABLE IF NOT EXISTS prodmas (codprodmas numeric PRIMARY KEY, codprodcomp numeric, indexlocal numeric DEFAULT 0,
  descriere varchar(200), frecventa varchar(100), metoda varchar(100), denumire varchar(200));
CREATE INDEX IF NOT EXISTS ix_prodmas_prodcomp ON prodmas (codprodcomp);
ALTER TABLE prodmatechiv ADD COLUMN IF NOT EXISTS codprodcomp numeric, ADD COLUMN IF NOT EXISTS ordine numeric DEFAULT 0;
ALTER TABLE prodnorme ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS dataactiv date, ADD COLUMN IF NOT EXISTS datainactiv date,
  ADD COLUMN IF NOT EXISTS norma varchar(100);
-- The materials of a supply norm.
CREATE TABLE IF NOT EXISTS normemat (codnormemat numeric PRIMARY KEY, codnorma numeric, codprodcomp numeric,
  codobiect numeric, cant numeric(15,7) DEFAULT 0, pret numeric(15,7) DEFAULT 0, d1 numeric(15,7) DEFAULT 0,
  d2 numeric(15,7) DEFAULT 0, d3 numeric(15,7) DEFAULT 0, indexlocal numeric DEFAULT 0,
  cantum1 numeric(15,7) DEFAULT 0, codmat numeric);
CREATE INDEX IF NOT EXISTS ix_normemat_prodcomp ON normemat (codprodcomp);
-- The user extension row of a recipe.
CREATE TABLE IF NOT EXISTS prodcompext (codprodcompext numeric PRIMARY KEY, codprodcomp numeric);

-- Project nodes name the recipe they are built on.
ALTER TABLE proiectnod ADD COLUMN IF NOT EXISTS codreteta numeric;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codreteta numeric, ADD COLUMN IF NOT EXISTS codproiect numeric,
  ADD COLUMN IF NOT EXISTS culansare numeric DEFAULT 0;

-- ---- working tables: shaped like their tables, display columns after ----
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_prodcomp', 'tmp_prodmat', 'tmp_prodrez', 'tmp_prodman', 'tmp_prodgest',
  'tmp_prodsdv', 'tmp_prodmas', 'tmp_prodmatechiv', 'tmp_prodnorme', 'tmp_normemat', 'tmp_prodcompext',
  'tmp_proiecte');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_prodcomp', 'prodcomp', 'genericinitial numeric, inactivinitial numeric, implicitinitial numeric, '
     'durataafis numeric(15,4), den_obiect varchar(200), valtotal numeric(15,7), totpretfix numeric(15,7), '
     'totpretcoef numeric(15,7), totpretfixv numeric(15,7), totpretcoefv numeric(15,7), profit numeric(15,7), '
     'valprofit numeric(15,7), valprofitv numeric(15,7), ag numeric(15,7), valag numeric(15,7), '
     'pretfinal numeric(15,7), pretfinalv numeric(15,7), um numeric, um1 numeric, den_um varchar(30), '
     'den_umspec varchar(30)'),
  ('tmp_prodmat', 'prodmat', 'den_obiect varchar(200), codarticol numeric, codum numeric, codumspec numeric, '
     'relatieum1 numeric, paritate numeric(15,7), denum varchar(30), nrop numeric, oper varchar(200), '
     'reteta varchar(200), codintern varchar(50), codextern varchar(50), producator varchar(200)'),
  ('tmp_prodrez', 'prodrez', 'den_obiect varchar(200), codum numeric, codumspec numeric, relatieum1 numeric, '
     'paritate numeric(15,7)'),
  ('tmp_prodman', 'prodman', 'den_operatie varchar(200), den_locmunca varchar(200), dificultate varchar(100), '
     'tarif numeric(15,7), tuh numeric(15,7), valoarelei numeric(15,7)'),
  ('tmp_prodgest', 'prodgest', 'den_gest varchar(200)'),
  ('tmp_prodsdv', 'prodsdv', NULL),
  ('tmp_prodmas', 'prodmas', NULL),
  ('tmp_prodmatechiv', 'prodmatechiv', 'den_obiect varchar(200)'),
  ('tmp_prodnorme', 'prodnorme', NULL),
  ('tmp_normemat', 'normemat', 'den_obiect varchar(200), relatieum1 numeric, denum varchar(30), paritate numeric(15,7), '
     'codum numeric, codumspec numeric'),
  ('tmp_prodcompext', 'prodcompext', NULL),
  ('tmp_proiecte', NULL, 'codproiect numeric, codprodcomp numeric, versiune numeric, dataproiect date, '
     'codutilizare numeric, activ numeric');

-- ---- the package ----
CREATE OR REPLACE FUNCTION qlv_prodcomp_detalii() RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY['prodgest.codprodgest.codprodcomp', 'prodmat.codprodmat.codprodcomp', 'prodrez.codrez.codprodcomp',
               'prodman.codman.codprodcomp', 'prodsdv.codsdv.codprodcomp', 'prodmas.codprodmas.codprodcomp',
               'prodmatechiv.codprodmatechiv.codprodcomp', 'prodnorme.codnorma.codprodcomp',
               'normemat.codnormemat.codprodcomp', 'prodcompext.codprodcompext.codprodcomp']
$$;

CREATE OR REPLACE FUNCTION pkg_prodcomp_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_prodcomp;
  DELETE FROM pg_temp.tmp_prodmat;
  DELETE FROM pg_temp.tmp_prodrez;
  DELETE FROM pg_temp.tmp_prodman;
  DELETE FROM pg_temp.tmp_prodgest;
  DELETE FROM pg_temp.tmp_prodsdv;
  DELETE FROM pg_temp.tmp_prodmas;
  DELETE FROM pg_temp.tmp_prodmatechiv;
  DELETE FROM pg_temp.tmp_prodnorme;
  DELETE FROM pg_temp.tmp_normemat;
  DELETE FROM pg_temp.tmp_prodcompext;
END $$;

-- Loads a recipe with the names of what its lines use and the flags as stored, against which the save compares.
CREATE OR REPLACE FUNCTION pkg_prodcomp_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  -- the detail list names these only through qlv_prodcomp_detalii()
  CALL create_qlv_temp('tmp_prodmas');
  CALL create_qlv_temp('tmp_prodcompext');
  IF NOT EXISTS (SELECT 1 FROM prodcomp WHERE codprodcomp = pcod) THEN
    PERFORM qlv_eroare(format('Reteta %s nu exista', pcod));
  END IF;
  PERFORM qlv_generator_incarca(pcod, 'prodcomp', 'codprodcomp', qlv_prodcomp_detalii());
  -- equivalents of the recipe's materials written before they carried the recipe
  DELETE FROM pg_temp.tmp_prodmatechiv;
  INSERT INTO pg_temp.tmp_prodmatechiv (codprodmatechiv, codmat, codobiect, paritate, codprodcomp, ordine)
  SELECT e.codprodmatechiv, e.codmat, e.codobiect, e.paritate, pcod, e.ordine
    FROM prodmatechiv e JOIN prodmat m ON m.codprodmat = e.codmat WHERE m.codprodcomp = pcod;
  UPDATE pg_temp.tmp_prodcomp t SET genericinitial = COALESCE(t.generic, 0), inactivinitial = COALESCE(t.inactiv, 0),
         implicitinitial = COALESCE(t.implicit, 0),
         den_obiect = (SELECT o.denumire FROM nartobj o WHERE o.codobiect = t.codobiect);
  -- the product's main and specific units
  UPDATE pg_temp.tmp_prodcomp t SET um = a.codum, um1 = a.um1, den_um = u.den_um, den_umspec = u1.den_um
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum
    LEFT JOIN num u1 ON u1.codum = a.um1
   WHERE o.codobiect = t.codobiect;
  -- the lines' names, codes, units and unit relations as their articles have them
  UPDATE pg_temp.tmp_prodmat t SET den_obiect = o.denumire, codarticol = o.codarticol, codum = a.codum,
         codumspec = a.um1, relatieum1 = a.relatieum1, codintern = o.codintern, codextern = o.codextern,
         paritate = COALESCE(t.paritate, 1), denum = u.den_um
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum
   WHERE o.codobiect = t.codobiect;
  UPDATE pg_temp.tmp_prodrez t SET den_obiect = o.denumire, codarticol = o.codarticol, codum = a.codum,
         codumspec = a.um1, relatieum1 = a.relatieum1, codintern = o.codintern, codextern = o.codextern,
         paritate = COALESCE(t.paritate, 1), denum = u.den_um
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum
   WHERE o.codobiect = t.codobiect;
  UPDATE pg_temp.tmp_prodmatechiv t SET den_obiect = o.denumire, um = a.codum, den_um = u.den_um
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum
   WHERE o.codobiect = t.codobiect;
  UPDATE pg_temp.tmp_normemat t SET den_obiect = o.denumire, codum = a.codum, codumspec = a.um1,
         relatieum1 = a.relatieum1, paritate = COALESCE(t.paritate, 1), denum = u.den_um
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum
   WHERE o.codobiect = t.codobiect;
  UPDATE pg_temp.tmp_prodsdv t SET denum = u.den_um FROM num u WHERE u.codum = t.codum;
  UPDATE pg_temp.tmp_prodman t SET tuh = COALESCE(t.tu, 0) / 60;
  -- the labour lines' names: operation (with its code), work place, tariff with its rate of the working month
  UPDATE pg_temp.tmp_prodman t SET den_operatie = o.denumire, codextern = o.codextern, tpih = COALESCE(t.tpi, 0) / 60
    FROM noper o WHERE o.codop = t.codop;
  UPDATE pg_temp.tmp_prodman t SET den_locmunca = l.denumire FROM locmunca l WHERE l.codloc = t.codloc;
  UPDATE pg_temp.tmp_prodman t SET dificultate = v.denumire, tarif = v.tarif FROM v_tarifeman v
   WHERE v.codtarif = t.codtarif;
END $$;

CREATE OR REPLACE FUNCTION pkg_prodcomp_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM prodcomp WHERE codprodcomp = pcod FOR UPDATE NOWAIT;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Reteta %s nu exista', pcod));
  END IF;
END $$;

-- Writes the recipe back. Lines made in the client carry keys of 0 or below; the rows that point at them (materials
-- and results at their section, materials at their operation, tools at their operation, equivalents at their
-- material, norm materials at their norm and material) follow them to their new keys.
CREATE OR REPLACE FUNCTION pkg_prodcomp_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- the detail list names these only through qlv_prodcomp_detalii()
  CALL create_qlv_temp('tmp_prodmas');
  CALL create_qlv_temp('tmp_prodcompext');
  PERFORM set_config('PKG_PRODCOMP.COMMIT_LA_POST', COALESCE(current_setting('PKG_PRODCOMP.DO_COMMIT', true), '1'),
                     false);
  CREATE TEMP TABLE IF NOT EXISTS qlv_prodcomp_chei (tabela text, vechi numeric, nou numeric) ON COMMIT DROP;
  DELETE FROM pg_temp.qlv_prodcomp_chei;
  INSERT INTO pg_temp.qlv_prodcomp_chei SELECT 'gest', codprodgest, nextval('seq_generator_doc')
    FROM (SELECT DISTINCT codprodgest FROM pg_temp.tmp_prodgest WHERE COALESCE(codprodgest, 0) <= 0) x;
  INSERT INTO pg_temp.qlv_prodcomp_chei SELECT 'man', codman, nextval('seq_generator_doc')
    FROM (SELECT DISTINCT codman FROM pg_temp.tmp_prodman WHERE COALESCE(codman, 0) <= 0) x;
  INSERT INTO pg_temp.qlv_prodcomp_chei SELECT 'mat', codprodmat, nextval('seq_generator_doc')
    FROM (SELECT DISTINCT codprodmat FROM pg_temp.tmp_prodmat WHERE COALESCE(codprodmat, 0) <= 0) x;
  INSERT INTO pg_temp.qlv_prodcomp_chei SELECT 'norma', codnorma, nextval('seq_generator_doc')
    FROM (SELECT DISTINCT codnorma FROM pg_temp.tmp_prodnorme WHERE COALESCE(codnorma, 0) <= 0) x;
  UPDATE pg_temp.tmp_prodgest t SET codprodgest = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'gest' AND t.codprodgest = k.vechi;
  UPDATE pg_temp.tmp_prodmat t SET codprodgest = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'gest' AND t.codprodgest = k.vechi;
  UPDATE pg_temp.tmp_prodrez t SET codprodgest = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'gest' AND t.codprodgest = k.vechi;
  UPDATE pg_temp.tmp_prodman t SET codprodgest = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'gest' AND t.codprodgest = k.vechi;
  UPDATE pg_temp.tmp_prodman t SET codman = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'man' AND t.codman = k.vechi;
  UPDATE pg_temp.tmp_prodmat t SET codman = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'man' AND t.codman = k.vechi;
  UPDATE pg_temp.tmp_prodsdv t SET codprodman = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'man' AND t.codprodman = k.vechi;
  UPDATE pg_temp.tmp_prodmat t SET codprodmat = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'mat' AND t.codprodmat = k.vechi;
  UPDATE pg_temp.tmp_prodmatechiv t SET codmat = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'mat' AND t.codmat = k.vechi;
  UPDATE pg_temp.tmp_normemat t SET codmat = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'mat' AND t.codmat = k.vechi;
  UPDATE pg_temp.tmp_prodnorme t SET codnorma = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'norma' AND t.codnorma = k.vechi;
  UPDATE pg_temp.tmp_normemat t SET codnorma = k.nou FROM pg_temp.qlv_prodcomp_chei k
   WHERE k.tabela = 'norma' AND t.codnorma = k.vechi;
  UPDATE pg_temp.tmp_prodmat SET codmat = codprodmat;
  precid := qlv_generator_posteaza(pnew, precid, 'prodcomp', 'codprodcomp', qlv_prodcomp_detalii());
END $$;

CREATE OR REPLACE FUNCTION pkg_prodcomp_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM prodcomp WHERE codprodcomp = pcod FOR UPDATE NOWAIT;
  PERFORM qlv_generator_sterge(pcod, 'prodcomp', 'codprodcomp', qlv_prodcomp_detalii());
END $$;

-- The default and generic flags of a stored recipe, changed when the recipe is not being edited elsewhere; true when
-- the row was changed.
CREATE OR REPLACE FUNCTION pkg_prodcomp_updateimplicit(quelvar_result INOUT boolean, pcodprodcomp INOUT numeric,
  pimplicit INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM prodcomp WHERE codprodcomp = pcodprodcomp FOR UPDATE NOWAIT;
  UPDATE prodcomp SET implicit = pimplicit WHERE codprodcomp = pcodprodcomp;
  quelvar_result := FOUND;
EXCEPTION WHEN lock_not_available THEN
  quelvar_result := false;
END $$;
CREATE OR REPLACE FUNCTION pkg_prodcomp_updategeneric(quelvar_result INOUT boolean, pcodprodcomp INOUT numeric,
  pgeneric INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM prodcomp WHERE codprodcomp = pcodprodcomp FOR UPDATE NOWAIT;
  UPDATE prodcomp SET generic = pgeneric WHERE codprodcomp = pcodprodcomp;
  quelvar_result := FOUND;
EXCEPTION WHEN lock_not_available THEN
  quelvar_result := false;
END $$;

-- ---- reservations of order lines ----
-- The key is CODREZERVATS; the older column CODREZERVARE keeps the same value for the queries that still read it.
CREATE SEQUENCE IF NOT EXISTS seq_rezervats_codrezervats START 1000000;
CREATE OR REPLACE FUNCTION rezervats_chei() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.codrezervats IS NULL AND NEW.codrezervare IS NULL THEN
    NEW.codrezervats := nextval('seq_rezervats_codrezervats');
  END IF;
  NEW.codrezervats := COALESCE(NEW.codrezervats, NEW.codrezervare);
  NEW.codrezervare := COALESCE(NEW.codrezervare, NEW.codrezervats);
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS rezervats_chei ON rezervats;
CREATE TRIGGER rezervats_chei BEFORE INSERT ON rezervats FOR EACH ROW EXECUTE FUNCTION rezervats_chei();
CREATE UNIQUE INDEX IF NOT EXISTS ux_rezervats_codrezervats ON rezervats (codrezervats);

-- ---- projects the recipes follow ----
ALTER TABLE proiect ADD COLUMN IF NOT EXISTS generic numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS implicit numeric DEFAULT 0;

-- Locks the projects that have a node on the recipe, so that a changed recipe is not saved under a project being
-- edited; 1 when all were locked, 0 when one is being edited in another session.
CREATE OR REPLACE FUNCTION pkg_proiect_lockproject(quelvar_result INOUT numeric, pcodprodcomp INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM proiect p WHERE p.codproiect IN (SELECT pn.codproiect FROM proiectnod pn
                                                   WHERE pn.codreteta = pcodprodcomp)
    FOR UPDATE NOWAIT;
  quelvar_result := 1;
EXCEPTION WHEN lock_not_available THEN
  quelvar_result := 0;
END $$;

-- ---- labour nomenclatures the recipes read ----
ALTER TABLE locmunca ADD COLUMN IF NOT EXISTS denumire varchar(200);
ALTER TABLE locmunca1 ADD COLUMN IF NOT EXISTS ore numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS tarifeman (codtarif numeric PRIMARY KEY, denumire varchar(100));
-- A tariff's value for a period of months (year x 12 + month, both ends included).
CREATE TABLE IF NOT EXISTS tarifeman1 (codtarifeman1 numeric PRIMARY KEY,
  codtarif numeric CONSTRAINT fk_tarifeman1_tarifeman REFERENCES tarifeman ON DELETE CASCADE,
  tarif numeric(15,7) DEFAULT 0, alstart numeric, alstop numeric);
CREATE INDEX IF NOT EXISTS ix_tarifeman1_tarif ON tarifeman1 (codtarif);

-- ---- recipe and project operations ----
ALTER TABLE proiectnod ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS pozitie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS indexparinte varchar(200);
ALTER TABLE proiect ADD COLUMN IF NOT EXISTS codproiectorig numeric;
ALTER TABLE prodmat ADD COLUMN IF NOT EXISTS echivalat numeric DEFAULT 0;

-- A recipe and the projects built on it go together.
CREATE OR REPLACE FUNCTION pkg_prodcomp_stergeretetasiproiect(pcodprodcomp numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS qlv_proiecte_sterse (codproiect numeric) ON COMMIT DROP;
  DELETE FROM pg_temp.qlv_proiecte_sterse;
  INSERT INTO pg_temp.qlv_proiecte_sterse SELECT DISTINCT codproiect FROM proiectnod WHERE codreteta = pcodprodcomp;
  DELETE FROM proiectnod WHERE codproiect IN (SELECT codproiect FROM pg_temp.qlv_proiecte_sterse);
  DELETE FROM proiect WHERE codproiect IN (SELECT codproiect FROM pg_temp.qlv_proiecte_sterse);
  UPDATE prodcomp SET codproiect = 0 WHERE codproiect IN (SELECT codproiect FROM pg_temp.qlv_proiecte_sterse);
  DELETE FROM prodmatechiv WHERE codmat IN (SELECT codprodmat FROM prodmat WHERE codprodcomp = pcodprodcomp);
  PERFORM qlv_generator_sterge(pcodprodcomp, 'prodcomp', 'codprodcomp', qlv_prodcomp_detalii());
END $$;

-- The material line whose equivalents the session edits: flagged as having equivalents and remembered for the view
-- of its equivalents.
CREATE OR REPLACE FUNCTION pkg_prodcomp_set_mat_echivalat(pcodmat numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE prodmat SET echivalat = 1 WHERE codprodmat = pcodmat;
  PERFORM set_config('PKG_PRODCOMP.MAT_ECHIVALAT', COALESCE(pcodmat, 0)::text, false);
END $$;
CREATE OR REPLACE FUNCTION pkg_prodcomp_get_mat_echivalat(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(NULLIF(current_setting('PKG_PRODCOMP.MAT_ECHIVALAT', true), ''), '0')::numeric;
END $$;

-- The operations' values of the recipes that use the tariff (all tariffs for 0), at the tariff of the period's first
-- month, and their recipes' labour totals. ptipfiltru 1 takes only active recipes.
CREATE OR REPLACE FUNCTION pkg_prodcomp_updatevalmandintarif(pcodtarif numeric, ptipfiltru numeric, pdatastart varchar,
  pdatastop varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vluna numeric := extract(year FROM to_date(pdatastart, 'DD.MM.YYYY')) * 12
                   + extract(month FROM to_date(pdatastart, 'DD.MM.YYYY'));
BEGIN
  UPDATE prodman m SET valoare = round(COALESCE(t.tarif, 0) * COALESCE(m.tu, 0) / 60
                                       / CASE WHEN COALESCE(m.bps, 0) < 1 THEN 1 ELSE trunc(m.bps) END, 7)
    FROM tarifeman1 t, prodcomp p
   WHERE t.codtarif = m.codtarif AND vluna BETWEEN t.alstart AND t.alstop AND p.codprodcomp = m.codprodcomp
     AND (COALESCE(pcodtarif, 0) = 0 OR m.codtarif = pcodtarif)
     AND (COALESCE(ptipfiltru, 0) <> 1 OR COALESCE(p.inactiv, 0) = 0);
  UPDATE prodcomp p SET totalman = (SELECT COALESCE(sum(valoare), 0) FROM prodman m WHERE m.codprodcomp = p.codprodcomp)
   WHERE EXISTS (SELECT 1 FROM prodman m WHERE m.codprodcomp = p.codprodcomp
                  AND (COALESCE(pcodtarif, 0) = 0 OR m.codtarif = pcodtarif));
END $$;

-- The reference price of a recipe, stored and answered: materials per unit of product plus its labour and overhead
-- per unit (the labour at the operations' values when the recipe keeps none), four decimals.
CREATE OR REPLACE FUNCTION pkg_prodcomp_calcandgetpretref(quelvar_result INOUT numeric, pcodprodcomp INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vlot numeric;
BEGIN
  SELECT CASE WHEN COALESCE(cant, 0) = 0 THEN 1 ELSE cant END INTO vlot FROM prodcomp WHERE codprodcomp = pcodprodcomp;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Reteta %s nu exista', pcodprodcomp));
  END IF;
  SELECT round((SELECT COALESCE(sum(COALESCE(m.cant, 0) * COALESCE(m.pret, 0)), 0) FROM prodmat m
                 WHERE m.codprodcomp = pcodprodcomp) / vlot
               + COALESCE(NULLIF(p.valman, 0), (SELECT COALESCE(sum(valoare), 0) FROM prodman m
                                                 WHERE m.codprodcomp = pcodprodcomp)) + COALESCE(p.valregie, 0), 4)
    INTO quelvar_result FROM prodcomp p WHERE p.codprodcomp = pcodprodcomp;
  UPDATE prodcomp SET pret = quelvar_result WHERE codprodcomp = pcodprodcomp;
END $$;

-- A project built on a recipe: its root is the recipe's product, one node per material line below it.
CREATE OR REPLACE FUNCTION qlv_proiect_din_reteta(pcodreteta numeric, pgeneric numeric) RETURNS numeric
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vp numeric := nextval('seq_generator_doc');
  vradacina numeric := nextval('seq_generator_doc');
  r record;
BEGIN
  SELECT * INTO r FROM prodcomp WHERE codprodcomp = pcodreteta;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Reteta %s nu exista', pcodreteta));
  END IF;
  INSERT INTO proiect (codproiect, versiune, dataproiect, activ, finalizat, codobiectprod, generic, implicit, ascuns)
  VALUES (vp, 1, current_date, 1, 1, r.codobiect, pgeneric, 0, 0);
  INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta, nivel, pozitie,
                          indexparinte)
  VALUES (vradacina, vp, r.codobiect, 1, 0, COALESCE(r.cant, 1), pcodreteta, 0, 0, '.00');
  INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta, codprodmat, nivel,
                          pozitie, indexparinte)
  SELECT nextval('seq_generator_doc'), vp, m.codobiect, m.tip, vradacina, m.cant, 0, m.codprodmat, 1,
         row_number() OVER (ORDER BY m.indexlocal, m.codprodmat),
         '.00.' || lpad((row_number() OVER (ORDER BY m.indexlocal, m.codprodmat))::text, 2, '0')
    FROM prodmat m WHERE m.codprodcomp = pcodreteta;
  RETURN vp;
END $$;

CREATE OR REPLACE FUNCTION pkg_proiect_genprjfromreteta(quelvar_result INOUT numeric, pcodreteta INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := qlv_proiect_din_reteta(pcodreteta, 0);
END $$;

-- The generic project of a generic recipe: made once; 0 when the recipe already has one or is not generic.
CREATE OR REPLACE FUNCTION pkg_proiect_genproiectgeneric(quelvar_result INOUT numeric, pcodreteta INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM prodcomp WHERE codprodcomp = pcodreteta AND COALESCE(generic, 0) = 1)
     OR EXISTS (SELECT 1 FROM proiectnod pn JOIN proiect p ON p.codproiect = pn.codproiect
                 WHERE pn.codreteta = pcodreteta AND COALESCE(pn.nodoriginal, 0) = 0 AND COALESCE(p.generic, 0) = 1) THEN
    quelvar_result := 0;
    RETURN;
  END IF;
  quelvar_result := qlv_proiect_din_reteta(pcodreteta, 1);
END $$;

-- The hidden project a document line stores for a project: the project itself when hidden, else its hidden copy
-- (made once, with its nodes).
CREATE OR REPLACE FUNCTION pkg_proiect_genprjascuns(pcodproiect INOUT numeric, pcodascuns INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vnou numeric;
BEGIN
  IF EXISTS (SELECT 1 FROM proiect WHERE codproiect = pcodproiect AND COALESCE(ascuns, 0) = 1) THEN
    pcodascuns := pcodproiect;
    RETURN;
  END IF;
  SELECT max(codproiect) INTO pcodascuns FROM proiect WHERE codproiectorig = pcodproiect AND COALESCE(ascuns, 0) = 1;
  IF pcodascuns IS NOT NULL THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM proiect WHERE codproiect = pcodproiect) THEN
    PERFORM qlv_eroare(format('Proiectul %s nu exista', pcodproiect));
  END IF;
  vnou := nextval('seq_generator_doc');
  INSERT INTO proiect (codproiect, codversiune, versiune, dataproiect, activ, codutilizare, finalizat, blocat,
                       procesare, codobiectprod, masa, ascuns, generic, implicit, codproiectorig)
  SELECT vnou, codversiune, versiune, dataproiect, activ, codutilizare, finalizat, blocat, procesare, codobiectprod,
         masa, 1, 0, 0, pcodproiect FROM proiect WHERE codproiect = pcodproiect;
  CREATE TEMP TABLE IF NOT EXISTS qlv_noduri_copiate (vechi numeric, nou numeric) ON COMMIT DROP;
  DELETE FROM pg_temp.qlv_noduri_copiate;
  INSERT INTO pg_temp.qlv_noduri_copiate SELECT codproiectnod, nextval('seq_generator_doc') FROM proiectnod
   WHERE codproiect = pcodproiect;
  INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta, codprodmat, nivel,
                          pozitie, indexparinte)
  SELECT k.nou, vnou, n.codobiect, n.tip, COALESCE(p.nou, 0), n.cant, n.codreteta, n.codprodmat, n.nivel, n.pozitie,
         n.indexparinte
    FROM proiectnod n JOIN pg_temp.qlv_noduri_copiate k ON k.vechi = n.codproiectnod
    LEFT JOIN pg_temp.qlv_noduri_copiate p ON p.vechi = n.nodoriginal;
  pcodascuns := vnou;
END $$;

-- The summary recipe of a project: one recipe named by the project, its product the root's, its materials the
-- project's material nodes (kinds 3 and above) summed by article over the whole tree, refreshed on every call.
CREATE OR REPLACE FUNCTION pkg_proiect_genretcentralizatoare(quelvar_result INOUT numeric, pcodproiect INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  vgest numeric;
BEGIN
  SELECT * INTO r FROM proiectnod WHERE codproiect = pcodproiect AND COALESCE(nodoriginal, 0) = 0
   ORDER BY codproiectnod LIMIT 1;
  IF NOT FOUND THEN
    quelvar_result := 0;
    RETURN;
  END IF;
  SELECT min(codprodcomp) INTO quelvar_result FROM prodcomp WHERE codproiect = pcodproiect;
  IF quelvar_result IS NULL THEN
    quelvar_result := nextval('seq_generator_doc');
    INSERT INTO prodcomp (codprodcomp, codobiect, obs, data, cant, tipreteta, operat, anulat, blocat, implicit, generic,
                          inactiv, ascuns, invizibila, codproiect)
    VALUES (quelvar_result, r.codobiect, 'Centralizatoare proiect ' || pcodproiect, current_date,
            COALESCE(NULLIF(r.cant, 0), 1), 1, 1, 0, 0, 0, 0, 0, 1, 0, pcodproiect);
  ELSE
    UPDATE prodcomp SET codobiect = r.codobiect, cant = COALESCE(NULLIF(r.cant, 0), 1) WHERE codprodcomp = quelvar_result;
  END IF;
  SELECT min(codprodgest) INTO vgest FROM prodgest WHERE codprodcomp = quelvar_result;
  IF vgest IS NULL THEN
    vgest := nextval('seq_generator_doc');
    INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal)
    SELECT vgest, quelvar_result, (SELECT g.codgest FROM prodgest g WHERE g.codprodcomp = r.codreteta
                                    ORDER BY g.indexlocal LIMIT 1), 1;
  END IF;
  DELETE FROM prodmat WHERE codprodcomp = quelvar_result;
  INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant, tip, indexlocal, codprodgest)
  SELECT nextval('seq_generator_doc'), quelvar_result, x.codobiect, x.cant, 3, row_number() OVER (ORDER BY x.codobiect),
         vgest
    FROM (SELECT codobiect, sum(COALESCE(cant, 0)) cant FROM proiectnod
           WHERE codproiect = pcodproiect AND COALESCE(nodoriginal, 0) <> 0 AND COALESCE(tip, 3) >= 3
           GROUP BY codobiect) x;
END $$;

-- ---- an order line's copy of its recipe ----
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS codcmdprodman numeric,
  ADD COLUMN IF NOT EXISTS den_obiect varchar(200), ADD COLUMN IF NOT EXISTS den_orig varchar(200);
ALTER TABLE cmdprodman ADD COLUMN IF NOT EXISTS codman numeric, ADD COLUMN IF NOT EXISTS codloc numeric,
  ADD COLUMN IF NOT EXISTS codtarif numeric, ADD COLUMN IF NOT EXISTS tu numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nrexec numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS cant numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valoare numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS codprodgest numeric,
  ADD COLUMN IF NOT EXISTS indexlocal numeric, ADD COLUMN IF NOT EXISTS dsv numeric, ADD COLUMN IF NOT EXISTS bps numeric,
  ADD COLUMN IF NOT EXISTS tpi numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS fix numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS decalaj numeric, ADD COLUMN IF NOT EXISTS incepere numeric(15,7) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coefbps numeric DEFAULT 0;
