-- Credit notes for commercial discounts: the rights of the client and supplier views, held by the administrators'
-- group; a number book of each note type (58 clients, 59 suppliers) at the head office; the firm constants the note
-- module reads, with the values the program takes when they are missing (0: no article, no book, no posting, no
-- check). "ArtDiscAcCant" and the provision accounts are the posting engine's; "ArtDiscAcVol" is left to the firm.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (85001, 'NOTECREDITCLI', 'Note credit clienti', 85001, 0, 0),
  (85002, 'NOTECREDITFURN', 'Note credit furnizori', 85002, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 85001 AND 85002
ON CONFLICT DO NOTHING;

INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (85058, 'NCC', 'Note credit clienti', 'NCC', 1, 9999, 0, 1),
  (85059, 'NCF', 'Note credit furnizori', 'NCF', 1, 9999, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (85058, 85058, 58), (85059, 85059, 59)
ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES
  (nextval('seq_docfree'), 85058, 1, 9999), (nextval('seq_docfree'), 85059, 1, 9999);

INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (85101, 'ArtPenAcTer', 'Note credit clienti: articolul penalitatilor', 12),
    (85102, 'ArtDiscOffInvoiceC', 'Note credit clienti: articolul discountului off-invoice', 12),
    (85103, 'ArtDiscPrimTer', 'Note credit furnizori: articolul discountului la termen', 12),
    (85104, 'ArtDiscPrimVol', 'Note credit furnizori: articolul discountului de volum', 12),
    (85105, 'ArtDiscPrimCant', 'Note credit furnizori: articolul discountului de cantitate', 12),
    (85106, 'ArtPenPrimTer', 'Note credit furnizori: articolul penalitatilor', 12),
    (85107, 'ArtDiscOffInvoiceF', 'Note credit furnizori: articolul discountului off-invoice', 12),
    (85108, 'ARTDISCACTER', 'Note credit clienti: articolele discountului la termen, unul pe cota de TVA', 12),
    (85109, 'CarnetNoteCreditC', 'Note credit clienti numerotate din carnet', 12),
    (85110, 'CarnetNoteCreditF', 'Note credit furnizori numerotate din carnet', 12),
    (85111, 'ContaNCreditC', 'Contabilizare note credit clienti', 12),
    (85112, 'ContaNCreditF', 'Contabilizare note credit furnizori', 12),
    (85113, 'NotaCreditAlert', 'Note credit: confirmarea perioadei facturilor la salvare', 12),
    (85114, 'NoteCreditMultiple', 'Note credit: 2 = un document pe o singura nota', 12),
    (85115, 'ValidNCreditDif', 'Note credit furnizori cu diferente: 1 avertizare, 3 blocare', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, '0'
  FROM const1 k WHERE k.codconst1 BETWEEN 85101 AND 85115 AND k.codconst1 <> 85108
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', k.codconst1
  FROM const1 k WHERE k.codconst1 BETWEEN 85101 AND 85115 AND k.codconst1 <> 85108
   AND EXISTS (SELECT 1 FROM constluna WHERE codconstluna = k.codconst1)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = k.codconst1);
