-- Rights of the diagnostic windows: the viewer of a data module's tables and the e-mail log.
-- Administrators have them; operators do not.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (110, 'TABELEQuelvar', 'Tabelele modulului de date', 110, 0, 0),
  (111, 'LOGMAIL', 'Log eMail-uri', 111, 0, 0);
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie IN (110, 111);
