-- Analysis projects: numbered levels, each bound to a descriptor, and a tree of nodes whose symbols start with
-- their parent's. A project is edited with its levels and nodes in TMP_ANALIZA, TMP_ANALIZA1 and TMP_ANALIZANOD
-- (read by position) and written back by PKG_ANALIZA. Nothing here commits.

CREATE TABLE IF NOT EXISTS descriptori (
  coddescriptor numeric PRIMARY KEY,
  den_descriptor varchar(100),
  simbol varchar(20)
);
CREATE TABLE IF NOT EXISTS analiza (
  codanaliza numeric PRIMARY KEY,
  den_analiza varchar(100),
  nrnivele numeric DEFAULT 1,
  tipcod numeric DEFAULT 1,
  blocat numeric DEFAULT 0,
  inactiv numeric DEFAULT 0,
  tip numeric DEFAULT 0,
  idcentru numeric,
  idelement numeric
);
CREATE TABLE IF NOT EXISTS analiza1 (
  codanaliza1 numeric PRIMARY KEY,
  codanaliza numeric NOT NULL CONSTRAINT fk_analiza1_analiza REFERENCES analiza,
  coddescriptor numeric,
  indexlocal numeric
);
CREATE TABLE IF NOT EXISTS analizanod (
  codanalizanod numeric PRIMARY KEY,
  codanaliza numeric NOT NULL CONSTRAINT fk_analizanod_analiza REFERENCES analiza,
  nodparinte numeric DEFAULT 0,
  coddescriptor1 numeric,
  dennod varchar(100),
  nivelnod numeric DEFAULT 0,
  tip numeric DEFAULT 0,
  simbolnod varchar(100),
  codasociat numeric,
  stare numeric DEFAULT 0,
  indexlocal numeric,
  obs varchar(100),
  marcaj varchar(5)
);
-- Which documents were classified on a project, and the analyses of an element.
CREATE TABLE IF NOT EXISTS expert (
  codexpert numeric PRIMARY KEY,
  tipdoc numeric,
  coddoc numeric,
  codanaliza numeric
);
CREATE TABLE IF NOT EXISTS elementea (
  codelementa numeric PRIMARY KEY,
  codanaliza numeric,
  codelement numeric,
  nodmaximanaliza1 numeric
);
CREATE SEQUENCE IF NOT EXISTS seq_analiza START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_analiza1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_analizanod START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_analiza', 'analiza', NULL),
  ('tmp_analiza1', 'analiza1', NULL),
  ('tmp_analizanod', 'analizanod', NULL)
ON CONFLICT DO NOTHING;

-- The nodes with their depth, whether they have children, and the display columns of the lookups.
CREATE OR REPLACE VIEW v_noduriAnaliza AS
  WITH RECURSIVE t AS (
    SELECT n.codanalizanod, 1 AS nivel, ARRAY[n.codanalizanod] AS drum
      FROM analizanod n WHERE COALESCE(n.nodparinte, 0) = 0
    UNION ALL
    SELECT c.codanalizanod, t.nivel + 1, t.drum || c.codanalizanod
      FROM analizanod c JOIN t ON c.nodparinte = t.drum[array_upper(t.drum, 1)]
     WHERE COALESCE(c.nodparinte, 0) <> 0 AND NOT c.codanalizanod = ANY (t.drum)
  )
  SELECT n.codanalizanod, n.codanaliza, COALESCE(n.nodparinte, 0) AS nodparinte, n.coddescriptor1, n.dennod,
         COALESCE(t.nivel, 0) AS nivel, COALESCE(n.tip, 0) AS tip, n.simbolnod, n.codasociat,
         CASE WHEN EXISTS (SELECT 1 FROM analizanod c WHERE c.nodparinte = n.codanalizanod
                             AND c.codanalizanod <> n.codanalizanod) THEN 1 ELSE 0 END AS copil,
         n.indexlocal, n.simbolnod AS simbol, n.dennod AS denumire
    FROM analizanod n LEFT JOIN t ON t.codanalizanod = n.codanalizanod;

