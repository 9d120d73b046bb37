-- Demo promotions of every kind (DEMANA 0-4) and of every grant (TIPPROMOTIE 1-6), valid through 2024 in
-- subunit 2, for any partner.
INSERT INTO promo (codpromo, denumire, datastart, dataend, datastop, activ, operat, anulat, tippromotie, demana,
                   tipconditie, praguri, tipservire, moneda, subunitatea, cantmin, valmin) VALUES
  (51, 'Paine la pret promotional', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 1, 0, 1, 0, 0, 0, 2, 0, 0),
  (52, 'Lapte -10%', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0),
  (53, 'La 6 cafele o paine gratis', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 3, 0, 1, 0, 0, 0, 2, 0, 0),
  (54, 'Din 10 ape una gratis', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 6, 0, 1, 0, 0, 0, 2, 0, 0),
  (55, 'Pachet mic dejun', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 3, 1, 1, 0, 0, 0, 2, 0, 0),
  (56, 'Bauturi la alegere', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 3, 2, 1, 0, 0, 0, 2, 12, 0),
  (57, 'Clasa alimente', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 6, 3, 1, 0, 0, 0, 2, 0, 0),
  (58, 'Toate articolele peste 200 lei', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 3, 4, 3, 1, 0, 0, 2, 0, 0),
  (59, 'Cafea cu 2 lei mai putin', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 4, 0, 0, 0, 0, 0, 2, 0, 0),
  (60, 'Apa cu 0.20 lei / bucata mai putin', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 5, 0, 0, 0, 0, 0, 2, 0, 0),
  (61, 'Pachet paine si lapte la pret', DATE '2024-01-01', DATE '2024-12-31', DATE '2024-12-31', 1, 1, 0, 1, 1, 1, 0, 0, 0, 2, 0, 0);
INSERT INTO promo1 (codpromo1, codpromo, codobiect, codclasea, umsec, cant, cant_max, pret, procdisc, valdisc, valmin,
                    tiplimita, cuechivalente, codarticol) VALUES
  (511, 51, 1, 0, 1, 1, 10, 3.50, 0, 0, 0, 0, 0, 0),
  (521, 52, 2, 0, 3, 1, 0, NULL, -10, 0, 0, 0, 0, 0),
  (531, 53, 4, 0, 1, 6, 0, NULL, 0, 0, 0, 0, 0, 0),
  (541, 54, 5, 0, 3, 10, 0, NULL, 0, 0, 0, 0, 0, 0),
  (551, 55, 1, 0, 1, 2, 0, NULL, 0, 0, 0, 0, 0, 0),
  (552, 55, 2, 0, 3, 1, 0, NULL, 0, 0, 0, 0, 0, 0),
  (561, 56, 2, 0, 3, 0, 0, NULL, 0, 0, 0, 0, 0, 0),
  (562, 56, 5, 0, 3, 0, 0, NULL, 0, 0, 0, 0, 0, 0),
  (571, 57, 0, 1, 1, 20, 0, NULL, 0, 0, 0, 0, 0, 0),
  (581, 58, 0, 0, 1, 0, 0, NULL, 0, 0, 200, 0, 0, 0),
  (591, 59, 4, 0, 1, 0, 0, NULL, 0, 2, 0, 0, 0, 0),
  (601, 60, 5, 0, 3, 0, 0, NULL, 0, 0.20, 0, 0, 0, 0),
  (611, 61, 1, 0, 1, 1, 0, 3.00, 0, 0, 0, 0, 0, 0),
  (612, 61, 2, 0, 3, 1, 0, 5.00, 0, 0, 0, 0, 0, 0);
INSERT INTO promo1cadou (codcadou, codpromo, codpromo1, codobiect, umsec, cant, valmin, cantmin) VALUES
  (5301, 53, 531, 1, 1, 1, 0, 0),
  (5401, 54, 541, 5, 3, 1, 0, 0),
  (5501, 55, 0, 4, 1, 1, 0, 0),
  (5601, 56, 0, 1, 1, 1, 0, 12),
  (5701, 57, 571, 1, 1, 2, 0, 0),
  (5801, 58, 0, 4, 1, 1, 200, 0);
