-- The right of the article class tree ("Clasificare articole"). Administrators have it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (8101, 'CLASEART', 'Clasificare articole', 8101, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie = 'CLASEART'
ON CONFLICT DO NOTHING;
