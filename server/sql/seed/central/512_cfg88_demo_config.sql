-- The stored configuration of the demo list -88 (base version): values by unit, grouped by unit with a grand
-- total, a calculated value and its double, a coloured row rule, headers and footers, and a custom parameter.
INSERT INTO qlvadmin.lists (listid, listver, codset, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, save_name, email_subject,
                            headerdoch, pflast, lfbreak, leftmargin, rightmargin, topmargin, bottommargin, copies,
                            papersize, papertray, portret, filteractive, filterwarn, centralizat, condensed,
                            eightlines, quality, pivot, grafic, storedprocname)
VALUES (-88, 0, 0, 'Valori pe gestiuni (demo)', 'Values by unit (demo)', 1, 0, 0,
        E'<al=c><sf=b>Valori pe gestiuni\r\n<&_nu>', '', E'<al=d>Pagina <&_pa>', E'Intocmit: <&_op>',
        'Valori_<&_nu>', 'Valori pe gestiuni', 0, 1, 0, 10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0,
        'PKG_LISTA_DEMO.PROCESSLIST');

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), -88, 0, v.nr, 0, 0, v.vis, 0, v.f, v.tot, v.num, v.al,
       16777215, v.dec, v.w, 1, 1, 'Arial', 0, 8, 0, v.num, v.calc, v.d, v.sz, v.tip
  FROM (VALUES (0, true, 'CODGEST', 'F', false, 0, 0, 60, false, 'Gestiune', 10, 1),
               (1, true, 'DENUMIRE', 'F', false, 0, 0, 200, false, 'Denumire', 100, 0),
               (2, true, 'QTY', 'T', true, 1, 3, 80, false, 'Cantitate', 0, 1),
               (3, true, 'PRICE', 'F', true, 1, 2, 80, false, 'Pret', 0, 1),
               (4, true, 'VALOARE', 'T', true, 1, 2, 90, false, 'Valoare', 0, 1),
               (5, true, 'A', 'T', true, 1, 2, 90, true, 'A', 0, 1),
               (6, true, 'B', 'T', true, 1, 2, 90, true, 'B', 0, 1),
               (-2, false, 'COLOR', 'F', false, 0, 0, 10, false, 'COLOR', 0, 1))
       AS v(nr, vis, f, tot, num, al, dec, w, calc, d, sz, tip);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT -88, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c WHERE c.listid = -88 AND c.listver = 0;

INSERT INTO qlvadmin.listgroups (listid, listver, fieldnr, hasnrcol, color, topstyle, bottomstyle, topcolor,
                                 bottomcolor, hasheader, hasfooter, pagebreak, skipinitsold, header, footer,
                                 header1, footer1, fieldname, grup, descresc, fontname, fontstyle, fontsize,
                                 fontcolor, grafic)
VALUES (-88, 0, 0, true, 14737632, 1, 1, 0, 0, true, true, false, false, 'Gestiunea <&_CODGEST>',
        'Total gestiune <&_CODGEST>', 'Unit <&_CODGEST>', 'Unit total <&_CODGEST>', 'CODGEST', true, false,
        'Arial', 1, 8, 0, 0),
       (-88, 0, -1, false, 12632256, 2, 2, 0, 0, false, true, false, false, '', 'TOTAL GENERAL:', '',
        'GRAND TOTAL:', '', true, false, 'Arial', 1, 8, 0, 0);

INSERT INTO qlvadmin.listcalc (listid, listver, tip, fieldname, expresie) VALUES
  (-88, 0, 0, 'A', '[QTY]*[PRICE]'),
  (-88, 0, 0, 'B', '[A]*2'),
  (-88, 0, 3, 'VALOARE', '<OnlyLine>[VALOARE] > 100');

INSERT INTO qlvadmin.listsql (listid, listver, tip, fieldname, sql) VALUES
  (-88, 0, 9, '', 'SELECT ''<Proiect>'' AS proiect, 1 AS unu');
