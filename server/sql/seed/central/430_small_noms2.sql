-- Rights of the small nomenclatures II: currencies, number books, units of measure, analysis projects, price categories, languages. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (5200, 'MONEDE', 'Monede si cursuri valutare', 5200, 0, 0),
  (5201, 'CARNETE', 'Carnete documente', 5201, 0, 0),
  (5202, 'UM', 'Unitati de masura', 5202, 0, 0),
  (5203, 'CENTREANALIZA', 'Proiecte de analiza', 5203, 0, 0),
  (5204, 'CATPRET', 'Categorii de preturi', 5204, 0, 0),
  (5205, 'LIMBA', 'Limbi', 5205, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 5200 AND 5205
ON CONFLICT DO NOTHING;
