-- The expertise of a document: a header per document and analysis project (EXPERT) with lines (EXPERT1) that
-- spread each journal record's debit and credit value over elements, descriptor values and project nodes. One
-- expertise is edited in TMP_EXPERT and TMP_EXPERT1 (read by position) and written back by PKG_EXPERT. Also the
-- supplementary documents an expertise may cover, and the descriptor templates (PKG_SABLONDESCRIPT) the
-- distribution dialogs and the fixed-asset card choose. Nothing here commits.

-- ---- expertise -------------------------------------------------------------------------------------------------
ALTER TABLE expert ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS dendoc varchar(200);

ALTER TABLE expert1 ADD COLUMN IF NOT EXISTS autonumbering numeric, ADD COLUMN IF NOT EXISTS indexlocal numeric,
  ADD COLUMN IF NOT EXISTS tipcont numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS coddoc numeric,
  ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS indexjurn numeric,
  ADD COLUMN IF NOT EXISTS contd numeric, ADD COLUMN IF NOT EXISTS contc numeric,
  ADD COLUMN IF NOT EXISTS gestjurn numeric, ADD COLUMN IF NOT EXISTS subunitjurn numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS analizanodjurn numeric,
  ADD COLUMN IF NOT EXISTS simbolcont varchar(100), ADD COLUMN IF NOT EXISTS codanaliza numeric,
  ADD COLUMN IF NOT EXISTS denanalizanod varchar(400), ADD COLUMN IF NOT EXISTS codelement numeric,
  ADD COLUMN IF NOT EXISTS coddescriptor1 numeric, ADD COLUMN IF NOT EXISTS denelement varchar(400),
  ADD COLUMN IF NOT EXISTS valoarev numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS buton varchar(1);
CREATE INDEX IF NOT EXISTS ix_expert1_jurnal ON expert1 (coddoc, tipdoc, indexjurn);

