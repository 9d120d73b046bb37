-- Partner classes with every kind of top: a NULL parent, parent 0 and a parent that does not exist (99).
INSERT INTO nclasep (codclasep, codparinte, den_clasep) VALUES
  (1, NULL, 'Clienti'),
  (2, 0, 'Furnizori'),
  (3, 99, 'Parteneri fara clasa parinte'),
  (4, 1, 'Clienti interni'),
  (5, 1, 'Clienti externi'),
  (6, 4, 'Magazine proprii'),
  (7, 2, 'Furnizori de materii prime, ambalaje si materiale auxiliare pentru productie');
