-- The rights of the order window: the kinds opened by code (production dispositions, commitments, maintenance
-- orders), the number of a supplier order typed by hand, prices and discounts of client orders, cancelling and
-- blocking orders, verifying and billing delivery dispositions, retail prices, delivery terms (and those of fully
-- approved lines), the ordered quantity of a supplying subunit; the administrators' group holds them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (75101, 'DISPPROD', 'Dispozitii de productie pe stoc', 75101, 0, 0),
  (75102, 'ANGAJAMENT', 'Angajamente catre furnizori', 75102, 0, 0),
  (75103, 'CMDREP', 'Comenzi de mentenanta utilaje', 75103, 0, 0),
  (75104, 'MODIFNRCF', 'Modificare numar comanda furnizor din carnet', 75104, 0, 0),
  (75105, 'PRETIESCC', 'Modificare pret pe comenzi clienti', 75105, 0, 0),
  (75106, 'PRETIESCCPRINDISCOUNT', 'Modificare pret prin discount pe comenzi clienti', 75106, 0, 0),
  (75107, 'ANULATCOMENZI', 'Anulare comenzi', 75107, 0, 0),
  (75108, 'BLOCATCOMENZI', 'Blocare comenzi', 75108, 0, 0),
  (75109, 'VERIFCMDCLI', 'Verificare dispozitii de livrare', 75109, 0, 0),
  (75110, 'FACTCMDCLI', 'Dispozitii de livrare facturabile', 75110, 0, 0),
  (75111, 'PRETACMD', 'Pret cu amanuntul pe comenzi', 75111, 0, 0),
  (75112, 'TERMENCF', 'Modificare termen de livrare', 75112, 0, 0),
  (75113, 'EDITSPECIALTERMENCF', 'Modificare termen de livrare pe linii aprobate', 75113, 0, 0),
  (75114, 'NOCANTCMDSUB', 'Fara modificare cantitate comandata de subunitati', 75114, 0, 0)
ON CONFLICT DO NOTHING;
-- the ordered quantity of a supplying subunit stays editable for the administrators
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 75101 AND 75113
ON CONFLICT DO NOTHING;
