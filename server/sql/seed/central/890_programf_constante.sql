-- The firm constant of production programmes at its neutral value: the programme lookup keeps to the programmes
-- that cover the caller's day (2: any day).
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, 12 FROM (VALUES
    (89001, 'PlajaPF', 'Programe fabricatie: alegere dupa data (2 oricare)')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (89001, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT valafis, codconstluna FROM constluna c WHERE codconstluna = 89001
   AND NOT EXISTS (SELECT 1 FROM constval v WHERE v.codconstluna = c.codconstluna);
