-- The firm constants of production programmes and of the internal orders board at their neutral values: the
-- programme lookup keeps to the programmes that cover the caller's day (2: any day); the board lists open lines
-- only, by the month and the date, order lines rather than operations, no employee column, no external hand-overs.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, 12 FROM (VALUES
    (89001, 'PlajaPF', 'Programe fabricatie: alegere dupa data (2 oricare)'),
    (89002, 'PrelComInchise', 'Comenzi interne: si liniile terminate recent (1 luna trecuta, 3 si luna urmatoare)'),
    (89003, 'RapProdDataCmd', 'Comenzi interne: fara filtru de luna si data (1 da)'),
    (89004, 'TipRaportP', 'Raport productie: pe angajat (1 da)'),
    (89005, 'RapOrdMan', 'Raportare manopera pe operatii (1 da)'),
    (89006, 'RapProdExtern', 'Predari externe (1 da)'),
    (89007, 'PreluareCmdInt', 'Comenzi interne: fara verificarea sectiei unice (1 da)')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (89001, '0'), (89002, '0'), (89003, '0'), (89004, '0'), (89005, '0'),
                                        (89006, '0'), (89007, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT valafis, codconstluna FROM constluna c WHERE codconstluna BETWEEN 89001 AND 89007
   AND NOT EXISTS (SELECT 1 FROM constval v WHERE v.codconstluna = c.codconstluna);
