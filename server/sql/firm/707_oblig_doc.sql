-- Payment obligations of a document: an obligation row's kind letter ("I" owed by the document, "E" an advance),
-- the payment terms of an order and the advance invoices of an order that the final invoice reverses.

ALTER TABLE obligpif ALTER COLUMN tip TYPE varchar(1) USING NULLIF(tip::varchar, '');
UPDATE qlv_temp_def SET coloane = replace(coloane, ' tip numeric,', ' tip varchar(1),') WHERE nume = 'tmp_obligpif';

CREATE TABLE IF NOT EXISTS termenecmd (
  codtermenecmd numeric PRIMARY KEY,
  codcomanda numeric NOT NULL,
  zile numeric NOT NULL DEFAULT 0,
  tipplata numeric NOT NULL DEFAULT 0,
  procent numeric(9,4) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS termenecmd_comanda ON termenecmd (codcomanda);

ALTER TABLE comanda ADD COLUMN IF NOT EXISTS codiesavans numeric;
CREATE TABLE IF NOT EXISTS cmdavans (
  codcmdavans numeric PRIMARY KEY,
  codcomanda numeric NOT NULL,
  codiesavans numeric NOT NULL
);
CREATE INDEX IF NOT EXISTS cmdavans_comanda ON cmdavans (codcomanda);
