-- Output documents weighed against the rest of the database: the columns the line deletion, the stock, settlement,
-- order, contract, price and credit checks read, the session tables they fill, and the stock a position had on a date.

ALTER TABLE npart ADD COLUMN IF NOT EXISTS tipblocaj numeric DEFAULT 0;
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS cantoptim numeric(15,5);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS coddoc1 numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS coddelegat numeric;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS codagent numeric;
ALTER TABLE oferta1 ADD COLUMN IF NOT EXISTS umsec numeric;
ALTER TABLE cheltavans ADD COLUMN IF NOT EXISTS codies1 numeric;
ALTER TABLE modplataies ADD COLUMN IF NOT EXISTS codbankcont numeric,
  ADD COLUMN IF NOT EXISTS denmodplata varchar(100);
-- lines: the fixed-asset improvement flag, the cash-register line's obligation and amount, the management unit the
-- order fixed, and the correlated unit, quantity and price
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS imbmifix numeric, ADD COLUMN IF NOT EXISTS codobligpif numeric,
  ADD COLUMN IF NOT EXISTS suma numeric(15,2), ADD COLUMN IF NOT EXISTS codgestcmd numeric,
  ADD COLUMN IF NOT EXISTS umcorelat numeric, ADD COLUMN IF NOT EXISTS denumcorelat varchar(20),
  ADD COLUMN IF NOT EXISTS cantcorelat numeric(15,5), ADD COLUMN IF NOT EXISTS pucorelat numeric(15,6);

UPDATE qlv_temp_def SET coloane = coloane || ', imbmifix numeric, codobligpif numeric, suma numeric(15,2), '
  'codgestcmd numeric, umcorelat numeric, denumcorelat varchar(20), cantcorelat numeric(15,5), pucorelat numeric(15,6)'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%codgestcmd%';
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_manevra_liniicomenzi', NULL, 'codcomanda1 numeric'),
  ('tmp_nirstoc_la_data', NULL, 'codnirstoc numeric, cantnir numeric')
ON CONFLICT (nume) DO UPDATE SET baza = NULL, coloane = EXCLUDED.coloane;

-- Per stock position of TMP_MANEVRA, what it held on a date ('DD.MM.YYYY'): received by then (its reception dated
-- on or before it) less what operated deliveries dated on or before it took.
CREATE OR REPLACE FUNCTION pkg_intrari_make_nirstoc_la_data(pdata varchar) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  zi date := to_date(pdata, 'DD.MM.YYYY');
BEGIN
  CALL create_qlv_temp('tmp_nirstoc_la_data');
  DELETE FROM pg_temp.tmp_nirstoc_la_data;
  INSERT INTO pg_temp.tmp_nirstoc_la_data (codnirstoc, cantnir)
  SELECT s.codnirstoc,
         CASE WHEN COALESCE(n.datanir, n.datadoc, zi) <= zi THEN COALESCE(s.cantnir, 0) ELSE 0 END
         - COALESCE((SELECT sum(l1.cant)
                       FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
                      WHERE l1.codnirstoc = s.codnirstoc AND COALESCE(l.operat, 1) = 1 AND COALESCE(l.anulat, 0) = 0
                        AND COALESCE(l.datalivr, zi) <= zi), 0)
    FROM nirstoc s JOIN nir n ON n.codnir = s.codnir
   WHERE s.codnirstoc IN (SELECT codunic FROM pg_temp.tmp_manevra);
END $$;
