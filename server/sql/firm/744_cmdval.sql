-- Saving an order: the executants of a car-service order's work (not only of its operations).
ALTER TABLE comanda4 ADD COLUMN IF NOT EXISTS codcomanda2 numeric;
-- A rental reservation's 43rd and 44th columns: the car has left (switches on the car, kilometre and fuel checks)
-- and the driver's note that kinds without a client driver clear.
ALTER TABLE rac_rez ADD COLUMN IF NOT EXISTS plecat numeric DEFAULT 0;
ALTER TABLE rac_rez ADD COLUMN IF NOT EXISTS obssofer varchar(200);
