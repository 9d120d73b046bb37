-- The batch generator: changing the transaction type and the VAT type of the documents it makes, held by the
-- administrators' group; the label list printed after consumption vouchers (0: none).
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (86601, 'TIPTRANZACTIE', 'Generator de facturi: modificare tip tranzactie', 86601, 0, 0),
  (86602, 'TIPTVA', 'Generator de facturi: modificare tip TVA', 86602, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 86601 AND 86602
ON CONFLICT DO NOTHING;

INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, 12 FROM (VALUES
    (86610, 'ListEticheteNP', 'Generator bonuri de consum: lista de etichete tiparita dupa generare')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, '0' FROM generate_series(86610, 86610) c
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', c FROM generate_series(86610, 86610) c
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = c);
