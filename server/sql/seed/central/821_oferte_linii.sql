-- Offer lines: deciding each approval level of supplier offers (levels 1 to 5), the certificate dates of offer
-- lines, and an extra discount on client offers; the administrators' group holds them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (82101, 'APROBOFERTA_1', 'Aprobare oferte furnizori nivel 1', 82101, 0, 0),
  (82102, 'APROBOFERTA_2', 'Aprobare oferte furnizori nivel 2', 82102, 0, 0),
  (82103, 'APROBOFERTA_3', 'Aprobare oferte furnizori nivel 3', 82103, 0, 0),
  (82104, 'APROBOFERTA_4', 'Aprobare oferte furnizori nivel 4', 82104, 0, 0),
  (82105, 'APROBOFERTA_5', 'Aprobare oferte furnizori nivel 5', 82105, 0, 0),
  (82106, 'DATELINIIOFERTE', 'Date certificate pe liniile ofertelor', 82106, 0, 0),
  (82107, 'EXTRADISCOUNTOFCLI', 'Discount suplimentar pe oferte clienti', 82107, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 82101 AND 82107
ON CONFLICT DO NOTHING;
