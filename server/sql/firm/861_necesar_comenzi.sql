-- The supplier-order generator's need from the remaining orders: an order line can be kept out of every need
-- (exceptional), and the statistical and web classes carry the hierarchical code their filters compare.
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS exceptional numeric;
ALTER TABLE nclaseas ADD COLUMN IF NOT EXISTS codident varchar(250);
-- The classes' browse view gives that code too: a class chosen in a filter lookup takes it along.
CREATE OR REPLACE VIEW v_nclaseas AS
  SELECT c.codclaseas, c.den_claseas, c.simbol, c.nivel,
         (SELECT count(*) FROM nclaseas x WHERE x.codparinte = c.codclaseas AND x.codclaseas <> c.codclaseas)
           nranalitice,
         c.codparinte, COALESCE(c.tip, 0) tip, c.codident
    FROM nclaseas c
   WHERE c.codclaseas > 0;
-- A recipe material carries its production stage and the manufacturing step (with its operation) that uses it.
ALTER TABLE prodmat ADD COLUMN IF NOT EXISTS etapa numeric;
ALTER TABLE prodmat ADD COLUMN IF NOT EXISTS codman numeric;
CREATE TABLE IF NOT EXISTS prodman (
  codman numeric PRIMARY KEY,
  codop numeric
);
