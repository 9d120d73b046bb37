-- Articles taken from the partner's contracts into a document: the contract and line columns the contract-line
-- query reads, the discount steps of a contract line (payment terms, quantities, values) and their session copies,
-- and the one-row table the quantity-tier query selects its base row from.

ALTER TABLE contract ADD COLUMN IF NOT EXISTS majorari numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gratie numeric DEFAULT 0;
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS tippret numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS zilel numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS zilec numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS termenfix date, ADD COLUMN IF NOT EXISTS datalivr date,
  ADD COLUMN IF NOT EXISTS lansare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS anexa varchar(30),
  ADD COLUMN IF NOT EXISTS valtarget numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS limitacadou numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantcadou numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codcadou numeric,
  ADD COLUMN IF NOT EXISTS codobiectsec numeric, ADD COLUMN IF NOT EXISTS limitacadousec numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipdiscount numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipdiscountt numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipdiscountc numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipdiscountt1 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS disctcumulat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS disct numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS stare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS pretstandard numeric(15,4) DEFAULT 0;
-- The accepted quantity of an order line counted against a rent-a-car contract line.
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS cantacceptat numeric(15,5);

-- Discounts of a contract line by payment term (days or a fixed date), by cumulated quantity (or the step's own
-- price) and by cumulated value.
CREATE TABLE IF NOT EXISTS contractt (codcontractt numeric PRIMARY KEY, codcontract1 numeric NOT NULL,
  cumulat numeric DEFAULT 0, zile numeric DEFAULT 0, discount numeric(15,4) DEFAULT 0,
  valdiscount numeric(15,4) DEFAULT 0, termenfix date, procvaldoc numeric(15,4) DEFAULT 0,
  CONSTRAINT fk_contractt_contract1 FOREIGN KEY (codcontract1) REFERENCES contract1 (codcontract1) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS contractc (codcontractc numeric PRIMARY KEY, codcontract1 numeric NOT NULL,
  cantmin numeric(15,5) DEFAULT 0, discount numeric(15,4) DEFAULT 0, valdiscount numeric(15,4) DEFAULT 0,
  CONSTRAINT fk_contractc_contract1 FOREIGN KEY (codcontract1) REFERENCES contract1 (codcontract1) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS contractv (codcontractv numeric PRIMARY KEY, codcontract numeric,
  codcontract1 numeric NOT NULL, suma numeric(15,2) DEFAULT 0, discount numeric(15,4) DEFAULT 0,
  valdiscount numeric(15,4) DEFAULT 0,
  CONSTRAINT fk_contractv_contract1 FOREIGN KEY (codcontract1) REFERENCES contract1 (codcontract1) ON DELETE CASCADE);

-- The session copies of a contract being edited receive the steps numbered per line; the columns the generator's
-- copies already had stay first.
UPDATE qlv_temp_def SET baza = NULL, coloane = 'codcontractt numeric, codcontract numeric, termen date, '
  'valoare numeric, codcontract1 numeric, cumulat numeric, zile numeric, discount numeric(15,4), '
  'valdiscount numeric(15,4), termenfix date, procvaldoc numeric(15,4), indexlocal numeric'
 WHERE nume = 'tmp_contractt';
UPDATE qlv_temp_def SET baza = NULL, coloane = 'codcontractv numeric, codcontract numeric, valoare numeric, '
  'codcontract1 numeric, suma numeric(15,2), discount numeric(15,4), valdiscount numeric(15,4), indexlocal numeric'
 WHERE nume = 'tmp_contractv';
UPDATE qlv_temp_def SET baza = NULL, coloane = 'codcontractc numeric, codcontract numeric, codpers numeric, '
  'codcontract1 numeric, cantmin numeric(15,5), discount numeric(15,4), valdiscount numeric(15,4), indexlocal numeric'
 WHERE nume = 'tmp_contractc';

-- One row, as the other dialect's queries expect of a select without a table.
CREATE OR REPLACE VIEW dual AS SELECT 'X'::varchar(1) AS dummy;
