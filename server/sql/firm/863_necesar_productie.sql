-- The supplier-order generator's need from the production requirements: the detailings' lines, the year of a need
-- document, its lines under the names the need list reads, the working tables the list fills and the offer price.
ALTER TABLE necesar ADD COLUMN IF NOT EXISTS an numeric;
-- the lines of a product-need detailing: detailed quantity, what was taken off it, what is still open
CREATE TABLE IF NOT EXISTS planifprod1 (
  codplanifprod1 numeric PRIMARY KEY,
  codplanifprod numeric NOT NULL CONSTRAINT fk_planifprod1_planifprod REFERENCES planifprod ON DELETE CASCADE,
  codobiect numeric NOT NULL,
  cant numeric, cantanulat numeric, rest numeric
);
-- the saved quantities under the list's names: detailings, orders and the computed need
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS planifper numeric GENERATED ALWAYS AS (detper) STORED;
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS planifprec numeric GENERATED ALWAYS AS (detperprec) STORED;
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS cf numeric GENERATED ALWAYS AS (cmdfurn) STORED;
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS cfper numeric GENERATED ALWAYS AS (cmdfurnper) STORED;
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS cfnext numeric GENERATED ALWAYS AS (cmdfurnnext) STORED;
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS cc numeric GENERATED ALWAYS AS (cmdcli) STORED;
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS ciies numeric GENERATED ALWAYS AS (dispprod) STORED;
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS ccpanala numeric GENERATED ALWAYS AS (cmdclipanala) STORED;
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS ciiespanala numeric GENERATED ALWAYS AS (dispprodpanala) STORED;
ALTER TABLE necesarobj ADD COLUMN IF NOT EXISTS necesar numeric GENERATED ALWAYS AS (teoretic) STORED;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_cmd', NULL, 'userid numeric, tip varchar(20), codobiect numeric, resta numeric, cantc numeric, canta numeric'),
  ('tmp_stocreal', NULL, 'codobiect numeric, cant numeric'),
  ('tmp_stocrez', NULL, 'codobiect numeric, rezervat numeric')
ON CONFLICT (nume) DO UPDATE SET baza = EXCLUDED.baza, coloane = EXCLUDED.coloane;

