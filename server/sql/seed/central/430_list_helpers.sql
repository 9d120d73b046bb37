-- Fixing the reference trial balance: administrators only.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (6600, 'FIXAREBALA', 'Fixare balanta etalon', 6600, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES
  (1, 6600, 'FIXAREBALA', 1)
ON CONFLICT DO NOTHING;
