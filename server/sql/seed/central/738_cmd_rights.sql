-- The rights the order's save asks: entering client orders outside the working month, and managing the stock
-- reservations from a supplier order's line; the administrators' group holds both.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (73801, 'COMENZIALTAZI', 'Introducere comenzi clienti in alta zi decat luna de lucru', 73801, 0, 0),
  (73802, 'REZSTOC', 'Gestionare rezervari de stoc', 73802, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie IN (73801, 73802)
ON CONFLICT DO NOTHING;
