-- The rights the order views are shown under: orders of each family, their dispositions, closing unfulfilled
-- orders, the order lines of production and consumption, strategic partners. Administrators have them; a code
-- another family already seeded is left as it is.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie)
SELECT v.cod, v.ext, v.den, v.cod, 0, 0
  FROM (VALUES (7270, 'CMDFURN', 'Comenzi furnizori'), (7271, 'CMDCLI', 'Comenzi clienti'),
               (7272, 'INCHIDCMDCLI', 'Inchidere comenzi clienti si furnizori'),
               (7273, 'INCHIDCMDGEST', 'Inchidere comenzi gestiuni'),
               (7274, 'INCHIDCMDPROD', 'Inchidere comenzi interne'), (7275, 'PRODUSE', 'Lansare comenzi clienti'),
               (7276, 'ARTCOMPUSE', 'Linii comenzi interne'), (7277, 'BONCONSUM', 'Bonuri de consum'),
               (7278, 'PARTSTRATEGICI', 'Parteneri strategici'), (7279, 'CENCMDCLI', 'Dispozitii comenzi clienti'),
               (7280, 'CENCMDFURN', 'Dispozitii de incarcare'), (7281, 'CMDGEST', 'Comenzi de la gestiuni'),
               (7282, 'CMDSUBUNIT', 'Comenzi catre subunitati'),
               (7283, 'CMDDELASUBUNIT', 'Comenzi de la subunitati'),
               (7284, 'CMDARTCOMP', 'Comenzi interne - produse compuse'),
               (7285, 'CMDServAuto', 'Comenzi service auto')) AS v(cod, ext, den)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.functie f WHERE f.codexternfunctie = v.ext)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 7270 AND 7285
ON CONFLICT DO NOTHING;
