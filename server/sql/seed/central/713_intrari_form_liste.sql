-- The self-invoice of an input document (456; 457 for invoices of earlier delivery notes) and the measurement
-- sheet of a production line (227), base versions: document lists over the lines their packages compute.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, v.proc
  FROM (VALUES (456, 'Autofactura', 'PKG_LIST_BASE_DOCAUTOFACT.PROCESSLIST'),
               (457, 'Autofactura la avize', 'PKG_LIST_BASE_DOCAUTOFACT.PROCESSLIST'),
               (227, 'Fisa de masuratori', 'PKG_LIST_BASE_FISAMAS.PROCESSLIST')) AS v(id, den, proc)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), l.id, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (456), (457)) AS l(id)
 CROSS JOIN (VALUES (0, 'IDX', 30, 'Index', 0, 1),
                    (1, 'ART', 200, 'Articol', 200, 0),
                    (2, 'UM', 40, 'UM', 100, 0),
                    (3, 'CANT', 60, 'Cant Doc ', 0, 1),
                    (4, 'PU', 70, 'Pret Unitar', 0, 1),
                    (5, 'VAL', 80, 'Valoare', 0, 1),
                    (6, 'TVA', 70, 'TVA', 0, 1)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = l.id AND c.listver = 0)
UNION ALL
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 227, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'DESCRIERE', 200, 'Descriere', 200, 0),
               (1, 'VALOARE', 70, 'Valoare', 0, 1),
               (2, 'STARE', 50, 'Stare', 50, 0)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = 227 AND c.listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid IN (456, 457, 227) AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = c.listid AND t.listver = 0);
