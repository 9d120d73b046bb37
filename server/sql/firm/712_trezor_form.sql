-- Supplier payment orders (TIPDOC 0, document 55) and payment authorisations (TIPDOC 1, document 105): the order's
-- and lines' columns the treasury window and the orders module read, the working tables of one order, the package
-- that loads, locks, saves and deletes an order, and its list. The budget analysis of an order is the budgets'
-- TMP_BUGETANALIZA.
ALTER TABLE plati ADD COLUMN IF NOT EXISTS valoare numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS carnetdoc numeric, ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codproiect numeric, ADD COLUMN IF NOT EXISTS valoarelei numeric(17,2),
  ADD COLUMN IF NOT EXISTS valoarevaluta numeric(17,2), ADD COLUMN IF NOT EXISTS exportat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS datacreare timestamp DEFAULT now();
ALTER TABLE plati1 ADD COLUMN IF NOT EXISTS tiplinie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS contbancar varchar(60),
  ADD COLUMN IF NOT EXISTS adresa varchar(200), ADD COLUMN IF NOT EXISTS codpers numeric,
  ADD COLUMN IF NOT EXISTS codcont numeric, ADD COLUMN IF NOT EXISTS codpart numeric,
  ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS valoarelei numeric(17,2),
  ADD COLUMN IF NOT EXISTS valoarevaluta numeric(17,2);
ALTER TABLE npers ADD COLUMN IF NOT EXISTS codcentru numeric;
ALTER TABLE jurnal ADD COLUMN IF NOT EXISTS gest numeric;
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS procstopaj numeric;
CREATE SEQUENCE IF NOT EXISTS seq_plati START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_plati1 START 100000;

DELETE FROM qlv_temp_def WHERE nume IN ('tmp_plati', 'tmp_plati1', 'tmp_plati1_initial', 'tmp_platipart',
                                        'tmp_platipart_initial', 'tmp_plati2');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_plati', NULL, 'codplata numeric, tipdoc numeric, codbankcont numeric, data date, valoare numeric, carnetdoc numeric, nrdoc numeric, an numeric, luna numeric, subunitatea numeric, codmoneda numeric, codproiect numeric, valoarelei numeric, valoarevaluta numeric, exportat numeric'),
  ('tmp_plati1', NULL, 'codplata1 numeric, codplata numeric, tiplinie numeric, codpart numeric, denpart varchar(100), contbancar varchar(60), adresa varchar(200), codpers numeric, codcont numeric, valoare numeric, valoarelei numeric, valoarevaluta numeric, codobligpif numeric, stinsa numeric, splittva numeric, dincaretva numeric, codanalizanodx numeric, codmoneda numeric'),
  ('tmp_plati1_initial', NULL, 'codplata1 numeric, codplata numeric, tiplinie numeric, codpart numeric, denpart varchar(100), contbancar varchar(60), adresa varchar(200), codpers numeric, codcont numeric, valoare numeric, valoarelei numeric, valoarevaluta numeric, codobligpif numeric, stinsa numeric, splittva numeric, dincaretva numeric, codanalizanodx numeric, codmoneda numeric'),
  ('tmp_platipart', NULL, 'codpart numeric, suma numeric, doclegatura varchar(200), sumadetalii numeric, avans numeric, codpers numeric, codcont numeric, codfiscal varchar(40), den_part varchar(100)'),
  ('tmp_platipart_initial', NULL, 'codpart numeric, suma numeric, doclegatura varchar(200), sumadetalii numeric, avans numeric, codpers numeric, codcont numeric, codfiscal varchar(40), den_part varchar(100)'),
  ('tmp_plati2', NULL, 'codplata2 numeric, codplata numeric, codpers numeric, valoare numeric, nume varchar(60), prenume varchar(60)');

-- ---- PKG_PLATI -------------------------------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_plati_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_plati;
  DELETE FROM pg_temp.tmp_plati1;
  DELETE FROM pg_temp.tmp_plati1_initial;
  DELETE FROM pg_temp.tmp_platipart;
  DELETE FROM pg_temp.tmp_platipart_initial;
  DELETE FROM pg_temp.tmp_plati2;
END $$;

CREATE OR REPLACE FUNCTION pkg_plati_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_plati_empty_temptables();
  INSERT INTO pg_temp.tmp_plati (codplata, tipdoc, codbankcont, data, valoare, carnetdoc, nrdoc, an, luna, subunitatea,
                                 codmoneda, codproiect, valoarelei, valoarevaluta, exportat)
    SELECT codplata, tipdoc, codbankcont, data, valoare, carnetdoc, nrdoc, an, luna, subunitatea, codmoneda,
           codproiect, valoarelei, valoarevaluta, exportat FROM plati WHERE codplata = pcod;
  INSERT INTO pg_temp.tmp_plati1 (codplata1, codplata, tiplinie, codpart, denpart, contbancar, adresa, codpers, codcont,
                                  valoare, valoarelei, valoarevaluta, codobligpif, stinsa, splittva, dincaretva,
                                  codanalizanodx, codmoneda)
    SELECT p1.codplati1, p1.codplata, p1.tiplinie, p1.codpart, n.den_part, p1.contbancar, p1.adresa, p1.codpers,
           p1.codcont, p1.valoare, p1.valoarelei, p1.valoarevaluta, p1.codobligpif, p1.stinsa, p1.splittva,
           p1.dincaretva, p1.codanalizanodx, p1.codmoneda
      FROM plati1 p1 LEFT JOIN npart n ON n.codpart = p1.codpart WHERE p1.codplata = pcod ORDER BY 1;
  INSERT INTO pg_temp.tmp_plati1_initial SELECT * FROM pg_temp.tmp_plati1;
