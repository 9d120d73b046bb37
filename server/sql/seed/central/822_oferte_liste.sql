-- The printouts of offers, of an offer's pro-forma and of a voucher, base versions.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, v.proc
  FROM (VALUES (128, 'Oferta client', 'PKG_LIST_BASE_OFERTADOC.PROCESSLIST'),
               (150, 'Oferta furnizor', 'PKG_LIST_BASE_OFERTADOC.PROCESSLIST'),
               (397, 'Proforma oferta', 'PKG_LIST_BASE_OFEPROFORMA.PROCESSLIST'),
               (420, 'Voucher', 'PKG_LIST_BASE_VOUCHERDOC.PROCESSLIST')) AS v(id, den, proc)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), v.id, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (128, 0, 'ART', 200, 'Denumire', 200, 0), (128, 1, 'UM', 40, 'UM', 100, 0),
               (128, 2, 'CANTMIN', 60, 'Cantitate minima', 0, 1), (128, 3, 'PRET', 70, 'Pret unitar', 0, 1),
               (150, 0, 'ART', 200, 'Denumire', 200, 0), (150, 1, 'UM', 40, 'UM', 100, 0),
               (150, 2, 'CANTMIN', 60, 'Cantitate minima', 0, 1), (150, 3, 'PRET', 70, 'Pret unitar', 0, 1),
               (397, 0, 'ART', 200, 'Articol', 200, 0), (397, 1, 'UM', 40, 'UM', 100, 0),
               (397, 2, 'CANT', 60, 'Cant Doc ', 0, 1), (397, 3, 'PU', 70, 'Pret Unitar', 0, 1),
               (397, 4, 'VAL', 80, 'Valoare', 0, 1),
               (420, 0, 'OBS', 200, 'Denumire', 200, 0), (420, 1, 'PART', 200, 'Partener', 200, 0),
               (420, 2, 'VALOARE', 80, 'Valoare', 100, 0), (420, 3, 'REST', 80, 'Rest', 100, 0))
         AS v(id, nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = v.id AND c.listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid IN (128, 150, 397, 420) AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = c.listid AND t.listver = 0);
