-- Administration seed shared by both servers: places, user groups, users, rights.
-- Users: role = lower-case user name; passwords are set by the roles file (see load.sh).
INSERT INTO qlvadmin.ntari (codtara, den_tara, simbauto, statcomunitar) VALUES
  (1, 'ROMANIA', 'RO', 1), (2, 'REPUBLICA MOLDOVA', 'MD', 0);
INSERT INTO qlvadmin.njudet (codjudet, den_judet, simbauto) VALUES
  (1, 'BUCURESTI', 'B'), (2, 'CLUJ', 'CJ'), (3, 'ILFOV', 'IF');
INSERT INTO qlvadmin.nlocalit (codlocalit, den_localit, codjudet, siruta, codtara) VALUES
  (1, 'BUCURESTI', 1, '179132', 1), (2, 'CLUJ-NAPOCA', 2, '54975', 1), (3, 'OTOPENI', 3, '100922', 1),
  -- written as an operator typed it: the client must still recognise Bucharest
  (4, ' bucuresti ', 1, '179132', 1);

INSERT INTO qlvadmin.grupuser (codgrupuser, dengrup) VALUES (1, 'Administratori'), (2, 'Operatori');

-- 3 blocat has a NOLOGIN role, 4 inactiv is inactive, 5 expirat's password is past its validity.
INSERT INTO qlvadmin.utilizator (codutilizator, username, nume, inactiv, mid, zile_valab_pass, data_parola,
                                 codfirmadef, codgruputilizator, estemaster) VALUES
  (1, 'ADMIN', 'Administrator', 0, 0, 0, DATE '2024-01-01', 1, 1, 1),
  (2, 'ANA', 'Ana Ionescu', 0, 0, 0, DATE '2024-01-01', 1, 2, 0),
  (3, 'BLOCAT', 'Cont Blocat', 0, 0, 0, DATE '2024-01-01', 1, 2, 0),
  (4, 'INACTIV', 'Cont Inactiv', 1, 0, 0, DATE '2024-01-01', 1, 2, 0),
  (5, 'EXPIRAT', 'Parola Expirata', 0, 0, 30, DATE '2024-01-01', 1, 2, 0);

INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (1, 'CONSTGEN', 'Constante generale', 1, 0, 0),
  (2, 'CONSTGRAMADA', 'Constante gramada', 2, 0, 0),
  (3, 'PERSONAL', 'Personal', 3, 0, 0),
  (4, 'AccesLaLunaBlocata', 'Acces la luna blocata', 4, 0, 0),
  (5, 'LISTE_495', 'Lista modificari de pret', 5, 0, 1),
  (6, 'CONFIGETICHETA', 'Configurare etichete', 6, 0, 0);
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 2, codfunctie, codexternfunctie, 3 FROM qlvadmin.functie WHERE codfunctie <> 4;

INSERT INTO qlvadmin.setliste (codset, denumire) VALUES (1, 'Set implicit');
