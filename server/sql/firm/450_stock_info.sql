-- What the stock information of an article reads: receipt stock with lots, dimensions and dates, reservations
-- of orders and inventories, deliveries by value not yet discharged, extra stock rows, cash-register emulation
-- sales, production programmes, per-subunit stock limits, equivalence groups and the serials of a stock line.

ALTER TABLE nir ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS datanir date;
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS restum1 numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cantnir numeric,
  ADD COLUMN IF NOT EXISTS d1 numeric, ADD COLUMN IF NOT EXISTS d2 numeric, ADD COLUMN IF NOT EXISTS d3 numeric,
  ADD COLUMN IF NOT EXISTS dataachiz date, ADD COLUMN IF NOT EXISTS tg date, ADD COLUMN IF NOT EXISTS pret numeric,
  ADD COLUMN IF NOT EXISTS adaos numeric, ADD COLUMN IF NOT EXISTS puval numeric,
  ADD COLUMN IF NOT EXISTS codlocatie numeric, ADD COLUMN IF NOT EXISTS tipserie numeric DEFAULT 0;
ALTER TABLE nirser ADD COLUMN IF NOT EXISTS restum1 numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tg date,
  ADD COLUMN IF NOT EXISTS cantnir numeric(15,3);
ALTER TABLE rezervats ADD COLUMN IF NOT EXISTS codinventar1 numeric, ADD COLUMN IF NOT EXISTS codnirser numeric;
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS agent numeric, ADD COLUMN IF NOT EXISTS inchisa numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS displivrare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS subunitsursa numeric,
  ADD COLUMN IF NOT EXISTS codlocatie numeric;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS restacceptat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantacceptat numeric(15,3), ADD COLUMN IF NOT EXISTS termen date,
  ADD COLUMN IF NOT EXISTS consum numeric DEFAULT 0;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS cant numeric DEFAULT 0;
ALTER TABLE intrprodlink ADD COLUMN IF NOT EXISTS codprogramf1 numeric, ADD COLUMN IF NOT EXISTS cant numeric DEFAULT 0;
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS restiesval numeric DEFAULT 0;
ALTER TABLE emulare1 ADD COLUMN IF NOT EXISTS codemulare numeric, ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS codioart numeric, ADD COLUMN IF NOT EXISTS codgest numeric,
  ADD COLUMN IF NOT EXISTS cant numeric DEFAULT 0;
-- Promotions: a promotional price (kind 1) or a discount, for one subunit or those listed in promosub.
ALTER TABLE promo ADD COLUMN IF NOT EXISTS tipconditie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS subunitatea numeric;
ALTER TABLE promo1 ADD COLUMN IF NOT EXISTS pretamanunt numeric(15,4);
-- The generic object of an equivalence group.
ALTER TABLE nechiv ADD COLUMN IF NOT EXISTS generic numeric DEFAULT 0;

