-- The firm's address builder is the administration schema's.
CREATE FUNCTION getadresa(quelvar_result INOUT varchar, psector INOUT varchar, pstrada INOUT varchar,
                          pnr1 INOUT varchar, pnr2 INOUT varchar, pbloc INOUT varchar, pscara INOUT varchar,
                          petaj INOUT varchar, pap INOUT varchar, pextra INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT a.quelvar_result INTO quelvar_result
    FROM qlvadmin.getadresa(NULL, psector, pstrada, pnr1, pnr2, pbloc, pscara, petaj, pap, pextra) a;
END $$;

-- Prices of the firm's article objects, one row per object and price category (what a shelf shows).
CREATE VIEW v_preturi_articole AS
SELECT o.codobiect, o.denumire, o.codintern, o.codextern, p.codcatpret, c.denumire AS categorie, p.pret, p.datamodif
  FROM nartobj o
  JOIN pretm p ON p.codobiect = o.codobiect
  JOIN ncatpret c ON c.codcatpret = p.codcatpret;

-- Demo and benchmark helper: n new articles (one object, one price each) queued for a workstation.
-- Returns the first new article code.
CREATE FUNCTION qlv_demo_queue_prices(pcodpostretail numeric, pnumar integer) RETURNS numeric
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  primul numeric := GREATEST(100000, COALESCE((SELECT max(codarticol) FROM nart), 0) + 1);
BEGIN
  PERFORM qlv_post_retail_valid(pcodpostretail);
  IF pnumar IS NULL OR pnumar < 1 THEN
    PERFORM qlv_eroare(format('Numar de preturi invalid: %s', COALESCE(pnumar::text, 'NULL')));
  END IF;
  INSERT INTO nart (codarticol, den_articol, codintern, codum, codtva, codtaxa, casademarcat)
  SELECT primul + i, 'Articol ' || (primul + i), 'T' || (primul + i), 1, 1, 1, 1 FROM generate_series(0, pnumar - 1) i;
  INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva)
  SELECT primul + i, primul + i, 2024, 1, 1 FROM generate_series(0, pnumar - 1) i;
  INSERT INTO nartobj (codobiect, codarticol, denumire, codintern)
  SELECT primul + i, primul + i, 'Articol ' || (primul + i), 'T' || (primul + i) FROM generate_series(0, pnumar - 1) i;
  INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart)
  SELECT primul + i, primul + i, 2024, 1 FROM generate_series(0, pnumar - 1) i;
  INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, anstart, lunastart, datamodif)
  SELECT (primul + i) * 10 + 1, primul + i, 1, 1 + (i % 100) / 4.0, 2024, 3, localtimestamp(0)
    FROM generate_series(0, pnumar - 1) i;
  INSERT INTO codextalt (codcodextalt, codobiect, codextern)
  SELECT primul + i, primul + i, 'ALT' || (primul + i) FROM generate_series(0, pnumar - 1) i;
  INSERT INTO syncpretretail (codpostretail, codobiect, codcatpret, pretnou, data, sincronizat)
  SELECT pcodpostretail, primul + i, 1, 1 + (i % 100) / 4.0, localtimestamp(0), 0 FROM generate_series(0, pnumar - 1) i;
  RETURN primul;
END $$;