-- Positions the module reads: TMP_EXPERT 0 code, 1 type, 2 document, 3 project; TMP_EXPERT1 0 line key, 1 header.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_expert', NULL, 'codexpert numeric, tipdoc numeric, coddoc numeric, codanaliza numeric, an numeric, '
   'luna numeric, subunitatea numeric, userid numeric, dendoc varchar(200), den_analiza varchar(100)'),
  ('tmp_expert1', NULL, 'codexpert1 numeric, codexpert numeric, autonumbering numeric, indexlocal numeric, '
   'tipcont numeric, coddoc numeric, tipdoc numeric, indexjurn numeric, contd numeric, contc numeric, '
   'gestjurn numeric, subunitjurn numeric, codcentru numeric, analizanodjurn numeric, simbolcont varchar(100), '
   'codanaliza numeric, codanalizanod numeric, denanalizanod varchar(400), codelement numeric, '
   'coddescriptor1 numeric, denelement varchar(400), valoare numeric(15,2), valoarev numeric(15,2), '
   'buton varchar(1)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_lista_expert AS
  SELECT e.codexpert, e.tipdoc, e.coddoc, e.codanaliza, e.an, e.luna, e.subunitatea, e.userid, e.dendoc
    FROM expert e;

CREATE OR REPLACE FUNCTION pkg_expert_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_expert');
  CALL create_qlv_temp('tmp_expert1');
  DELETE FROM pg_temp.tmp_expert;
  DELETE FROM pg_temp.tmp_expert1;
END $$;

-- The lines are marked on loading: "=" when their journal record still exists, "?" when it does not.
CREATE OR REPLACE FUNCTION pkg_expert_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_expert_empty_temptables();
  INSERT INTO pg_temp.tmp_expert
    SELECT e.codexpert, e.tipdoc, e.coddoc, e.codanaliza, e.an, e.luna, e.subunitatea, e.userid, e.dendoc,
           a.den_analiza
      FROM expert e LEFT JOIN analiza a ON a.codanaliza = e.codanaliza
     WHERE e.codexpert = pcod;
  INSERT INTO pg_temp.tmp_expert1
    SELECT l.codexpert1, l.codexpert, l.autonumbering, l.indexlocal, COALESCE(l.tipcont, 0), l.coddoc, l.tipdoc,
           l.indexjurn, l.contd, l.contc, l.gestjurn, l.subunitjurn, l.codcentru, l.analizanodjurn, l.simbolcont,
           l.codanaliza, l.codanalizanod, l.denanalizanod, l.codelement, l.coddescriptor1, l.denelement,
           COALESCE(l.valoare, 0), COALESCE(l.valoarev, 0),
           CASE WHEN l.tipdoc = 11 AND EXISTS (SELECT 1 FROM docsuplim1 s
                                                WHERE s.coddocsuplim1 = l.indexjurn AND s.coddocsuplim = l.coddoc)
                  THEN '='
                WHEN l.tipdoc <> 11 AND EXISTS (
                  SELECT 1 FROM jurnal j
                   WHERE j.coddoc = l.coddoc AND j.tipdoc = l.tipdoc AND j.indexlocal = l.indexjurn
                     AND j.contd = l.contd AND j.contc = l.contc
                     AND COALESCE(j.gest, 0) = COALESCE(l.gestjurn, 0)
                     AND COALESCE(j.codcentru, 0) = COALESCE(l.codcentru, 0)
                     AND COALESCE(j.codanalizanod, 0) = COALESCE(l.analizanodjurn, 0)
                     AND COALESCE(j.subunitatea, 0) = COALESCE(l.subunitjurn, 0)) THEN '='
                ELSE '?' END
      FROM expert1 l WHERE l.codexpert = pcod
     ORDER BY l.autonumbering, l.codexpert1;
END $$;

CREATE OR REPLACE FUNCTION pkg_expert_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_expert_empty_temptables();
  INSERT INTO pg_temp.tmp_expert (codexpert, tipdoc, coddoc, codanaliza) VALUES (0, 0, 0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_expert_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM expert WHERE codexpert = pcod FOR UPDATE NOWAIT;
END $$;

-- The lines are written whole again: a line's key lives only inside its expertise.
CREATE OR REPLACE FUNCTION pkg_expert_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  h record;
  id numeric;
  n integer;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_expert;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Expertiza nu este incarcata (%s randuri in TMP_EXPERT)', n));
  END IF;
  SELECT * INTO h FROM pg_temp.tmp_expert;
  IF COALESCE(h.codanaliza, 0) = 0 THEN
    PERFORM qlv_eroare('Expertiza fara analiza');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(h.codexpert, 0) <= 0 THEN nextval('seq_expert_codexpert') ELSE h.codexpert END;
  INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza, an, luna, subunitatea, userid, dendoc)
  VALUES (id, COALESCE(h.tipdoc, 0), COALESCE(h.coddoc, 0), h.codanaliza, h.an, h.luna, h.subunitatea,
          COALESCE(h.userid, qlv_userid()), h.dendoc)
  ON CONFLICT (codexpert) DO UPDATE SET tipdoc = EXCLUDED.tipdoc, coddoc = EXCLUDED.coddoc,
    codanaliza = EXCLUDED.codanaliza, an = EXCLUDED.an, luna = EXCLUDED.luna, subunitatea = EXCLUDED.subunitatea,
    userid = EXCLUDED.userid, dendoc = EXCLUDED.dendoc;
  DELETE FROM expert1 WHERE codexpert = id;
  INSERT INTO expert1 (codexpert1, codexpert, autonumbering, indexlocal, tipcont, coddoc, tipdoc, indexjurn, contd,
                       contc, gestjurn, subunitjurn, codcentru, analizanodjurn, simbolcont, codanaliza, codanalizanod,
                       denanalizanod, codelement, coddescriptor1, denelement, valoare, valoarev, buton)
    SELECT nextval('seq_expert1_codexpert1'), id, autonumbering, indexlocal, COALESCE(tipcont, 0), coddoc, tipdoc,
           indexjurn, contd, contc, COALESCE(gestjurn, 0), COALESCE(subunitjurn, 0), COALESCE(codcentru, 0),
           COALESCE(analizanodjurn, 0), simbolcont, codanaliza, COALESCE(codanalizanod, 0), denanalizanod,
           COALESCE(codelement, 0), COALESCE(coddescriptor1, 0), denelement, COALESCE(valoare, 0),
           COALESCE(valoarev, 0), buton
      FROM pg_temp.tmp_expert1
     ORDER BY autonumbering, codexpert1;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_expert_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM expert1 WHERE codexpert = pcod;
  DELETE FROM expert WHERE codexpert = pcod;
END $$;

-- A node's name: its descriptor value (the project's name for the root).
CREATE OR REPLACE FUNCTION pkg_expert_get_den_nod(quelvar_result INOUT varchar, pcodanalizanod INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT CASE WHEN COALESCE(n.nodparinte, 0) = 0 THEN a.den_analiza
                               ELSE COALESCE(d.valoare, n.dennod) END
                     FROM analizanod n JOIN analiza a ON a.codanaliza = n.codanaliza
                     LEFT JOIN descriptori1 d ON d.coddescriptor1 = n.coddescriptor1
                    WHERE n.codanalizanod = pcodanalizanod), '')::varchar, pcodanalizanod
$$;

-- Supplementary documents: lines of a value that an expertise distributes when no journal holds them.
CREATE TABLE IF NOT EXISTS docsuplim (
  coddocsuplim numeric PRIMARY KEY,
  tipdoc numeric DEFAULT 11,
  dendoc varchar(100),
  nrdoc varchar(30),
  datadoc date,
  subunitatea numeric
);
CREATE TABLE IF NOT EXISTS docsuplim1 (
  coddocsuplim1 numeric PRIMARY KEY,
  coddocsuplim numeric NOT NULL CONSTRAINT fk_docsuplim1_docsuplim REFERENCES docsuplim ON DELETE CASCADE,
  contd numeric,
  contc numeric,
  valoare numeric(15,2) DEFAULT 0,
  valoarev numeric(15,2) DEFAULT 0,
  denlinie varchar(200)
);

