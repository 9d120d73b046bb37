-- Rights of the charts of accounts: the main chart, the secondary chart and the distribution of balances on
-- analytics. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (6300, 'NCONT1', 'Plan de conturi principal', 6300, 0, 0),
  (6301, 'NCONT2', 'Plan de conturi secundar', 6301, 0, 0),
  (6302, 'REPANALITICE', 'Repartizare solduri pe analitice', 6302, 0, 0),
  (6303, 'NCONT3', 'Plan de conturi tertiar', 6303, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 6300 AND 6303
ON CONFLICT DO NOTHING;
