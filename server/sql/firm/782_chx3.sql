-- The chooser's source views of production and service orders: the recipe residues and the kind of a recipe
-- material, the residue and recipe line of an order's material line, the programme line of a consumption link, the
-- launch of a launched order line, the equipment of a service-order line, the order lines a generator has chosen,
-- the session's copies of a management unit's production orders with their material lines, and the client order
-- behind an internal-order line.

-- Residues of a recipe, with their price.
CREATE TABLE IF NOT EXISTS prodrez (codrez numeric PRIMARY KEY, codprodcomp numeric, codobiect numeric,
  cant numeric(15,7) DEFAULT 0, pret numeric(15,6) DEFAULT 0);
-- A recipe material's kind (6: a subcontracted service).
ALTER TABLE prodmat ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0;
-- An order's material line: the recipe material (or residue) it comes from and its residue quantity.
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS codprodmat numeric,
  ADD COLUMN IF NOT EXISTS reziduu numeric(15,5) DEFAULT 0;
-- The production-programme line a consumption took from.
ALTER TABLE iesprodlink ADD COLUMN IF NOT EXISTS codprogramf1 numeric;
UPDATE qlv_temp_def SET coloane = coloane || ', codprogramf1 numeric'
 WHERE nume IN ('tmp_iesprodlink', 'tmp_iesprodlink_initial') AND baza IS NULL AND coloane NOT LIKE '%codprogramf1%';
-- The launch a launch line belongs to; a service-order line's equipment link and the equipment's own order line.
ALTER TABLE lansare1 ADD COLUMN IF NOT EXISTS codlansare numeric;
ALTER TABLE utilaje2c ADD COLUMN IF NOT EXISTS codutilaj2c numeric;
ALTER TABLE utilaje2 ADD COLUMN IF NOT EXISTS codcomanda1 numeric;

-- The order lines a generator has chosen, per user.
CREATE TABLE IF NOT EXISTS manevra_notecredit (codobiect numeric, userid numeric);
CREATE INDEX IF NOT EXISTS manevra_notecredit_user ON manevra_notecredit (userid, codobiect);

-- The session's material lines of the production orders in man_comanda.
DELETE FROM qlv_temp_def WHERE nume = 'man_cmdprodmat';
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('man_cmdprodmat', 'cmdprodmat', NULL);

-- The production and car-service orders of a management unit that production may still consume from or hand over
-- to, up to the working month (year * 12 + month) and the date ('DD.MM.YYYY'), with their material lines and their
-- rests, into the session's man_comanda and man_cmdprodmat.
CREATE OR REPLACE FUNCTION pkg_comanda_prepare_man_comenzi_productie(pgest numeric, panluna numeric, pdata varchar)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  d date := to_date(pdata, 'DD.MM.YYYY');
BEGIN
  CALL create_qlv_temp('man_comanda');
  CALL create_qlv_temp('man_cmdprodmat');
  DELETE FROM pg_temp.man_comanda;
  DELETE FROM pg_temp.man_cmdprodmat;
  INSERT INTO pg_temp.man_comanda
  SELECT c.* FROM comanda c
   WHERE c.tipdoc IN (53, 92) AND c.codgest = pgest AND c.an * 12 + c.luna <= panluna AND c.datadoc <= d
     AND c.operat = 1 AND c.anulat = 0 AND COALESCE(c.inchisa, 0) = 0;
  INSERT INTO pg_temp.man_cmdprodmat
  SELECT m.* FROM cmdprodmat m JOIN comanda1 c1 ON c1.codcomanda1 = m.codcomanda1
   WHERE c1.codcomanda IN (SELECT codcomanda FROM pg_temp.man_comanda);
END $$;

-- The client order behind an internal-order line ("<number>/<DD.MM.YYYY>"), and that client's name; NULL when the
-- line serves no client order.
CREATE OR REPLACE FUNCTION pkg_list_base_utils_getdoccomcli(quelvar_result INOUT varchar, pcodcomanda1 INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT cli.nrdoc::varchar || '/' || to_char(cli.datadoc, 'DD.MM.YYYY')
            FROM cmdlink l JOIN comanda1 cli1 ON cli1.codcomanda1 = l.codliniecomanda
            JOIN comanda cli ON cli.codcomanda = cli1.codcomanda
           WHERE l.codcomanda1 = pcodcomanda1 ORDER BY l.codcmdlink LIMIT 1)::varchar, pcodcomanda1
$$;
CREATE OR REPLACE FUNCTION pkg_list_base_utils_getpartcomcli(quelvar_result INOUT varchar, pcodcomanda1 INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT p.den_part
            FROM cmdlink l JOIN comanda1 cli1 ON cli1.codcomanda1 = l.codliniecomanda
            JOIN comanda cli ON cli.codcomanda = cli1.codcomanda JOIN npart p ON p.codpart = cli.partener
           WHERE l.codcomanda1 = pcodcomanda1 ORDER BY l.codcmdlink LIMIT 1)::varchar, pcodcomanda1
