-- The firm constants of a receipt's validation, printing and closing at the counter: the fields a receipt must
-- carry, what the register prints besides the lines, the stock, price and margin checks, the card cash account
-- whose collections do not count against a client's daily cash ceiling, and what may be stored unprinted.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, k, c, s, d, t FROM (VALUES
    (37640, 1, 'EmulCodAgent', 'Agent obligatoriu pe bon (emulare)', 12),
    (37641, 1, 'EmulCodAgentUsr', 'Agent obligatoriu pe bon (utilizator)', 12),
    (37642, 1, 'CereOperatorEmul', 'Operator obligatoriu pe bon (emulare)', 12),
    (37643, 1, 'ValidareComisionar', 'Comisionar obligatoriu pe bon', 12),
    (37644, 1, 'CasaImplicitaCard', 'Casa in lei pentru incasarile cu cardul', 30),
    (37645, 1, 'ListPuncteBon', 'Listare puncte pe bon', 12),
    (37646, 1, 'ListBonID', 'Listare ID bon', 12),
    (37647, 1, 'ListBonIDBarCode', 'Listare ID bon ca cod de bare', 30),
    (37648, 1, 'ListOperator', 'Listare operator pe bon', 12),
    (37649, 1, 'ListComisionar', 'Listare comisionar pe bon', 12),
    (37650, 1, 'ListBon', 'Listare bon fara dialog de inchidere', 12),
    (37651, 1, 'ValidStocLaSalvBUT', 'Validare stoc la salvare bon (utilizator): 1 avertizare, 3 blocare', 30),
    (37652, 1, 'ValidStocLaSalvB', 'Validare stoc la salvare bon: 1 avertizare, 3 blocare', 30),
    (37653, 1, 'ParolaCantNegativ', 'Acces privilegiat pentru cantitati negative pe bon', 12),
    (37654, 1, 'LockZecimaleIes', 'Fara cantitati fractionare la UM fara zecimale', 12),
    (37655, 1, 'ProcDiscMaxBon', 'Procent maxim discount pe bon', 30),
    (37656, 1, 'EmulWarnAdaosnegativ', 'Vanzare sub pretul de achizitie: 1 avertizare, 3 blocare', 30),
    (37657, 1, 'AutoAECust', 'Aviz de custodie automat la bon', 30),
    (37658, 1, 'WarnStocMinEmul', 'Avertizare stoc minim dupa salvare bon', 12),
    (37659, 1, 'BonNelistatSalvat', 'Bon nelistat salvat fara intrebare', 12),
    (37660, 1, 'AllowSalvareFaraList', 'Salvare bon fara listare: 2 interzisa', 30),
    (37661, 1, 'AllowRelistareBon', 'Relistare bon: 1 doar cu parola', 30),
    (37662, 1, 'SelectCliResetDisc', 'Discountul clientului ales pe toate liniile bonului', 12),
    (37663, 1, 'EmulPlusVerde', 'Bon nou cu selectia articolelor din stoc', 12),
    (37664, 1, 'ModiPretEmul', 'Modificare pret la emulare: 2 doar servicii', 30),
    (37665, 1, 'DiscEmulFaraParola', 'Discount pe linie: 2 doar cu acces supervizor', 30),
    (37666, 1, 'GestServValidare', 'Gestiunea serviciilor la validare', 30),
    (37667, 1, 'AtentionareDiscEmul', 'Atentionare bon fara discount: 1 intrebare, 3 calcul automat', 30),
    (37668, 1, 'DiscUnicBon', 'Discount unic pe bon', 30)) x (c, k, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = x.k)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE lower(simbol) = lower(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37640, '0'), (37641, '0'), (37642, '0'), (37643, '0'), (37644, '0'), (37645, '0'), (37646, '0'), (37647, '0'), (37648, '0'), (37649, '0'), (37650, '0'), (37651, '0'), (37652, '0'), (37653, '0'), (37654, '0'), (37655, '0'), (37656, '0'), (37657, '0'), (37658, '0'), (37659, '0'), (37660, '0'), (37661, '0'), (37662, '0'), (37663, '0'), (37664, '0'), (37665, '0'), (37666, '0'), (37667, '0'), (37668, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('0', 37640), ('0', 37641), ('0', 37642), ('0', 37643), ('0', 37644), ('0', 37645), ('0', 37646), ('0', 37647), ('0', 37648), ('0', 37649), ('0', 37650), ('0', 37651), ('0', 37652), ('0', 37653), ('0', 37654), ('0', 37655), ('0', 37656), ('0', 37657), ('0', 37658), ('0', 37659), ('0', 37660), ('0', 37661), ('0', 37662), ('0', 37663), ('0', 37664), ('0', 37665), ('0', 37666), ('0', 37667), ('0', 37668)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);
