-- The firm constants the order window reads when it is created with the constants' messages allowed: defined, with
-- their neutral values, so that opening an order asks nothing.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, 12 FROM (VALUES
    (75101, 'StrictCMDOferta', 'Comenzi clienti doar din oferte'),
    (75102, 'UtilizareProdP', 'Lansare doar pentru produse proprii'),
    (75103, 'ZiComandaBC', 'Bonuri de consum din comenzi in ziua comenzii'),
    (75104, 'ZiComandaNP', 'Note de predare din comenzi in ziua comenzii'),
    (75105, 'ZilePlata', 'Zile de plata implicite'),
    (75106, 'TipTermenPlata', 'Tipul termenului de plata'),
    (75107, 'DifTerExec', 'Zile intre termenul de executie si cel de livrare'),
    (75108, 'ValidTermenL', 'Validare termen de livrare comenzi clienti'),
    (75109, 'ZileLivrare', 'Zile de livrare comenzi clienti'),
    (75110, 'TermenLiv', 'Termen de livrare implicit'),
    (75111, 'AcceptZero', 'Cantitate acceptata zero pe comenzi'),
    (75112, 'PretOfertaReadOnly', 'Pretul liniilor din oferte nu se modifica'),
    (75113, 'AcceptZeroCmdF', 'Cantitate acceptata zero pe comenzi furnizori'),
    (75114, 'TermenLivFurn', 'Termen de livrare furnizori')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, '0' FROM generate_series(75101, 75114) c
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', c FROM generate_series(75101, 75114) c
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = c);
