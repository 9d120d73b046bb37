-- Work types with the persons qualified for them, car service and equipment interventions, car makes and models:
-- the working tables their data modules load and save, the lookup views and the packages behind them.
CREATE TABLE IF NOT EXISTS tiplucrarisa (
  codtiplucrare numeric PRIMARY KEY,
  denumire varchar(100),
  codgest numeric,
  codinterventie numeric,
  clasalucrari varchar(500),
  toti numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tiplucrarisa1 (
  codtiplucrare1 numeric PRIMARY KEY,
  codtiplucrare numeric CONSTRAINT fk_tiplucrarisa1_tiplucrarisa REFERENCES tiplucrarisa ON DELETE CASCADE,
  codpers numeric
);
ALTER TABLE prodgest ADD COLUMN IF NOT EXISTS timpest numeric DEFAULT 0;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_tiplucrarisa', 'tiplucrarisa', NULL),
  ('tmp_tiplucrarisa1', 'tiplucrarisa1', 'nume varchar(100), prenume varchar(100)'),
  ('tmp_ninterventiiauto', 'ninterventiiauto', NULL),
  ('tmp_nmarciauto', 'nmarciauto', NULL),
  ('tmp_nmodeleauto', 'nmodeleauto', NULL)
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE VIEW v_tiplucrarisa AS
  SELECT t.codtiplucrare, t.denumire, t.codgest, g.den_gest, t.codinterventie, i.denumire deninterv, t.clasalucrari,
         COALESCE(t.toti, 0) toti
    FROM tiplucrarisa t
    LEFT JOIN ngest g ON g.codgest = t.codgest
    LEFT JOIN ninterventiiauto i ON i.codinterventiiauto = t.codinterventie;

CREATE OR REPLACE VIEW v_nmodeleauto AS
  SELECT m.codmodeleauto, m.model, m.codmarciauto, k.marca
    FROM nmodeleauto m
    LEFT JOIN nmarciauto k ON k.codmarciauto = m.codmarciauto;

-- ---- work types ----
CREATE OR REPLACE FUNCTION pkg_tiplucrarisa_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_tiplucrarisa;
  DELETE FROM pg_temp.tmp_tiplucrarisa1;
END $$;
CREATE OR REPLACE FUNCTION pkg_tiplucrarisa_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'tiplucrarisa', 'codtiplucrare',
                                ARRAY['tiplucrarisa1.codtiplucrare1.codtiplucrare']);
  UPDATE pg_temp.tmp_tiplucrarisa1 t SET nume = p.nume, prenume = p.prenume FROM npers p WHERE p.codpers = t.codpers;
END $$;
CREATE OR REPLACE FUNCTION pkg_tiplucrarisa_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_tiplucrarisa_empty_temptables();
  INSERT INTO pg_temp.tmp_tiplucrarisa (codtiplucrare, toti) VALUES (0, 0);
END $$;
CREATE OR REPLACE FUNCTION pkg_tiplucrarisa_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM tiplucrarisa WHERE codtiplucrare = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_tiplucrarisa_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_generator_posteaza(pnew, precid, 'tiplucrarisa', 'codtiplucrare',
                                   ARRAY['tiplucrarisa1.codtiplucrare1.codtiplucrare']);
END $$;
CREATE OR REPLACE FUNCTION pkg_tiplucrarisa_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_sterge(pcod, 'tiplucrarisa', 'codtiplucrare',
                               ARRAY['tiplucrarisa1.codtiplucrare1.codtiplucrare']);
END $$;

-- ---- one-table families: interventions, makes, models ----
CREATE OR REPLACE FUNCTION qlv_simplu_incarca(ptabela text, pcheie text, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_incarca(pcod, ptabela, pcheie, ARRAY[]::text[]);
END $$;
CREATE OR REPLACE FUNCTION qlv_simplu_nou(ptabela text, pcheie text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', 'tmp_' || ptabela);
  EXECUTE format('INSERT INTO pg_temp.%I (%I) VALUES (0)', 'tmp_' || ptabela, pcheie);
END $$;
CREATE OR REPLACE FUNCTION qlv_simplu_blocheaza(ptabela text, pcheie text, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE format('SELECT 1 FROM %I WHERE %I = $1 FOR UPDATE NOWAIT', ptabela, pcheie) USING pcod;
END $$;

-- The package of a one-table family: its working table loaded, made new, locked, written and deleted by key.
CREATE OR REPLACE FUNCTION qlv_pachet_simplu(ppachet text, ptabela text, pcheie text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE format('CREATE OR REPLACE FUNCTION %I() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS '
                 '$f$ BEGIN DELETE FROM pg_temp.%I; END $f$', ppachet || '_empty_temptables', 'tmp_' || ptabela);
  EXECUTE format('CREATE OR REPLACE FUNCTION %I(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM '
                 'CURRENT AS $f$ BEGIN PERFORM qlv_simplu_incarca(%L, %L, pcod); END $f$',
                 ppachet || '_sp_gotorecord', ptabela, pcheie);
  EXECUTE format('CREATE OR REPLACE FUNCTION %I() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS '
                 '$f$ BEGIN PERFORM qlv_simplu_nou(%L, %L); END $f$', ppachet || '_sp_insertrecord', ptabela, pcheie);
  EXECUTE format('CREATE OR REPLACE FUNCTION %I(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM '
                 'CURRENT AS $f$ BEGIN PERFORM qlv_simplu_blocheaza(%L, %L, pcod); END $f$',
                 ppachet || '_sp_lockrecord', ptabela, pcheie);
  EXECUTE format('CREATE OR REPLACE FUNCTION %I(pnew INOUT numeric, precid INOUT numeric) LANGUAGE plpgsql '
                 'SET search_path FROM CURRENT AS $f$ BEGIN '
                 'precid := qlv_generator_posteaza(pnew, precid, %L, %L, ARRAY[]::text[]); END $f$',
                 ppachet || '_sp_postrecords', ptabela, pcheie);
  EXECUTE format('CREATE OR REPLACE FUNCTION %I(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM '
                 'CURRENT AS $f$ BEGIN DELETE FROM %I WHERE %I = pcod; END $f$',
                 ppachet || '_sp_deleterecord', ptabela, pcheie);
END $$;

SELECT qlv_pachet_simplu('pkg_nominterventiiauto', 'ninterventiiauto', 'codinterventiiauto');
SELECT qlv_pachet_simplu('pkg_nommarciauto', 'nmarciauto', 'codmarciauto');
SELECT qlv_pachet_simplu('pkg_nommodeleauto', 'nmodeleauto', 'codmodeleauto');
