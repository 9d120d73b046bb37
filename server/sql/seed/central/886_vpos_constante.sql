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
    (37711, 1, 'DoarUMMasa', 'Etichete de cantar doar la articole cu UM de masa', 12)) x (c, k, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = x.k)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE lower(simbol) = lower(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37701, '0'), (37702, '0'), (37703, '0'), (37704, '0'), (37705, '0'),
    (37706, '0'), (37707, '127.0.0.1'), (37708, '8080'), (37709, ''), (37710, ''), (37711, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('0', 37701), ('0', 37702), ('0', 37703), ('0', 37704), ('0', 37705), ('0', 37706),
    ('127.0.0.1', 37707), ('8080', 37708), ('', 37709), ('', 37710), ('0', 37711)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);
