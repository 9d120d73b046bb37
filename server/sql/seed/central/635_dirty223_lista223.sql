-- The documents whose accounting a change touched (223, base version): a document list printed from the
-- journal's window of affected documents.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
VALUES (223, 0, 0, 'Documente afectate', 'Documente afectate', 'Affected documents', 0, 1, 0,
        E'<al=c><sf=b>Documente a caror contabilitate e afectata', '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10,
        10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_DIRTY.PROCESSLIST')
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 223, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'DATADOC', 70, 'Data doc.', 0, 2),
               (1, 'DOCUMENT', 160, 'Document', 100, 0),
               (2, 'OBS', 160, 'Observatii', 100, 0),
               (3, 'SUBUNITATEA', 120, 'Subunitatea', 100, 0),
               (4, 'NUMEDOC', 120, 'Tip document', 100, 0))
       AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols WHERE listid = 223 AND listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT 223, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 223 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 223 AND t.listver = 0);
