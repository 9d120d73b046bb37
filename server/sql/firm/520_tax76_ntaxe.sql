-- Taxes and excises: the tax with its partner restriction and its gathering on one line, its monthly
-- descriptions (the card addresses them by position), the browse view, the package behind the card and the
-- working month's copy the lookups read. The agent copies NTAXE whole: both servers get the same shape.
-- Nothing here commits.

DO $$ BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
                AND table_name = 'ntaxe' AND column_name = 'denumire') THEN
    ALTER TABLE ntaxe RENAME COLUMN denumire TO den_taxa;
  END IF;
END $$;
SELECT qlv_reorder_columns_cu_rutine('ntaxe', ARRAY[
  'codtaxa', 'den_taxa', 'valoare', 'tippart', 'centralizat numeric DEFAULT 0', 'activ numeric DEFAULT 1']);
CREATE SEQUENCE IF NOT EXISTS seq_ntaxe START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ntaxe1 START 1000;

-- 0 key, 1 tax, 2 value, 3 how it is computed, 4 and 5 the accounts, 6 any accounting type, 7 the only type,
-- 8 and 9 the exclusions, 10 on purchases, 11 on sales, 12-14 base limits, 15 rounding, 16 billed service,
-- 17 billable, 18 withholding, 19 and 20 the start; the working table adds the end at 27 and 28.
CREATE TABLE IF NOT EXISTS ntaxe1 (
  codntaxe1 numeric PRIMARY KEY,
  codtaxa numeric NOT NULL,
  valoare numeric(15,4) DEFAULT 0,
  laceaplic numeric DEFAULT 1,
  codcont numeric,
  codcontchelt numeric,
  oricaretip numeric DEFAULT 1,
  codioartexcl numeric,
  exclusexport numeric DEFAULT 0,
  exclusaccize numeric DEFAULT 0,
  jachiz numeric DEFAULT 0,
  jvanz numeric DEFAULT 0,
  bazamin numeric(15,4) DEFAULT 0,
  bazamax numeric(15,4) DEFAULT 0,
  bazamed numeric(15,4) DEFAULT 0,
  rotvaloare numeric DEFAULT 3,
  codservfact numeric,
  facturabil numeric DEFAULT 0,
  stopaj numeric DEFAULT 0,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  procdiminuareb numeric(15,4) DEFAULT 0,
  serviciumonetar numeric,
  rezervat1 numeric,
  rezervat2 numeric,
  rezervat3 numeric,
  rezervat4 numeric
);
CREATE INDEX IF NOT EXISTS ix_ntaxe1_taxa ON ntaxe1 (codtaxa);

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ntaxe1', 'ntaxe1', 'ansfarsit numeric, lunasfarsit numeric')
ON CONFLICT (nume) DO NOTHING;
-- The month's taxes: the valid monthly record of each tax, its columns at the places of NTAXE1 (read by position),
-- with the tax's name for the lookups of billable taxes.
UPDATE qlv_temp_def SET baza = 'ntaxe1', coloane = 'den_taxa varchar(100)' WHERE nume = 'tmp_ntaxe_luna';

CREATE OR REPLACE VIEW v_ntaxe AS
  SELECT t.codtaxa, t.den_taxa, t.tippart, t.centralizat, COALESCE(t.activ, 1) AS activ FROM ntaxe t;

-- The working month's descriptions into TMP_NTAXE_LUNA (rebuilt whole: a saved tax changes them).
CREATE OR REPLACE FUNCTION pkg_nomtaxe_make_taxe_luna() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_get_global('ANLUCRU')::numeric * 12 + qlv_get_global('LUNALUCRU')::numeric;
BEGIN
  IF m IS NULL OR to_regclass('pg_temp.tmp_ntaxe_luna') IS NULL THEN
    RETURN;
  END IF;
  DELETE FROM pg_temp.tmp_ntaxe_luna;
  INSERT INTO pg_temp.tmp_ntaxe_luna
  SELECT DISTINCT ON (d.codtaxa) d.*, t.den_taxa
    FROM ntaxe1 d JOIN ntaxe t ON t.codtaxa = d.codtaxa
   WHERE d.anstart * 12 + d.lunastart <= m
   ORDER BY d.codtaxa, d.anstart * 12 + d.lunastart DESC;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomtaxe_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ntaxe;
  DELETE FROM pg_temp.tmp_ntaxe1;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomtaxe_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomtaxe_empty_temptables();
  PERFORM qlv_cfg_citeste('ntaxe', 'tmp_ntaxe', 'codtaxa', pcod);
  INSERT INTO pg_temp.tmp_ntaxe1 SELECT d.*, NULL::numeric, NULL::numeric FROM ntaxe1 d WHERE d.codtaxa = pcod
   ORDER BY d.anstart * 12 + d.lunastart;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomtaxe_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomtaxe_empty_temptables();
  INSERT INTO pg_temp.tmp_ntaxe (codtaxa, den_taxa, valoare, tippart, centralizat, activ) VALUES (0, '', 0, 0, 0, 1);
END $$;

CREATE OR REPLACE FUNCTION pkg_nomtaxe_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ntaxe WHERE codtaxa = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomtaxe_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_cfg_scrie(pnew, 'ntaxe', 'codtaxa', 'seq_ntaxe', 'ntaxe1', 'codntaxe1', 'seq_ntaxe1');
  PERFORM pkg_nomtaxe_make_taxe_luna();
END $$;

CREATE OR REPLACE FUNCTION pkg_nomtaxe_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM ntaxe1 WHERE codtaxa = pcod;
  DELETE FROM ntaxe WHERE codtaxa = pcod;
END $$;
