-- The right the sales window's e-invoice commands ask; the administrators' group holds it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (74801, 'EFACTURARE', 'Generare si transmitere eFactura', 74801, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie = 74801
ON CONFLICT DO NOTHING;
