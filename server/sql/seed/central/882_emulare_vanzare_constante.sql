-- The firm constants of the counter sale's screen and receipts, and the right to list the whole stock there
-- ("ARTICOLE"; the bit 32 lets a user list without a filter).
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, k, c, s, d, t FROM (VALUES
    (37520, 1, 'LiniiEmulare', 'Numar maxim de linii pe bon (emulare)', 30),
    (37521, 1, 'ValMaxBonEmul', 'Valoare maxima bon (emulare)', 30),
    (37522, 1, 'ValMaxIncasariClient', 'Plafon zilnic incasari numerar persoane juridice', 30),
    (37523, 1, 'ValMaxIncasariPF', 'Plafon zilnic incasari numerar persoane fizice', 30),
    (37524, 1, 'UserIsAgentBon', 'Utilizatorul este agentul bonului', 12),
    (37525, 1, 'LockBonListat', 'Bon listat nemodificabil', 12),
    (37526, 1, 'EmulParolat', 'Modificare bon cu aprobare', 12),
    (37527, 1, 'DocUserCurent', 'Documente doar ale utilizatorului curent', 12),
    (37528, 1, 'UmAmbToUMP', 'Ambalajele se transforma in UM de baza (emulare)', 12),
    (37529, 1, 'EmulBtnSelArtClase', 'Selectie articole pe clase cu butoane (emulare)', 30),
    (37530, 1, 'EmulBtnSelCuPoze', 'Selectie pe clase cu poze (emulare)', 30),
    (37531, 1, 'BonNouAfterPost', 'Bon nou dupa salvare', 12),
    (37532, 1, 'DoarVandutCasaM', 'Articole fara stoc doar vandute la casa de marcat', 12),
    (37533, 1, 'EmulFaraInactive', 'Fara obiecte inactive (emulare)', 12),
    (37534, 1, 'SupervizCodInexist', 'Cod de bare necunoscut cu aprobare', 12),
    (37535, 1, 'FactSimplif', 'Bonuri factura simplificata', 12),
    (37536, 1, 'ValCuTVA4', 'Discount pe tot bonul', 30),
    (37537, 1, 'ColoanaCodBareUsr', 'Coloana cod de bare (utilizator)', 30),
    (37538, 1, 'ColoanaCodBare', 'Coloana cod de bare: 1 extern, 2 intern', 30),
    (37539, 1, 'AtentionareTransfer', 'Atentionare transfer in magazin', 30),
    (37540, 1, 'ColDiscEmul', 'Coloana discount pe factura din bon', 30),
    (37541, 1, 'ArticoleFaraStocUT', 'Articole fara stoc (utilizator)', 12),
    (37542, 1, 'ArticoleFaraStoc', 'Articole fara stoc la emulare', 12),
    (37543, 1, 'AvertArtFaraStoc', 'Avertizare articol fara stoc', 12),
    (37544, 1, 'FortezPretRaft', 'Fortez pretul de raft', 12),
    (37545, 1, 'CereCantLaEmulare', 'Cere cantitatea la emulare', 12),
    (37546, 1, 'CerePretLaEmulare', 'Cere pretul la emulare: 1 mereu, 3 la pret zero', 30),
    (37547, 1, 'CantImplicitaEmulare', 'Cantitate implicita pe linie (emulare)', 30),
    (37548, 1, 'CereCantLaScanare', 'Cere cantitatea dupa scanare', 12),
    (37549, 1, 'CatPretFromPart', 'Categoria de pret a partenerului (emulare)', 12),
    (37550, 1, 'IndiferentTipContabi', 'Stoc indiferent de tipul contabil (emulare)', 12),
    (37551, 1, 'PretVanzarePretInreg', 'Marfa magazin la pretul de inregistrare', 12),
    (37552, 1, 'CodBareDen', 'Cautare cod de bare si in denumire', 12),
    (37553, 1, 'BonNouF3Usr', 'Bon nou la scanare F3 (utilizator)', 30),
    (37554, 1, 'BonNouF3', 'Bon nou la scanare F3', 12),
    (37555, 1, 'CautareCodAltEmul', 'Cautare coduri alternative (emulare)', 12),
    (37556, 1, 'ScanArtCrescCantLin', 'Scanarea aceluiasi articol creste cantitatea liniei', 12),
    (37557, 1, 'PrefixExclusCantar', 'Prefix exclus de la etichete de cantar', 40),
    (37558, 1, 'Cifra2Cantar', 'A doua cifra a etichetelor de cantar', 40),
    (37559, 1, 'PrefixFractie100', 'Prefixe de cantar cu cantitatea in sutimi', 40),
    (37560, 1, 'DCI_IS_DENOBIECT', 'Denumirea comuna internationala ca denumire', 12),
    (37561, 1, 'EmulTouchScreen', 'Emulare pe ecran tactil', 12)) x (c, k, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = x.k)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE lower(simbol) = lower(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37520, '0'), (37521, '0'), (37522, '0'), (37523, '0'), (37524, '0'), (37525, '0'), (37526, '0'), (37527, '0'), (37528, '0'), (37529, '0'), (37530, '0'), (37531, '0'), (37532, '0'), (37533, '0'), (37534, '0'), (37535, '0'), (37536, '0'), (37537, '0'), (37538, '1'), (37539, '0'), (37540, '0'), (37541, '0'), (37542, '0'), (37543, '0'), (37544, '0'), (37545, '0'), (37546, '0'), (37547, '1'), (37548, '0'), (37549, '0'), (37550, '0'), (37551, '0'), (37552, '0'), (37553, '0'), (37554, '0'), (37555, '0'), (37556, '0'), (37557, ''), (37558, ''), (37559, ''), (37560, '0'), (37561, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('0', 37520), ('0', 37521), ('0', 37522), ('0', 37523), ('0', 37524), ('0', 37525), ('0', 37526), ('0', 37527), ('0', 37528), ('0', 37529), ('0', 37530), ('0', 37531), ('0', 37532), ('0', 37533), ('0', 37534), ('0', 37535), ('0', 37536), ('0', 37537), ('1', 37538), ('0', 37539), ('0', 37540), ('0', 37541), ('0', 37542), ('0', 37543), ('0', 37544), ('0', 37545), ('0', 37546), ('1', 37547), ('0', 37548), ('0', 37549), ('0', 37550), ('0', 37551), ('0', 37552), ('0', 37553), ('0', 37554), ('0', 37555), ('0', 37556), ('', 37557), ('', 37558), ('', 37559), ('0', 37560), ('0', 37561)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);

INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (88251, 'ARTICOLE', 'Articole disponibile la vanzare', 88251, 0, 0),
  (88252, 'DISCOUNTEMUL', 'Discount pe liniile bonului la emulare', 88252, 0, 0),
  (88253, 'PRETEMUL', 'Modificare pret de vanzare la emulare', 88253, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie IN (88251, 88252, 88253)
ON CONFLICT DO NOTHING;
