-- The month's journal rebuild at scale: the lookups a packet's loading makes by a document's or a line's code, and
-- the kind's documents numbered once per run.

-- Each packet loads the rows of its documents' lines, reception notes, stock lots, deliveries, links, customs
-- rows, payment modes, discounts, obligations and partner records by the parent's code: without these a packet
-- read every row of the table, and the rebuild grew with the square of the month's documents.
-- (The lines', notes', lots', deliveries', links', customs rows' and discounts' keys are indexed with the
-- documents' own, 814_perf.sql.)
CREATE INDEX IF NOT EXISTS nirstoc_codintr1 ON nirstoc (codintr1);
CREATE INDEX IF NOT EXISTS nirstoc_coddvi1 ON nirstoc (coddvi1);
CREATE INDEX IF NOT EXISTS nirstoc_codtransf1 ON nirstoc (codtransf1);
CREATE INDEX IF NOT EXISTS modplataies_codies ON modplataies (codies);
CREATE INDEX IF NOT EXISTS discmonetar_codies ON discmonetar (codies);
CREATE INDEX IF NOT EXISTS obligpif_coddoc ON obligpif (coddoc, tipdoc);
CREATE INDEX IF NOT EXISTS npart1_codpart ON npart1 (codpart);
CREATE INDEX IF NOT EXISTS iopart1_codiopart ON iopart1 (codiopart);

-- A kind's documents numbered in date order at its first packet (fel: the kind, or a table and its types), the
-- later packets of the run taking theirs from the list instead of numbering the month's documents again.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_refacere_ordine', NULL, 'fel varchar(200), coddoc numeric, tipdoc numeric, nr numeric')
ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;
