-- Discount criteria: the criterion, its validity periods per subunit, the discounts of each period per subunit
-- and site type with their value intervals, covered and excepted articles, the partners of a criterion (also the
-- workstation's retail partners) and the discount classes; the working tables of the criteria card and the
-- package that fills and saves them. Nothing here commits.

CREATE SEQUENCE IF NOT EXISTS seq_criteriidisc START 21;
DO $$ BEGIN
  PERFORM setval('seq_criteriidisc', GREATEST(21, (SELECT COALESCE(MAX(codcriteriu), 0) + 1 FROM criteriidisc))::bigint,
                 false);
END $$;
CREATE SEQUENCE IF NOT EXISTS seq_discount START 1000;

-- The article master made small copies of these tables earlier; they take their full shape here, the columns the
-- criteria card addresses by position first (the older columns stay after them).
SELECT qlv_reorder_columns_cu_rutine('criteriidisc', ARRAY[
  'codcriteriu', 'dencriteriu', 'excludvoltr numeric DEFAULT 0', 'excludcantfact numeric DEFAULT 0',
  'excludtermen numeric DEFAULT 0', 'excludvaldoc numeric DEFAULT 0', 'excluddistanta numeric DEFAULT 0',
  'peclase numeric DEFAULT 0', 'cumulat', 'clasa numeric', 'offinvoice', 'nivel numeric',
  'tipinterval numeric DEFAULT 0', 'puncte numeric DEFAULT 0']);

CREATE TABLE IF NOT EXISTS criteriidisc1 (
  codcriteriu1 numeric PRIMARY KEY,
  codcriteriu numeric NOT NULL,
  datastart date,
  subunitatea numeric,
  dataend date
);
CREATE TABLE IF NOT EXISTS discount (coddiscount numeric PRIMARY KEY, codcriteriu numeric);
SELECT qlv_reorder_columns_cu_rutine('discount', ARRAY[
  'coddiscount', 'codcriteriu', 'subunitatea numeric', 'codcriteriu1 numeric', 'codtipsediu numeric DEFAULT 0']);
CREATE TABLE IF NOT EXISTS discinterval (coddiscinterval numeric PRIMARY KEY);
SELECT qlv_reorder_columns_cu_rutine('discinterval', ARRAY[
  'coddiscinterval', 'coddiscount numeric', 'liminf numeric(15,2) DEFAULT 0', 'limsup numeric(15,2)',
  'procent numeric']);
-- CODOBIECT is an article object, an article class or a price group, as the criterion's PECLASE says
CREATE TABLE IF NOT EXISTS discart (coddiscart numeric PRIMARY KEY);
SELECT qlv_reorder_columns_cu_rutine('discart', ARRAY[
  'coddiscart', 'coddiscount numeric', 'codobiect numeric', 'codcriteriu1 numeric']);
CREATE TABLE IF NOT EXISTS discexceptii (
  coddiscexceptii numeric PRIMARY KEY,
  coddiscount numeric NOT NULL,
  codobiect numeric
);
CREATE TABLE IF NOT EXISTS nclasedisc (codclasedisc numeric PRIMARY KEY, den_clasedisc varchar(100));
CREATE TABLE IF NOT EXISTS npartdiscretail (
  codpartdiscretail numeric PRIMARY KEY,
  codpartretail numeric NOT NULL,
  codcategdisc numeric,
  indexlocal numeric
);
CREATE INDEX IF NOT EXISTS ix_criteriidisc1_criteriu ON criteriidisc1 (codcriteriu);
CREATE INDEX IF NOT EXISTS ix_discount_criteriu1 ON discount (codcriteriu1);
CREATE INDEX IF NOT EXISTS ix_discinterval_discount ON discinterval (coddiscount);
CREATE INDEX IF NOT EXISTS ix_discart_discount ON discart (coddiscount);

-- The predefined criteria (codes 3 to 11); a firm defines their periods, discounts and intervals like its own.
INSERT INTO criteriidisc (codcriteriu, dencriteriu, tipinterval) VALUES
  (3, 'Volum tranzactii', 1), (4, 'Cantitate facturata', 2), (5, 'Termen de plata', 3), (6, 'Valoare facturata', 4),
  (7, 'Distanta pana la client', 5), (8, 'Promotie', 0), (9, 'Marfa de pe comanda', 0), (10, 'Delegat propriu', 0),
  (11, 'Zi de nastere', 0)
ON CONFLICT (codcriteriu) DO NOTHING;

-- The working tables: those shaped like their tables take the card's display columns after the table's own.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_criteriidisc', 'criteriidisc', NULL),
  ('tmp_criteriidisc1', 'criteriidisc1', NULL),
  ('tmp_discount', 'discount', NULL),
  ('tmp_discinterval', 'discinterval', NULL),
  ('tmp_discart', 'discart', NULL),
  ('tmp_discexceptii', 'discexceptii', NULL),
  ('tmp_npartdisc2', NULL, 'codpartdisc numeric, codpart numeric, codcategdisc numeric, indexlocal numeric, '
    'den_part varchar(200)'),
  ('tmp_criterii_ispunctaj', NULL, 'ispunctaj numeric')
ON CONFLICT (nume) DO NOTHING;
UPDATE qlv_temp_def SET coloane = 'den_subunit varchar(100), den_tipsediu varchar(100)'
 WHERE nume = 'tmp_discount' AND coloane IS NULL;
UPDATE qlv_temp_def SET coloane = 'denobiect varchar(200), codextern varchar(30), codintern varchar(30)'
 WHERE nume IN ('tmp_discart', 'tmp_discexceptii') AND coloane IS NULL;

-- 0 the card edits discount criteria, 1 loyalty-point criteria; kept for the session.
CREATE OR REPLACE FUNCTION pkg_criteriidiscount_set_ispunctaj(p numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_criterii_ispunctaj');
  DELETE FROM pg_temp.tmp_criterii_ispunctaj;
  INSERT INTO pg_temp.tmp_criterii_ispunctaj VALUES (COALESCE(p, 0));
END $$;

CREATE OR REPLACE FUNCTION pkg_criteriidiscount_get_ispunctaj() RETURNS numeric LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  v numeric;
BEGIN
  CALL create_qlv_temp('tmp_criterii_ispunctaj');
  SELECT ispunctaj INTO v FROM pg_temp.tmp_criterii_ispunctaj LIMIT 1;
  RETURN COALESCE(v, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_criteriidiscount_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t varchar;
BEGIN
  FOREACH t IN ARRAY ARRAY['tmp_criteriidisc', 'tmp_criteriidisc1', 'tmp_discount', 'tmp_discinterval',
                           'tmp_discart', 'tmp_discexceptii', 'tmp_npartdisc2'] LOOP
    CALL create_qlv_temp(t);
    EXECUTE format('DELETE FROM pg_temp.%I', t);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_criteriidiscount_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_criteriidiscount_empty_temptables();
  INSERT INTO pg_temp.tmp_criteriidisc SELECT * FROM criteriidisc WHERE codcriteriu = pcod;
  INSERT INTO pg_temp.tmp_criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea, dataend)
    SELECT codcriteriu1, codcriteriu, datastart, subunitatea, dataend FROM criteriidisc1 WHERE codcriteriu = pcod;
  INSERT INTO pg_temp.tmp_discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu, den_tipsediu,
                                    den_subunit)
    SELECT d.coddiscount, d.codcriteriu, d.subunitatea, d.codcriteriu1, d.codtipsediu, t.denumire, s.den_subunit
      FROM discount d LEFT JOIN nsubunit s ON s.codsubunit = d.subunitatea
      LEFT JOIN ntipsedii t ON t.codtipsediu = d.codtipsediu
     WHERE d.codcriteriu = pcod;
  INSERT INTO pg_temp.tmp_discinterval (coddiscinterval, coddiscount, liminf, limsup, procent)
    SELECT i.coddiscinterval, i.coddiscount, i.liminf, i.limsup, i.procent
      FROM discinterval i JOIN discount d ON d.coddiscount = i.coddiscount WHERE d.codcriteriu = pcod;
  INSERT INTO pg_temp.tmp_discart (coddiscart, coddiscount, codobiect, denobiect, codextern, codintern, codcriteriu1)
    SELECT a.coddiscart, a.coddiscount, a.codobiect, o.denumire, o.codextern, o.codintern, a.codcriteriu1
      FROM discart a JOIN discount d ON d.coddiscount = a.coddiscount
      LEFT JOIN nartobj o ON o.codobiect = a.codobiect
     WHERE d.codcriteriu = pcod;
  INSERT INTO pg_temp.tmp_discexceptii (coddiscexceptii, coddiscount, codobiect, denobiect, codextern, codintern)
    SELECT e.coddiscexceptii, e.coddiscount, e.codobiect, o.denumire, o.codextern, o.codintern
      FROM discexceptii e JOIN discount d ON d.coddiscount = e.coddiscount
      LEFT JOIN nartobj o ON o.codobiect = e.codobiect
     WHERE d.codcriteriu = pcod;
  INSERT INTO pg_temp.tmp_npartdisc2
    SELECT pd.codpartdisc, pd.codpart, pd.codcategdisc, pd.indexlocal, p.den_part
      FROM npartdisc pd LEFT JOIN npart p ON p.codpart = pd.codpart WHERE pd.codcategdisc = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_criteriidiscount_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_criteriidiscount_empty_temptables();
  INSERT INTO pg_temp.tmp_criteriidisc (codcriteriu, dencriteriu, puncte)
    VALUES (0, '', pkg_criteriidiscount_get_ispunctaj());
END $$;

CREATE OR REPLACE FUNCTION pkg_criteriidiscount_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM criteriidisc WHERE codcriteriu = pcod FOR UPDATE NOWAIT;
END $$;

-- The criterion written whole from the working tables. Periods and discounts that the card numbered itself
-- (codes this criterion does not have yet) get codes of their own; the rows that point at them follow.
CREATE OR REPLACE FUNCTION pkg_criteriidiscount_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric;
  id numeric;
BEGIN
  SELECT codcriteriu INTO vechi FROM pg_temp.tmp_criteriidisc LIMIT 1;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_criteriidisc') ELSE vechi END;
  INSERT INTO criteriidisc (codcriteriu, dencriteriu, excludvoltr, excludcantfact, excludtermen, excludvaldoc,
                            excluddistanta, peclase, cumulat, clasa, offinvoice, nivel, tipinterval, puncte)
    SELECT id, dencriteriu, COALESCE(excludvoltr, 0), COALESCE(excludcantfact, 0), COALESCE(excludtermen, 0),
           COALESCE(excludvaldoc, 0), COALESCE(excluddistanta, 0), COALESCE(peclase, 0), COALESCE(cumulat, 0),
           clasa, COALESCE(offinvoice, 0), nivel, COALESCE(tipinterval, 0), COALESCE(puncte, 0)
      FROM pg_temp.tmp_criteriidisc LIMIT 1
  ON CONFLICT (codcriteriu) DO UPDATE SET dencriteriu = EXCLUDED.dencriteriu, excludvoltr = EXCLUDED.excludvoltr,
    excludcantfact = EXCLUDED.excludcantfact, excludtermen = EXCLUDED.excludtermen,
    excludvaldoc = EXCLUDED.excludvaldoc, excluddistanta = EXCLUDED.excluddistanta, peclase = EXCLUDED.peclase,
    cumulat = EXCLUDED.cumulat, clasa = EXCLUDED.clasa, offinvoice = EXCLUDED.offinvoice, nivel = EXCLUDED.nivel,
    tipinterval = EXCLUDED.tipinterval, puncte = EXCLUDED.puncte;

  CREATE TEMP TABLE IF NOT EXISTS tmp_disc_map (vechi numeric, nou numeric, tip numeric);
  DELETE FROM pg_temp.tmp_disc_map;
  INSERT INTO pg_temp.tmp_disc_map
    SELECT codcriteriu1, CASE WHEN codcriteriu1 IN (SELECT codcriteriu1 FROM criteriidisc1 WHERE codcriteriu = id)
                              THEN codcriteriu1 ELSE nextval('seq_discount') END, 1
      FROM pg_temp.tmp_criteriidisc1;
  INSERT INTO pg_temp.tmp_disc_map
    SELECT coddiscount, CASE WHEN coddiscount IN (SELECT coddiscount FROM discount WHERE codcriteriu = id)
                             THEN coddiscount ELSE nextval('seq_discount') END, 2
      FROM pg_temp.tmp_discount;

  DELETE FROM discinterval WHERE coddiscount IN (SELECT coddiscount FROM discount WHERE codcriteriu = id);
  DELETE FROM discart WHERE coddiscount IN (SELECT coddiscount FROM discount WHERE codcriteriu = id);
  DELETE FROM discexceptii WHERE coddiscount IN (SELECT coddiscount FROM discount WHERE codcriteriu = id);
  DELETE FROM discount WHERE codcriteriu = id;
  DELETE FROM criteriidisc1 WHERE codcriteriu = id;
  INSERT INTO criteriidisc1 (codcriteriu1, codcriteriu, datastart, subunitatea, dataend)
    SELECT m.nou, id, t.datastart, t.subunitatea, t.dataend
      FROM pg_temp.tmp_criteriidisc1 t JOIN pg_temp.tmp_disc_map m ON m.tip = 1 AND m.vechi = t.codcriteriu1;
  INSERT INTO discount (coddiscount, codcriteriu, subunitatea, codcriteriu1, codtipsediu)
    SELECT m.nou, id, t.subunitatea, p.nou, COALESCE(t.codtipsediu, 0)
      FROM pg_temp.tmp_discount t JOIN pg_temp.tmp_disc_map m ON m.tip = 2 AND m.vechi = t.coddiscount
      JOIN pg_temp.tmp_disc_map p ON p.tip = 1 AND p.vechi = t.codcriteriu1;
  INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, limsup, procent)
    SELECT nextval('seq_discount'), m.nou, COALESCE(t.liminf, 0), t.limsup, COALESCE(t.procent, 0)
      FROM pg_temp.tmp_discinterval t JOIN pg_temp.tmp_disc_map m ON m.tip = 2 AND m.vechi = t.coddiscount;
  INSERT INTO discart (coddiscart, coddiscount, codobiect, codcriteriu1)
    SELECT nextval('seq_discount'), m.nou, t.codobiect, p.nou
      FROM pg_temp.tmp_discart t JOIN pg_temp.tmp_disc_map m ON m.tip = 2 AND m.vechi = t.coddiscount
      LEFT JOIN pg_temp.tmp_disc_map p ON p.tip = 1 AND p.vechi = t.codcriteriu1;
  INSERT INTO discexceptii (coddiscexceptii, coddiscount, codobiect)
    SELECT nextval('seq_discount'), m.nou, t.codobiect
      FROM pg_temp.tmp_discexceptii t JOIN pg_temp.tmp_disc_map m ON m.tip = 2 AND m.vechi = t.coddiscount;
  DELETE FROM npartdisc WHERE codcategdisc = id;
  INSERT INTO npartdisc (codpartdisc, codpart, codcategdisc, indexlocal)
    SELECT nextval('seq_npartdisc'), codpart, id, indexlocal FROM pg_temp.tmp_npartdisc2 WHERE codpart IS NOT NULL;
  UPDATE pg_temp.tmp_criteriidisc SET codcriteriu = id;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_criteriidiscount_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM npartdisc WHERE codcategdisc = pcod;
  DELETE FROM npartdiscretail WHERE codcategdisc = pcod;
  DELETE FROM discinterval WHERE coddiscount IN (SELECT coddiscount FROM discount WHERE codcriteriu = pcod);
  DELETE FROM discart WHERE coddiscount IN (SELECT coddiscount FROM discount WHERE codcriteriu = pcod);
  DELETE FROM discexceptii WHERE coddiscount IN (SELECT coddiscount FROM discount WHERE codcriteriu = pcod);
  DELETE FROM discount WHERE codcriteriu = pcod;
  DELETE FROM criteriidisc1 WHERE codcriteriu = pcod;
  DELETE FROM criteriidisc WHERE codcriteriu = pcod;
