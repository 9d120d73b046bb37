-- The firm constants the recipe and project modules read, all at their neutral value: the inactive recipes and
-- projects shown, no subunit rule, no generated generic projects, the picked project's functional one kept in its
-- place, the line's own deadline and price, no surcharge, the operations' lot from the operation itself.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, 12 FROM (VALUES
    (37501, 'ViewMareProiecteExt', 'Coloane extensie in lista proiectelor'),
    (37502, 'ProiInactive', 'Proiecte inactive (2 ascunse)'),
    (37503, 'OpRetSubunit', 'Retete si proiecte pe subunitati'),
    (37504, 'GenProiecte', 'Generare proiecte generice la comenzi'),
    (37505, 'RetPrjModif', 'Pastreaza proiectul ales pe linie'),
    (37506, 'AutoValAtributCmd', 'Valori atribute automate pe comenzi'),
    (37507, 'TermenCalcCmdInt', 'Termen comenzi interne (2 din durata retetei, 3 data comenzii)'),
    (37508, 'PretCmdInt', 'Pret comenzi interne din reteta'),
    (37509, 'ProcPretCmdInt', 'Procent adaos la pretul comenzii client'),
    (37510, 'RetInactive', 'Retete inactive (2 ascunse)'),
    (37511, 'BPSImplicit', 'Bucati pe schimb implicite din lotul optim'),
    (37512, 'AlertaTimpEst', 'Alerta sectii cu timp estimat zero'),
    (37513, 'AfisareDurata', 'Afisare durata retetei (2 in ore)'),
    (37514, 'PretRefAutReteta', 'Pret de referinta automat la reteta')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, '0' FROM generate_series(37501, 37514) c
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', c FROM generate_series(37501, 37514) c
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = c);
