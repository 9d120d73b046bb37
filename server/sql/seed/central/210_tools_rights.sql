-- Rights of the diagnostic windows: the viewer of a data module's tables and the e-mail log.
-- Administrators have them; operators do not.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (120, 'TABELEQuelvar', 'Tabelele modulului de date', 120, 0, 0),
  (121, 'LOGMAIL', 'Log eMail-uri', 121, 0, 0);
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie IN (120, 121);
