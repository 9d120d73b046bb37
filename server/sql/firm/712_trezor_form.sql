-- Supplier payment orders (TIPDOC 0, document 55) and payment authorisations (TIPDOC 1, document 105): the order's
-- and lines' columns the treasury window and the orders module read, the working tables of one order, the package
-- that loads, locks, saves and deletes an order, and its list. The budget analysis of an order is the budgets'
-- TMP_BUGETANALIZA.
ALTER TABLE plati ADD COLUMN IF NOT EXISTS valoare numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS carnetdoc numeric, ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codanaliza numeric, ADD COLUMN IF NOT EXISTS valoarelei numeric(17,2),
  ADD COLUMN IF NOT EXISTS valoarevaluta numeric(17,2), ADD COLUMN IF NOT EXISTS exportat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valoarederepartizat numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS aprobat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS curs numeric(15,6), ADD COLUMN IF NOT EXISTS obs varchar(500),
  ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS datacreare timestamp DEFAULT now();
-- A line's kind (AVANS: 0 an obligation, 1 a supplier advance, 2 a settlement advance, 3 directly on an account,
-- 4 a payment to an employee), the payee's bank data and the obligation's document as it was chosen.
ALTER TABLE plati1 ADD COLUMN IF NOT EXISTS avans numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS contdest varchar(60),
  ADD COLUMN IF NOT EXISTS adresafurn varchar(200), ADD COLUMN IF NOT EXISTS codpers numeric,
  ADD COLUMN IF NOT EXISTS codcont numeric, ADD COLUMN IF NOT EXISTS codpart numeric,
  ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS valoarelei numeric(17,2),
  ADD COLUMN IF NOT EXISTS valoarevaluta numeric(17,2), ADD COLUMN IF NOT EXISTS codswift varchar(20),
  ADD COLUMN IF NOT EXISTS codbnr varchar(20), ADD COLUMN IF NOT EXISTS codstatisticbnr varchar(30),
  ADD COLUMN IF NOT EXISTS codbank numeric, ADD COLUMN IF NOT EXISTS tipcomision varchar(3),
  ADD COLUMN IF NOT EXISTS valoarepreluata numeric(17,2), ADD COLUMN IF NOT EXISTS doc varchar(40),
  ADD COLUMN IF NOT EXISTS nrdoc varchar(40), ADD COLUMN IF NOT EXISTS valdoc numeric(17,2),
  ADD COLUMN IF NOT EXISTS termen date, ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS codanalizanod numeric, ADD COLUMN IF NOT EXISTS obs varchar(200);
ALTER TABLE npers ADD COLUMN IF NOT EXISTS codcentru numeric;
ALTER TABLE jurnal ADD COLUMN IF NOT EXISTS gest numeric;
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS procstopaj numeric;
CREATE SEQUENCE IF NOT EXISTS seq_plati START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_plati1 START 100000;

