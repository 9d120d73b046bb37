-- The supplier-order generator: the rights of its seven working methods and of the accepted quantities of need
-- documents, held by the administrators' group; the firm constants it reads, with the values a missing constant
-- reads; and number books of supplier orders (template 8) and internal production orders (53) at the head office and
-- the shop. Its cases' suppliers, supply days, durations and reservations are the tests' own rows: the shared demo
-- partners, their locations and the demo articles are counted and read by other families' tests.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (86001, 'GENCMDFURNOPT1', 'Generator comenzi furnizori: necesar din comenzi cu rezervari', 86001, 0, 0),
  (86002, 'GENCMDFURNOPT2', 'Generator comenzi furnizori: stoc optim', 86002, 0, 0),
  (86003, 'GENCMDFURNOPT3', 'Generator comenzi furnizori: necesar de aprovizionat', 86003, 0, 0),
  (86004, 'GENCMDFURNOPT4', 'Generator comenzi furnizori: media zilnica a cererilor', 86004, 0, 0),
  (86005, 'GENCMDFURNOPT5', 'Generator comenzi furnizori: conform vanzari', 86005, 0, 0),
  (86006, 'GENCMDFURNOPT6', 'Generator comenzi furnizori: vanzari previzionate', 86006, 0, 0),
  (86007, 'GENCMDFURNOPT7', 'Generator comenzi furnizori: vanzari previzionate pe zi/furnizori', 86007, 0, 0),
  (86008, 'GENCFNECESAR', 'Generator comenzi furnizori: cantitati acceptate pe necesar', 86008, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 86001 AND 86008
ON CONFLICT DO NOTHING;

INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, 12 FROM (VALUES
    (86010, 'ValidCantCtrF', 'Validare cantitate contracte furnizori'),
    (86011, 'GenCmdFAsigMat', 'Generator comenzi furnizori: asigurare materii prime'),
    (86012, 'PretAprovEditabil', 'Generator comenzi furnizori: pret de aprovizionare editabil'),
    (86013, 'FacturabileOnly', 'Generator comenzi furnizori: doar articole facturabile'),
    (86014, 'BancaCursPUV', 'Generator comenzi furnizori: banca cursului valutar'),
    (86015, 'GenCmdFCantLimitat', 'Generator comenzi furnizori: cantitate finala needitabila'),
    (86016, 'DuriReadOnly', 'Dimensiuni needitabile'),
    (86017, 'GenCmdFPeTermen', 'Generator comenzi furnizori: o comanda pe termen de livrare'),
    (86018, 'GenCmdFNecVanzPrev', 'Generator comenzi furnizori: coloana necesarului din vanzari previzionate'),
    (86019, 'GENCMDFCONTURI', 'Generator comenzi furnizori: conturile materialelor necesarului de aprovizionat')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, '0' FROM generate_series(86010, 86019) c
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', c FROM generate_series(86010, 86019) c
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = c);

INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (86081, 'CF', 'Comenzi furnizori', 'CF', 1, 9999, 0, 1),
  (86082, 'CFM', 'Comenzi furnizori magazin', 'CFM', 1, 9999, 0, 2),
  (86531, 'CIC', 'Comenzi interne de productie', 'CIC', 1, 9999, 0, 1),
  (86532, 'CICM', 'Comenzi interne de productie magazin', 'CICM', 1, 9999, 0, 2)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES
  (86081, 86081, 8), (86082, 86082, 8), (86531, 86531, 53), (86532, 86532, 53)
ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr)
SELECT nextval('seq_docfree'), c, 1, 9999 FROM (VALUES (86081), (86082), (86531), (86532)) x (c);

-- the constants of the supplier choice, the proposals and the generation, with the values a missing constant reads
-- (the order extension's field is a text)
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, CASE WHEN c = 86022 THEN 40 ELSE 12 END FROM (VALUES
    (86020, 'AprobariCmdFurn', 'Aprobari comenzi furnizori'),
    (86021, 'GenApObs', 'Generator comenzi furnizori: comenzile clientilor acoperite in observatii'),
    (86022, 'GenCmdFCampAut', 'Generator comenzi furnizori: campul extensiei comenzii completat automat'),
    (86023, 'RotCantOptim', 'Generator comenzi furnizori: rotunjire la cantitatea optima a ofertei'),
    (86024, 'WarnRoundApr', 'Generator comenzi furnizori: confirmare la rotunjirea cantitatii')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, CASE WHEN c = 86022 THEN '' ELSE '0' END FROM generate_series(86020, 86024) c
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT CASE WHEN c = 86022 THEN '' ELSE '0' END, c FROM generate_series(86020, 86024) c
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = c);
