-- The printed transfer note (79), price-change note (87) and transfer weighing note (233), base versions: document
-- lists over the lines the transfer packages compute.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, v.proc
  FROM (VALUES (79, 'Transfer intre gestiuni', 'PKG_LIST_BASE_TRANSFDOC.PROCESSLIST'),
               (87, 'Modificare de pret', 'PKG_LIST_BASE_MODIFPRETDOC.PROCESSLIST'),
               (233, 'Nota de cantar transfer', 'PKG_LIST_BASE_NOTACANTARTRANSF.PROCESSLIST')) AS v(id, den, proc)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), v.id, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (79, 0, 'ART', 200, 'Articol', 200, 0), (79, 1, 'CANT', 60, 'Cantitate', 0, 1),
               (79, 2, 'UM', 40, 'UM', 50, 0), (79, 3, 'PUINREG_S', 70, 'Pret inreg. sursa', 0, 1),
               (79, 4, 'PUINREG_D', 70, 'Pret inreg. destinatie', 0, 1), (79, 5, 'GESTSURSA', 100, 'Gestiune sursa', 100, 0),
               (87, 0, 'ART', 200, 'Articol', 200, 0), (87, 1, 'CANT', 60, 'Cantitate', 0, 1),
               (87, 2, 'PUINREG_S', 70, 'Pret inreg. sursa', 0, 1), (87, 3, 'PUINREG_D', 70, 'Pret inreg. destinatie', 0, 1),
               (87, 4, 'PUINREGTVA_S', 70, 'Pmed. inreg. cu TVA sursa', 0, 1),
               (233, 0, 'ART', 200, 'Articol', 200, 0), (233, 1, 'NET', 60, 'Net', 0, 1),
               (233, 2, 'BRUT', 60, 'Brut', 0, 1), (233, 3, 'IDX', 40, 'Index', 0, 1)) AS v(id, nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = v.id AND c.listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid IN (79, 87, 233) AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = c.listid AND t.listver = 0);