-- The window addresses these columns by position: keep their order. TMP_PLATI2 holds the payments to employees,
-- saved as lines of kind 4.
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_plati', 'tmp_plati1', 'tmp_plati1_initial', 'tmp_platipart',
                                        'tmp_platipart_initial', 'tmp_plati2');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_plati', NULL, 'codplata numeric, data date, codbankcont numeric, valoare numeric(17,2), carnetdoc numeric, nrdoc numeric, an numeric, luna numeric, subunitatea numeric, valoarederepartizat numeric(17,2), aprobat numeric, tipdoc numeric, exportat numeric, valoarelei numeric(17,2), codanaliza numeric, valoarevaluta numeric(17,2), curs numeric(15,6), simbolmoneda varchar(10), codbank numeric, nrcont varchar(60), soldcont numeric(17,2), codmoneda numeric, obs varchar(500)'),
  ('tmp_plati1', NULL, 'codplata1 numeric, codplata numeric, codobligpif numeric, valoare numeric(17,2), codmoneda numeric, contdest varchar(60), adresafurn varchar(200), indexlocal numeric, stinsa numeric, codswift varchar(20), codbnr varchar(20), codstatisticbnr varchar(30), codbank numeric, tipcomision varchar(3), codpart numeric, splittva numeric, valoarepreluata numeric(17,2), dincaretva numeric(17,2), codanalizanodx numeric, codpers numeric, codcont numeric, denpart varchar(200), doc varchar(40), nrdoc varchar(40), valdoc numeric(17,2), termen date, subunitatea numeric, avans numeric, valoarelei numeric(17,2), codanalizanod numeric, soldbuget numeric(17,2), codfiscal varchar(40), simbolclasa varchar(40), valoarevaluta numeric(17,2)'),
  ('tmp_plati1_initial', NULL, 'codplata1 numeric, codplata numeric, codobligpif numeric, valoare numeric(17,2), codmoneda numeric, contdest varchar(60), adresafurn varchar(200), indexlocal numeric, stinsa numeric, codswift varchar(20), codbnr varchar(20), codstatisticbnr varchar(30), codbank numeric, tipcomision varchar(3), codpart numeric, splittva numeric, valoarepreluata numeric(17,2), dincaretva numeric(17,2), codanalizanodx numeric, codpers numeric, codcont numeric, denpart varchar(200), doc varchar(40), nrdoc varchar(40), valdoc numeric(17,2), termen date, subunitatea numeric, avans numeric, valoarelei numeric(17,2), codanalizanod numeric, soldbuget numeric(17,2), codfiscal varchar(40), simbolclasa varchar(40), valoarevaluta numeric(17,2)'),
  ('tmp_platipart', NULL, 'codpart numeric, den_part varchar(200), suma numeric(17,2), doclegatura varchar(10), sumadetalii numeric(17,2), avans numeric, codpers numeric, codcont numeric, codfiscal varchar(40), simbolclasa varchar(40)'),
  ('tmp_platipart_initial', NULL, 'codpart numeric, den_part varchar(200), suma numeric(17,2), doclegatura varchar(10), sumadetalii numeric(17,2), avans numeric, codpers numeric, codcont numeric, codfiscal varchar(40), simbolclasa varchar(40)'),
  ('tmp_plati2', NULL, 'codplata2 numeric, codplata numeric, codpers numeric, contdest varchar(60), codswift varchar(20), valoare numeric(17,2), obs varchar(200), nume varchar(60), prenume varchar(60), nrdoc varchar(40)');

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

