-- The list procedures' filter table in its six text columns; the trial balance's working table and the
-- differences from its reference; the job lines' stored selection-form files.
UPDATE qlv_temp_def SET coloane = 'codunic numeric, filtru varchar(100), valoare varchar(100), filtru1 varchar(100), '
                                  'valoare1 varchar(100), filtru2 varchar(100), valoare2 varchar(100)'
 WHERE nume = 'tmp_manevra_liste';
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lst_balanta', NULL, 'globalid numeric, simbol varchar(30), denumire varchar(200), frunza numeric, '
                            'soldid numeric(18,2), soldic numeric(18,2), rulajpd numeric(18,2), rulajpc numeric(18,2), '
                            'rulajcd numeric(18,2), rulajcc numeric(18,2), soldfd numeric(18,2), soldfc numeric(18,2)'),
  ('diferente_balanta', NULL, 'simbol varchar(30), soldid numeric(18,2), soldic numeric(18,2), rulajpd numeric(18,2), '
                              'rulajpc numeric(18,2), rulajcd numeric(18,2), rulajcc numeric(18,2), '
                              'soldfd numeric(18,2), soldfc numeric(18,2), nou numeric'),
  ('tmp_joblisteconfig', NULL, 'codjob1 numeric, filename varchar(1000), fileconfig bytea')
ON CONFLICT DO NOTHING;

-- When each month's reference balance was fixed, and by whom.
CREATE TABLE IF NOT EXISTS jurnal_etalon (
  an numeric NOT NULL, luna numeric NOT NULL, userid numeric, datafixare timestamp DEFAULT now(),
  PRIMARY KEY (an, luna)
);
-- Stored selection-form files of the job lines, and the recorded procedure calls of their lists.
CREATE TABLE IF NOT EXISTS joblisteconfig (
  codjob1 numeric NOT NULL, filename varchar(1000) NOT NULL, fileconfig bytea,
  PRIMARY KEY (codjob1, filename)
);
CREATE TABLE IF NOT EXISTS joblistevariabile (
  codjob1 numeric PRIMARY KEY, procname varchar(200), sqltext text
);
CREATE SEQUENCE IF NOT EXISTS seq_list_secventa;

