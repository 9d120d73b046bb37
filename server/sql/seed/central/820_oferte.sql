-- Offers: the rights of the client and the supplier offers' views and of the agent asked on offers, held by the
-- administrators' group, and one number book of each offer type at the head office.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (82001, 'OFERTECLI', 'Oferte catre clienti', 82001, 0, 0),
  (82002, 'OFERTEFURN', 'Oferte de la furnizori', 82002, 0, 0),
  (82003, 'AGENTIESIRI', 'Agent diferit de al partenerului', 82003, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 82001 AND 82003
ON CONFLICT DO NOTHING;

INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (82050, 'OFC', 'Oferte clienti', 'OFC', 1, 9999, 0, 1),
  (82051, 'OFF', 'Oferte furnizori', 'OFF', 1, 9999, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (82050, 82050, 50), (82051, 82051, 51)
ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES
  (nextval('seq_docfree'), 82050, 1, 9999), (nextval('seq_docfree'), 82051, 1, 9999);

-- Seeing purchase prices, margins and stock values on offers is the firm's right "BLIND" (defined with the lists'
-- rights, administrators have it).

-- The constants the offers read, defined with the values the program takes when they are missing.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (82010, 'OfFinImplicit', 'Oferte: finalizate implicit', 12),
    (82011, 'OfeDataStart', 'Oferte: data de inceput implicit azi', 12),
    (82012, 'AllOfe', 'Oferte clienti: 2 = doar cele valabile in luna de lucru', 12),
    (82013, 'DocUsersOferte', 'Oferte: doar ale utilizatorilor permisi', 40),
    (82014, 'ViewMareOfCExt', 'Oferte clienti: coloane din extensie', 12),
    (82015, 'AprobariOferte', 'Oferte furnizori: nivele de aprobare', 12),
    (82016, 'MaxAprobOferta', 'Oferte furnizori: numarul de nivele de aprobare', 12),
    (82017, 'PersContactOferte', 'Oferte: persoana de contact obligatorie', 12),
    (82018, 'AgentOfeCli', 'Oferte clienti: agent obligatoriu', 12),
    (82019, 'CereDateOfertaExt', 'Oferte: cere datele din extensie la salvare', 12),
    (82021, 'OfeValidareDuplicat', 'Oferte: validare articole in conditii existente', 12),
    (82022, 'ArtDiscOfeC', 'Oferte clienti: articolul de discount', 12),
    (82023, 'OfePrAchizExclSupl', 'Oferte clienti: pret achizitie fara suplimentari', 12),
    (82024, 'OfeCZileValabilitate', 'Oferte clienti: zile de valabilitate', 12),
    (82025, 'OfeNoDialogSelAllArt', 'Oferte: fara dialog la selectia tuturor articolelor (1 = da)', 12),
    (82026, 'CheckOfertaFurn', 'Oferte clienti: doar cu oferta de la furnizor', 12),
    (82027, 'OfeCatPretRef', 'Oferte: categoria pretului de referinta', 12),
    (82028, 'RecodificArtCodOfe', 'Oferte: recodificare cod oferta', 12),
    (82029, 'OfeZileSiDiscSelArt', 'Oferte: zile si discount la selectia articolelor', 12),
    (82030, 'DuriReadOnly', 'Oferte furnizori: dimensiuni needitabile', 12),
    (82031, 'CRMSelectArt', 'Oferte din oportunitati: doar servicii post-vanzare', 12),
    (82032, 'OfeAplicCalcMarja', 'Oferte: recalcul pret achizitie la salvare', 12),
    (82033, 'AtentionareDiscOfert', 'Oferte clienti: atentionare discount la salvare', 12),
    (82034, 'OfFurnVariabila', 'Oferte furnizori: oferta variabila', 12),
    (82035, 'MonedaOFE', 'Oferte clienti: moneda implicita', 12),
    (82036, 'PrintNeaprobat', 'Oferte: listare neaprobate', 12),
    (82037, 'AccesModifMonOfCli', 'Oferte clienti: moneda modificata cu aprobare', 12),
    (82038, 'ExclusFaraAtrib', 'Articole: excluse fara atribute', 12),
    (82039, 'AllGest', 'Gestiuni: toate', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, v.v
  FROM const1 k CROSS JOIN LATERAL (SELECT CASE k.simbol WHEN 'OfeNoDialogSelAllArt' THEN '2'
                                                         WHEN 'OfeZileSiDiscSelArt' THEN '1'
                                                         ELSE CASE WHEN k.tipvaloare = 12 THEN '0' ELSE '' END END v) v
 WHERE k.codconst1 BETWEEN 82010 AND 82039
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT l.valafis, k.codconst1
  FROM const1 k JOIN constluna l ON l.codconstluna = k.codconst1
 WHERE k.codconst1 BETWEEN 82010 AND 82039
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = k.codconst1);
