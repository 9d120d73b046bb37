-- Generic documents: 1 with three lines, 2 without lines; nomenclature rows 1 and 2.
INSERT INTO docgen (coddoc, nrdoc, datadoc, codpart, obs, valoare) VALUES
  (1, 'D001', DATE '2024-03-05', 1, 'primul document', 150.50),
  (2, 'D002', DATE '2024-03-06', 2, NULL, 0);
INSERT INTO docgen1 (coddoc1, coddoc, nrcrt, codobiect, cantitate, pret, obs) VALUES
  (1, 1, 1, 1, 2, 10.25, 'linia 1'),
  (2, 1, 2, 2, 5, 20, 'linia 2'),
  (3, 1, 3, 4, 1, 30, NULL);
INSERT INTO nomgen (codnom, dennom, obs) VALUES (1, 'GRUPA A', NULL), (2, 'GRUPA B', 'a doua');
