-- The month's journal rebuild at scale: the lookups a packet's loading makes by a document's or a line's code, and
-- the kind's documents numbered once per run.

-- Each packet loads the rows of its documents' lines, reception notes, stock lots, deliveries, links, customs
-- rows, payment modes, discounts, obligations and partner records by the parent's code: without these a packet
-- read every row of the table, and the rebuild grew with the square of the month's documents.
CREATE INDEX IF NOT EXISTS intrari1_codintr ON intrari1 (codintr);
CREATE INDEX IF NOT EXISTS iesiri1_codies ON iesiri1 (codies);
CREATE INDEX IF NOT EXISTS transf1_codtransf ON transf1 (codtransf);
CREATE INDEX IF NOT EXISTS nir_codintr ON nir (codintr);
CREATE INDEX IF NOT EXISTS nir_codies ON nir (codies);
CREATE INDEX IF NOT EXISTS nir_codtransf ON nir (codtransf);
CREATE INDEX IF NOT EXISTS nirstoc_codnir ON nirstoc (codnir);
CREATE INDEX IF NOT EXISTS nirstoc_codintr1 ON nirstoc (codintr1);
CREATE INDEX IF NOT EXISTS nirstoc_coddvi1 ON nirstoc (coddvi1);
CREATE INDEX IF NOT EXISTS nirstoc_codtransf1 ON nirstoc (codtransf1);
CREATE INDEX IF NOT EXISTS livr_codintr ON livr (codintr);
CREATE INDEX IF NOT EXISTS livr_codies ON livr (codies);
CREATE INDEX IF NOT EXISTS livr_codtransf ON livr (codtransf);
CREATE INDEX IF NOT EXISTS livr1_codlivr ON livr1 (codlivr);
CREATE INDEX IF NOT EXISTS livrtot_codlivr ON livrtot (codlivr);
CREATE INDEX IF NOT EXISTS intrlink_codintr1 ON intrlink (codintr1);
CREATE INDEX IF NOT EXISTS intrasteptlink_codintr1 ON intrasteptlink (codintr1);
CREATE INDEX IF NOT EXISTS ieslink_codies1 ON ieslink (codies1);
CREATE INDEX IF NOT EXISTS dvi_codintr ON dvi (codintr);
CREATE INDEX IF NOT EXISTS dvi1_coddvi ON dvi1 (coddvi);
CREATE INDEX IF NOT EXISTS modplataies_codies ON modplataies (codies);
CREATE INDEX IF NOT EXISTS iesdisc_codies ON iesdisc (codies);
CREATE INDEX IF NOT EXISTS discmonetar_codies ON discmonetar (codies);
CREATE INDEX IF NOT EXISTS obligpif_coddoc ON obligpif (coddoc, tipdoc);
CREATE INDEX IF NOT EXISTS npart1_codpart ON npart1 (codpart);
CREATE INDEX IF NOT EXISTS iopart1_codiopart ON iopart1 (codiopart);

-- A kind's documents numbered in date order at its first packet (fel: the kind, or a table and its types), the
-- later packets of the run taking theirs from the list instead of numbering the month's documents again.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_refacere_ordine', NULL, 'fel varchar(200), coddoc numeric, tipdoc numeric, nr numeric')
ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;
