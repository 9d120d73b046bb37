-- Internal production orders made by the order generator, and the stored pre-orders it restores.

-- An internal order line keeps the kind of the recipe it was made from.
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS tipreteta numeric;

-- A material row of an order names the operation row it is consumed at: a new operation row's code reaches it when
-- the order is saved, as the other ties of the order's rows do.
CREATE OR REPLACE FUNCTION qlv_comanda_legaturi()
RETURNS TABLE (tmp text, coloana text, parinte text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES ('tmp_comanda3', 'codcomanda1', 'comanda1'), ('tmp_cmdprodmat', 'codcomanda3', 'comanda3'),
         ('tmp_livrtot', 'codlivr', 'livr'),
         ('tmp_livr1', 'codlivr', 'livr'), ('tmp_livrtot_mat', 'codlivr', 'livr_mat'),
         ('tmp_livrtot', 'codiesint1', 'comanda1'), ('tmp_livrtot', 'codliniecomanda', 'comanda1'),
         ('tmp_livr1', 'codies1', 'comanda1'),
         ('tmp_packing1', 'coddoc1', 'comanda1'),
         ('tmp_cmdprodmat', 'codcmdprodman', 'cmdprodman')
$$;

-- A pre-order line as the supply choice made it (its unit price is PRET): its terms, the source document line, its
-- second unit.
ALTER TABLE precomanda1 ADD COLUMN IF NOT EXISTS datastart date, ADD COLUMN IF NOT EXISTS addim numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS procdisc numeric(15,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS pretorig numeric(15,6),
  ADD COLUMN IF NOT EXISTS coefdiscmaj numeric, ADD COLUMN IF NOT EXISTS scadenta date,
  ADD COLUMN IF NOT EXISTS codcontract1 numeric, ADD COLUMN IF NOT EXISTS codoferta1 numeric,
  ADD COLUMN IF NOT EXISTS codpromo1 numeric, ADD COLUMN IF NOT EXISTS pretum1 numeric(15,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS um1 numeric, ADD COLUMN IF NOT EXISTS relatieum1 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS den_um1 varchar(20), ADD COLUMN IF NOT EXISTS codextern varchar(50),
  ADD COLUMN IF NOT EXISTS codintern varchar(50);

-- The session's estimate-state lines the generator window is opened on, filled by its opener.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_stareestimari1', NULL, 'codstare1 numeric, codobiect numeric, restnecesar numeric, restprecmda numeric, '
                               'restprecmd numeric, cmdfp numeric, cmdfts numeric')
ON CONFLICT (nume) DO NOTHING;