-- Loads an order: the paying account's bank, IBAN, currency symbol and balance of the working month; the lines
-- with the payee's name, fiscal code and class; the summary one row per supplier, person or account; the budget
-- rows of the order's project for its year.
CREATE OR REPLACE FUNCTION pkg_plati_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_plati_empty_temptables();
  INSERT INTO pg_temp.tmp_plati (codplata, data, codbankcont, valoare, carnetdoc, nrdoc, an, luna, subunitatea,
                                 valoarederepartizat, aprobat, tipdoc, exportat, valoarelei, codanaliza,
                                 valoarevaluta, curs, simbolmoneda, codbank, nrcont, soldcont, codmoneda, obs)
    SELECT p.codplata, p.data, p.codbankcont, p.valoare, p.carnetdoc, p.nrdoc, p.an, p.luna, p.subunitatea,
           COALESCE(p.valoarederepartizat, 0), COALESCE(p.aprobat, 0), p.tipdoc, p.exportat, p.valoarelei,
           p.codanaliza, p.valoarevaluta, p.curs, m.simbol, bk.codbank, bk.nrcont,
           CASE WHEN COALESCE(p.codmoneda, 0) <> 0 THEN s.soldvaluta ELSE s.soldlei END, p.codmoneda, p.obs
      FROM plati p
      LEFT JOIN nbankcont bk ON bk.codbankcont = p.codbankcont
      LEFT JOIN nmonede m ON m.codmoneda = p.codmoneda
      LEFT JOIN soldbankluna s ON s.codbankcont = p.codbankcont AND s.an = p.an AND s.luna = p.luna
     WHERE p.codplata = pcod;
  INSERT INTO pg_temp.tmp_plati1 (codplata1, codplata, codobligpif, valoare, codmoneda, contdest, adresafurn,
                                  indexlocal, stinsa, codswift, codbnr, codstatisticbnr, codbank, tipcomision, codpart,
                                  splittva, valoarepreluata, dincaretva, codanalizanodx, codpers, codcont, denpart, doc,
                                  nrdoc, valdoc, termen, subunitatea, avans, valoarelei, codanalizanod, soldbuget,
                                  codfiscal, simbolclasa, valoarevaluta)
    SELECT p1.codplati1, p1.codplata, p1.codobligpif, p1.valoare, p1.codmoneda, p1.contdest, p1.adresafurn,
           row_number() OVER (ORDER BY p1.codplati1), COALESCE(p1.stinsa, 0), p1.codswift, p1.codbnr,
           p1.codstatisticbnr, p1.codbank, p1.tipcomision, COALESCE(p1.codpart, 0), COALESCE(p1.splittva, 0),
           p1.valoarepreluata, p1.dincaretva, p1.codanalizanodx, COALESCE(p1.codpers, 0), COALESCE(p1.codcont, 0),
           CASE COALESCE(p1.avans, 0) WHEN 2 THEN (pe.nume || ' ' || pe.prenume)::varchar
                                      WHEN 3 THEN c.simbol ELSE n.den_part END,
           p1.doc, p1.nrdoc, p1.valdoc, p1.termen, p1.subunitatea, COALESCE(p1.avans, 0), p1.valoarelei,
           p1.codanalizanod, 0,
           (SELECT f.codfiscal FROM npartcodfisc f WHERE f.codpart = p1.codpart
             ORDER BY COALESCE(f.principal, 0) DESC, f.codpartcodfisc LIMIT 1),
           cl.simbol, p1.valoarevaluta
      FROM plati1 p1
      LEFT JOIN npart n ON n.codpart = p1.codpart
      LEFT JOIN nclasep cl ON cl.codclasep = n.codclasa
      LEFT JOIN npers pe ON pe.codpers = p1.codpers
      LEFT JOIN ncont c ON c.codcont = p1.codcont
     WHERE p1.codplata = pcod AND COALESCE(p1.avans, 0) <> 4 ORDER BY 1;
  INSERT INTO pg_temp.tmp_plati2 (codplata2, codplata, codpers, contdest, codswift, valoare, obs, nume, prenume, nrdoc)
    SELECT p1.codplati1, p1.codplata, p1.codpers, p1.contdest, p1.codswift, p1.valoare, p1.obs, pe.nume, pe.prenume,
           p1.nrdoc
      FROM plati1 p1 LEFT JOIN npers pe ON pe.codpers = p1.codpers
     WHERE p1.codplata = pcod AND COALESCE(p1.avans, 0) = 4 ORDER BY 1;
  INSERT INTO pg_temp.tmp_platipart (codpart, den_part, suma, doclegatura, sumadetalii, avans, codpers, codcont,
                                     codfiscal, simbolclasa)
    SELECT max(codpart), max(denpart), sum(valoare), 'X', sum(valoare), max(avans), max(codpers), max(codcont),
           max(codfiscal), max(simbolclasa)
      FROM (SELECT l.codpart, l.denpart, l.valoare, l.avans, l.codpers, l.codcont, l.codfiscal, l.simbolclasa,
                   CASE WHEN l.avans < 2 THEN 'P' || l.codpart WHEN l.avans = 2 THEN 'E' || l.codpers
                        ELSE 'C' || l.codcont END AS cheie
              FROM pg_temp.tmp_plati1 l
            UNION ALL
            SELECT 0, (e.nume || ' ' || e.prenume)::varchar, e.valoare, 4, e.codpers, 0, NULL, NULL, 'E' || e.codpers
              FROM pg_temp.tmp_plati2 e) x
     GROUP BY cheie;
  INSERT INTO pg_temp.tmp_plati1_initial SELECT * FROM pg_temp.tmp_plati1;
  INSERT INTO pg_temp.tmp_platipart_initial SELECT * FROM pg_temp.tmp_platipart;
  DELETE FROM pg_temp.tmp_bugetanaliza;
  INSERT INTO pg_temp.tmp_bugetanaliza (codanalizanod, nodparinte, codcentru, codelement, zero, b1, b2, b3, b4, b5, b6,
                                        b7, b8, b9, b10, b11, b12)
    SELECT b.codanalizanod, 0, b.codcentru, b.codelement, 0, b.b1, b.b2, b.b3, b.b4, b.b5, b.b6, b.b7, b.b8, b.b9,
           b.b10, b.b11, b.b12
      FROM bugetanaliza b JOIN pg_temp.tmp_plati p ON b.codanaliza = COALESCE(p.codanaliza, 0) AND b.an = p.an;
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