CREATE FUNCTION pkg_analiza_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_analiza_empty_analiza_temptables();
  INSERT INTO pg_temp.tmp_analiza SELECT * FROM analiza WHERE codanaliza = pcod;
  INSERT INTO pg_temp.tmp_analiza1 SELECT * FROM analiza1 WHERE codanaliza = pcod ORDER BY indexlocal;
  INSERT INTO pg_temp.tmp_analizanod SELECT * FROM analizanod WHERE codanaliza = pcod ORDER BY indexlocal;
END $$;

CREATE FUNCTION pkg_analiza_empty_analiza_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_analiza;
  DELETE FROM pg_temp.tmp_analiza1;
  DELETE FROM pg_temp.tmp_analizanod;
END $$;

CREATE FUNCTION pkg_analiza_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_analiza_empty_analiza_temptables();
  INSERT INTO pg_temp.tmp_analiza (codanaliza, inactiv) VALUES (0, 0);
END $$;

-- New nodes carry temporary (negative) codes, and so do the parents that point at them.
CREATE FUNCTION pkg_analiza_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
  r record;
  nou numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_analiza;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Proiectul nu este incarcat (%s randuri in TMP_ANALIZA)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_analiza;
  IF pnew = 1 OR COALESCE(m.codanaliza, 0) <= 0 THEN
    id := nextval('seq_analiza');
    INSERT INTO analiza (codanaliza) VALUES (id);
  ELSE
    id := m.codanaliza;
  END IF;
  UPDATE analiza SET den_analiza = m.den_analiza, nrnivele = m.nrnivele, tipcod = m.tipcod, blocat = m.blocat,
                     inactiv = COALESCE(m.inactiv, 0), tip = m.tip, idcentru = m.idcentru, idelement = m.idelement
   WHERE codanaliza = id;
  FOR r IN SELECT codanalizanod FROM pg_temp.tmp_analizanod WHERE COALESCE(codanalizanod, 0) <= 0 LOOP
    nou := nextval('seq_analizanod');
    UPDATE pg_temp.tmp_analizanod SET nodparinte = nou WHERE nodparinte = r.codanalizanod AND r.codanalizanod <> 0;
    UPDATE pg_temp.tmp_analizanod SET codanalizanod = nou WHERE codanalizanod = r.codanalizanod;
  END LOOP;
  UPDATE pg_temp.tmp_analiza1 SET codanaliza1 = nextval('seq_analiza1') WHERE COALESCE(codanaliza1, 0) <= 0;
  DELETE FROM analiza1 WHERE codanaliza = id;
  INSERT INTO analiza1 (codanaliza1, codanaliza, coddescriptor, indexlocal)
    SELECT codanaliza1, id, coddescriptor, indexlocal FROM pg_temp.tmp_analiza1;
  DELETE FROM analizanod d WHERE d.codanaliza = id
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_analizanod t WHERE t.codanalizanod = d.codanalizanod);
  INSERT INTO analizanod SELECT t.codanalizanod, id, t.nodparinte, t.coddescriptor1, t.dennod, t.nivelnod, t.tip,
                                t.simbolnod, t.codasociat, t.stare, t.indexlocal, t.obs, t.marcaj
                           FROM pg_temp.tmp_analizanod t
  ON CONFLICT (codanalizanod) DO UPDATE SET nodparinte = EXCLUDED.nodparinte, coddescriptor1 = EXCLUDED.coddescriptor1,
    dennod = EXCLUDED.dennod, nivelnod = EXCLUDED.nivelnod, tip = EXCLUDED.tip, simbolnod = EXCLUDED.simbolnod,
    codasociat = EXCLUDED.codasociat, stare = EXCLUDED.stare, indexlocal = EXCLUDED.indexlocal, obs = EXCLUDED.obs,
    marcaj = EXCLUDED.marcaj;
  precid := id;
END $$;

CREATE FUNCTION pkg_analiza_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM analizanod WHERE codanaliza = pcod;
  DELETE FROM analiza1 WHERE codanaliza = pcod;
  DELETE FROM analiza WHERE codanaliza = pcod;
END $$;

CREATE FUNCTION pkg_analiza_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM analiza WHERE codanaliza = pcod FOR UPDATE NOWAIT;
END $$;
