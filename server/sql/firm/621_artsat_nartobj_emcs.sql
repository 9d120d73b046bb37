-- Excise data of an article object: whether it goes to the excise movement system, and the two codes that only
-- mean something then (combined-nomenclature code and excisable product code).
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS exportemcs numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codnc varchar(20), ADD COLUMN IF NOT EXISTS codaccizabil varchar(20);
