-- Receipts through a print server (its address, port and wait in units of 30 seconds), the card terminal of the
-- keyboard emulation (its kind, port and the Viva terminal's address), the Datecs bridge's value discounts and
-- the register's operator password.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, k, c, s, d, t FROM (VALUES
    (37409, 1, 'RemoteEmulare', 'Listare bonuri prin serverul casei de marcat', 12),
    (37410, 1, 'IPServerEmulare', 'IP-ul serverului casei de marcat', 40),
    (37411, 1, 'PortServerEmulare', 'Portul serverului casei de marcat', 30),
    (37412, 1, 'TimeOutServerEmulare', 'Asteptare raspuns server casa de marcat (x 30 secunde)', 30),
    (37413, 1, 'ComunicPosEMUL', 'Terminal plata cu cardul (emulare)', 30),
    (37414, 1, 'PortPosEmul', 'Portul terminalului de plata cu cardul (emulare)', 30),
    (37415, 1, 'IPVivaEmul', 'IP-ul terminalului Viva (emulare)', 40),
    (37416, 1, 'ListDiscValoric', 'Discount valoric pe bon (Datecs)', 12),
    (37417, 1, 'ParolaOperatorDude', 'Parola operator casa Datecs (program punte)', 40)) x (c, k, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = x.k)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37409, '0'), (37410, ''), (37411, '0'), (37412, '1'), (37413, '0'),
    (37414, '1'), (37415, ''), (37416, '0'), (37417, '9472')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('0', 37409), ('', 37410), ('0', 37411), ('1', 37412), ('0', 37413), ('1', 37414),
    ('', 37415), ('0', 37416), ('9472', 37417)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);