-- Stock limits of an object per subunit (rows without a management unit) or per management unit.
CREATE TABLE IF NOT EXISTS nartobjsubunit (
  codnartobjsubunit numeric PRIMARY KEY,
  codobiect numeric NOT NULL,
  subunitate numeric,
  codgest numeric,
  stocmin numeric DEFAULT 0,
  stocmax numeric DEFAULT 0
);
-- Deliveries by value: a delivery line with its management unit and accounting type.
CREATE TABLE IF NOT EXISTS livrval (
  codlivr1 numeric PRIMARY KEY,
  codobiect numeric,
  gest numeric,
  codioart numeric
);
-- Stock rows kept outside the receipts, shown apart.
CREATE TABLE IF NOT EXISTS stocfake (
  codstocfake numeric PRIMARY KEY,
  codobiect numeric NOT NULL,
  cant numeric DEFAULT 0,
  pret numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS ncasemarcat (
  codcasemarcat numeric PRIMARY KEY,
  denumire varchar(100),
  subunitatea numeric
);
-- Cash-register emulation documents: taken over into a sales document, or invoiced.
CREATE TABLE IF NOT EXISTS emulare (
  codemulare numeric PRIMARY KEY,
  datadoc date,
  codcasamarcat numeric,
  preluat numeric DEFAULT 0,
  facturare numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS programf1 (
  codprogramf1 numeric PRIMARY KEY,
  codcomanda1 numeric NOT NULL,
  cantprogramat numeric DEFAULT 0,
  termen date
);
CREATE TABLE IF NOT EXISTS inventar1 (
  codinventar1 numeric PRIMARY KEY,
  codinventar numeric NOT NULL,
  codobiect numeric
);

-- The serials of an operated stock line still in stock, and of an unoperated one as received.
CREATE OR REPLACE FUNCTION pkg_globals_getseriinirstoc(quelvar_result INOUT varchar, pcodnirstoc INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT string_agg(s.serie, ',' ORDER BY s.serie), pcodnirstoc
    FROM nirser ns JOIN nserii s ON s.codserie = ns.codserie
   WHERE ns.codnirstoc = pcodnirstoc AND COALESCE(ns.rest, 0) <> 0
$$;
CREATE OR REPLACE FUNCTION pkg_globals_getseriinirneoperat(quelvar_result INOUT varchar, pcodnirstoc INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT string_agg(s.serie, ',' ORDER BY s.serie), pcodnirstoc
    FROM nirser ns JOIN nserii s ON s.codserie = ns.codserie
   WHERE ns.codnirstoc = pcodnirstoc
$$;

-- The distinct texts of an aggregate, comma-separated, in the order given (at most 3200 characters).
CREATE OR REPLACE FUNCTION fnc_array_to_vc3200_dist(pvalori varchar[]) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT left(string_agg(v, ',' ORDER BY o), 3200)
    FROM (SELECT v, min(o) o FROM unnest(pvalori) WITH ORDINALITY AS t(v, o)
           WHERE v IS NOT NULL AND btrim(v) <> '' GROUP BY v) d
$$;

-- Equivalence data of an object: its parity in its group, the parity of the group's generic object, its name
-- and its unit; a generic parity of -1 when the object belongs to no group.
CREATE OR REPLACE FUNCTION pkg_grechiv_get_info_paritati(pcodobiect INOUT numeric, pparitate INOUT numeric,
  pparitate_generic INOUT numeric, pdenumire INOUT varchar, pdenum INOUT varchar)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  grupa numeric;
BEGIN
  SELECT e.codgrupa, e.paritate INTO grupa, pparitate FROM nechiv e WHERE e.codobiect = pcodobiect
   ORDER BY e.codgrupa LIMIT 1;
  IF grupa IS NULL THEN
    pparitate := -1;
    pparitate_generic := -1;
    RETURN;
  END IF;
  SELECT COALESCE((SELECT e.paritate FROM nechiv e WHERE e.codgrupa = grupa AND COALESCE(e.generic, 0) = 1
                    ORDER BY e.codobiect LIMIT 1), 1) INTO pparitate_generic;
  SELECT o.denumire, u.den_um INTO pdenumire, pdenum
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum
   WHERE o.codobiect = pcodobiect;
END $$;

-- The monthly record of an article object, with its default storage unit (the unit's name, its ratio to the base
-- unit and the base unit's name, "." when the object has none), and what a receipt line takes of it: the article's
-- kind, default accounting type and management unit, service account and base unit, the object's promotion flag
-- and storage unit.
DROP FUNCTION IF EXISTS pkg_selectarticole_get_info_obiect_luna(numeric);
CREATE FUNCTION pkg_selectarticole_get_info_obiect_luna(pcod numeric)
  RETURNS TABLE (codobiect numeric, codarticol numeric, denumire varchar, codtva numeric, procent numeric,
                 den_umamb varchar, paritateamb numeric, den_um1 varchar, tiparticol numeric, contimplicit numeric,
                 gestimplicita numeric, contserviciu numeric, umsec numeric, umambalare numeric, promotie numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN QUERY
  SELECT o.codobiect, o.codarticol, o.denumire, a.codtva, t.procent, COALESCE(u1.den_um1, '.')::varchar,
         COALESCE(u1.raport, 1), u.den_um, CASE WHEN a.tiparticol ~ '^[0-9]+$' THEN a.tiparticol::numeric END,
         a.contimplicit, a.gestimplicita, a.contserviciu::numeric, a.um1, oi.umambalare, COALESCE(o.promotie, 0)
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN ntva t ON t.codtva = a.codtva
    LEFT JOIN num u ON u.codum = a.codum
    LEFT JOIN nartobjinfo oi ON oi.codobiect = o.codobiect
    LEFT JOIN num1 u1 ON u1.codum1 = oi.umambalare
   WHERE o.codobiect = pcod;
END $$;
