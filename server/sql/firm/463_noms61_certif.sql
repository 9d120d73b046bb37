-- Quality certificates of an article object and serial: the certificate's columns, its detail rows, the working
-- tables and the save routines of the certificate module. Nothing here commits.
ALTER TABLE certif ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS codserie numeric,
  ADD COLUMN IF NOT EXISTS provenienta varchar(100), ADD COLUMN IF NOT EXISTS codtara numeric,
  ADD COLUMN IF NOT EXISTS tippart numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codgest numeric,
  ADD COLUMN IF NOT EXISTS carnetdoc numeric, ADD COLUMN IF NOT EXISTS seriadoc varchar(20),
  ADD COLUMN IF NOT EXISTS productie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS arecarnetdoc numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fisier bytea, ADD COLUMN IF NOT EXISTS numefisier varchar(200),
  ADD COLUMN IF NOT EXISTS ext varchar(20), ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS datacreare timestamp(0) DEFAULT now();
CREATE INDEX IF NOT EXISTS ix_certif_obiect_serie ON certif (codobiect, codserie);
CREATE SEQUENCE IF NOT EXISTS seq_certif_codcertif;
CREATE SEQUENCE IF NOT EXISTS seq_certifc START 1000;
CREATE TABLE IF NOT EXISTS certifc (
  codcertifc numeric PRIMARY KEY DEFAULT nextval('seq_certifc'),
  codcertif numeric NOT NULL CONSTRAINT fk_certifc_certif REFERENCES certif ON DELETE CASCADE,
  denumire varchar(200),
  valoare varchar(200)
);
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS codproducator numeric;
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_certif', 'certif', 'denobiect varchar(200)'),
  ('tmp_certifc', 'certifc', NULL)
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_certif_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_certif');
  CALL create_qlv_temp('tmp_certifc');
  DELETE FROM pg_temp.tmp_certif;
  DELETE FROM pg_temp.tmp_certifc;
END $$;

CREATE OR REPLACE FUNCTION pkg_certif_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_certif_empty_temptables();
  INSERT INTO pg_temp.tmp_certif SELECT c.*, o.denumire FROM certif c LEFT JOIN nartobj o ON o.codobiect = c.codobiect
   WHERE c.codcertif = pcod;
  INSERT INTO pg_temp.tmp_certifc SELECT * FROM certifc WHERE codcertif = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_certif_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_certif_empty_temptables();
  INSERT INTO pg_temp.tmp_certif (codcertif) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_certif_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM certif WHERE codcertif = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_certif_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric;
  id numeric;
BEGIN
  SELECT codcertif INTO vechi FROM pg_temp.tmp_certif LIMIT 1;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_certif_codcertif') ELSE vechi END;
  DELETE FROM certifc WHERE codcertif = id;
  INSERT INTO certif (codcertif, nrcertif, dataprimire, codpart, subunitate, obs, codobiect, codserie, provenienta,
                      codtara, tippart, codgest, carnetdoc, seriadoc, productie, arecarnetdoc, fisier, numefisier, ext,
                      userid)
    SELECT id, trim(nrcertif), dataprimire, codpart, subunitate, obs, codobiect, codserie, provenienta, codtara,
           tippart, codgest, carnetdoc, seriadoc, productie, arecarnetdoc, fisier, numefisier, ext, userid
      FROM pg_temp.tmp_certif LIMIT 1
  ON CONFLICT (codcertif) DO UPDATE SET nrcertif = EXCLUDED.nrcertif, dataprimire = EXCLUDED.dataprimire,
    codpart = EXCLUDED.codpart, subunitate = EXCLUDED.subunitate, obs = EXCLUDED.obs, codobiect = EXCLUDED.codobiect,
    codserie = EXCLUDED.codserie, provenienta = EXCLUDED.provenienta, codtara = EXCLUDED.codtara,
    tippart = EXCLUDED.tippart, codgest = EXCLUDED.codgest, carnetdoc = EXCLUDED.carnetdoc,
    seriadoc = EXCLUDED.seriadoc, productie = EXCLUDED.productie, arecarnetdoc = EXCLUDED.arecarnetdoc,
    fisier = EXCLUDED.fisier, numefisier = EXCLUDED.numefisier, ext = EXCLUDED.ext, userid = EXCLUDED.userid;
  INSERT INTO certifc (codcertifc, codcertif, denumire, valoare)
    SELECT nextval('seq_certifc'), id, denumire, valoare FROM pg_temp.tmp_certifc;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_certif_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM certifc WHERE codcertif = pcod;
  DELETE FROM certif WHERE codcertif = pcod;
END $$;
