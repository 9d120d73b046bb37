-- Contracts: the rights of the four contract views, held by the administrators' group; one number book of each
-- numbered contract kind (supplier 10, customer 27, subscription 34) at the head office; the firm constants the
-- contract module reads, with the values the program takes when they are missing (integers 0, texts empty). The
-- constants other modules of the demo already read ("BancaCursPUV", "NRMAXFACT", "AllGest", "SoldPeSediu",
-- "Trace2", "CDiscountFact" ...) are theirs to define.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (83001, 'CONTRCLI', 'Contracte comerciale clienti', 83001, 0, 0),
  (83002, 'CONTRCLIA', 'Contracte de tip abonament clienti', 83002, 0, 0),
  (83003, 'CONTRFURN', 'Contracte comerciale furnizori', 83003, 0, 0),
  (83004, 'CONTRFURNL', 'Contracte leasing achizitie', 83004, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 83001 AND 83004
ON CONFLICT DO NOTHING;

INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (83010, 'CF', 'Contracte furnizori', 'CF', 1, 9999, 0, 1),
  (83027, 'CC', 'Contracte clienti', 'CC', 1, 9999, 0, 1),
  (83034, 'CA', 'Contracte abonament', 'CA', 1, 9999, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (83010, 83010, 10), (83027, 83027, 27),
  (83034, 83034, 34)
ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES
  (nextval('seq_docfree'), 83010, 1, 9999), (nextval('seq_docfree'), 83027, 1, 9999),
  (nextval('seq_docfree'), 83034, 1, 9999);

INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (83101, 'AllContr', 'Contracte: toate, fara filtrul lunii de lucru', 12),
    (83103, 'CarnetContrFurn', 'Carnet de documente pe contracte furnizori', 12),
    (83105, 'ValidDiscMaxT', 'Discount la termen peste plafon: 2 avertizare, 3 blocare', 12),
    (83106, 'ColValDiscMaxT', 'Coloana din extensia articolelor cu plafonul discountului valoric la termen', 40),
    (83107, 'ColProcDiscMaxT', 'Coloana din extensia articolelor cu plafonul discountului procentual la termen', 40),
    (83108, 'ValidExplicContr', 'Explicatii pe contracte: 1 avertizare, 2 obligatorii', 12),
    (83110, 'ArtOcupGestCam', 'Articolul ocuparii camerelor', 12),
    (83111, 'ContrAExplic=Gest', 'Contracte abonament: explicatii = gestiunea', 12),
    (83112, 'ContrAExistRezerv', 'Contracte abonament: avertizare comenzi de rezervare', 12),
    (83113, 'ContrANrGestCam', 'Contracte abonament: locuri ocupate si rezervate in camera', 12),
    (83115, 'FactAbIgnorPlafon', 'Facturare abonamente: fara plafonul de cantitate', 12),
    (83116, 'ContrAbTipPlafon', 'Facturare abonamente: tipul plafonului', 12),
    (83118, 'FactAbObsNrContr', 'Facturare abonamente: numarul contractului in observatii', 12),
    (83119, 'ContrPrelExtOferta', 'Contracte: extensia preluata din oferta', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, CASE WHEN k.tipvaloare = 12 THEN '0' ELSE '' END
  FROM const1 k WHERE k.codconst1 BETWEEN 83101 AND 83123
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT CASE WHEN k.tipvaloare = 12 THEN '0' ELSE '' END, k.codconst1
  FROM const1 k WHERE k.codconst1 BETWEEN 83101 AND 83123
   AND EXISTS (SELECT 1 FROM constluna WHERE codconstluna = k.codconst1)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = k.codconst1);