-- The descriptor an element's share is spread over first.
ALTER TABLE elemente ADD COLUMN IF NOT EXISTS coddescriptorbaza numeric DEFAULT 0;

-- Nodes may be retired from the distribution without leaving the project.
ALTER TABLE analizanod ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0;

-- ---- descriptor templates --------------------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS sablondescript (
  codsablon numeric PRIMARY KEY,
  denumire varchar(100),
  obs varchar(200),
  coddescriptor numeric
);
CREATE TABLE IF NOT EXISTS sablondescript1 (
  codsablondescript1 numeric PRIMARY KEY,
  codsablon numeric NOT NULL CONSTRAINT fk_sablondescript1_sablon REFERENCES sablondescript ON DELETE CASCADE,
  coddescriptor1 numeric,
  procent numeric DEFAULT 0
);
CREATE SEQUENCE IF NOT EXISTS seq_sablondescript START 1000;
-- The template a fixed asset's month row distributes by.
ALTER TABLE mifix1 ADD COLUMN IF NOT EXISTS codsablon numeric;

-- Positions the module reads: TMP_SABLONDESCRIPT 0 code, 1 name, 3 descriptor; TMP_SABLONDESCRIPT1 0 line key,
-- 1 template, 2 value, 3 percentage, 4 value text.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_sablondescript', NULL, 'codsablon numeric, denumire varchar(100), obs varchar(200), coddescriptor numeric, '
   'den_descriptor varchar(100)'),
  ('tmp_sablondescript1', NULL, 'codsablondescript1 numeric, codsablon numeric, coddescriptor1 numeric, '
   'procent numeric, valoare varchar(100)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_sablondescript AS
  SELECT s.codsablon, s.denumire AS den_sablon, d.den_descriptor, s.coddescriptor, s.obs
    FROM sablondescript s LEFT JOIN descriptori d ON d.coddescriptor = s.coddescriptor;

CREATE OR REPLACE FUNCTION pkg_sablondescript_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_sablondescript');
  CALL create_qlv_temp('tmp_sablondescript1');
  DELETE FROM pg_temp.tmp_sablondescript;
  DELETE FROM pg_temp.tmp_sablondescript1;
END $$;

CREATE OR REPLACE FUNCTION pkg_sablondescript_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_sablondescript_empty_temptables();
  INSERT INTO pg_temp.tmp_sablondescript
    SELECT s.codsablon, s.denumire, s.obs, s.coddescriptor, d.den_descriptor
      FROM sablondescript s LEFT JOIN descriptori d ON d.coddescriptor = s.coddescriptor
     WHERE s.codsablon = pcod;
  INSERT INTO pg_temp.tmp_sablondescript1
    SELECT l.codsablondescript1, l.codsablon, l.coddescriptor1, l.procent, v.valoare
      FROM sablondescript1 l LEFT JOIN descriptori1 v ON v.coddescriptor1 = l.coddescriptor1
     WHERE l.codsablon = pcod ORDER BY l.codsablondescript1;
END $$;

CREATE OR REPLACE FUNCTION pkg_sablondescript_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_sablondescript_empty_temptables();
  INSERT INTO pg_temp.tmp_sablondescript (codsablon, coddescriptor) VALUES (0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_sablondescript_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM sablondescript WHERE codsablon = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_sablondescript_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  h record;
  id numeric;
BEGIN
  SELECT * INTO h FROM pg_temp.tmp_sablondescript LIMIT 1;
  IF h IS NULL THEN
    PERFORM qlv_eroare('Sablonul nu este incarcat');
  END IF;
  IF COALESCE(btrim(h.denumire), '') = '' THEN
    PERFORM qlv_eroare('Introdu denumire sablon !');
  END IF;
  IF COALESCE(h.coddescriptor, 0) = 0 THEN
    PERFORM qlv_eroare('Alege un descriptor !');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(h.codsablon, 0) <= 0 THEN nextval('seq_sablondescript') ELSE h.codsablon END;
  INSERT INTO sablondescript (codsablon, denumire, obs, coddescriptor)
  VALUES (id, h.denumire, h.obs, h.coddescriptor)
  ON CONFLICT (codsablon) DO UPDATE SET denumire = EXCLUDED.denumire, obs = EXCLUDED.obs,
    coddescriptor = EXCLUDED.coddescriptor;
  DELETE FROM sablondescript1 WHERE codsablon = id;
  INSERT INTO sablondescript1 (codsablondescript1, codsablon, coddescriptor1, procent)
    SELECT nextval('seq_sablondescript'), id, coddescriptor1, COALESCE(procent, 0)
      FROM pg_temp.tmp_sablondescript1 ORDER BY codsablondescript1;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_sablondescript_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE mifix1 SET codsablon = NULL WHERE codsablon = pcod;
  DELETE FROM sablondescript WHERE codsablon = pcod;
END $$;
