-- The printed debts situation of a partner (list 455), base version: a document list over the print table of the
-- situation window; administrators have its right and the right to see the balances.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
VALUES (455, 0, 0, 'Situatia datoriilor', 'Situatia datoriilor', 'Situatia datoriilor', 0, 1, 0,
        E'<al=c><sf=b>Situatia datoriilor la <&_Data Referinta>\n<al=s>Sold partener: <&_Sold Partener>  '
        'Sold comercial: <&_Sold comercial>', '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10, 10, 10, 0, 0, 0, 0, 0,
        0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_SITDATORII.PROCESSLIST')
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 455, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       CASE WHEN v.tip = 1 THEN 2 ELSE 0 END, v.w, 1, 1, 'Arial', 0, 8, 0, v.tip = 1, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'TAB', 30, 'Tab', 300, 0),
               (1, 'DOC', 40, 'Doc', 20, 0),
               (2, 'NRDOC', 60, 'NrDoc', 0, 1),
               (3, 'DATADOC', 70, 'Data', 0, 2),
               (4, 'VALOARE', 80, 'Valoare', 0, 1),
               (5, 'REST', 80, 'Rest', 0, 1),
               (6, 'TERMEN', 70, 'Termen', 0, 2),
               (7, 'ZILESCADENTE', 50, 'Zile Scadente', 0, 1),
               (8, 'SIMBOLCONT', 60, 'Cont', 100, 0),
               (9, 'DEN_SUBUNIT', 90, 'Subunitatea', 50, 0),
               (10, 'SEDIU', 90, 'Sediu', 100, 0),
               (11, 'CECNEINCASAT', 40, 'Cec neincasat', 2, 0),
               (12, 'OBS', 120, 'Observatii', 500, 0),
               (13, 'AGENT', 90, 'Agent', 200, 0))
       AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols WHERE listid = 455 AND listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT 455, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 455 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 455 AND t.listver = 0);

INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (45500, 'LISTE_455', 'Situatia datoriilor', 45500, 0, 1),
  (45501, 'SOLDBLIND', 'Vede soldurile partenerilor', 45501, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie IN ('LISTE_455', 'SOLDBLIND')
ON CONFLICT DO NOTHING;

-- The constants the debts situation reads, unset (0) as a new firm has them.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (36160, 'MarjaSoldFactura', 'Situatia datoriilor: marja peste care un rest conteaza', 30),
    (36161, 'SoldFaraCECNeinc', 'Situatia datoriilor: CEC-urile neincasate raman in sold', 12),
    (36162, 'BlocajTermenPlata', 'Blocaj la depasirea termenului de plata', 12),
    (36163, 'BlocajTermenPlataCC', 'Blocaj la depasirea termenului de plata pe comenzi clienti', 12),
    (36164, 'SoldPeSediu', 'Soldul si intarzierea acceptata pe sediul partenerului', 12),
    (36165, 'ZileDepasireAccept', 'Zile de depasire acceptate', 12),
    (36166, 'ZileGratieBlocaj', 'Zile de gratie peste care se blocheaza', 12),
    (36167, 'LimitaCreditSub', 'Limita de credit pe subunitate (2 fara filtru)', 12),
    (36168, 'LimitaCredSold', 'Limita de credit: soldul folosit', 12),
    (36169, 'LimitaCredAviz', 'Limita de credit: avizele nefacturate', 12),
    (36170, 'ModulCereale', 'Modul cereale', 12),
    (36171, 'LimitaCredCMD', 'Limita de credit: comenzile nefacturate', 12),
    (36172, 'ExcludObligFurnizor', 'Situatia datoriilor fara obligatiile de furnizor', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 k WHERE lower(k.simbol) = lower(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, '0' FROM generate_series(36160, 36172) c
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', c FROM generate_series(36160, 36172) c
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = c);
