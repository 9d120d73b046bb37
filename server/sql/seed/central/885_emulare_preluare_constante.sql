-- The firm constants of receipts taken into a cash-register summary and of the invoice of a receipt: the copy of
-- a workstation's summary on the server, the workstation listing by printing time, restaurant receipts only, the
-- lines an invoice may hold and whether a receipt is invoiced without a partner.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, k, c, s, d, t FROM (VALUES
    (37670, 1, 'SintezaEmulare', 'Sinteza bonurilor preluate de la posturi pe server', 12),
    (37671, 1, 'OraListarii', 'Preluare bonuri de la posturi dupa ora listarii', 12),
    (37672, 1, 'BonDinRestaurant', 'Preluare doar a bonurilor din comenzi de restaurant', 12),
    (37673, 1, 'LiniiFactura', 'Numar maxim de linii pe factura', 30),
    (37674, 1, 'ValidClientEmul', 'Factura din bon: 2 fara partener', 30)) x (c, k, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = x.k)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE lower(simbol) = lower(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37670, '0'), (37671, '0'), (37672, '0'), (37673, '0'), (37674, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('0', 37670), ('0', 37671), ('0', 37672), ('0', 37673), ('0', 37674)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);
