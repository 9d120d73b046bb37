-- The firm constants of production cost and projects at their neutral values: the hand-over prices of production
-- orders (the recipe's indirect-cost coefficient not applied, the recipe's total labour added by the real prices),
-- the cost estimate's defaults (three months analysed, none left out, the margin left to the window's 50, the plain
-- average of the purchases, no zero prices approved) and the projects' node quantities read-only.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, 12 FROM (VALUES
    (88301, 'TipCoefIndirecte', 'Coeficient indirecte (1 multiplicat, 3 adunat)'),
    (88302, 'ValManInPret', 'Manopera in pret (1 doar cea din pret)'),
    (88303, 'LuniAnalizaPret', 'Antecalcul: luni analizate'),
    (88304, 'LuniExclusePret', 'Antecalcul: luni excluse la sfarsitul intervalului'),
    (88305, 'MarjaPret', 'Antecalcul: marja de abatere %'),
    (88306, 'TipEvaluarePret', 'Antecalcul: pret din achizitii (1 maxim, 2 mediu, 3 minim)'),
    (88307, 'AntecalculCuZero', 'Antecalcul: aprobare cu preturi zero (1 da)'),
    (88308, 'CanModifCantPrj', 'Proiecte: cantitati modificabile pe nodurile fara reteta (1 da)')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (88301, '0'), (88302, '0'), (88303, '3'), (88304, '0'), (88305, '0'),
                                        (88306, '2'), (88307, '0'), (88308, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT valafis, codconstluna FROM constluna c WHERE codconstluna BETWEEN 88301 AND 88308
   AND NOT EXISTS (SELECT 1 FROM constval v WHERE v.codconstluna = c.codconstluna);
