-- Customs imports: the firm constants the window's commands read that no other part defines (certificates of
-- serial articles before printing, the folder of supplier XML invoices, alternative codes of terminal lines).
INSERT INTO categconst (codcateg, indexlocal, denumire, tipcateg) VALUES (742, 742, 'Importuri', 'G')
ON CONFLICT DO NOTHING;
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES
  (74501, 742, 11, 'ArtFaraCertif', 'Avertizare la articole cu serii fara certificat', 0),
  (74502, 742, 12, 'XDirImportXML', 'Directorul facturilor XML de import', 0),
  (74503, 742, 13, 'UpdateCodAlt', 'Codul alternativ al articolelor din terminale', 0)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES
  (74501, 74501, 2000, 1, 0, '0'), (74502, 74502, 2000, 1, 0, ''), (74503, 74503, 2000, 1, 0, '0')
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v.valoare, v.cod FROM (VALUES ('0', 74501), ('', 74502), ('0', 74503)) v(valoare, cod)
 WHERE NOT EXISTS (SELECT 1 FROM constval c WHERE c.codconstluna = v.cod);
