-- The articles module's working tables: one article with every detail of it and of its objects, loaded by
-- PKG_NOM_ARTICOL's record routines. The module reads several of them by position: the first columns below are
-- in the order it counts.

-- Details that no earlier file made.
CREATE TABLE IF NOT EXISTS nartobjsubunit (
  codnartobjsubunit numeric PRIMARY KEY, codobiect numeric, subunitate numeric, codgest numeric,
  stocmin numeric, stocmax numeric
);
CREATE TABLE IF NOT EXISTS nartobjcolet (
  codnartobjcolet numeric PRIMARY KEY, codobiect numeric, nrcolet numeric, masa numeric, volum numeric
);
CREATE TABLE IF NOT EXISTS codintalt (codcodintalt numeric PRIMARY KEY, codobiect numeric, codintern varchar(30));
CREATE TABLE IF NOT EXISTS discpromoretail (
  coddiscpromoretail numeric PRIMARY KEY, codpromo numeric, codobiect numeric, procent numeric
);
CREATE TABLE IF NOT EXISTS discount (coddiscount numeric PRIMARY KEY, codcriteriu numeric, procent numeric);
CREATE TABLE IF NOT EXISTS discinterval (
  coddiscinterval numeric PRIMARY KEY, codcriteriu numeric, limita numeric, procent numeric
);
CREATE TABLE IF NOT EXISTS discart (coddiscart numeric PRIMARY KEY, codcriteriu numeric, codobiect numeric);
-- the dimensions of an object belong to the unit relation by dimensions; only what the module reads
ALTER TABLE nartdim ADD COLUMN IF NOT EXISTS codobiect numeric;
-- discount criteria belong to an object
ALTER TABLE criteriidisc ADD COLUMN IF NOT EXISTS codobiect numeric;
ALTER TABLE nartatr ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0;
ALTER TABLE natrobj ADD COLUMN IF NOT EXISTS codartatr numeric, ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0;
ALTER TABLE nartimplicite ADD COLUMN IF NOT EXISTS locatieimplicita numeric;
ALTER TABLE nartobjimp ADD COLUMN IF NOT EXISTS gestimplicita numeric, ADD COLUMN IF NOT EXISTS locatieimplicita numeric;
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS rotunjire numeric, ADD COLUMN IF NOT EXISTS dataadaugare timestamp,
  ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0;

-- the object's extension record: the user's own fields, one row per object
DO $$ BEGIN
  PERFORM pkg_cfgtables_check_struct_extensie('NARTOBJEXT', 'CODOBIECT');
END $$;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nartatr', 'nartatr', NULL),
  ('tmp_natrobj', 'natrobj', NULL),
  ('tmp_nartcli', 'nartcli', NULL),
  ('tmp_nechiv', 'nechiv', NULL),
  ('tmp_nartamb', 'nartamb', NULL),
  ('tmp_nartimplicite', 'nartimplicite', NULL),
  ('tmp_nartobjsubunit', 'nartobjsubunit', NULL),
  ('tmp_nartobjcolet', 'nartobjcolet', NULL),
  ('tmp_codintalt', 'codintalt', NULL),
  ('tmp_nartdim', 'nartdim', NULL),
  ('tmp_nartopt', 'nartopt', NULL),
  ('tmp_discpromoretail', 'discpromoretail', NULL),
  ('tmp_discount', 'discount', NULL),
  ('tmp_discinterval', 'discinterval', NULL),
  ('tmp_discart', 'discart', NULL),
  ('tmp_criteriidisc', 'criteriidisc', NULL),
  ('tmp_nartobjimp', 'nartobjimp', NULL),
  ('tmp_nartobjext', 'nartobjext', NULL)
ON CONFLICT DO NOTHING;
-- the monthly descriptions carry their derived end month after the table's own columns
UPDATE qlv_temp_def SET coloane = 'ansfarsit numeric, lunasfarsit numeric'
 WHERE nume IN ('tmp_nart1', 'tmp_nartobj1') AND coloane IS NULL;
-- the packagings carry the name of their packaging article, which the packaging window shows
UPDATE qlv_temp_def SET coloane = 'denobiectreturn varchar(200)' WHERE nume = 'tmp_nartamb' AND coloane IS NULL;

CREATE OR REPLACE FUNCTION pkg_nom_articol_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['tmp_nart', 'tmp_nart1', 'tmp_nartatr', 'tmp_natrobj', 'tmp_nartobj', 'tmp_nartobj1',
                           'tmp_pretm', 'tmp_discount', 'tmp_discinterval', 'tmp_discart', 'tmp_criteriidisc',
                           'tmp_nartcli', 'tmp_nechiv', 'tmp_nartamb', 'tmp_nartimplicite', 'tmp_pretmamb',
                           'tmp_nartobjsubunit', 'tmp_nartobjcolet', 'tmp_codextalt', 'tmp_codintalt', 'tmp_nartdim',
                           'tmp_nartopt', 'tmp_nartobjtrad', 'tmp_discpromoretail', 'tmp_nartobjext',
                           'tmp_nartobjimp'] LOOP
    IF to_regclass(format('pg_temp.%I', t)) IS NOT NULL THEN
      EXECUTE format('DELETE FROM pg_temp.%I', t);
    END IF;
  END LOOP;
