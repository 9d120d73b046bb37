-- The order window's lines and saves: the supervisor who approved a change, the logistics export mark and when it
-- went, a line's minimum price with its margin, its mass, price category and special unit, the offer lines'
-- extension values, and the budget balance of an analysis node for a month.

ALTER TABLE comanda ADD COLUMN IF NOT EXISTS codsupervisor numeric,
  ADD COLUMN IF NOT EXISTS exportvuz numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS exportatvuz timestamp(0);

ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS pumin numeric(15,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valadaos numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS procadaos numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS procadaos1 numeric(15,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS masa numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcatpret numeric, ADD COLUMN IF NOT EXISTS um1 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS relatieum1 numeric DEFAULT 0;

-- the extension values of an offer line (a firm adds its own columns after the second)
CREATE TABLE IF NOT EXISTS oferta1ext (codoferta1ext numeric PRIMARY KEY, codoferta1 numeric);

-- the budget of an analysis node in a month: its centre 1 row less its centre 4 and 5 rows
CREATE OR REPLACE FUNCTION qlv_buget_nod_luna(pnod numeric, pan numeric, pluna numeric) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(CASE WHEN b.codcentru = 1 THEN 1 ELSE -1 END *
                      (ARRAY[b.b1, b.b2, b.b3, b.b4, b.b5, b.b6, b.b7, b.b8, b.b9, b.b10, b.b11, b.b12])[pluna]), 0)
    FROM bugetanaliza b
   WHERE b.codanalizanod = pnod AND b.an = pan AND b.codcentru IN (1, 4, 5)
$$;

-- what is left of an analysis node's budget in a month after the payments of any kind of that month
CREATE OR REPLACE FUNCTION pkg_plati_getsoldbuget1(pnod numeric, pan numeric, pluna numeric) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN COALESCE(pnod, 0) = 0 OR COALESCE(pluna, 0) NOT BETWEEN 1 AND 12 THEN 0
         ELSE qlv_buget_nod_luna(pnod, pan, pluna) -
              (SELECT COALESCE(sum(round(p1.valoare * CASE WHEN COALESCE(p.curs, 0) = 0 THEN 1 ELSE p.curs END, 2)), 0)
                 FROM plati1 p1 JOIN plati p ON p.codplata = p1.codplata
                WHERE p.an = pan AND p.luna = pluna
                  AND CASE WHEN p1.codobligpif IN (0, 1, 2) THEN p1.codanalizanodx ELSE p1.codanalizanod END = pnod)
         END
$$;
