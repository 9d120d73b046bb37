-- The theoretical quantity of a material line, of which the line's share in use is taken.
ALTER TABLE prodmat ADD COLUMN IF NOT EXISTS cantt numeric(15,7) DEFAULT 0;

-- The labour data of recipes: which recipes a recomputation of labour values applies to, by creation date, kept in
-- the session (PKG_PRODCOMP.TIPFILTRU, DATASTART, DATASTOP) and answered as the period it stands for: all recipes
-- from 01.01.1900 to 31.12.9999, "created after" up to 31.12.9999, the working month and an interval as given.
CREATE OR REPLACE FUNCTION pkg_prodcomp_setparamst(ptipfiltru INOUT numeric, pdatastart INOUT varchar,
  pdatastop INOUT varchar) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  ptipfiltru := COALESCE(ptipfiltru, 0);
  IF ptipfiltru = 0 THEN
    pdatastart := '01.01.1900';
    pdatastop := '31.12.9999';
  ELSIF ptipfiltru = 2 THEN
    pdatastop := '31.12.9999';
  END IF;
  PERFORM set_config('PKG_PRODCOMP.TIPFILTRU', ptipfiltru::text, false);
  PERFORM set_config('PKG_PRODCOMP.DATASTART', COALESCE(pdatastart, ''), false);
  PERFORM set_config('PKG_PRODCOMP.DATASTOP', COALESCE(pdatastop, ''), false);
END $$;

-- A recipe's operation schedule carried to the project nodes built on it: each node's start rule and start take the
-- recipe's first operation's (the one the schedule starts with).
CREATE OR REPLACE FUNCTION pkg_prodcomp_propagagant(pcodprodcomp numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  SELECT m.decalaj, m.incepere INTO r FROM prodman m WHERE m.codprodcomp = pcodprodcomp
   ORDER BY m.nrop, m.indexlocal LIMIT 1;
  IF FOUND THEN
    UPDATE proiectnod SET decalaj = r.decalaj, incepere = r.incepere WHERE codreteta = pcodprodcomp;
  END IF;
END $$;
