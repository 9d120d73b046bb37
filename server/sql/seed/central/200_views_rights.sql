-- Rights of the data views: function codes guarding views, one group per case of reduced edit operations
-- and one user in each group. Codes from 100 up.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (100, 'VIEW_DOCGEN', 'Documente generice', 100, 0, 0),
  (101, 'VIEW_NOMGEN', 'Nomenclator generic', 101, 0, 0),
  (102, 'VIEW_INTERZIS', 'Lista interzisa', 102, 0, 0);

INSERT INTO qlvadmin.grupuser (codgrupuser, dengrup) VALUES
  (100, 'Doar vizualizare'), (101, 'Fara stergere'), (102, 'Fara acces');

-- Administrators: everything; operators: access and view only.
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 100 AND 102;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 2, codfunctie, codexternfunctie, 3 FROM qlvadmin.functie WHERE codfunctie BETWEEN 100 AND 101;
-- 100: view only (1+2); 101: all but delete, empty filter (1+2+4+8+32); 102: view and add without the access bit.
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES
  (100, 100, 'VIEW_DOCGEN', 3), (100, 101, 'VIEW_NOMGEN', 3),
  (101, 100, 'VIEW_DOCGEN', 47), (101, 101, 'VIEW_NOMGEN', 15),
  (102, 100, 'VIEW_DOCGEN', 6), (102, 101, 'VIEW_NOMGEN', 0);

INSERT INTO qlvadmin.utilizator (codutilizator, username, nume, inactiv, mid, zile_valab_pass, data_parola,
                                 codfirmadef, codgruputilizator, estemaster) VALUES
  (100, 'VIZITATOR', 'Doar vizualizare', 0, 0, 0, DATE '2024-01-01', 1, 100, 0),
  (101, 'REDACTOR', 'Fara stergere', 0, 0, 0, DATE '2024-01-01', 1, 101, 0),
  (102, 'OASPETE', 'Fara acces', 0, 0, 0, DATE '2024-01-01', 1, 102, 0);
