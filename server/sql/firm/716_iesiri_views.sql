-- Output documents: what the browse views of the kinds join and read, and the columns the detail tables and the
-- values of linked documents read.

-- e-invoice and e-Transport states of a document, its EDI export, and receipts that could not be linked
ALTER TABLE statusdecl ADD COLUMN IF NOT EXISTS stare varchar(30), ADD COLUMN IF NOT EXISTS idincarcare varchar(30),
  ADD COLUMN IF NOT EXISTS iddescarcare varchar(30), ADD COLUMN IF NOT EXISTS dataincarcare timestamp;
CREATE TABLE IF NOT EXISTS docextra (
  coddocextra numeric PRIMARY KEY,
  coddoc numeric NOT NULL,
  tipdoc numeric NOT NULL,
  export_edi numeric DEFAULT 0,
  export_edi_data timestamp
);
CREATE INDEX IF NOT EXISTS idx_docextra_doc ON docextra (coddoc, tipdoc);
CREATE TABLE IF NOT EXISTS bonlinkerr (
  codbonlinkerr numeric PRIMARY KEY,
  codies numeric NOT NULL,
  codbon numeric,
  eroare varchar(500),
  data timestamp DEFAULT now()
);
ALTER TABLE bonlinkerr ADD COLUMN IF NOT EXISTS codies numeric;
CREATE INDEX IF NOT EXISTS idx_bonlinkerr_codies ON bonlinkerr (codies);

-- articles that always go to the e-invoice system, the quantity the warehouse system found on a line, the line's
-- delivery kind, and the delivery-note price a link of an invoice line was taken at
ALTER TABLE nart ADD COLUMN IF NOT EXISTS constructienoua numeric DEFAULT 0;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS cantconstatat numeric(15,5), ADD COLUMN IF NOT EXISTS tiplivrare numeric;
ALTER TABLE ieslink ADD COLUMN IF NOT EXISTS pretaviz numeric(15,6);
UPDATE qlv_temp_def SET coloane = coloane || ', cantconstatat numeric(15,5), tiplivrare numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%tiplivrare%';

-- The bit test the views write the same on both dialects.
CREATE OR REPLACE FUNCTION bitand(pa numeric, pb numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT (pa::bigint & pb::bigint)::numeric
$$;

-- The partners' view the extension columns of partner kind point into.
CREATE OR REPLACE VIEW vnpart AS SELECT * FROM npart;

-- One invoice by its code, with what its single-record grid shows.
CREATE OR REPLACE VIEW v_iesiri_fact AS
  SELECT l.*, EXTRACT(DAY FROM l.datadoc) AS ziua, m.simbol
    FROM v_lista_iesiri l
    JOIN iesiri i ON i.codies = l.codies
    LEFT JOIN nmonede m ON m.codmoneda = i.moneda
   WHERE l.tipdoc = 19;
