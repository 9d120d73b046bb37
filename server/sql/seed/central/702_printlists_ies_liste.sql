-- The printed output document (101; cash-register sales 109, consumption note 110, output to another
-- subunit 86, invoice and delivery-note kinds 140-142), base versions: document lists over the lines the
-- output package computes.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_DOCIES.PROCESSLIST'
  FROM (VALUES (86, 'Iesire catre subunitate'), (101, 'Factura'), (109, 'Vanzari casa de marcat'),
               (110, 'Bon de consum'), (140, 'Factura - aviz'), (141, 'Factura - aviz tip 26'),
               (142, 'Factura tip 21')) AS v(id, den)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), l.id, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (86), (101), (109), (110), (140), (141), (142)) AS l(id)
 CROSS JOIN (VALUES (0, 'IDX', 30, 'Index', 0, 1),
                    (1, 'ART', 200, 'Articol', 200, 0),
                    (2, 'UM', 40, 'UM', 100, 0),
                    (3, 'CANT', 60, 'Cant Doc', 0, 1),
                    (4, 'PU', 70, 'Pret Unitar', 0, 1),
                    (5, 'VAL', 80, 'Valoare', 0, 1)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = l.id AND c.listver = 0);
