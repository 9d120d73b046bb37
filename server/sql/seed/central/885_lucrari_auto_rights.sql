-- Rights of the technological nomenclatures and the car service data. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (8851, 'OPERTEHN', 'Operatii tehnologice', 8851, 0, 0),
  (8852, 'CLASEOPERTEHN', 'Clase operatii tehnologice', 8852, 0, 0),
  (8853, 'INTERVAUTO', 'Interventii auto', 8853, 0, 0),
  (8854, 'INTERVUTILAJE', 'Interventii utilaje', 8854, 0, 0),
  (8855, 'MARCIAUTO', 'Marci auto', 8855, 0, 0),
  (8856, 'MODELEAUTO', 'Modele auto', 8856, 0, 0),
  (8857, 'AUTO', 'Service auto', 8857, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie
 WHERE codexternfunctie IN ('OPERTEHN', 'CLASEOPERTEHN', 'INTERVAUTO', 'INTERVUTILAJE', 'MARCIAUTO', 'MODELEAUTO', 'AUTO')
ON CONFLICT DO NOTHING;
