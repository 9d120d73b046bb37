-- Article and partner classes as edited nomenclatures: each class keeps its full symbol (the path from the root,
-- segments joined by "."), its level and, for article classes, the offer discount. The client loads one class
-- into its working table, edits it there, and the package writes it back; nothing here commits.

ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1;
ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS discofe numeric(9,4) DEFAULT 0;
ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS codident varchar(30);
ALTER TABLE nclasep ADD COLUMN IF NOT EXISTS simbol varchar(30);
ALTER TABLE nclasep ADD COLUMN IF NOT EXISTS nivel numeric DEFAULT 1;
ALTER TABLE nclasep ADD COLUMN IF NOT EXISTS codident varchar(30);
ALTER TABLE npart ADD COLUMN IF NOT EXISTS codclasa numeric;
CREATE SEQUENCE IF NOT EXISTS seq_nclasea START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_nclasep START 1000;

-- Each class with its direct subclasses counted.
CREATE OR REPLACE VIEW v_nclaseart AS
  SELECT c.codclasea, c.den_clasea, c.simbol, COALESCE(c.nivel, 1) AS nivel, COALESCE(c.codparinte, 0) AS codparinte,
         COALESCE(c.discofe, 0) AS discofe, c.codident,
         (SELECT count(*) FROM nclasea s WHERE s.codparinte = c.codclasea AND s.codclasea <> c.codclasea) AS nranalitice
    FROM nclasea c;
CREATE OR REPLACE VIEW v_nclasepart AS
  SELECT c.codclasep, c.den_clasep, c.simbol, COALESCE(c.nivel, 1) AS nivel, COALESCE(c.codparinte, 0) AS codparinte,
         c.codident,
         (SELECT count(*) FROM nclasep s WHERE s.codparinte = c.codclasep AND s.codclasep <> c.codclasep) AS nranalitice
    FROM nclasep c;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nclasea', NULL, 'codclasea numeric, den_clasea varchar(100), simbol varchar(30), nivel numeric, '
                        'codparinte numeric, discofe numeric(9,4), codident varchar(30), nranalitice numeric'),
  ('tmp_nclasep', NULL, 'codclasep numeric, den_clasep varchar(100), simbol varchar(30), nivel numeric, '
                        'codparinte numeric, codident varchar(30), nranalitice numeric')
ON CONFLICT DO NOTHING;

CREATE FUNCTION pkg_claseart_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclasea;
  INSERT INTO pg_temp.tmp_nclasea
    SELECT codclasea, den_clasea, simbol, nivel, codparinte, discofe, codident, nranalitice
      FROM v_nclaseart WHERE codclasea = pcod;
END $$;

CREATE FUNCTION pkg_claseart_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclasea;
  INSERT INTO pg_temp.tmp_nclasea (codclasea, nivel, codparinte, discofe, nranalitice) VALUES (0, 1, 0, 0, 0);
END $$;

CREATE FUNCTION pkg_claseart_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nclasea;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Clasa nu este incarcata (%s randuri in TMP_NCLASEA)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_nclasea;
  IF pnew = 1 OR COALESCE(m.codclasea, 0) <= 0 THEN
    id := nextval('seq_nclasea');
    INSERT INTO nclasea (codclasea, den_clasea, simbol, nivel, codparinte, discofe, codident)
      VALUES (id, m.den_clasea, m.simbol, COALESCE(m.nivel, 1), NULLIF(m.codparinte, 0), COALESCE(m.discofe, 0), m.codident);
  ELSE
    id := m.codclasea;
    UPDATE nclasea SET den_clasea = m.den_clasea, simbol = m.simbol, nivel = COALESCE(m.nivel, 1),
                       codparinte = NULLIF(m.codparinte, 0), discofe = COALESCE(m.discofe, 0), codident = m.codident
     WHERE codclasea = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Clasa %s nu mai exista', id));
    END IF;
  END IF;
  precid := id;
END $$;

CREATE FUNCTION pkg_claseart_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nclasea WHERE codclasea = pcod;
END $$;

CREATE FUNCTION pkg_claseart_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nclasea WHERE codclasea = pcod FOR UPDATE NOWAIT;
END $$;

CREATE FUNCTION pkg_clasepart_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclasep;
  INSERT INTO pg_temp.tmp_nclasep
    SELECT codclasep, den_clasep, simbol, nivel, codparinte, codident, nranalitice FROM v_nclasepart WHERE codclasep = pcod;
END $$;

CREATE FUNCTION pkg_clasepart_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclasep;
  INSERT INTO pg_temp.tmp_nclasep (codclasep, nivel, codparinte, nranalitice) VALUES (0, 1, 0, 0);
END $$;

CREATE FUNCTION pkg_clasepart_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nclasep;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Clasa nu este incarcata (%s randuri in TMP_NCLASEP)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_nclasep;
  IF pnew = 1 OR COALESCE(m.codclasep, 0) <= 0 THEN
    id := nextval('seq_nclasep');
    INSERT INTO nclasep (codclasep, den_clasep, simbol, nivel, codparinte, codident)
      VALUES (id, m.den_clasep, m.simbol, COALESCE(m.nivel, 1), NULLIF(m.codparinte, 0), m.codident);
  ELSE
    id := m.codclasep;
    UPDATE nclasep SET den_clasep = m.den_clasep, simbol = m.simbol, nivel = COALESCE(m.nivel, 1),
                       codparinte = NULLIF(m.codparinte, 0), codident = m.codident
     WHERE codclasep = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Clasa %s nu mai exista', id));
    END IF;
  END IF;
  precid := id;
END $$;

CREATE FUNCTION pkg_clasepart_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nclasep WHERE codclasep = pcod;
END $$;

CREATE FUNCTION pkg_clasepart_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nclasep WHERE codclasep = pcod FOR UPDATE NOWAIT;
END $$;

-- Retail workstations belong to a subunit; the lookup of a subunit keeps its own.
ALTER TABLE postretail ADD COLUMN IF NOT EXISTS subunitatea numeric DEFAULT 0;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_postretail', NULL, 'cod numeric, denumire varchar(100), id varchar(30), numefirma varchar(30), subunitatea numeric')
ON CONFLICT DO NOTHING;
