-- The project printout (143), base version: the nodes of the project's structure under its header.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
VALUES (143, 0, 0, 'Proiect productie', 'Proiect productie', 'Proiect productie', 0, 1, 0,
        E'<al=c><sf=b>Proiect productie <&_Produs>\r\n<al=c>Versiunea <&_Versiune> din <&_Data>, intocmit <&_Intocmita>' ||
        E'\r\n<al=c>Clasa <&_Clasa>, metoda <&_Metoda>, cantitate <&_Cantitate>',
        '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0,
        'PKG_LIST_BASE_PROIECT.PROCESSLIST')
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 143, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       v.zec, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'ORDINE', 60, 'Ordine', 250, 0, 0),
               (1, 'OBIECT', 200, 'Component', 250, 0, 0),
               (2, 'UM', 40, 'UM', 100, 0, 0),
               (3, 'CANT', 60, 'Cantitate', 0, 1, 3),
               (4, 'NIVEL', 40, 'Nivel', 0, 1, 0),
               (5, 'POZITIE', 40, 'Pozitie', 0, 1, 0),
               (6, 'OBS', 150, 'Observatii reteta', 300, 0, 0)) AS v(nr, f, w, d, sz, tip, zec)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = 143 AND c.listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 143 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 143 AND t.listver = 0);
