-- Production launches: the right of the launch views, held by the administrators' group, and a number book of
-- launches (template 62) at the head office and at the shop.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (88901, 'LANSPROD', 'Lansari in productie', 88901, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie = 88901
ON CONFLICT DO NOTHING;

INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (88962, 'LP', 'Lansari in productie', 'LP', 1, 9999, 0, 1),
  (88963, 'LPM', 'Lansari in productie magazin', 'LPM', 1, 9999, 0, 2)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (88962, 88962, 62), (88963, 88963, 62)
ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr)
SELECT nextval('seq_docfree'), c, 1, 9999 FROM (VALUES (88962), (88963)) x (c)
 WHERE NOT EXISTS (SELECT 1 FROM docfree f WHERE f.codcarnet = x.c);
