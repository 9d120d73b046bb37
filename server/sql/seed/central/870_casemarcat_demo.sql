-- Demo registers of the firm: a Sapel, a Datecs, an XKube and a DatecsPos, each with its VAT codes.
INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip, numar, port, model, lungimetext, tipdriver,
                         rata, codfiscal, tipinfoart, textpromo)
VALUES (101, 'Casa Sapel', 1, 1, 1, 1, 0, 1, 0, NULL, NULL, 0, NULL),
       (102, 'Casa Datecs', 1, 4, 2, 2, 0, 0, 5, 4, NULL, 0, NULL),
       (103, 'Casa XKube', 1, 13, 3, 0, 0, 1, 0, NULL, NULL, 0, 'Va multumim pentru cumparaturi!'),
       (104, 'Casa DatecsPos', 1, 14, 4, 3, 0, 0, 1, 6, NULL, 0, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO ncasemarcat2 (codcasemarcat, procent_tva, paramcasa)
SELECT c.cod, t.proc, t.param FROM (VALUES (101), (102), (103), (104)) c (cod),
  (VALUES (19, '1'), (9, '2'), (5, '3'), (0, '4')) t (proc, param)
 WHERE EXISTS (SELECT 1 FROM ncasemarcat WHERE codcasemarcat = c.cod)
   AND NOT EXISTS (SELECT 1 FROM ncasemarcat2 WHERE codcasemarcat = c.cod);
