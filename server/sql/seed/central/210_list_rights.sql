-- List rights: a block of list ids (20000-24999) under one code, a list of 40000-43999 whose bits count even
-- without the access bit, and "BLIND" (lists outside every set). Administrators only.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (110, 'LISTE_20000', 'Liste 20000-24999', 110, 0, 1),
  (111, 'LISTE_41000', 'Lista 41000', 111, 0, 1),
  (112, 'BLIND', 'Liste din afara seturilor', 112, 0, 0);
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES
  (1, 110, 'LISTE_20000', 19), (1, 111, 'LISTE_41000', 6), (1, 112, 'BLIND', 1);
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire) VALUES
  (120, 0, 1, 'Lista de proba'), (120, 3, 1, 'Lista de proba v3')
ON CONFLICT DO NOTHING;
