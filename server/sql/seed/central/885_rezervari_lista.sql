-- List 261, the reservations of an order: its base version over the rows the reservations window prepares.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
VALUES (261, 0, 0, 'Rezervari produse/materiale', 'Rezervari produse/materiale', 'Rezervari produse/materiale', 0, 1,
        0, E'<al=c><sf=b>Rezervari produse/materiale', '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10, 10, 10, 0, 0,
        0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_REZDOC.PROCESSLIST')
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 261, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'PRODUS', 160, 'Produs', 200, 0),
               (1, 'CANTACCEPTAT', 60, 'Cant. produs', 0, 1),
               (2, 'COMPONENT', 160, 'Component', 200, 0),
               (3, 'GESTIUNE', 90, 'Rezervare - gestiune', 30, 0),
               (4, 'NECESAR', 60, 'Necesar', 0, 1),
               (5, 'REZSTOC', 60, 'Rezervari din stoc', 0, 1),
               (6, 'CERFURN', 60, 'Comenzi furnizori', 0, 1),
               (7, 'NESOSIT', 60, 'Comenzi furnizori nesosite', 0, 1),
               (8, 'NEACOPERIT', 60, 'Neacoperit', 0, 1)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = 261 AND c.listver = 0);
INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 261 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 261 AND t.listver = 0);