CREATE OR REPLACE FUNCTION pkg_list_base_utils_getsecventa(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT nextval('seq_list_secventa')::numeric, fakeparam
$$;

-- A session table of a list: the name and each column's name and type are checked before they reach DDL.
CREATE OR REPLACE FUNCTION pkg_list_struct_generatetmp(pnume varchar, pcols varchar, puser varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(pnume));
  col text;
  parts text[];
  defs text := '';
BEGIN
  IF NOT qlv_identificator_valid(n) THEN
    PERFORM qlv_eroare(format('Nume de tabela invalid: "%s"', COALESCE(pnume, 'NULL')));
  END IF;
  FOREACH col IN ARRAY string_to_array(COALESCE(pcols, ''), ',') LOOP
    parts := regexp_match(lower(trim(col)), '^([a-z_][a-z0-9_]*)\s+([a-z][a-z0-9]*(\s*\(\s*\d+\s*(,\s*\d+\s*)?\))?)$');
    IF parts IS NULL THEN
      PERFORM qlv_eroare(format('Coloana invalida: "%s"', trim(col)));
    END IF;
    parts[2] := replace(replace(parts[2], 'varchar2', 'varchar'), 'number', 'numeric');
    IF split_part(parts[2], '(', 1) NOT IN ('numeric', 'varchar', 'char', 'date', 'timestamp', 'integer', 'text',
                                           'bigint', 'bytea') THEN
      PERFORM qlv_eroare(format('Tip de coloana invalid: "%s"', parts[2]));
    END IF;
    defs := defs || CASE WHEN defs = '' THEN '' ELSE ', ' END || format('%I ', parts[1]) || parts[2];
  END LOOP;
  IF defs = '' THEN
    PERFORM qlv_eroare(format('Tabela %s nu are coloane', upper(n)));
  END IF;
  EXECUTE format('DROP TABLE IF EXISTS pg_temp.%I', n);
  EXECUTE format('CREATE TEMPORARY TABLE %I (%s)', n, defs);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_struct_droptbl(pnume varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(pnume));
BEGIN
  IF NOT qlv_identificator_valid(n) THEN
    PERFORM qlv_eroare(format('Nume de tabela invalid: "%s"', COALESCE(pnume, 'NULL')));
  END IF;
  EXECUTE format('DROP TABLE IF EXISTS pg_temp.%I', n);
END $$;

-- Stores a working table as the reference balance of a month label ("Dec2025"); 2 when it cannot.
-- It creates a firm table, which the suite's accounts may not: it runs as the schema's owner, on a checked label
-- and a session table only.
CREATE OR REPLACE FUNCTION pkg_list_base_balanta_savebalanta(quelvar_result INOUT numeric, panluna INOUT varchar,
                                                             ptabla INOUT varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  t varchar := 'lst_balanta_' || lower(COALESCE(panluna, ''));
  src varchar := lower(trim(COALESCE(ptabla, '')));
BEGIN
  quelvar_result := 2;
  IF panluna !~ '^[A-Za-z0-9]{1,20}$' OR NOT qlv_identificator_valid(src) OR to_regclass(format('pg_temp.%I', src)) IS NULL THEN
    RETURN;
  END IF;
  EXECUTE format('DROP TABLE IF EXISTS %I', t);
  EXECUTE format('CREATE TABLE %I AS SELECT simbol, denumire, frunza, soldid, soldic, rulajpd, rulajpc, rulajcd, '
                 'rulajcc, soldfd, soldfc FROM pg_temp.%I', t, src);
  EXECUTE format('GRANT SELECT ON %I TO qlv_users', t);
  quelvar_result := 1;
END $$;

-- The session's collected files become the stored configuration of the job lines they name.
CREATE OR REPLACE FUNCTION pkg_jobliste_savelistaconfig() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM joblisteconfig WHERE codjob1 IN (SELECT DISTINCT codjob1 FROM tmp_joblisteconfig);
  INSERT INTO joblisteconfig (codjob1, filename, fileconfig)
  SELECT DISTINCT ON (codjob1, filename) codjob1, filename, fileconfig FROM tmp_joblisteconfig
   WHERE codjob1 IS NOT NULL AND filename IS NOT NULL;
  DELETE FROM tmp_joblisteconfig;
END $$;

CREATE OR REPLACE FUNCTION pkg_jobliste_loadlistaconfig(pcodjob1 numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM tmp_joblisteconfig;
  INSERT INTO tmp_joblisteconfig (codjob1, filename, fileconfig)
  SELECT codjob1, filename, fileconfig FROM joblisteconfig WHERE codjob1 = pcodjob1;
END $$;

-- Tables the choice queries of the selection forms read.
CREATE TABLE IF NOT EXISTS teme (codtema numeric PRIMARY KEY, den_tema varchar(200));
CREATE TABLE IF NOT EXISTS cursuri1 (codcursuri1 numeric PRIMARY KEY, codcurs numeric, codtema numeric);
CREATE TABLE IF NOT EXISTS nclaseas (codclaseas numeric PRIMARY KEY, den_claseas varchar(100), simbol varchar(30));
CREATE TABLE IF NOT EXISTS nparcaut (codnparcaut numeric PRIMARY KEY, nrinreg varchar(30));
ALTER TABLE nparcaut ADD COLUMN IF NOT EXISTS nrinreg varchar(30);
CREATE TABLE IF NOT EXISTS planifprod (
  codplanifprod numeric PRIMARY KEY, nrdoc varchar(30), datadoc date, saptamana numeric, subunitatea numeric,
  codlansprod numeric
);
CREATE TABLE IF NOT EXISTS necesardoc (codnecesardoc numeric PRIMARY KEY, codnecesar numeric, codplanifprod numeric);
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS tip numeric;
ALTER TABLE npers ADD COLUMN IF NOT EXISTS marca numeric;
ALTER TABLE npers ADD COLUMN IF NOT EXISTS prenume varchar(100);
ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS simbol varchar(30);
ALTER TABLE ioart1 ADD COLUMN IF NOT EXISTS mg numeric;
ALTER TABLE ioart1 ADD COLUMN IF NOT EXISTS difpret numeric;
ALTER TABLE ioart1 ADD COLUMN IF NOT EXISTS cont numeric;
ALTER TABLE ioart1 ADD COLUMN IF NOT EXISTS anstart numeric;
ALTER TABLE ioart1 ADD COLUMN IF NOT EXISTS lunastart numeric;
ALTER TABLE mifix1 ADD COLUMN IF NOT EXISTS anstart numeric;
ALTER TABLE mifix1 ADD COLUMN IF NOT EXISTS lunastart numeric;

-- A sample list procedure of the tests: the management units admitted by a filter of the session's filter rows
-- (a unit alone, or a unit with one of its details in the second value).
CREATE OR REPLACE FUNCTION pkg_lista_proba_filtre(quelvar_result INOUT varchar, pfiltru INOUT varchar)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE(string_agg(valoare || CASE WHEN COALESCE(valoare1, '') = '' THEN '' ELSE '.' || valoare1 END, ','
                             ORDER BY valoare, valoare1), '')
    INTO quelvar_result FROM tmp_manevra_liste WHERE filtru = pfiltru;
END $$;
