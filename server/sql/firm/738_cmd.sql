-- Saving an order, its stock side: the purchase price and purchase date of a reserved batch (the markup check of a
-- client order reads them from the order's batches).
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS pretachiz numeric, ADD COLUMN IF NOT EXISTS dataachiz date;

-- The rights the order's save asks: entering client orders outside the working month, and managing the stock
-- reservations from a supplier order's line; the administrators' group holds both.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (73801, 'COMENZIALTAZI', 'Introducere comenzi clienti in alta zi decat luna de lucru', 73801, 0, 0),
  (73802, 'REZSTOC', 'Gestionare rezervari de stoc', 73802, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie IN (73801, 73802)
  AND EXISTS (SELECT 1 FROM qlvadmin.grupuser WHERE codgrupuser = 1)
ON CONFLICT DO NOTHING;
