-- The cheque and promissory-note drawer (document 69): the item's columns, its links to the obligations it settles
-- (VALOARE is the share of the item allotted to CODOBLIGPIF), its extension record, the working tables of one item,
-- the package that loads, locks, saves and deletes an item, its list, and the deposited flag that the treasury
-- documents carrying the item on their lines set.
ALTER TABLE nsertar ADD COLUMN IF NOT EXISTS codemitent numeric, ADD COLUMN IF NOT EXISTS codpartener numeric,
  ADD COLUMN IF NOT EXISTS subunitate numeric, ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS decont numeric, ADD COLUMN IF NOT EXISTS doc varchar(40),
  ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS valoare numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS datadecont date, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS nri varchar(40), ADD COLUMN IF NOT EXISTS banca numeric,
  ADD COLUMN IF NOT EXISTS dataoblig date, ADD COLUMN IF NOT EXISTS moneda numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS indexlocal numeric;
-- the link's key keeps its older column, read under the name the drawer uses
ALTER TABLE nsertar1 ADD COLUMN IF NOT EXISTS codsertar1 numeric GENERATED ALWAYS AS (codnsertar1) STORED,
  ADD COLUMN IF NOT EXISTS dendoclegatura varchar(200);
CREATE INDEX IF NOT EXISTS nsertar1_codsertar ON nsertar1 (codsertar);
CREATE INDEX IF NOT EXISTS nsertar1_codobligpif ON nsertar1 (codobligpif);
CREATE TABLE IF NOT EXISTS nsertarext (codsertar numeric PRIMARY KEY);
CREATE SEQUENCE IF NOT EXISTS seq_nsertar START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_nsertar1 START 100000;

DELETE FROM qlv_temp_def WHERE nume IN ('tmp_nsertar', 'tmp_nsertar1', 'tmp_nsertar1_initial', 'tmp_nsertarext');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nsertar', NULL, 'codsertar numeric, codemitent numeric, codpartener numeric, subunitate numeric, tip numeric, decont numeric, doc varchar(40), nrdoc numeric, datadoc date, valoare numeric, datadecont date, obs varchar(200), nri varchar(40), banca numeric, dataoblig date, depus numeric, moneda numeric, indexlocal numeric'),
  ('tmp_nsertar1', NULL, 'codsertar1 numeric, codsertar numeric, codobligpif numeric, valoare numeric, dendoclegatura varchar(200), autonumbering numeric'),
  ('tmp_nsertar1_initial', NULL, 'codsertar1 numeric, codsertar numeric, codobligpif numeric, valoare numeric, dendoclegatura varchar(200), autonumbering numeric'),
  ('tmp_nsertarext', NULL, 'codsertar numeric');

-- ---- PKG_SERTAR ------------------------------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_sertar_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nsertar;
  DELETE FROM pg_temp.tmp_nsertar1;
  DELETE FROM pg_temp.tmp_nsertar1_initial;
  DELETE FROM pg_temp.tmp_nsertarext;
END $$;

CREATE OR REPLACE FUNCTION pkg_sertar_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_sertar_empty_temptables();
  INSERT INTO pg_temp.tmp_nsertar (codsertar, codemitent, codpartener, subunitate, tip, decont, doc, nrdoc, datadoc,
                                   valoare, datadecont, obs, nri, banca, dataoblig, depus, moneda, indexlocal)
    SELECT codsertar, codemitent, codpartener, subunitate, tip, decont, doc, nrdoc, datadoc, valoare, datadecont, obs,
           nri, banca, dataoblig, COALESCE(depus, 0), COALESCE(moneda, 0), indexlocal
      FROM nsertar WHERE codsertar = pcod;
  INSERT INTO pg_temp.tmp_nsertar1 (codsertar1, codsertar, codobligpif, valoare, dendoclegatura, autonumbering)
    SELECT codnsertar1, codsertar, codobligpif, valoare, dendoclegatura,
           row_number() OVER (ORDER BY codnsertar1)
      FROM nsertar1 WHERE codsertar = pcod ORDER BY codnsertar1;
  INSERT INTO pg_temp.tmp_nsertar1_initial SELECT * FROM pg_temp.tmp_nsertar1;
  INSERT INTO pg_temp.tmp_nsertarext (codsertar) SELECT codsertar FROM nsertarext WHERE codsertar = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_sertar_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_sertar_empty_temptables();
  INSERT INTO pg_temp.tmp_nsertar (codsertar) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_sertar_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nsertar WHERE codsertar = pcod FOR UPDATE NOWAIT;
END $$;