-- Writes the order and its lines back (the payments to employees as lines of kind 4) and answers the order's code
-- in precid; lines the user removed go. The header's total is the lines' sum, to the cent.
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
  UPDATE pg_temp.tmp_plati2 SET codplata = id;
  UPDATE pg_temp.tmp_plati1 SET codplata1 = nextval('seq_plati1') WHERE COALESCE(codplata1, 0) <= 0;
  UPDATE pg_temp.tmp_plati2 SET codplata2 = nextval('seq_plati1') WHERE COALESCE(codplata2, 0) <= 0;
  DELETE FROM plati1 WHERE codplata = id AND codplati1 NOT IN (SELECT codplata1 FROM pg_temp.tmp_plati1
                                                               UNION ALL SELECT codplata2 FROM pg_temp.tmp_plati2);
  INSERT INTO plati (codplata, data, codbankcont, valoare, carnetdoc, nrdoc, an, luna, subunitatea, valoarederepartizat,
                     aprobat, tipdoc, exportat, valoarelei, codanaliza, valoarevaluta, curs, codmoneda, obs)
    SELECT id, data, codbankcont, valoare, carnetdoc, nrdoc, an, luna, subunitatea, COALESCE(valoarederepartizat, 0),
           COALESCE(aprobat, 0), COALESCE(tipdoc, 0), COALESCE(exportat, 0), valoarelei, codanaliza, valoarevaluta,
           curs, COALESCE(codmoneda, 0), obs FROM pg_temp.tmp_plati
  ON CONFLICT (codplata) DO UPDATE SET (data, codbankcont, valoare, carnetdoc, nrdoc, an, luna, subunitatea,
      valoarederepartizat, aprobat, tipdoc, exportat, valoarelei, codanaliza, valoarevaluta, curs, codmoneda, obs)
    = ROW(EXCLUDED.data, EXCLUDED.codbankcont, EXCLUDED.valoare, EXCLUDED.carnetdoc, EXCLUDED.nrdoc, EXCLUDED.an,
      EXCLUDED.luna, EXCLUDED.subunitatea, EXCLUDED.valoarederepartizat, EXCLUDED.aprobat, EXCLUDED.tipdoc,
      EXCLUDED.exportat, EXCLUDED.valoarelei, EXCLUDED.codanaliza, EXCLUDED.valoarevaluta, EXCLUDED.curs,
      EXCLUDED.codmoneda, EXCLUDED.obs);
  INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, codmoneda, contdest, adresafurn, stinsa, codswift,
                      codbnr, codstatisticbnr, codbank, tipcomision, codpart, splittva, valoarepreluata, dincaretva,
                      codanalizanodx, codpers, codcont, doc, nrdoc, valdoc, termen, subunitatea, avans, valoarelei,
                      codanalizanod, valoarevaluta, obs)
    SELECT codplata1, id, COALESCE(codobligpif, 0), COALESCE(valoare, 0), COALESCE(codmoneda, 0), contdest, adresafurn,
           COALESCE(stinsa, 0), codswift, codbnr, codstatisticbnr, codbank, tipcomision, codpart,
           COALESCE(splittva, 0), valoarepreluata, COALESCE(dincaretva, 0), codanalizanodx, codpers, codcont, doc,
           nrdoc, valdoc, termen, subunitatea, COALESCE(avans, 0), valoarelei, codanalizanod, valoarevaluta, NULL
      FROM pg_temp.tmp_plati1
    UNION ALL
    SELECT codplata2, id, 1, COALESCE(valoare, 0), (SELECT COALESCE(codmoneda, 0) FROM pg_temp.tmp_plati), contdest,
           NULL, 0, codswift, NULL, NULL, NULL, NULL, 0, 0, NULL, 0, NULL, codpers, 0, NULL, nrdoc, valoare, NULL, NULL,
           4, NULL, NULL, NULL, obs
      FROM pg_temp.tmp_plati2
  ON CONFLICT (codplati1) DO UPDATE SET (codobligpif, valoare, codmoneda, contdest, adresafurn, stinsa, codswift,
      codbnr, codstatisticbnr, codbank, tipcomision, codpart, splittva, valoarepreluata, dincaretva, codanalizanodx,
      codpers, codcont, doc, nrdoc, valdoc, termen, subunitatea, avans, valoarelei, codanalizanod, valoarevaluta, obs)
    = ROW(EXCLUDED.codobligpif, EXCLUDED.valoare, EXCLUDED.codmoneda, EXCLUDED.contdest, EXCLUDED.adresafurn,
      EXCLUDED.stinsa, EXCLUDED.codswift, EXCLUDED.codbnr, EXCLUDED.codstatisticbnr, EXCLUDED.codbank,
      EXCLUDED.tipcomision, EXCLUDED.codpart, EXCLUDED.splittva, EXCLUDED.valoarepreluata, EXCLUDED.dincaretva,
      EXCLUDED.codanalizanodx, EXCLUDED.codpers, EXCLUDED.codcont, EXCLUDED.doc, EXCLUDED.nrdoc, EXCLUDED.valdoc,
      EXCLUDED.termen, EXCLUDED.subunitatea, EXCLUDED.avans, EXCLUDED.valoarelei, EXCLUDED.codanalizanod,
      EXCLUDED.valoarevaluta, EXCLUDED.obs);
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
