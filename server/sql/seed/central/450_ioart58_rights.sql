-- Rights of the VAT types and of the monthly accounting configurations. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (5800, 'TVA', 'Tipuri de TVA', 5800, 0, 0),
  (5801, 'IOART', 'Contabilitate articole de stoc', 5801, 0, 0),
  (5802, 'IOPART', 'Contabilitate parteneri', 5802, 0, 0),
  (5803, 'IOPERS', 'Contabilitate personal', 5803, 0, 0),
  (5804, 'IOBANK', 'Contabilitate banci', 5804, 0, 0),
  (5805, 'IOFILIAL', 'Contabilitate filiale', 5805, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 5800 AND 5805
ON CONFLICT DO NOTHING;
