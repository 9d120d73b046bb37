-- Technological operations with the materials they consume, and the flat list of operation classes: the working
-- tables the data modules load and save, the views and the packages behind them.
ALTER TABLE noper ADD COLUMN IF NOT EXISTS codextern varchar(30), ADD COLUMN IF NOT EXISTS clasaop numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS codserviciu numeric, ADD COLUMN IF NOT EXISTS codtarif numeric,
  ADD COLUMN IF NOT EXISTS locmunca numeric, ADD COLUMN IF NOT EXISTS marcaauto numeric,
  ADD COLUMN IF NOT EXISTS modelauto numeric, ADD COLUMN IF NOT EXISTS facturabil numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS durata numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codtiplucrare numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric;
CREATE TABLE IF NOT EXISTS noper1 (
  codop1 numeric PRIMARY KEY,
  codop numeric CONSTRAINT fk_noper1_noper REFERENCES noper ON DELETE CASCADE,
  codobiect numeric,
  cant numeric DEFAULT 0,
  pret numeric DEFAULT 0,
  umsec numeric
);
CREATE INDEX IF NOT EXISTS noper_codextern ON noper (upper(codextern));

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_noper', NULL, 'codop numeric, codextern varchar(30), denumire varchar(200), clasaop numeric, tip numeric, '
                      'activ numeric, codserviciu numeric, codtarif numeric, locmunca numeric, marcaauto numeric, '
                      'modelauto numeric, facturabil numeric, durata numeric, codtiplucrare numeric, '
                      'subunitatea numeric, ore numeric'),
  ('tmp_noper1', NULL, 'codop1 numeric, codop numeric, codobiect numeric, cant numeric, pret numeric, umsec numeric, '
                       'denobiect varchar(200), denum varchar(30)'),
  ('tmp_nclaseop', NULL, 'codclaseop numeric, den_claseop varchar(100)')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE VIEW v_operatii AS
  SELECT op.codop, op.codextern, op.denumire, op.clasaop, op.tip, op.activ, op.codserviciu, op.codtarif,
         op.locmunca, op.marcaauto, op.modelauto, op.facturabil, op.durata, op.codtiplucrare, op.subunitatea,
         round(COALESCE(op.durata, 0) / 60, 2) ore, t.denumire dentarif, cls.den_claseop
    FROM noper op
    LEFT JOIN tarifeman t ON t.codtarif = op.codtarif
    LEFT JOIN nclaseop cls ON cls.codclaseop = op.clasaop;

CREATE OR REPLACE VIEW v_claseop AS
  SELECT c.codclaseop, c.den_claseop FROM nclaseop c WHERE c.codclaseop > 0;

CREATE OR REPLACE FUNCTION pkg_operatii_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_noper;
  DELETE FROM pg_temp.tmp_noper1;
END $$;
CREATE OR REPLACE FUNCTION pkg_operatii_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'noper', 'codop', ARRAY['noper1.codop1.codop']);
  UPDATE pg_temp.tmp_noper SET ore = round(COALESCE(durata, 0) / 60, 4);
  UPDATE pg_temp.tmp_noper1 t SET denobiect = o.denumire FROM nartobj o WHERE o.codobiect = t.codobiect;
  UPDATE pg_temp.tmp_noper1 t SET denum = u.den_um1 FROM num1 u WHERE u.codum1 = t.umsec;
END $$;
CREATE OR REPLACE FUNCTION pkg_operatii_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_operatii_empty_temptables();
  INSERT INTO pg_temp.tmp_noper (codop, activ, tip, facturabil, durata, ore) VALUES (0, 1, 1, 1, 0, 0);
END $$;
CREATE OR REPLACE FUNCTION pkg_operatii_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM noper WHERE codop = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_operatii_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_generator_posteaza(pnew, precid, 'noper', 'codop', ARRAY['noper1.codop1.codop']);
END $$;
CREATE OR REPLACE FUNCTION pkg_operatii_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_sterge(pcod, 'noper', 'codop', ARRAY['noper1.codop1.codop']);
END $$;

SELECT qlv_pachet_simplu('pkg_claseop', 'nclaseop', 'codclaseop');
