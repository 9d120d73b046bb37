-- Order lines reserving stock: the need before this order took the line over and what other documents already
-- reserved of it, the quantity reserved while the line was new, the subunit supplying the line and the gift
-- promotion a gift line came from. Appended after the fixed positions the lines' engines address.
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS necesarini numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS rezcmdini numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS rezervatini numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS subunitsursa numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codcadou numeric DEFAULT 0;

-- A reservation line and its stock positions name their order line also by CODIESINT1 and CODIES1: a new line's code
-- reaches them when the order is saved, as it reaches the reservation line's own tie (CODCOMANDA1).
CREATE OR REPLACE FUNCTION qlv_comanda_legaturi()
RETURNS TABLE (tmp text, coloana text, parinte text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES ('tmp_comanda3', 'codcomanda1', 'comanda1'), ('tmp_cmdprodmat', 'codcomanda3', 'comanda3'),
         ('tmp_livrtot', 'codlivr', 'livr'),
         ('tmp_livr1', 'codlivr', 'livr'), ('tmp_livrtot_mat', 'codlivr', 'livr_mat'),
         ('tmp_livrtot', 'codiesint1', 'comanda1'), ('tmp_livrtot', 'codliniecomanda', 'comanda1'),
         ('tmp_livr1', 'codies1', 'comanda1')
$$;

-- An order's payment terms in the order the terms dialog addresses them: days, percent, payment type, value.
SELECT qlv_reorder_columns_cu_rutine('termenecmd', ARRAY['codtermenecmd', 'codcomanda', 'zile', 'procent',
  'tipplata', 'valoare', 'termen', 'cant', 'rezervat4']);

-- 1 once the order's payment terms were reviewed in their dialog: later openings propose terms only to an order
-- without any.
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS scadentesetatemanual numeric DEFAULT 0;
