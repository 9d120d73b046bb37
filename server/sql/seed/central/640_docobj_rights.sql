-- The archive of attached files and its window's lists. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (6440, 'ARHIHADOC', 'Arhiva documente atasate', 6440, 0, 0),
  (6441, 'DOCATASATE', 'Documente atasate', 6441, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 6440 AND 6441
ON CONFLICT DO NOTHING;
