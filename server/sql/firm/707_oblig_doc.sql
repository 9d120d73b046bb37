-- Payment obligations of a document: an obligation row's kind letter ("I" owed by the document, "E" an advance),
-- the payment terms of an order and the advance invoices of an order that the final invoice reverses.

ALTER TABLE obligpif ALTER COLUMN tip TYPE varchar(1) USING NULLIF(tip::varchar, '');
UPDATE qlv_temp_def SET coloane = replace(coloane, ' tip numeric,', ' tip varchar(1),') WHERE nume IN ('tmp_obligpif', 'tmp_obligpif_initial');

-- the order's payment terms share its delivery-terms table
ALTER TABLE termenecmd ADD COLUMN IF NOT EXISTS zile numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipplata numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS procent numeric(9,4) DEFAULT 0;

ALTER TABLE comanda ADD COLUMN IF NOT EXISTS codiesavans numeric;
CREATE TABLE IF NOT EXISTS cmdavans (
  codcmdavans numeric PRIMARY KEY,
  codcomanda numeric NOT NULL,
  codiesavans numeric NOT NULL
);
CREATE INDEX IF NOT EXISTS cmdavans_comanda ON cmdavans (codcomanda);

-- The lines of cash and bank documents as the transaction search lists them (its text is rebuilt at show).
CREATE OR REPLACE VIEW v_tranz_trez AS
  SELECT t1.codtrezor1, t1.codtrezor, t1.indexlocal, t1.tiptranz, t1.carnetdoc, t1.doc, t1.nrdoc, t1.datadoc,
         t1.valdoc, t1.curs, t1.comision, t1.obiecttranz, t1.codpart, t1.tipdecont, t1.datadecont, t1.an, t1.luna,
         t1.obs, t1.initializari, t1.agent, t1.anulat, t.tipdoc, t.codbanca, t.subunitatea, t.userid
    FROM trezor t JOIN trezor1 t1 ON t1.codtrezor = t.codtrezor;
