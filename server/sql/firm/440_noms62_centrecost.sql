-- Cost centres: the nomenclature's own columns, the analysis projects a centre takes part in, the working tables
-- the data module edits and the package that loads and saves them. CENTREEXT (the user-defined fields) is made by
-- the firm's configuration only; the module works with and without it.
ALTER TABLE centrecost ADD COLUMN IF NOT EXISTS simbol varchar(30),
  ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS domeniu varchar(100), ADD COLUMN IF NOT EXISTS anstart numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS lunastart numeric DEFAULT 0;

CREATE TABLE IF NOT EXISTS centrecosta (
  codcentrecosta numeric PRIMARY KEY,
  codcentru numeric NOT NULL,
  codanaliza numeric,
  coddescriptor numeric
);
CREATE INDEX IF NOT EXISTS centrecosta_centru ON centrecosta (codcentru);

CREATE SEQUENCE IF NOT EXISTS seq_centrecost START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_centrecosta START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_centrecost', 'centrecost', NULL),
  ('tmp_centrecosta', 'centrecosta', NULL)
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_centrecost_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_centrecost');
  CALL create_qlv_temp('tmp_centrecosta');
  DELETE FROM pg_temp.tmp_centrecost;
  DELETE FROM pg_temp.tmp_centrecosta;
  IF to_regclass('centreext') IS NOT NULL THEN
    -- not among the session's working tables: the firm may have no CENTREEXT
    EXECUTE 'CREATE TEMP TABLE IF NOT EXISTS tmp_centreext (LIKE centreext) ON COMMIT PRESERVE ROWS';
    DELETE FROM pg_temp.tmp_centreext;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_centrecost_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_centrecost_empty_temptables();
  INSERT INTO pg_temp.tmp_centrecost SELECT * FROM centrecost WHERE codcentru = pcod;
  INSERT INTO pg_temp.tmp_centrecosta SELECT * FROM centrecosta WHERE codcentru = pcod ORDER BY codcentrecosta;
  IF to_regclass('centreext') IS NOT NULL AND to_regclass('pg_temp.tmp_centreext') IS NOT NULL THEN
    EXECUTE 'INSERT INTO pg_temp.tmp_centreext SELECT * FROM centreext WHERE codcentru = $1' USING pcod;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_centrecost_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_centrecost_empty_temptables();
  INSERT INTO pg_temp.tmp_centrecost (codcentru, tipchelt, tipaloc, tip, inactiv) VALUES (0, 1, 0, 0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_centrecost_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM centrecost WHERE codcentru = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_centrecost_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_centrecost;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Centrul de cost nu este incarcat (%s randuri in TMP_CENTRECOST)', n));
  END IF;
  SELECT codcentru INTO vechi FROM pg_temp.tmp_centrecost;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_centrecost') ELSE vechi END;
  PERFORM qlv_scrie_master('centrecost', 'tmp_centrecost', 'codcentru', id);
  PERFORM qlv_scrie_detaliu('centrecosta', 'tmp_centrecosta', 'codcentrecosta', 'codcentrecosta', 'codcentru', id,
                            'seq_centrecosta');
  IF to_regclass('centreext') IS NOT NULL THEN
    EXECUTE 'UPDATE pg_temp.tmp_centreext SET codcentru = $1' USING id;
    EXECUTE 'DELETE FROM centreext WHERE codcentru = $1' USING id;
    EXECUTE 'INSERT INTO centreext SELECT * FROM pg_temp.tmp_centreext';
  END IF;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_centrecost_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM centrecosta WHERE codcentru = pcod;
  IF to_regclass('centreext') IS NOT NULL THEN
    EXECUTE 'DELETE FROM centreext WHERE codcentru = $1' USING pcod;
  END IF;
  DELETE FROM centrecost WHERE codcentru = pcod;
END $$;
