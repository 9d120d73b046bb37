-- The sales window's contract lookup: the billing terms of a contract (per delivery site, the document that billed
-- each, suspended ones left out) and the session's list of the terms the invoice being edited covers.
CREATE TABLE IF NOT EXISTS contract2 (codcontract2 numeric PRIMARY KEY, codcontract numeric NOT NULL);
ALTER TABLE contract2 ADD COLUMN IF NOT EXISTS data date, ADD COLUMN IF NOT EXISTS suma numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sediulivrare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS coddoc numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipdoc numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nrdoc numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS suspendat numeric DEFAULT 0;
INSERT INTO qlv_temp_def (nume, baza, coloane)
SELECT 'tmp_ies_contr2', NULL, 'codcontract2 numeric'
 WHERE NOT EXISTS (SELECT 1 FROM qlv_temp_def WHERE nume = 'tmp_ies_contr2');
