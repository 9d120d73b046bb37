-- Closing and lookup views of orders: the recipe of an internal-order line, the owner and supplier of a machine,
-- and the internal-order lines whose production is not finished, with the client order they serve.

ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codreteta numeric;
ALTER TABLE utilaje ADD COLUMN IF NOT EXISTS codpart numeric, ADD COLUMN IF NOT EXISTS codfurnizor numeric;

-- A line is unfinished while a production row of it has something left to hand over; the client order is the
-- first client-order line it is linked to.
CREATE OR REPLACE VIEW v_cmdintactive AS
SELECT c1.codcomanda1, c.codcomanda, c.an, c.luna, c.subunitatea, c.codgest, c.prefixdoc, c.nrdoc, c.datadoc, c.nri,
       c1.codobiect, c1.codreteta,
       (c.prefixdoc || c.nrdoc || '/' || to_char(c.datadoc, 'dd.mm.yyyy'))::varchar AS comanda,
       o.denumire AS produs, g.den_gest,
       (cli.prefixdoc || cli.nrdoc || '/' || to_char(cli.datadoc, 'dd.mm.yyyy'))::varchar AS cmdcli,
       cli.den_part AS client
  FROM comanda c
  JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda
  JOIN nartobj o ON o.codobiect = c1.codobiect
  LEFT JOIN ngest g ON g.codgest = c.codgest
  LEFT JOIN LATERAL (
    SELECT cc.prefixdoc, cc.nrdoc, cc.datadoc, p.den_part
      FROM cmdlink k
      JOIN comanda1 cc1 ON cc1.codcomanda1 = k.codliniecomanda
      JOIN comanda cc ON cc.codcomanda = cc1.codcomanda AND cc.tipdoc = 18
      LEFT JOIN npart p ON p.codpart = cc.partener
     WHERE k.codcomanda1 = c1.codcomanda1
     ORDER BY k.codliniecomanda
     LIMIT 1) cli ON true
 WHERE c.tipdoc = 53 AND COALESCE(c.operat, 0) = 1 AND COALESCE(c.anulat, 0) = 0 AND COALESCE(c.inchisa, 0) = 0
   AND COALESCE(c1.consum, 0) = 1
   AND EXISTS (SELECT 1 FROM cmdprodmat m WHERE m.codcomanda1 = c1.codcomanda1 AND COALESCE(m.tip, 0) = 0
                AND m.rest > 0);
