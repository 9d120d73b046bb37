-- The cost estimate's printout (297), base version: a document list of the purchases behind each material's price.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
VALUES (297, 0, 0, 'Antecalcul', 'Antecalcul', 'Antecalcul', 0, 1, 0,
        E'<al=c><sf=b>Antecalcul preturi materiale\r\n<al=c>Perioada <&_Luna inceput de analiza>.<&_An inceput de analiza> - '
        '<&_Luna sfarsit de analiza>.<&_An sfarsit de analiza>',
        '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0,
        'PKG_LIST_BASE_ANTECALCUL.PROCESSLIST')
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 297, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       v.zec, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'DENUMIRE', 200, 'Articol', 300, 0, 0),
               (1, 'DEN_CLASEAS', 100, 'Clasa', 300, 0, 0),
               (2, 'PRETM', 80, 'Pret mediu ponderat', 0, 1, 4),
               (3, 'ORDINE', 40, 'Ordine', 0, 1, 0),
               (4, 'DATAACHIZ', 70, 'Data achizitie', 0, 2, 0),
               (5, 'CANT', 60, 'Cantitate intrare', 0, 1, 3),
               (6, 'PRET', 80, 'Pret pozitie de stoc', 0, 1, 4)) AS v(nr, f, w, d, sz, tip, zec)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = 297 AND c.listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 297 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 297 AND t.listver = 0);
