-- Rights of the budgets on analysis nodes and of the analysis elements. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (3710, 'BUGETAREPROIANALIZA', 'Bugetare proiecte de analiza', 3710, 0, 0),
  (3711, 'ELEMANALIZA', 'Elemente de analiza', 3711, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 3710 AND 3711
ON CONFLICT DO NOTHING;
