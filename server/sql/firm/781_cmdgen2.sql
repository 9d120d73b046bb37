-- Advance invoices moved between orders keep one key each, from their own sequence. The product row of a generated
-- internal order names its original article, its starting need, its unit and its equivalence.
CREATE SEQUENCE IF NOT EXISTS seq_cmdavans_codcmdavans;
SELECT setval('seq_cmdavans_codcmdavans', GREATEST((SELECT COALESCE(max(codcmdavans), 0) FROM cmdavans), 1)::bigint);

ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS codobiectorig numeric;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS necesarini numeric;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS cumsec numeric;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS tiplinie varchar(1);
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS paritateechiv numeric;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS tipechiv numeric;
