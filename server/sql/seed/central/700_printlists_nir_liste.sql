-- The printed goods receipt (100, from another subunit 170, from production or a transfer 169, their reverse
-- sides 244-246), the printed serials of a stock line (280), the input document (371) and its weighing note
-- (376), base versions: document lists over the lines
-- the receipt packages compute.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, v.proc
  FROM (VALUES (100, 'Nota de receptie', 'PKG_LIST_BASE_NIR.PROCESSLIST'),
               (169, 'Nota de receptie - transfer', 'PKG_LIST_BASE_NIR.PROCESSLIST'),
               (170, 'Nota de receptie - subunitate', 'PKG_LIST_BASE_NIR.PROCESSLIST'),
               (244, 'Nota de receptie - verso', 'PKG_LIST_BASE_NIR.PROCESSLIST'),
               (245, 'Nota de receptie - transfer verso', 'PKG_LIST_BASE_NIR.PROCESSLIST'),
               (246, 'Nota de receptie - subunitate verso', 'PKG_LIST_BASE_NIR.PROCESSLIST'),
               (280, 'Serii receptie', 'PKG_LIST_BASE_NIRSERII.PROCESSLIST'),
               (371, 'Document intrare', 'PKG_LIST_BASE_DOCINTR.PROCESSLIST'),
               (376, 'Nota de cantar', 'PKG_LIST_BASE_NOTACANTARINTR.PROCESSLIST')) AS v(id, den, proc)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), l.id, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (100), (169), (170), (244), (245), (246), (371)) AS l(id)
 CROSS JOIN (VALUES (0, 'ORD', 30, 'Ordine', 0, 1),
                    (1, 'DENUMIRE', 200, 'Articol', 250, 0),
                    (2, 'DEN_UM1', 40, 'UM', 100, 0),
                    (3, 'CANTNIR', 60, 'CantNIR', 0, 1),
                    (4, 'PRET', 70, 'PretNIR cu TVA', 0, 1),
                    (5, 'VALOARE', 80, 'Valoare cu TVA', 0, 1)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = l.id AND c.listver = 0)
UNION ALL
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 280, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'ARTICOL', 200, 'Articol', 100, 0),
               (1, 'SERIE', 120, 'Serie', 100, 0),
               (2, 'CANT', 60, 'Cant', 0, 1)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = 280 AND c.listver = 0)
UNION ALL
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 376, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'ART', 200, 'Articol', 200, 0),
               (1, 'NET', 60, 'Net', 0, 1),
               (2, 'IDX', 40, 'Index', 0, 1)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = 376 AND c.listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid IN (100, 169, 170, 244, 245, 246, 280, 371, 376) AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = c.listid AND t.listver = 0);