END $$;

CREATE OR REPLACE FUNCTION pkg_plati_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_plati_empty_temptables();
  INSERT INTO pg_temp.tmp_plati (codplata) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_plati_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM plati WHERE codplata = pcod FOR UPDATE NOWAIT;
END $$;

-- Writes the order and its lines back and answers the order's code in precid; lines the user removed go.
CREATE OR REPLACE FUNCTION pkg_plati_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codplata) INTO n, vechi FROM pg_temp.tmp_plati;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_PLATI)', n));
  END IF;
  IF pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN
    id := nextval('seq_plati');
  ELSE
    id := vechi;
  END IF;
  UPDATE pg_temp.tmp_plati SET codplata = id;
  UPDATE pg_temp.tmp_plati1 SET codplata = id;
  UPDATE pg_temp.tmp_plati1 SET codplata1 = nextval('seq_plati1') WHERE COALESCE(codplata1, 0) <= 0;
  DELETE FROM plati1 WHERE codplata = id AND codplati1 NOT IN (SELECT codplata1 FROM pg_temp.tmp_plati1);
  INSERT INTO plati (codplata, tipdoc, codbankcont, data, valoare, carnetdoc, nrdoc, an, luna, subunitatea, codmoneda,
                     codproiect, valoarelei, valoarevaluta, exportat)
    SELECT id, COALESCE(tipdoc, 0), codbankcont, data, valoare, carnetdoc, nrdoc, an, luna, subunitatea,
           COALESCE(codmoneda, 0), codproiect, valoarelei, valoarevaluta, COALESCE(exportat, 0) FROM pg_temp.tmp_plati
  ON CONFLICT (codplata) DO UPDATE SET (tipdoc, codbankcont, data, valoare, carnetdoc, nrdoc, an, luna, subunitatea,
      codmoneda, codproiect, valoarelei, valoarevaluta, exportat) = ROW(EXCLUDED.tipdoc, EXCLUDED.codbankcont,
      EXCLUDED.data, EXCLUDED.valoare, EXCLUDED.carnetdoc, EXCLUDED.nrdoc, EXCLUDED.an, EXCLUDED.luna,
      EXCLUDED.subunitatea, EXCLUDED.codmoneda, EXCLUDED.codproiect, EXCLUDED.valoarelei, EXCLUDED.valoarevaluta,
      EXCLUDED.exportat);
  INSERT INTO plati1 (codplati1, codplata, tiplinie, codpart, contbancar, adresa, codpers, codcont, valoare, valoarelei,
                      valoarevaluta, codobligpif, stinsa, splittva, dincaretva, codanalizanodx, codmoneda)
    SELECT codplata1, id, tiplinie, codpart, contbancar, adresa, codpers, codcont, COALESCE(valoare, 0), valoarelei,
           valoarevaluta, COALESCE(codobligpif, 0), COALESCE(stinsa, 0), COALESCE(splittva, 0),
           COALESCE(dincaretva, 0), codanalizanodx, COALESCE(codmoneda, 0) FROM pg_temp.tmp_plati1
  ON CONFLICT (codplati1) DO UPDATE SET (tiplinie, codpart, contbancar, adresa, codpers, codcont, valoare, valoarelei,
      valoarevaluta, codobligpif, stinsa, splittva, dincaretva, codanalizanodx, codmoneda) = ROW(EXCLUDED.tiplinie,
      EXCLUDED.codpart, EXCLUDED.contbancar, EXCLUDED.adresa, EXCLUDED.codpers, EXCLUDED.codcont, EXCLUDED.valoare,
      EXCLUDED.valoarelei, EXCLUDED.valoarevaluta, EXCLUDED.codobligpif, EXCLUDED.stinsa, EXCLUDED.splittva,
      EXCLUDED.dincaretva, EXCLUDED.codanalizanodx, EXCLUDED.codmoneda);
  precid := id;
END $$;

-- An order whose lines a treasury document already settled stays.
CREATE OR REPLACE FUNCTION pkg_plati_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM stingere s JOIN plati1 p1 ON p1.codplati1 = s.codplata1 WHERE p1.codplata = pcod) THEN
    PERFORM qlv_eroare('Ordinul de plata are plati stinse si nu poate fi sters !');
  END IF;
  DELETE FROM plati1 WHERE codplata = pcod;
  DELETE FROM plati WHERE codplata = pcod;
END $$;

-- The number and book the order had before the edit (0, 0 for a new one): the save releases the right one.
CREATE OR REPLACE FUNCTION pkg_plati_setnrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_PLATI.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_PLATI.CARNET_I', COALESCE(pcarnet, 0)::text, false);
END $$;

CREATE OR REPLACE VIEW v_lista_plati AS
  SELECT p.codplata, n.den_part, ''::varchar AS seriadoc, p.nrdoc, p.valoare AS valdoc,
         EXTRACT(DAY FROM p.data) AS ziua, p.data AS datadoc, p.operat, p.anulat, p.blocat, p.datacreare,
         m.simbol AS moneda, p.tipdoc, p.an, p.luna, p.subunitatea
    FROM plati p
    LEFT JOIN LATERAL (SELECT min(p1.codpart) AS codpart FROM plati1 p1 WHERE p1.codplata = p.codplata) x ON true
    LEFT JOIN npart n ON n.codpart = x.codpart
    LEFT JOIN nmonede m ON m.codmoneda = p.codmoneda;
