-- The order window's quantities to launch (the calculation grid's columns of a line) and the offer price of an
-- order line for the pro-forma view.

ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS cantcert numeric(15,3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantestimat numeric(15,3) DEFAULT 0, ADD COLUMN IF NOT EXISTS stocdepozit numeric(15,3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS stocsectie numeric(15,3) DEFAULT 0, ADD COLUMN IF NOT EXISTS restdps numeric(15,3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS restcmd numeric(15,3) DEFAULT 0;
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS inchisa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS displivrare numeric DEFAULT 0;
ALTER TABLE oferta ADD COLUMN IF NOT EXISTS codlocatie numeric DEFAULT 0;

-- The price of the client offer (offer type ptip) valid at pdata ('dd.mm.yyyy') for an article object and
-- quantity: operated, not cancelled or blocked offers of the subunit (or of every subunit), for the partner (ppart
-- not 0) or for no partner (ppart 0), for the location when the offer names one; the line of the largest
-- quantity break the quantity reaches, the newest offer first. 0 when none.
CREATE OR REPLACE FUNCTION pkg_oferta_getpretoferta(pcodobiect numeric, pcant numeric, pdata varchar, ppart numeric,
                                                    plocatie numeric, psubunit numeric, ptip numeric)
RETURNS numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((
    SELECT o1.pret FROM oferta1 o1 JOIN oferta o ON o.codoferta = o1.codoferta
     WHERE o1.codobiect = pcodobiect
       AND o.tipdoc = ptip
       AND COALESCE(o.operat, 0) = 1 AND COALESCE(o.anulat, 0) <> 1 AND COALESCE(o.blocat, 0) <> 1
       AND (o.subunitatea = psubunit OR COALESCE(o.toatesubunit, 0) = 1)
       AND to_date(pdata, 'dd.mm.yyyy') BETWEEN COALESCE(o.datastart, DATE '1900-01-01')
                                            AND COALESCE(o.dataend, DATE '2999-12-31')
       AND CASE WHEN COALESCE(ppart, 0) = 0 THEN COALESCE(o.partener, 0) = 0 ELSE o.partener = ppart END
       AND (COALESCE(o.codlocatie, 0) = 0 OR o.codlocatie = COALESCE(plocatie, 0))
       AND COALESCE(o1.cantmin, 0) <= COALESCE(pcant, 0)
     ORDER BY COALESCE(o1.cantmin, 0) DESC, COALESCE(o.codlocatie, 0) DESC, o.datastart DESC NULLS LAST,
              o.codoferta DESC
     LIMIT 1), 0)
$$;
