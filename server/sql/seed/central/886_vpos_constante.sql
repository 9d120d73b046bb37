-- The firm constants of the touch point of sale's receipt module: printing without the closing window, the
-- operator a receipt must carry, the customer display through the fiscal-device server, the retail invoicing's
-- cash and bank accounts, the central server that answers the customer credit check, and the scale labels.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, k, c, s, d, t FROM (VALUES
    (37701, 1, 'ListareAutomata', 'Listare bon fara fereastra de inchidere (ecran tactil)', 12),
    (37702, 1, 'CereOperatorPos', 'Operator obligatoriu pe bon (ecran tactil)', 12),
    (37703, 1, 'AfisajDude', 'Afisaj client prin serverul casei cu jurnal electronic', 12),
    (37704, 1, 'CasaImplicita', 'Casa in lei implicita (facturare retail)', 30),
    (37705, 1, 'BancaImplicita', 'Banca implicita (facturare retail)', 30),
    (37706, 1, 'ConsultSoldBaza', 'Consultare sold client pe serverul central', 12),
    (37707, 1, 'IPConsultSoldBaza', 'Adresa serverului central de consultare sold', 30),
    (37708, 1, 'PortConsultSoldBaza', 'Portul serverului central de consultare sold', 30),
    (37709, 1, 'AltPrefixCantar', 'Alte prefixe ale etichetelor de cantar (separate prin virgula)', 30),
    (37710, 1, 'CifraArtPretFix', 'A doua cifra a etichetelor de cantar fara impartire', 30),
    (37711, 1, 'DoarUMMasa', 'Etichete de cantar doar la articole cu UM de masa', 12),
    (37712, 1, 'FaraZecimale', 'Cantitati fara zecimale (ecran tactil)', 12),
    (37713, 1, 'ResetIntroducereCod', 'Introducere cod: 2 ramane dupa fiecare cod', 30),
    (37714, 1, 'AllowRenuntBonRetail', 'Renuntare la bon fara acces supervizor (ecran tactil)', 12),
    (37715, 1, 'MaiMulteZecimale', 'Preturi cu mai multe zecimale la facturare (ecran tactil)', 12),
    (37716, 1, 'CautareCodAlt', 'Cautare cod de bare si in codurile alternative', 12)) x (c, k, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = x.k)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE lower(simbol) = lower(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37701, '0'), (37702, '0'), (37703, '0'), (37704, '0'), (37705, '0'),
    (37706, '0'), (37707, '127.0.0.1'), (37708, '8080'), (37709, ''), (37710, ''), (37711, '0'),
    (37712, '0'), (37713, '0'), (37714, '0'), (37715, '0'), (37716, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('0', 37701), ('0', 37702), ('0', 37703), ('0', 37704), ('0', 37705), ('0', 37706),
    ('127.0.0.1', 37707), ('8080', 37708), ('', 37709), ('', 37710), ('0', 37711),
    ('0', 37712), ('0', 37713), ('0', 37714), ('0', 37715), ('0', 37716)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);

-- The rights of the touch point of sale: its receipt views, and changing a line's price on it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (88254, 'EmulareDB.ViewMare', 'Lista bonuri emise (ecran tactil)', 88254, 0, 0),
  (88255, 'EmulareDB.V_LISTA_EMULARE', 'Bonuri emise (ecran tactil)', 88255, 0, 0),
  (88256, 'RETAILMODIFPRET', 'Modificare pret pe bon (ecran tactil)', 88256, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie IN (88254, 88255, 88256)
ON CONFLICT DO NOTHING;

-- The receipts of each register model, the right the document layer asks when it opens one.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie)
SELECT * FROM (VALUES
  (88270, 'EMULARESAPEL', 'Bonuri la casa de marcat SAPEL', 88270, 0, 0),
  (88271, 'EMULAREOPTIMA', 'Bonuri la casa de marcat OPTIMA', 88271, 0, 0),
  (88272, 'EMULAREOPTIMUS', 'Bonuri la casa de marcat OPTIMUS', 88272, 0, 0),
  (88273, 'EMULAREDATECS', 'Bonuri la casa de marcat DATECS', 88273, 0, 0),
  (88274, 'EMULAREEURO', 'Bonuri la casa de marcat EURO', 88274, 0, 0),
  (88275, 'EMULAREOPTIMA715', 'Bonuri la casa de marcat OPTIMA715', 88275, 0, 0),
  (88276, 'EMULAREROMPOS2000', 'Bonuri la casa de marcat ROMPOS2000', 88276, 0, 0),
  (88277, 'EMULAREACTIVA', 'Bonuri la casa de marcat ACTIVA', 88277, 0, 0),
  (88278, 'EMULAREACLAS', 'Bonuri la casa de marcat ACLAS', 88278, 0, 0),
  (88279, 'EMULAREPARTNER', 'Bonuri la casa de marcat PARTNER', 88279, 0, 0),
  (88280, 'EMULAREXKUBE', 'Bonuri la casa de marcat XKUBE', 88280, 0, 0),
  (88281, 'EMULAREDATECSPOS', 'Bonuri la casa de marcat DATECSPOS', 88281, 0, 0),
  (88282, 'EMULARESUCCESM', 'Bonuri la casa de marcat SUCCESM', 88282, 0, 0),
  (88283, 'EMULAREELTRADE', 'Bonuri la casa de marcat ELTRADE', 88283, 0, 0),
  (88284, 'EMULAREDATECSDUDE', 'Bonuri la casa de marcat DATECSDUDE', 88284, 0, 0),
  (88285, 'EMULARECUSTOM', 'Bonuri la casa de marcat CUSTOM', 88285, 0, 0),
  (88286, 'EMULAREKUBEJE', 'Bonuri la casa de marcat KUBEJE', 88286, 0, 0)) x (c, e, d, o, m, t)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.functie f WHERE f.codexternfunctie = x.e)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 88270 AND 88286
ON CONFLICT DO NOTHING;
