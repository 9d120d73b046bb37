-- Rights of the product and intervention classes. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (8781, 'CLASEPROD', 'Clasificare produse', 8781, 0, 0),
  (8782, 'CLASEINT', 'Clasificare interventii', 8782, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie IN ('CLASEPROD', 'CLASEINT')
ON CONFLICT DO NOTHING;
