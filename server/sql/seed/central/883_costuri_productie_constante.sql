-- The firm constants the hand-over prices of production orders read, at their neutral value: the recipe's
-- indirect-cost coefficient not applied, the recipe's total labour added by the real prices.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, 12 FROM (VALUES
    (88301, 'TipCoefIndirecte', 'Coeficient indirecte (1 multiplicat, 3 adunat)'),
    (88302, 'ValManInPret', 'Manopera in pret (1 doar cea din pret)')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, '0' FROM generate_series(88301, 88302) c
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', c FROM generate_series(88301, 88302) c
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = c);
