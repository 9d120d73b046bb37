-- The rights of production programmes (opening, adding, changing and deleting them) and of the production reporting
-- window's modes and reception warehouses; the administrators' group holds them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (89001, 'PROGRAMAREF', 'Programare fabricatie', 89001, 0, 0),
  (89002, 'GENNP', 'Raportare realizare productie', 89002, 0, 0),
  (89003, 'GENNPU', 'Raportare realizare mentenanta utilaje', 89003, 0, 0),
  (89004, 'GENRP', 'Raportare realizare manopera', 89004, 0, 0),
  (89005, 'GENTR', 'Aprovizionare sectii de productie', 89005, 0, 0),
  (89006, 'ACCGESTPREDARE', 'Raportare productie: alegerea gestiunii de predare', 89006, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 89001 AND 89006
ON CONFLICT DO NOTHING;
