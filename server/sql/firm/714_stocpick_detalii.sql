-- Stock picking details: the link of a stock line to the internal production order line that made it (the "Ci"
-- entry of the picking window's menu), and the document columns its information line reads.

CREATE TABLE IF NOT EXISTS nirstoc1 (
  codnirstoc1 numeric PRIMARY KEY,
  codnirstoc numeric NOT NULL CONSTRAINT fk_nirstoc1_nirstoc REFERENCES nirstoc ON DELETE CASCADE,
  codcomanda1 numeric CONSTRAINT fk_nirstoc1_comanda1 REFERENCES comanda1 ON DELETE SET NULL
);
CREATE INDEX IF NOT EXISTS nirstoc1_codnirstoc ON nirstoc1 (codnirstoc);

ALTER TABLE comanda ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS datadoc timestamp(0);
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date;
ALTER TABLE transf ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS datadoc date;
