-- The right to import orders of management units and clients from table files; the administrators' group holds it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (74401, 'IMPORTCMDCLI', 'Import comenzi din fisiere', 74401, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie IN (74401)
ON CONFLICT DO NOTHING;
