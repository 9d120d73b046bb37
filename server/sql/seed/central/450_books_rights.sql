-- The right to rebuild the free ranges of the number books. Administrators have it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (6700, 'REFACERECARNETE', 'Refacere carnete documente', 6700, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie = 6700
ON CONFLICT DO NOTHING;
