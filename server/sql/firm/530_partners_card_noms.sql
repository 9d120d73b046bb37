-- The small partner nomenclatures (reasons, article ranges, activities, competitors, fields of activity), the
-- contact persons and the firm's own delegates: their tables, working tables and the packages behind their data
-- modules; the locality resolver of the imports; the columns the partner card's deletion counts read.
CREATE TABLE IF NOT EXISTS motive (
  codmotiv numeric PRIMARY KEY, continut varchar(200), tip numeric DEFAULT 0, cod varchar(30), motiv text);
CREATE SEQUENCE IF NOT EXISTS seq_motive START 1000;
CREATE TABLE IF NOT EXISTS ngameart (codgama numeric PRIMARY KEY, denumire varchar(100));
CREATE SEQUENCE IF NOT EXISTS seq_ngameart START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_nactivit START 1000;
CREATE TABLE IF NOT EXISTS concurenti (codconcurent numeric PRIMARY KEY, denconcurent varchar(100));
CREATE SEQUENCE IF NOT EXISTS seq_concurenti START 1000;
ALTER TABLE domeniiact ADD COLUMN IF NOT EXISTS codcaen varchar(10);
CREATE SEQUENCE IF NOT EXISTS seq_domeniiact START 1000;
ALTER TABLE nartcli ADD COLUMN IF NOT EXISTS codgama numeric;

-- Contact persons: identity and remarks of a partner's or a bank's people.
ALTER TABLE nperscontact ADD COLUMN IF NOT EXISTS rzona numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS id varchar(50),
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS cnp varchar(20),
  ADD COLUMN IF NOT EXISTS seriebi varchar(10), ADD COLUMN IF NOT EXISTS nrbi varchar(20),
  ADD COLUMN IF NOT EXISTS eliberatbi varchar(50), ADD COLUMN IF NOT EXISTS databi date,
  ADD COLUMN IF NOT EXISTS codagenda numeric, ADD COLUMN IF NOT EXISTS numelocatie varchar(100);
CREATE SEQUENCE IF NOT EXISTS seq_nperscontact START 100000;

-- Delegates: the document kind, transport, the employee and vehicle they stand for, travel papers.
ALTER TABLE nparttr ADD COLUMN IF NOT EXISTS doc varchar(10), ADD COLUMN IF NOT EXISTS mijltransp varchar(50),
  ADD COLUMN IF NOT EXISTS codpers numeric, ADD COLUMN IF NOT EXISTS codauto numeric,
  ADD COLUMN IF NOT EXISTS codtara numeric, ADD COLUMN IF NOT EXISTS nrpass varchar(30),
  ADD COLUMN IF NOT EXISTS permis varchar(30), ADD COLUMN IF NOT EXISTS adresa varchar(200),
  ADD COLUMN IF NOT EXISTS codlocalit numeric;
-- A firm delegate serving a partner: which delegate, and what the card shows of it.
ALTER TABLE nparttr_lnk ADD COLUMN IF NOT EXISTS codparttr numeric, ADD COLUMN IF NOT EXISTS delegat varchar(100),
  ADD COLUMN IF NOT EXISTS mijltransp varchar(50), ADD COLUMN IF NOT EXISTS nrtransp varchar(20);
ALTER TABLE nparttr_lnk1 ADD COLUMN IF NOT EXISTS sediu varchar(100);

-- What the deletion counts of delegates, locations and fiscal codes read.
CREATE TABLE IF NOT EXISTS sintezaemulare (codsinteza numeric PRIMARY KEY, delegat numeric);
CREATE TABLE IF NOT EXISTS iesiriretail (codiesretail numeric PRIMARY KEY, delegat numeric);
CREATE TABLE IF NOT EXISTS emulareretail (codemularer numeric PRIMARY KEY, delegat numeric);
ALTER TABLE transf ADD COLUMN IF NOT EXISTS delegat numeric;
ALTER TABLE pachete ADD COLUMN IF NOT EXISTS delegat numeric;
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS delegat numeric, ADD COLUMN IF NOT EXISTS codlocatie numeric,
  ADD COLUMN IF NOT EXISTS codfiscal numeric;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS delegat numeric;
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS codfiscal numeric;
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS sediulivrare numeric;
ALTER TABLE oferta ADD COLUMN IF NOT EXISTS codfiscal numeric;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_motive', 'motive', NULL),
  ('tmp_ngameart', 'ngameart', NULL),
  ('tmp_nactivit', 'nactivit', NULL),
  ('tmp_concurenti', 'concurenti', NULL),
  ('tmp_domeniiact', 'domeniiact', NULL),
  ('tmp_nparttr_2', 'nparttr', NULL)
ON CONFLICT DO NOTHING;

