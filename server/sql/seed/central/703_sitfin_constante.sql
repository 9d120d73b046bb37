-- Whether the statements load the previous year's balance (1) or leave it empty.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT 35101, 1, 35101, 'BalAnPrecSitFin',
       'Situatii financiare: se incarca balanta anului precedent', 0
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT 35101, 35101, 2000, 1, 0, '1' WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = 35101)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '1', 35101 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = 35101)
  AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = 35101);