END $$;

-- One article into the working tables: the article, its monthly descriptions and attributes, its objects and every
-- object's details. The working tables are shaped like their tables, so rows are copied whole.
CREATE OR REPLACE FUNCTION pkg_nom_articol_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  PERFORM pkg_nom_articol_empty_temptables();
  INSERT INTO pg_temp.tmp_nart SELECT * FROM nart WHERE codarticol = pcod;
  INSERT INTO pg_temp.tmp_nart1 SELECT * FROM nart1 WHERE codarticol = pcod ORDER BY anstart, lunastart;
  INSERT INTO pg_temp.tmp_nartatr SELECT * FROM nartatr WHERE codarticol = pcod ORDER BY indexlocal;
  INSERT INTO pg_temp.tmp_nartimplicite SELECT * FROM nartimplicite WHERE codarticol = pcod;
  INSERT INTO pg_temp.tmp_nartobj SELECT * FROM nartobj WHERE codarticol = pcod ORDER BY codobiect;
  FOREACH t IN ARRAY ARRAY['natrobj', 'nartobj1', 'pretm', 'nartcli', 'nechiv', 'nartamb', 'pretmamb',
                           'nartobjsubunit', 'nartobjcolet', 'codextalt', 'codintalt', 'nartopt',
                           'nartobjtrad', 'discpromoretail', 'nartobjext', 'nartobjimp', 'criteriidisc'] LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL AND to_regclass(format('pg_temp.tmp_%s', t)) IS NOT NULL THEN
      EXECUTE format('INSERT INTO pg_temp.%I SELECT d.* FROM %I d JOIN nartobj o ON o.codobiect = d.codobiect '
                     'WHERE o.codarticol = $1', 'tmp_' || t, t) USING pcod;
    END IF;
  END LOOP;
  -- accepted dimensions belong to the article (object 0) or to one of its objects
  INSERT INTO pg_temp.tmp_nartdim SELECT d.* FROM nartdim d WHERE d.codarticol = pcod;
  -- the discounts of the objects' criteria
  INSERT INTO pg_temp.tmp_discart SELECT d.* FROM discart d JOIN nartobj o ON o.codobiect = d.codobiect
   WHERE o.codarticol = pcod;
  INSERT INTO pg_temp.tmp_discount SELECT d.* FROM discount d
   WHERE d.codcriteriu IN (SELECT codcriteriu FROM pg_temp.tmp_criteriidisc);
  INSERT INTO pg_temp.tmp_discinterval SELECT d.* FROM discinterval d
   WHERE d.codcriteriu IN (SELECT codcriteriu FROM pg_temp.tmp_criteriidisc);
END $$;

CREATE OR REPLACE FUNCTION pkg_nom_articol_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nom_articol_empty_temptables();
  INSERT INTO pg_temp.tmp_nart (codarticol, den_articol) VALUES (0, '');
END $$;

CREATE OR REPLACE FUNCTION pkg_nom_articol_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nart WHERE codarticol = pcod FOR UPDATE NOWAIT;
END $$;

-- The attribute values of an article's objects, with the attribute's value text.
CREATE OR REPLACE VIEW v_natrobj AS
  SELECT n.codnatrobj, n.codobiect, n.codartatr, n.codvalatr, n.indexlocal, o.codarticol, v.valoare
    FROM natrobj n JOIN nartobj o ON o.codobiect = n.codobiect
    LEFT JOIN natrib1 v ON v.codvalatr = n.codvalatr;

-- The management units' class is one of the unit classes (NCLASEG).
CREATE OR REPLACE VIEW v_ngest AS
  SELECT g.codgest, g.den_gest, g.simbol, g.tip, g.codsubunit, l.den_localit, j.simbauto, t.den_activit,
         s.den_subunit, g.obs AS obs_gest, c.den_claseg AS clasa_caract, COALESCE(g.inactiv, 0) AS inactiv,
         COALESCE(g.gmaster, 0) AS gest_principal, g.codclasa, g.codactivit, a.codlocalit
    FROM ngest g
    LEFT JOIN nagenda a ON a.codagenda = (SELECT min(x.codagenda) FROM nagenda x WHERE x.codgest = g.codgest)
    LEFT JOIN nlocalit l ON l.codlocalit = a.codlocalit
    LEFT JOIN njudet j ON j.codjudet = l.codjudet
    LEFT JOIN nactivit t ON t.codactivit = g.codactivit
    LEFT JOIN nsubunit s ON s.codsubunit = g.codsubunit
    LEFT JOIN nclaseg c ON c.codclaseg = g.codclasa;
