-- Rights of the promotions and of operating documents. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (8600, 'PROMOTII', 'Promotii', 8600, 0, 0),
  (8601, 'OPERATDOCUM', 'Operare documente', 8601, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie IN (8600, 8601)
ON CONFLICT DO NOTHING;
