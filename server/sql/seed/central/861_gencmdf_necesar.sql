-- The supplier-order generator's need documents: number books of template 84 at the head office and the shop, and
-- the constant that dates the promised and awaited quantities of the need tab ("PrevizionatLaData", 0 when missing).
INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (86841, 'NA', 'Necesar de aprovizionat', 'NA', 1, 9999, 0, 1),
  (86842, 'NAM', 'Necesar de aprovizionat magazin', 'NAM', 1, 9999, 0, 2)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (86841, 86841, 84), (86842, 86842, 84)
ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr)
SELECT nextval('seq_docfree'), c, 1, 9999 FROM (VALUES (86841), (86842)) x (c);

INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT 86030, 1, 86030, 'PrevizionatLaData', 'Generator comenzi furnizori: data cantitatilor promise si nesosite', 12
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper('PrevizionatLaData'))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT 86030, 86030, 2000, 1, 0, '0' WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = 86030)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', 86030 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = 86030)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = 86030);