-- One package per single-table nomenclature: load, new, lock, write back, delete.
DO $pkg$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('pkg_motive', 'motive', 'tmp_motive', 'codmotiv', 'seq_motive'),
      ('pkg_gameart', 'ngameart', 'tmp_ngameart', 'codgama', 'seq_ngameart'),
      ('pkg_nomactivit', 'nactivit', 'tmp_nactivit', 'codactivit', 'seq_nactivit'),
      ('pkg_concurenti', 'concurenti', 'tmp_concurenti', 'codconcurent', 'seq_concurenti'),
      ('pkg_domeniiact', 'domeniiact', 'tmp_domeniiact', 'coddomeniuact', 'seq_domeniiact'),
      ('pkg_perscontact', 'nperscontact', 'tmp_nperscontact', 'codpersc', 'seq_nperscontact'),
      ('pkg_delegati', 'nparttr', 'tmp_nparttr_2', 'codparttr', 'seq_nparttr')) v(pkg, tab, tmp, cheie, secv)
  LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$s_empty_temptables() RETURNS void LANGUAGE plpgsql
      SET search_path FROM CURRENT AS $b$ BEGIN DELETE FROM pg_temp.%3$I; END $b$$f$, r.pkg, r.tab, r.tmp);
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$s_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
      SET search_path FROM CURRENT AS $b$ BEGIN
        PERFORM %1$s_empty_temptables();
        PERFORM qlv_cfg_citeste(%2$L, %3$L, %4$L, pcod);
      END $b$$f$, r.pkg, r.tab, r.tmp, r.cheie);
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$s_sp_insertrecord() RETURNS void LANGUAGE plpgsql
      SET search_path FROM CURRENT AS $b$ BEGIN
        PERFORM %1$s_empty_temptables();
        INSERT INTO pg_temp.%3$I (%4$I) VALUES (0);
      END $b$$f$, r.pkg, r.tab, r.tmp, r.cheie);
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$s_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
      SET search_path FROM CURRENT AS $b$ BEGIN
        PERFORM 1 FROM %2$I WHERE %4$I = pcod FOR UPDATE NOWAIT;
      END $b$$f$, r.pkg, r.tab, r.tmp, r.cheie);
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$s_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
      LANGUAGE plpgsql SET search_path FROM CURRENT AS $b$
      DECLARE
        n integer;
        vechi numeric;
        id numeric;
      BEGIN
        SELECT count(*), max(%4$I) INTO n, vechi FROM pg_temp.%3$I;
        IF n <> 1 THEN
          PERFORM qlv_eroare(format('Inregistrarea nu este incarcata (%%s randuri in %%s)', n, upper(%3$L)));
        END IF;
        id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval(%5$L) ELSE vechi END;
        PERFORM qlv_scrie_master(%2$L, %3$L, %4$L, id);
        precid := id;
      END $b$$f$, r.pkg, r.tab, r.tmp, r.cheie, r.secv);
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$s_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
      SET search_path FROM CURRENT AS $b$ BEGIN DELETE FROM %2$I WHERE %4$I = pcod; END $b$$f$,
      r.pkg, r.tab, r.tmp, r.cheie);
  END LOOP;
END $pkg$;

-- The code of a locality from its name, county, type and country; null when none matches. With pcreeaza 1 an
-- unknown locality of a known county is added.
CREATE OR REPLACE FUNCTION pkg_importalteaplicatii_getcodlocalit(quelvar_result INOUT numeric, plocalit INOUT varchar,
                                                                 pjudet INOUT varchar, ptiplocalit INOUT varchar,
                                                                 ptara INOUT varchar, pcreeaza INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  jud numeric;
BEGIN
  SELECT l.codlocalit INTO quelvar_result FROM nlocalit l LEFT JOIN njudet j ON j.codjudet = l.codjudet
   WHERE upper(trim(l.den_localit)) = upper(trim(plocalit))
     AND (COALESCE(trim(pjudet), '') = '' OR upper(trim(j.den_judet)) = upper(trim(pjudet)))
     AND (COALESCE(trim(ptiplocalit), '') = '' OR COALESCE(upper(trim(l.tip::text)), '') = upper(trim(ptiplocalit))
          OR l.tip IS NULL)
   ORDER BY l.codlocalit LIMIT 1;
  IF quelvar_result IS NULL AND pcreeaza = 1 AND COALESCE(trim(plocalit), '') <> '' THEN
    SELECT codjudet INTO jud FROM njudet WHERE upper(trim(den_judet)) = upper(trim(pjudet)) ORDER BY codjudet LIMIT 1;
    IF jud IS NOT NULL THEN
      quelvar_result := COALESCE((SELECT max(codlocalit) FROM nlocalit), 0) + 1;
      INSERT INTO nlocalit (codlocalit, den_localit, codjudet) VALUES (quelvar_result, trim(plocalit), jud);
    END IF;
  END IF;
END $$;

-- What the partner card shows beside the codes of its detail rows.
ALTER TABLE npartb ADD COLUMN IF NOT EXISTS conttva numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codswift varchar(20),
  ADD COLUMN IF NOT EXISTS simbol varchar(10);
ALTER TABLE npartconcurenti ADD COLUMN IF NOT EXISTS denconcurent varchar(100);
ALTER TABLE npartactivit ADD COLUMN IF NOT EXISTS denactivit varchar(100);
ALTER TABLE npartdomact ADD COLUMN IF NOT EXISTS dendomeniuact varchar(100), ADD COLUMN IF NOT EXISTS codcaen varchar(10);
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS facturare varchar(100), ADD COLUMN IF NOT EXISTS judet varchar(50);

-- A location's electronic data interchange settings and the partner's minimum order.
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS gln varchar(20), ADD COLUMN IF NOT EXISTS edi_parttip numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS edi_partid varchar(50), ADD COLUMN IF NOT EXISTS edi_objtip numeric,
  ADD COLUMN IF NOT EXISTS edi_objtip2 numeric, ADD COLUMN IF NOT EXISTS edi_expcumul numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS edi_expean numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS edi_denum numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS edi_subdirexp varchar(100), ADD COLUMN IF NOT EXISTS edi_imptip numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS edi_furntip numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS edi_furnid varchar(50),
  ADD COLUMN IF NOT EXISTS edi_objtipimp numeric, ADD COLUMN IF NOT EXISTS codantrepozit varchar(30),
  ADD COLUMN IF NOT EXISTS coefutilaje numeric, ADD COLUMN IF NOT EXISTS suprafata numeric,
  ADD COLUMN IF NOT EXISTS obs2 text;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS valmincmd numeric(17,2), ADD COLUMN IF NOT EXISTS cantmincmd numeric(17,3);
