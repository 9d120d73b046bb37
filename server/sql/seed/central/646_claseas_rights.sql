-- Rights of the statistical and web article classes. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (6450, 'CLASEARTS', 'Clasificare statistica articole', 6450, 0, 0),
  (6451, 'CLASEARTW', 'Clase WEB articole', 6451, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie IN ('CLASEARTS', 'CLASEARTW')
ON CONFLICT DO NOTHING;
