-- Production launches: the right of the launch views, held by the administrators' group, and a number book of
-- launches (template 62) at the head office and at the shop.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (88901, 'LANSPROD', 'Lansari in productie', 88901, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie = 88901
ON CONFLICT DO NOTHING;

INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (88962, 'LP', 'Lansari in productie', 'LP', 1, 9999, 0, 1),
  (88963, 'LPM', 'Lansari in productie magazin', 'LPM', 1, 9999, 0, 2)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (88962, 88962, 62), (88963, 88963, 62)
ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr)
SELECT nextval('seq_docfree'), c, 1, 9999 FROM (VALUES (88962), (88963)) x (c)
 WHERE NOT EXISTS (SELECT 1 FROM docfree f WHERE f.codcarnet = x.c);

-- The firm constants the launch reads, at their neutral value (what a missing one reads): the plain need, a launched
-- quantity held to the rest, orders per section, work team and shift, no centralised section, no work-team check,
-- no remarks or extension fields copied, no task mask, the article generator and the automatic resolutions off, the
-- order window's newer Gantt, no automatic material reservation.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (88911, 'CalculLansari', 'Calcul necesar lansari (1 previzionat, 3 din rezervari)', 12),
    (88912, 'LegaturaLansCmdCli', 'Lansare peste restul comenzii client (2 permis)', 12),
    (88913, 'LansPeProdus', 'O comanda interna pe fiecare rand de necesar', 12),
    (88914, 'LansGestCentr', 'Sectii cu necesar centralizat', 40),
    (88915, 'ObsCmdIntDinCmdCli', 'Observatiile comenzilor client pe comanda interna', 12),
    (88916, 'CmdIntExtCmdCli', 'Campurile extensie ale liniei client pe comanda interna', 12),
    (88917, 'MascaTaskCI', 'Masca taskului comenzii interne', 40),
    (88918, 'AutoGenObiect', 'Generare automata obiecte', 12),
    (88919, 'AutoValAtribut', 'Valori atribute automate', 12),
    (88920, 'AttrCorelate', 'Atribute corelate', 12),
    (88921, 'GanttVechi', 'Gantt vechi in comenzi', 12),
    (88922, 'CmdPPrelRezCmdC', 'Rezervari materiale automate la linii importate', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 k WHERE lower(k.simbol) = lower(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, CASE WHEN c IN (88914, 88917) THEN '' ELSE '0' END FROM generate_series(88911, 88922) c
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT CASE WHEN c IN (88914, 88917) THEN '' ELSE '0' END, c FROM generate_series(88911, 88922) c
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = c);
