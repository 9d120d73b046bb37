-- The printed financial statement (139), base version: a document list whose columns the statement window
-- describes on each print. The rights of the statement definitions and of the list; administrators have them.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
VALUES (139, 0, 0, 'Situatie financiara', 'Situatie financiara', 'Situatie financiara', 0, 1, 0,
        E'<al=c><sf=b><&_Denumire formular> (<&_Cod formular>)', '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10, 10,
        10, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_SITFIN.PROCESSLIST')
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (13900, 'LISTE_139', 'Situatie financiara', 13900, 0, 1),
  (70001, 'SITFIN', 'Situatii financiare', 70001, 0, 0),
  (70002, 'SITFINIFRS', 'Situatii financiare IFRS', 70002, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie
 WHERE codexternfunctie IN ('LISTE_139', 'SITFIN', 'SITFINIFRS')
ON CONFLICT DO NOTHING;

-- The static columns a statement can have; the month columns are described on each print.
INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 139, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       CASE WHEN v.tip = 1 THEN 2 ELSE 0 END, v.w, 1, 1, 'Arial', 0, 8, 0, v.tip = 1, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'C1', 250, 'Denumire', 250, 0), (1, 'N1', 40, 'Rand', 0, 1), (2, 'N2', 80, 'Valoare 1', 0, 1),
               (3, 'N3', 80, 'Valoare 2', 0, 1), (4, 'N4', 80, 'Valoare 3', 0, 1), (5, 'N5', 80, 'Valoare 4', 0, 1),
               (6, 'TIPLINIE', 80, 'Tip linie', 250, 0), (7, 'OBSLINIE', 100, 'Obs. linie', 250, 0),
               (8, 'VALSUPLIM', 80, 'Val. bugetata', 0, 1), (9, 'CORELATIE', 150, 'Corelatie', 1500, 0))
       AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols WHERE listid = 139 AND listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT 139, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 139 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 139 AND t.listver = 0);
