-- Rights of the labour tariffs. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (8811, 'DIFICULTATIOP', 'Tarife manopera', 8811, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie = 'DIFICULTATIOP'
ON CONFLICT DO NOTHING;
