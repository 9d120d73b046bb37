-- Orders written by program code (delivery dispositions made from a client order's reservations): their lines
-- carry only the stock positions they deliver from. Before the order is written, every such position of a line
-- that names no reservation line gets one, per line, management unit and accounting type of its stock line, under
-- the order's reservation header (made when the order has none). The positions' quantities add up on it.
CREATE OR REPLACE FUNCTION qlv_comanda_livrtot_din_livr1() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  antet numeric;
  baza numeric;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_temp.tmp_livr1 l WHERE l.codlivrtot IS NULL AND l.codies1 IS NOT NULL) THEN
    RETURN;
  END IF;
  SELECT min(codlivr) INTO antet FROM pg_temp.tmp_livr;
  IF antet IS NULL THEN
    antet := -1;
    INSERT INTO pg_temp.tmp_livr (codlivr, codcomanda, tiplivr, anulat, blocat, operat)
      SELECT antet, codcomanda, 0, 0, 0, 1 FROM pg_temp.tmp_comanda;
  END IF;
  UPDATE pg_temp.tmp_livr1 l SET gest = COALESCE(l.gest, s.codgest), codioart = COALESCE(l.codioart, s.codioart),
         codobiect = COALESCE(l.codobiect, s.codobiect)
    FROM nirstoc s WHERE s.codnirstoc = l.codnirstoc AND l.codlivrtot IS NULL;
  SELECT LEAST(COALESCE(min(codlivrtot), 0), 0) INTO baza FROM pg_temp.tmp_livrtot;
  INSERT INTO pg_temp.tmp_livrtot (codlivrtot, codlivr, codcomanda1, codiesint1, codobiect, umsec, paritate,
                                   proctva, denobiect, gest, codioart, cant, stocrezolvat)
    SELECT baza - row_number() OVER (ORDER BY g.codies1, g.gest, g.codioart), antet, g.codies1, g.codies1,
           c.codobiect, c.umsec, COALESCE(c.paritate, 1), c.proctva, c.den_articol, g.gest, g.codioart, g.cant, 1
      FROM (SELECT l.codies1, l.gest, l.codioart, sum(COALESCE(l.cant, 0)) AS cant
              FROM pg_temp.tmp_livr1 l WHERE l.codlivrtot IS NULL AND l.codies1 IS NOT NULL
             GROUP BY l.codies1, l.gest, l.codioart) g
      JOIN pg_temp.tmp_comanda1 c ON c.codcomanda1 = g.codies1;
  UPDATE pg_temp.tmp_livr1 l SET codlivrtot = t.codlivrtot, codlivr = COALESCE(l.codlivr, antet)
    FROM pg_temp.tmp_livrtot t
   WHERE l.codlivrtot IS NULL AND t.codiesint1 = l.codies1 AND t.gest IS NOT DISTINCT FROM l.gest
     AND t.codioart IS NOT DISTINCT FROM l.codioart AND t.codlivrtot <= baza;
END $$;

-- The order package's post runs that step first; the tables are then written as before.
DO $$
BEGIN
  DROP FUNCTION IF EXISTS pkg_comanda_sp_postrecords_tabele(numeric, numeric);
  ALTER FUNCTION pkg_comanda_sp_postrecords(numeric, numeric) RENAME TO pkg_comanda_sp_postrecords_tabele;
END $$;

CREATE OR REPLACE FUNCTION pkg_comanda_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_comanda_livrtot_din_livr1();
  SELECT t.pnew, t.precid INTO pnew, precid FROM pkg_comanda_sp_postrecords_tabele(pnew, precid) t;
END $$;

-- The delivery dispositions' header extension rows take their keys from here.
CREATE SEQUENCE IF NOT EXISTS seq_comandl_codcomandl;

-- The user extension tables of offer and contract headers: key, link, then the fields the firm configures. An order
-- taken from them copies the fields of the same name into its own header extension.
CREATE TABLE IF NOT EXISTS ofertaext (codofertaext numeric PRIMARY KEY, codoferta numeric);
CREATE TABLE IF NOT EXISTS contractext (codcontractext numeric PRIMARY KEY, codcontract numeric);

-- An order line's reference to the document it came from (a parcel's client order: its prefix and number).
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS nrdoclink varchar(30);
