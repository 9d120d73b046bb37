-- Weighing: the rights of the weighings and of their emulated readings (administrators have them), the number book
-- of the weighings (document type 70) at the head office, and the firm constants of the scales, their packaging
-- and transport means and of the grain tickets' formulas, with the values the program takes when they are missing.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (88201, 'CANTARIRI', 'Cantariri', 88201, 0, 0),
  (88202, 'EMULCANTARIRI', 'Cantariri: emularea citirii cantarelor', 88202, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 88201 AND 88202
ON CONFLICT DO NOTHING;

INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (88270, 'CNT', 'Cantariri', 'CNT', 1, 99999, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (88270, 88270, 70) ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 88270, 1, 99999);

INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (88210, 'TipProtocolCantar', 'Cantare: protocolul implicit (1-15)', 12),
    (88211, 'CantarRemote', 'Cantare: cantarul 1 citit de la serverul de cantariri', 12),
    (88212, 'IPServerCantar', 'Cantare: adresa serverului de cantariri', 40),
    (88213, 'PortServerCantar', 'Cantare: portul serverului de cantariri', 12),
    (88214, 'TipCantar', 'Cantare: destinatia implicita a cantaririlor (1-7)', 12),
    (88215, 'GestCantarIn', 'Cantare: gestiunea implicita la intrari', 12),
    (88216, 'GestCantarOut', 'Cantare: gestiunea implicita la iesiri', 12),
    (88217, 'CarneteCantar', 'Cantare: cantaririle numerotate din carnete', 12),
    (88218, 'CereNrCmdLaBC', 'Bonuri de consum: comanda interna obligatorie la cantariri', 12),
    (88219, 'FixareCantBruta', 'Bonuri de cantarire: cantitatea bruta blocata dupa tara', 12),
    (88220, 'CantarArtAmb1', 'Cantare: ambalajul 1', 12),
    (88221, 'CantarArtAmb2', 'Cantare: ambalajul 2', 12),
    (88222, 'CantarArtAmb3', 'Cantare: ambalajul 3', 12),
    (88223, 'CantarArtAmb4', 'Cantare: ambalajul 4', 12),
    (88224, 'CantarArtAmb5', 'Cantare: ambalajul 5', 12),
    (88225, 'CantarArtAmb6', 'Cantare: ambalajul 6', 12),
    (88226, 'CantarMasaAmb1', 'Cantare: masa ambalajului 1 (kg)', 12),
    (88227, 'CantarMasaAmb2', 'Cantare: masa ambalajului 2 (kg)', 12),
    (88228, 'CantarMasaAmb3', 'Cantare: masa ambalajului 3 (kg)', 12),
    (88229, 'CantarMasaAmb4', 'Cantare: masa ambalajului 4 (kg)', 12),
    (88230, 'CantarMasaAmb5', 'Cantare: masa ambalajului 5 (kg)', 12),
    (88231, 'CantarMasaAmb6', 'Cantare: masa ambalajului 6 (kg)', 12),
    (88232, 'CantarArtTransp1', 'Cantare: mijlocul de transport 1', 12),
    (88233, 'CantarArtTransp2', 'Cantare: mijlocul de transport 2', 12),
    (88234, 'CantarMasaTransp1', 'Cantare: masa mijlocului de transport 1 (kg)', 12),
    (88235, 'CantarMasaTransp2', 'Cantare: masa mijlocului de transport 2 (kg)', 12),
    (88240, 'ScazUmiditate', 'Bonuri de cantarire: formula scazamantului de umiditate', 40),
    (88241, 'ScazStraine', 'Bonuri de cantarire: formula scazamantului de corpuri straine', 40),
    (88242, 'ScazHectolitric', 'Bonuri de cantarire: formula scazamantului de masa hectolitrica', 40),
    (88243, 'ScazSparturi', 'Bonuri de cantarire: formula scazamantului de boabe sparte', 40),
    (88244, 'ScazUlei', 'Bonuri de cantarire: formula scazamantului de ulei', 40),
    (88245, 'ScazProteina', 'Bonuri de cantarire: formula scazamantului de proteina', 40),
    (88246, 'ScazBoabeIncoltite', 'Bonuri de cantarire: formula scazamantului de boabe toxice', 40),
    (88247, 'ScazGluten', 'Bonuri de cantarire: formula scazamantului de gluten', 40),
    (88248, 'CantUtila', 'Bonuri de cantarire: formula cantitatii utile', 40)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0,
       CASE k.simbol WHEN 'TipProtocolCantar' THEN '1' WHEN 'TipCantar' THEN '1'
                     WHEN 'ScazUmiditate' THEN 'CantNeta*(CantAnaliza-CantStas)/(100-CantStas)'
                     WHEN 'CantUtila' THEN 'CantNeta-ScazUmiditate'
                     ELSE CASE WHEN k.tipvaloare = 40 THEN '' ELSE '0' END END
  FROM const1 k
 WHERE k.codconst1 BETWEEN 88210 AND 88248
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT l.valafis, l.codconstluna FROM constluna l
 WHERE l.codconstluna BETWEEN 88210 AND 88248
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = l.codconstluna);
