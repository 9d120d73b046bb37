-- The price-change labels list of the workstations (495, base version): a document list of the articles whose
-- price a take-over changed, its labels printed by the tray agent.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
VALUES (495, 0, 0, 'Modificari de pret', 'Modificari de pret', 'Price changes', 0, 1, 0,
        E'<al=c><sf=b>Modificari de pret', '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10, 10, 10, 0, 0, 0, 1, 0,
        0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_SYNCPRETRETAIL.PROCESSLIST')
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 495, 0, v.nr, 0, 0, true, 0, v.f, 'F', v.num, v.al, 16777215,
       v.dec, v.w, 1, 1, 'Arial', 0, 8, 0, v.num, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'ART', false, 0, 0, 200, 'Articol', 200, 0),
               (1, 'CODINTERN', false, 0, 0, 80, 'Cod intern', 80, 0),
               (2, 'CODEXTERN', false, 0, 0, 100, 'Cod extern', 80, 0),
               (3, 'PRETVECHI', true, 1, 2, 80, 'Pret Vechi', 0, 1),
               (4, 'PRETNOU', true, 1, 2, 80, 'Pret Nou', 0, 1))
       AS v(nr, f, num, al, dec, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols WHERE listid = 495 AND listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT 495, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 495 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 495 AND t.listver = 0);
