-- The right to change the quantity the unit relation computed (the specific or the unit quantity) in the
-- dimensions dialog; the administrators' group holds it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (5900, 'MODIFCANTUMREZULT', 'Modificare cantitate rezultata din relatia UM', 5900, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie = 5900
ON CONFLICT DO NOTHING;
