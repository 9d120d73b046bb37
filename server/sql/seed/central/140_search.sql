-- Nomenclature rows with codes above 100 (rows up to 100 are the suite's own and cannot be deleted from lists).
INSERT INTO nomgen (codnom, dennom, obs) VALUES
  (101, 'ALFA', NULL), (102, 'ABCD', 'a doua'), (103, 'BETA', NULL);