END $$;

-- The criteria are defined per subunit; the head office (1) works with the definitions of subunit 2.
CREATE OR REPLACE FUNCTION pkg_criteriidiscount_subunit() RETURNS numeric LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  s numeric := COALESCE(qlv_get_global('SUBUNITATE')::numeric, 0);
BEGIN
  RETURN CASE WHEN s = 1 THEN 2 ELSE s END;
END $$;

-- The discount of a criterion under which an article object falls on a date for a site type: the latest period
-- of the session's subunit not after the date, its discount of that site type (else of site type 0) covering the
-- object (PECLASE 0 the object, 1 its class, 3 every object; a price group is matched on the client) and not
-- excepting it; 0 without one.
CREATE OR REPLACE FUNCTION pkg_criteriidiscount_discount_valabil(pobiect numeric, pcriteriu numeric, pdata date,
  ptipsediu numeric) RETURNS numeric LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  c criteriidisc%ROWTYPE;
  per numeric;
  rez numeric;
  sub numeric := pkg_criteriidiscount_subunit();
BEGIN
  SELECT * INTO c FROM criteriidisc WHERE codcriteriu = pcriteriu;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  SELECT codcriteriu1 INTO per FROM criteriidisc1
   WHERE codcriteriu = pcriteriu AND subunitatea = sub AND datastart <= pdata
     AND (dataend IS NULL OR dataend >= pdata)
   ORDER BY datastart DESC, codcriteriu1 DESC LIMIT 1;
  IF per IS NULL THEN
    RETURN 0;
  END IF;
  SELECT d.coddiscount INTO rez FROM discount d
   WHERE d.codcriteriu1 = per AND d.subunitatea = sub
     AND COALESCE(d.codtipsediu, 0) IN (0, COALESCE(ptipsediu, 0))
     AND NOT EXISTS (SELECT 1 FROM discexceptii e WHERE e.coddiscount = d.coddiscount AND e.codobiect = pobiect)
     AND (COALESCE(c.peclase, 0) = 3
          OR EXISTS (SELECT 1 FROM discart a LEFT JOIN nartobj o ON o.codobiect = pobiect
                       LEFT JOIN nart n ON n.codarticol = o.codarticol
                      WHERE a.coddiscount = d.coddiscount
                        AND ((COALESCE(c.peclase, 0) = 0 AND a.codobiect = pobiect)
                          OR (c.peclase = 1 AND a.codobiect = n.clasa))))
   ORDER BY COALESCE(d.codtipsediu, 0) DESC, d.coddiscount DESC LIMIT 1;
  RETURN COALESCE(rez, 0);