$$;

-- Production cost of a hand-over. A recipe's labour per unit produced, with all its operations (totalman) or only
-- those priced into the product (valman); an order operation's labour value for the whole order line.
ALTER TABLE prodcomp ADD COLUMN IF NOT EXISTS valman numeric(15,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS totalman numeric(15,6) DEFAULT 0;
ALTER TABLE cmdprodman ADD COLUMN IF NOT EXISTS valman numeric(15,4) DEFAULT 0;

-- What an order line's kind of material lines (0 products, 2 residues) received into stock by operated input
-- documents.
CREATE OR REPLACE FUNCTION qlv_pretprod_predat(pcodcomanda1 numeric, ptip numeric) RETURNS numeric LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(ipl.cant), 0) FROM intrprodlink ipl
    JOIN cmdprodmat m ON m.codcmdprodmat = ipl.codliniecomanda
    JOIN intrari1 i1 ON i1.codintr1 = ipl.codintr1 JOIN intrari i ON i.codintr = i1.codintr
   WHERE m.codcomanda1 = pcodcomanda1 AND m.tip = ptip AND i.operat = 1 AND COALESCE(i.anulat, 0) = 0
$$;
-- The stock value (pachiz: at purchase price) of what operated consumption notes delivered for an order line's
-- material lines; without the supplements (psupl 0) only for the lines that come from its recipe.
CREATE OR REPLACE FUNCTION qlv_pretprod_consum(pcodcomanda1 numeric, psupl numeric, pachiz numeric) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(l1.cant * CASE WHEN pachiz = 1 THEN COALESCE(l1.pretachiz, 0) ELSE COALESCE(l1.pret, 0) END), 0)
    FROM livr1 l1 JOIN iesiri1 e1 ON e1.codies1 = l1.codies1 JOIN iesiri e ON e.codies = e1.codies
   WHERE e.operat = 1 AND COALESCE(e.anulat, 0) = 0
     AND l1.codies1 IN (SELECT ipl.codies1 FROM iesprodlink ipl JOIN cmdprodmat m ON m.codcmdprodmat = ipl.codcmdprodmat
                         WHERE m.codcomanda1 = pcodcomanda1 AND (psupl = 1 OR m.codprodmat IS NOT NULL))
$$;

CREATE OR REPLACE FUNCTION pkg_pretprod_getpredaripecomanda(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT qlv_pretprod_predat(pcodcomanda1, 0), pcodcomanda1
$$;
-- The products handed over for the order line, as the price of its products divides the consumption.
CREATE OR REPLACE FUNCTION pkg_pretprod_getpredarireziduu(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT qlv_pretprod_predat(pcodcomanda1, 0), pcodcomanda1
$$;
-- The residues handed over on the order line of a production line.
CREATE OR REPLACE FUNCTION pkg_pretprod_gettotalpredarireziduu(quelvar_result INOUT numeric,
                                                               pcodcmdprodmat INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT qlv_pretprod_predat(m.codcomanda1::numeric, 2) FROM cmdprodmat m
                    WHERE m.codcmdprodmat = pcodcmdprodmat), 0), pcodcmdprodmat
$$;
CREATE OR REPLACE FUNCTION pkg_pretprod_getvalconsumpecomanda(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric,
                                                              psuplimente INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT qlv_pretprod_consum(pcodcomanda1, psuplimente, 0), pcodcomanda1, psuplimente
$$;
CREATE OR REPLACE FUNCTION pkg_pretprod_getvalbonconsumachiz(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT qlv_pretprod_consum(pcodcomanda1, 1, 1), pcodcomanda1
$$;
-- The labour of the order line's operations: all of it (net, unfinished production), or what was realised up to
-- the date ('DD.MM.YYYY') in proportion to the quantity each operation realised.
CREATE OR REPLACE FUNCTION pkg_pretprod_getvalmannet(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT sum(COALESCE(o.valman, 0)) FROM cmdprodman o WHERE o.codcomanda1 = pcodcomanda1), 0),
         pcodcomanda1
$$;
CREATE OR REPLACE FUNCTION pkg_pretprod_getvalmanreal(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric,
                                                      pdata INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT sum(COALESCE(o.valman, 0) * COALESCE(o.cantrealizata, 0) / c1.cantacceptat)
                     FROM cmdprodman o JOIN comanda1 c1 ON c1.codcomanda1 = o.codcomanda1
                    WHERE o.codcomanda1 = pcodcomanda1 AND COALESCE(c1.cantacceptat, 0) <> 0
                      AND (o.datastart IS NULL OR o.datastart <= to_date(pdata, 'DD.MM.YYYY'))), 0),
         pcodcomanda1, pdata
$$;
