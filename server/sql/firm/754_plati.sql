-- Payment authorisations: what remains of an analysis node's budget for a month once the other authorisations of
-- that month took their share. The budget is the month's column of the node's budget rows (centre 1), less its
-- consumption rows (centres 4 and 5); an authorisation line counts in lei (its amount times the document's rate,
-- a rate of 0 counting as 1) on the node it was given (advances and direct payments) or its obligation's node.
CREATE OR REPLACE FUNCTION pkg_plati_getsoldbuget(pnod numeric, pan numeric, pluna numeric, pcodplata numeric,
                                                  ptipdoc numeric)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  buget numeric;
  luat numeric;
BEGIN
  IF COALESCE(pnod, 0) = 0 OR COALESCE(pluna, 0) NOT BETWEEN 1 AND 12 THEN
    RETURN 0;
  END IF;
  SELECT COALESCE(sum(CASE WHEN b.codcentru = 1 THEN 1 ELSE -1 END *
                      (ARRAY[b.b1, b.b2, b.b3, b.b4, b.b5, b.b6, b.b7, b.b8, b.b9, b.b10, b.b11, b.b12])[pluna]), 0)
    INTO buget
    FROM bugetanaliza b
   WHERE b.codanalizanod = pnod AND b.an = pan AND b.codcentru IN (1, 4, 5);
  SELECT COALESCE(sum(round(p1.valoare * CASE WHEN COALESCE(p.curs, 0) = 0 THEN 1 ELSE p.curs END, 2)), 0)
    INTO luat
    FROM plati1 p1 JOIN plati p ON p.codplata = p1.codplata
   WHERE COALESCE(p.tipdoc, 0) = COALESCE(ptipdoc, 0) AND p.an = pan AND p.luna = pluna
     AND p.codplata <> COALESCE(pcodplata, 0)
     AND CASE WHEN p1.codobligpif IN (0, 1, 2) THEN p1.codanalizanodx ELSE p1.codanalizanod END = pnod;
  RETURN buget - luat;
END $$;