END $$;

-- The percent of a discount for an analysed value: the interval holding it (upper limit excluded, none = open);
-- a fixed-percent criterion takes its first interval whatever the value. Null without one.
CREATE OR REPLACE FUNCTION pkg_criteriidiscount_procent_interval(pdiscount numeric, pvaloare numeric)
RETURNS numeric LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  fix boolean;
  rez numeric;
BEGIN
  SELECT COALESCE(c.tipinterval, 0) = 0 INTO fix
    FROM discount d JOIN criteriidisc c ON c.codcriteriu = d.codcriteriu WHERE d.coddiscount = pdiscount;
  SELECT procent INTO rez FROM discinterval
   WHERE coddiscount = pdiscount
     AND (fix OR (COALESCE(pvaloare, 0) >= COALESCE(liminf, 0) AND (limsup IS NULL OR COALESCE(pvaloare, 0) < limsup)))
   ORDER BY liminf, coddiscinterval LIMIT 1;
  RETURN rez;
END $$;

CREATE OR REPLACE FUNCTION pkg_criteriidiscount_art_are_discount_ext(quelvar_result INOUT numeric,
  pobiect INOUT numeric, pcriteriu INOUT numeric, pvaloare INOUT numeric, pvaloareclasa INOUT numeric,
  pdataref INOUT varchar, ptipsediu INOUT numeric, pprocent INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  d numeric;
  p numeric;
  clase boolean;
BEGIN
  quelvar_result := 0;
  pprocent := 0;
  d := pkg_criteriidiscount_discount_valabil(pobiect, pcriteriu,
         COALESCE(to_date(NULLIF(pdataref, ''), 'DD.MM.YYYY'), CURRENT_DATE), ptipsediu);
  IF d = 0 THEN
    RETURN;
  END IF;
  SELECT COALESCE(peclase, 0) = 1 INTO clase FROM criteriidisc WHERE codcriteriu = pcriteriu;
  p := pkg_criteriidiscount_procent_interval(d, CASE WHEN clase THEN pvaloareclasa ELSE pvaloare END);
  IF p IS NOT NULL THEN
    quelvar_result := 1;
    pprocent := p;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_criteriidiscount_art_are_discount(quelvar_result INOUT numeric,
  pobiect INOUT numeric, pcriteriu INOUT numeric, pvaloare INOUT numeric, pvaloareclasa INOUT numeric,
  ptipsediu INOUT numeric, pprocent INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  r := pkg_criteriidiscount_art_are_discount_ext(0, pobiect, pcriteriu, pvaloare, pvaloareclasa,
                                                 to_char(CURRENT_DATE, 'DD.MM.YYYY'), ptipsediu, 0);
  quelvar_result := r.quelvar_result;
  pprocent := r.pprocent;
END $$;

CREATE OR REPLACE FUNCTION pkg_criteriidiscount_get_coddiscount_for_criteriu(quelvar_result INOUT numeric,
  pobiect INOUT numeric, pcriteriu INOUT numeric, pdataref INOUT varchar, ptipsediu INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := pkg_criteriidiscount_discount_valabil(pobiect, pcriteriu,
                      COALESCE(to_date(NULLIF(pdataref, ''), 'DD.MM.YYYY'), CURRENT_DATE), ptipsediu);
END $$;
