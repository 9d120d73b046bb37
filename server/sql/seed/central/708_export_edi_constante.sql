-- The folders the order exchange files go to and the keys imported files name partners and articles by
-- (1 external code, 2 internal code, otherwise the fiscal code or the name).
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (37119, 'DirExpCMDCSV', 'Director export comenzi clienti CSV', 17),
    (37120, 'DirExpCmdFurnXML', 'Director export comenzi furnizori XML', 17),
    (37121, 'ImpDateCheieArt', 'Cheia articolelor in fisierele importate', 12),
    (37122, 'ImpDateCheiePart', 'Cheia partenerilor in fisierele importate', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37119, ''), (37120, ''), (37121, '0'), (37122, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('', 37119), ('', 37120), ('0', 37121), ('0', 37122)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);
