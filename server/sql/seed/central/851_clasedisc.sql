-- Discount classes and the credit notes' later tools: the rights of the classes and of the contracts'
-- explanations (invoicing on another day, "FACTALTAZI", is the orders' seed), held by the administrators' group;
-- the firm constants the note window and the contract window read, 0 (their default) unless the firm sets them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (85003, 'CLASEDISC', 'Clase de discounturi', 85003, 0, 0),
  (85004, 'EXPLICCONTR', 'Explicatii contracte', 85004, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie
 WHERE codexternfunctie IN ('CLASEDISC', 'EXPLICCONTR', 'FACTALTAZI')
ON CONFLICT DO NOTHING;

INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (85116, 'TipPrefixDenObiect', 'Prefixul denumirii articolelor in alegeri', 12),
    (85117, 'ObsNoteCreditPeFact', 'Observatiile notei de credit trec pe factura de discount', 12),
    (85118, 'DenNodCompleta', 'Denumirea completa a nodurilor de analiza', 12),
    (85119, 'TipButonCC', 'Contracte: felul butonului centrelor de cost', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, '0' FROM const1 k WHERE k.codconst1 BETWEEN 85116 AND 85119
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', k.codconst1 FROM const1 k WHERE k.codconst1 BETWEEN 85116 AND 85119
   AND EXISTS (SELECT 1 FROM constluna WHERE codconstluna = k.codconst1)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = k.codconst1);
