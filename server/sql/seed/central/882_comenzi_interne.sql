-- The lot numbering of internal production orders the order generator makes, at its neutral value (no lot).
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT 86032, 1, 86032, 'GenerareLot', 'Lot comenzi interne (1 pe sectie, data si schimb, 2 pe firma)', 12
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = 'GENERARELOT')
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT 86032, 86032, 2000, 1, 0, '0' WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = 86032)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', 86032 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = 86032)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = 86032);
