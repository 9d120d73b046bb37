-- Logged mails of the demo firm: two sent by user 1, one sent by user 2, one received (addressed to the firm
-- itself) and one hidden; mail 10 has two attachments.
INSERT INTO mailuri (codmail, sender, recipients, subject, message, userid, data, status, eroare) VALUES
  (10, 'vanzari@firma.ro', 'Client Alfa SRL', 'Factura 15', 'Va trimitem factura.', 1, DATE '2024-03-05', 0, NULL),
  (11, 'vanzari@firma.ro', 'Client Beta SA', 'Oferta', 'Oferta de pret.', 1, DATE '2024-03-06', 0, 'Timeout'),
  (12, 'ana@firma.ro', 'Client Gama', 'Aviz', NULL, 2, DATE '2024-03-07', 0, NULL),
  (13, 'furnizor@exemplu.ro', '', 'Comanda primita', 'Confirmare.', 1, DATE '2024-03-08', 0, NULL),
  (14, 'vanzari@firma.ro', 'Client Alfa SRL', 'Ascuns', NULL, 1, DATE '2024-03-09', 9, NULL);
INSERT INTO mailuri1 (codmail, filename, attachfile) VALUES
  (10, 'factura15.pdf', convert_to('%PDF continut factura', 'UTF8')),
  (10, 'anexa.qzx9', convert_to('anexa la factura 15', 'UTF8')),
  (11, 'oferta.txt', convert_to('oferta', 'UTF8')),
  (13, 'fara.txt', NULL);
-- the received mail is addressed to the firm by its name
UPDATE mailuri SET recipients = (SELECT upper(denfirma) FROM qlvadmin.firma WHERE codfirma = 1) WHERE codmail = 13;