-- Positions 0-18 of the stock and need lists, kept as the session settings PKG_LIST_SELECTSCAD.P<n> (empty when not
-- given).
CREATE OR REPLACE FUNCTION pkg_list_selectscad_setparams(
  pp0 numeric, pp1 numeric, pp2 numeric, pp3 numeric, pdatastart varchar, pdatastop varchar, pp6 numeric,
  pp7 numeric, pp8 numeric, pp9 numeric, pp10 numeric, ptipnecesar numeric, pp12 numeric, pdatastart2 varchar,
  pdatastop2 varchar, pp15 numeric, pcodjob numeric, psaptamana numeric, pp18 numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  v text[] := ARRAY[pp0::text, pp1::text, pp2::text, pp3::text, pdatastart, pdatastop, pp6::text, pp7::text,
                    pp8::text, pp9::text, pp10::text, ptipnecesar::text, pp12::text, pdatastart2, pdatastop2,
                    pp15::text, pcodjob::text, psaptamana::text, pp18::text];
BEGIN
  FOR i IN 1 .. array_length(v, 1) LOOP
    PERFORM qlv_set_pkg('PKG_LIST_SELECTSCAD.P' || (i - 1), v[i]);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION qlv_selectscad_data(pn integer) RETURNS date LANGUAGE plpgsql STABLE AS $$
DECLARE
  t text := trim(qlv_get_pkg('PKG_LIST_SELECTSCAD.P' || pn));
BEGIN
  IF t IS NULL OR t !~ '^\d{2}\.\d{2}\.\d{4}$' THEN
    RETURN NULL;
  END IF;
  RETURN to_date(t, 'DD.MM.YYYY');
EXCEPTION WHEN OTHERS THEN
  RETURN NULL;
END $$;

-- The quantities of a need document's computation, for the session's user and subunit (server/README.md says what
-- each kind counts).
CREATE OR REPLACE FUNCTION pkg_list_base_naproviz4_umpletemporargenerator(pcodnecesar numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  u numeric := COALESCE(qlv_get_global('USERID')::numeric, 0);
  sub numeric := COALESCE(qlv_get_global('SUBUNITATE')::numeric, 0);
  de date := COALESCE(qlv_selectscad_data(4), DATE '1900-01-01');
  pana date := COALESCE(qlv_selectscad_data(5), DATE '2999-12-31');
  sapt numeric := COALESCE(NULLIF(qlv_get_pkg('PKG_LIST_SELECTSCAD.P17'), '')::numeric, 0);
BEGIN
  CALL create_qlv_temp('tmp_cmd');
  CALL create_qlv_temp('tmp_stocreal');
  CALL create_qlv_temp('tmp_stocrez');
  DELETE FROM pg_temp.tmp_cmd WHERE userid = u;
  DELETE FROM pg_temp.tmp_stocreal;
  DELETE FROM pg_temp.tmp_stocrez;
  -- open order lines of the subunit by their term against the period
  INSERT INTO pg_temp.tmp_cmd (userid, tip, codobiect, resta, cantc, canta)
  SELECT u, k.tip, c1.codobiect, SUM(c1.restacceptat), SUM(c1.cantacceptat), 0
    FROM comanda c JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda
    CROSS JOIN LATERAL (SELECT CASE
             WHEN c.tipdoc = 8 AND COALESCE(c1.termen, c.datadoc) < de THEN 'CF'
             WHEN c.tipdoc = 8 AND COALESCE(c1.termen, c.datadoc) <= pana THEN 'CFPER'
             WHEN c.tipdoc = 8 THEN 'CFNEXT'
             WHEN c.tipdoc = 18 AND COALESCE(c1.termen, c.datadoc) < de THEN 'CCPANALA'
             WHEN c.tipdoc = 18 AND COALESCE(c1.termen, c.datadoc) <= pana THEN 'CC'
             WHEN c.tipdoc = 53 AND COALESCE(c1.termen, c.datadoc) < de THEN 'CIIESPANALA'
             WHEN c.tipdoc = 53 AND COALESCE(c1.termen, c.datadoc) <= pana THEN 'CIIES' END AS tip) k
   WHERE c.tipdoc IN (8, 18, 53) AND COALESCE(c.anulat, 0) = 0 AND COALESCE(c.inchisa, 0) = 0
     AND COALESCE(c.operat, 0) = 1 AND c1.restacceptat > 0 AND c.subunitatea = sub AND k.tip IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM necesarcmd nc WHERE nc.codcomanda = c.codcomanda AND nc.codnecesar = pcodnecesar)
   GROUP BY k.tip, c1.codobiect;
  -- the supplier orders made from this need
  INSERT INTO pg_temp.tmp_cmd (userid, tip, codobiect, resta, cantc, canta)
  SELECT u, 'CFN', c1.codobiect, SUM(c1.restacceptat), SUM(c1.cantacceptat), 0
    FROM necesarcmd nc JOIN comanda c ON c.codcomanda = nc.codcomanda
    JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda
   WHERE nc.codnecesar = pcodnecesar AND COALESCE(c.anulat, 0) = 0
   GROUP BY c1.codobiect;
  -- this need's detailings, and the earlier weeks' detailings of the subunit still open that no need covers
  INSERT INTO pg_temp.tmp_cmd (userid, tip, codobiect, resta, cantc, canta)
  SELECT u, 'PLANIFPER', l.codobiect, SUM(COALESCE(l.rest, 0)), SUM(COALESCE(l.cant, 0)), SUM(COALESCE(l.cantanulat, 0))
    FROM necesardoc nd JOIN planifprod1 l ON l.codplanifprod = nd.codplanifprod
   WHERE nd.codnecesar = pcodnecesar
   GROUP BY l.codobiect;
  INSERT INTO pg_temp.tmp_cmd (userid, tip, codobiect, resta, cantc, canta)
  SELECT u, 'PLANIFPREV', l.codobiect, SUM(COALESCE(l.rest, 0)), SUM(COALESCE(l.cant, 0)), SUM(COALESCE(l.cantanulat, 0))
    FROM planifprod p JOIN planifprod1 l ON l.codplanifprod = p.codplanifprod
   WHERE p.subunitatea = sub AND p.saptamana < sapt AND COALESCE(l.rest, 0) > 0
     AND NOT EXISTS (SELECT 1 FROM necesardoc nd WHERE nd.codplanifprod = p.codplanifprod)
   GROUP BY l.codobiect;
  -- stock on hand and its reservations in the subunit's management units
  INSERT INTO pg_temp.tmp_stocreal (codobiect, cant)
  SELECT ns.codobiect, SUM(ns.rest) FROM nirstoc ns JOIN nir ON nir.codnir = ns.codnir JOIN ngest g ON g.codgest = nir.gest
   WHERE g.codsubunit = sub AND COALESCE(nir.operat, 0) = 1 AND COALESCE(nir.anulat, 0) = 0
   GROUP BY ns.codobiect;
  INSERT INTO pg_temp.tmp_stocrez (codobiect, rezervat)
  SELECT ns.codobiect, SUM(r.rest) FROM rezervats r JOIN nirstoc ns ON ns.codnirstoc = r.codnirstoc
    JOIN nir ON nir.codnir = ns.codnir JOIN ngest g ON g.codgest = nir.gest
   WHERE g.codsubunit = sub AND r.rest > 0
   GROUP BY ns.codobiect;
END $$;

-- The offer price of an article on a date: the average price of the operated, uncancelled offers valid then (0 when
-- there is none).
CREATE OR REPLACE FUNCTION pkg_oferta_getpmpoferte(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                   pdata INOUT varchar)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  d date;
BEGIN
  IF pdata IS NULL OR trim(pdata) !~ '^\d{2}\.\d{2}\.\d{4}$' THEN
    PERFORM qlv_eroare('Data invalida pentru pretul din oferte !');
  END IF;
  d := to_date(trim(pdata), 'DD.MM.YYYY');
  SELECT COALESCE(round(AVG(o1.pret), 4), 0) INTO quelvar_result
    FROM oferta o JOIN oferta1 o1 ON o1.codoferta = o.codoferta
   WHERE o1.codobiect = pcodobiect AND COALESCE(o.operat, 0) = 1 AND COALESCE(o.anulat, 0) = 0
     AND (o.datastart IS NULL OR o.datastart <= d) AND (o.dataend IS NULL OR o.dataend >= d);
END $$;
