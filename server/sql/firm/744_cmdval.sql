-- Saving an order: the executants of a car-service order's work (not only of its operations).
ALTER TABLE comanda4 ADD COLUMN IF NOT EXISTS codcomanda2 numeric;