-- Writes the item and its links back and answers its code in precid; links the user removed go. The deposited flag
-- is the server's: a save keeps what the item had.
CREATE OR REPLACE FUNCTION pkg_sertar_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codsertar) INTO n, vechi FROM pg_temp.tmp_nsertar;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_NSERTAR)', n));
  END IF;
  IF pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN
    id := nextval('seq_nsertar');
  ELSE
    id := vechi;
  END IF;
  UPDATE pg_temp.tmp_nsertar SET codsertar = id;
  UPDATE pg_temp.tmp_nsertar1 SET codsertar = id;
  UPDATE pg_temp.tmp_nsertarext SET codsertar = id;
  UPDATE pg_temp.tmp_nsertar1 SET codsertar1 = nextval('seq_nsertar1') WHERE COALESCE(codsertar1, 0) <= 0;
  INSERT INTO nsertar (codsertar, codemitent, codpartener, subunitate, tip, decont, doc, nrdoc, datadoc, valoare,
                       datadecont, obs, nri, banca, dataoblig, depus, moneda, indexlocal)
    SELECT id, codemitent, codpartener, subunitate, tip, decont, doc, nrdoc, datadoc, COALESCE(valoare, 0),
           datadecont, obs, nri, banca, dataoblig, 0, COALESCE(moneda, 0), indexlocal FROM pg_temp.tmp_nsertar
  ON CONFLICT (codsertar) DO UPDATE SET (codemitent, codpartener, subunitate, tip, decont, doc, nrdoc, datadoc,
      valoare, datadecont, obs, nri, banca, dataoblig, moneda, indexlocal) = ROW(EXCLUDED.codemitent,
      EXCLUDED.codpartener, EXCLUDED.subunitate, EXCLUDED.tip, EXCLUDED.decont, EXCLUDED.doc, EXCLUDED.nrdoc,
      EXCLUDED.datadoc, EXCLUDED.valoare, EXCLUDED.datadecont, EXCLUDED.obs, EXCLUDED.nri, EXCLUDED.banca,
      EXCLUDED.dataoblig, EXCLUDED.moneda, EXCLUDED.indexlocal);
  DELETE FROM nsertar1 WHERE codsertar = id AND codnsertar1 NOT IN (SELECT codsertar1 FROM pg_temp.tmp_nsertar1);
  INSERT INTO nsertar1 (codnsertar1, codsertar, codobligpif, valoare, dendoclegatura)
    SELECT codsertar1, id, codobligpif, COALESCE(valoare, 0), dendoclegatura FROM pg_temp.tmp_nsertar1
  ON CONFLICT (codnsertar1) DO UPDATE SET (codobligpif, valoare, dendoclegatura) =
      ROW(EXCLUDED.codobligpif, EXCLUDED.valoare, EXCLUDED.dendoclegatura);
  INSERT INTO nsertarext (codsertar) SELECT id WHERE EXISTS (SELECT 1 FROM pg_temp.tmp_nsertarext)
  ON CONFLICT (codsertar) DO NOTHING;
  precid := id;
END $$;

-- A deposited item has been cashed or paid through a treasury document: it stays while that document holds it.
CREATE OR REPLACE FUNCTION pkg_sertar_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM trezor1 WHERE codsertar = pcod) THEN
    PERFORM qlv_eroare('Documentul a fost preluat intr-un document de trezorerie si nu poate fi sters !');
  END IF;
  DELETE FROM nsertar1 WHERE codsertar = pcod;
  DELETE FROM nsertarext WHERE codsertar = pcod;
  DELETE FROM nsertar WHERE codsertar = pcod;
END $$;

CREATE OR REPLACE VIEW v_lista_sertar AS
  SELECT s.codsertar, n.den_part, s.doc AS seriadoc, s.nrdoc, s.valoare AS valdoc,
         EXTRACT(DAY FROM s.datadoc) AS ziua, s.datadoc, s.tip, s.decont, COALESCE(s.depus, 0) AS depus,
         m.den_moneda AS moneda, EXTRACT(YEAR FROM s.datadoc) AS an, EXTRACT(MONTH FROM s.datadoc) AS luna,
         s.subunitate AS subunitatea
    FROM nsertar s
    LEFT JOIN npart n ON n.codpart = s.codpartener
    LEFT JOIN nmonede m ON m.codmoneda = s.moneda;

-- Deposited: some saved, operated treasury document has a line carrying the item.
CREATE OR REPLACE FUNCTION pkg_sertar_refa_depus(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF pcod IS NULL THEN
    RETURN;
  END IF;
  UPDATE nsertar s SET depus = CASE WHEN EXISTS (
      SELECT 1 FROM trezor1 t1 JOIN trezor t ON t.codtrezor = t1.codtrezor
       WHERE t1.codsertar = pcod AND COALESCE(t.operat, 1) = 1 AND COALESCE(t1.anulat, 0) = 0) THEN 1 ELSE 0 END
   WHERE s.codsertar = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_sertar_trg_trezor1() RETURNS trigger LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    PERFORM pkg_sertar_refa_depus(OLD.codsertar);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.codsertar IS DISTINCT FROM OLD.codsertar THEN
    PERFORM pkg_sertar_refa_depus(NEW.codsertar);
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS trezor1_sertar_depus ON trezor1;
CREATE TRIGGER trezor1_sertar_depus AFTER INSERT OR UPDATE OR DELETE ON trezor1
  FOR EACH ROW EXECUTE FUNCTION pkg_sertar_trg_trezor1();

CREATE OR REPLACE FUNCTION pkg_sertar_trg_trezor() RETURNS trigger LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_sertar_refa_depus(t1.codsertar) FROM trezor1 t1
    WHERE t1.codtrezor = NEW.codtrezor AND t1.codsertar IS NOT NULL;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS trezor_sertar_depus ON trezor;
CREATE TRIGGER trezor_sertar_depus AFTER INSERT OR UPDATE ON trezor
  FOR EACH ROW EXECUTE FUNCTION pkg_sertar_trg_trezor();
