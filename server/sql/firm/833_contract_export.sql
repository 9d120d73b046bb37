-- What the contract window's export to a word-processor template reads beyond the stored contract: the places a
-- warehouse's article holds in contracts and a partner account's branch; and the equipment text of a contract line,
-- kept with the line.

-- The places of a line's warehouse that the contracts of its article hold over the line's period (the line's own
-- interval, else its contract's): the quantities of the lines of that article on that warehouse in the contracts
-- not cancelled whose period overlaps it, the line's own contract included. A line without warehouse holds none.
CREATE OR REPLACE FUNCTION pkg_contract_getnrcontrgestart(quelvar_result INOUT numeric, pcodcontract1 INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT COALESCE(sum(x.cant), 0)
            FROM contract1 l JOIN contract c ON c.codcontract = l.codcontract
            JOIN contract1 x ON x.codobiect = l.codobiect AND x.gestact = l.gestact
            JOIN contract cx ON cx.codcontract = x.codcontract
           WHERE l.codcontract1 = pcodcontract1 AND COALESCE(l.gestact, 0) <> 0 AND COALESCE(cx.anulat, 0) = 0
             AND COALESCE(x.datastart, cx.datastart) <= COALESCE(l.datastop, c.datastop)
             AND COALESCE(x.datastop, cx.datastop) >= COALESCE(l.datastart, c.datastart)),
         pcodcontract1
$$;

ALTER TABLE npartb ADD COLUMN IF NOT EXISTS sucursala varchar(100);

-- the equipment's text ("name;model;series", with the meter for a subscription) as the line had it chosen
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS utilaj varchar(100);
