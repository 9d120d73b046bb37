-- Rights of payment documents: approving a supplier payment order for its bank file, and changing the date of a
-- payment authorisation. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (75401, 'EXPORTMT103APROB', 'Aprobare plati furnizori', 75401, 0, 0),
  (75402, 'MODIFDATAORDONANTARE', 'Modificare data ordonantari', 75402, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 75401 AND 75402
ON CONFLICT DO NOTHING;
