-- The right over production programmes (opening, adding, changing and deleting them); the administrators' group
-- holds it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (89001, 'PROGRAMAREF', 'Programare fabricatie', 89001, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie = 89001
ON CONFLICT DO NOTHING;
