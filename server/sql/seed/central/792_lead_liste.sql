-- Stored configurations of document lists whose base versions had none: the treasury printouts (199, 226)
-- and the article price histories (364, 365), document lists over the rows their packages compute.
UPDATE qlvadmin.lists l
   SET name = l.denumire, name1 = l.denumire, fixedcols = 0, isdocument = 1, packetrecords = 0,
       listheader = E'<al=c><sf=b>' || l.denumire, pageheader = '', pagefooter = E'<al=d>Pagina <&_pa>',
       listfooter = '', headerdoch = 0, pflast = 1, lfbreak = 0, leftmargin = 10, rightmargin = 10, topmargin = 10,
       bottommargin = 10, copies = 0, papersize = 0, papertray = 0, portret = 1, filteractive = 0, filterwarn = 0,
       centralizat = 0, condensed = 0, eightlines = 6, quality = 0, pivot = 0, grafic = 0,
       storedprocname = 'PKG_LIST_BASE_DOCTREZOR.PROCESSLIST'
 WHERE l.listid IN (199, 226) AND l.listver = 0 AND l.storedprocname IS NULL;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), l.id, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       v.dec, v.w, 1, 1, 'Arial', 0, 8, 0, v.tip = 1, false, v.d, v.sz, v.tip
  FROM (VALUES (199), (226)) AS l(id)
 CROSS JOIN (VALUES (0, 'DOCTREZOR', 120, 'Document', 100, 0, 0),
                    (1, 'DOC', 100, 'Document asociat', 100, 0, 0),
                    (2, 'VAL', 80, 'Valoare', 0, 1, 2),
                    (3, 'VALLIT', 200, 'Valoare litere', 200, 0, 0),
                    (4, 'MONEDA', 50, 'Moneda', 100, 0, 0),
                    (5, 'TIPDECONT', 80, 'Tip decont', 100, 0, 0),
                    (6, 'TIPTRANZ', 80, 'Tip tranzactie', 100, 0, 0),
                    (7, 'PART', 160, 'Beneficiar/Platitor', 200, 0, 0),
                    (8, 'OBS', 120, 'Observatii', 100, 0, 0)) AS v(nr, f, w, d, sz, tip, dec)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = l.id AND c.listver = 0);

-- The article's price histories (364 purchases, 365 sales) on their server packages.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 1, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, v.proc
  FROM (VALUES (364, 'Istoric intrari', 'PKG_LIST_BASE_ISTORICPRETINTR.PROCESSLIST'),
               (365, 'Istoric vanzari', 'PKG_LIST_BASE_ISTORICPRETIES.PROCESSLIST')) AS v(id, den, proc)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), v.id, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       CASE WHEN v.tip = 1 THEN 4 ELSE 0 END, v.w, 1, 1, 'Arial', 0, 8, 0, v.tip = 1, false, v.d, v.sz, v.tip
  FROM (VALUES (364, 0, 'PREFIXDOC', 40, 'Prefix', 20, 0), (364, 1, 'NRDOC', 50, 'Nr doc.', 0, 1),
               (364, 2, 'DATADOC', 60, 'Data doc.', 0, 2), (364, 3, 'FURNIZOR', 160, 'Furnizor', 200, 0),
               (364, 4, 'CANT', 60, 'Cantitate', 0, 1), (364, 5, 'DEN_UM1', 40, 'UM', 200, 0),
               (364, 6, 'PACHIZ_RON', 70, 'PUA RON', 0, 1), (364, 7, 'DEN_MONEDA', 50, 'Moneda', 200, 0),
               (364, 8, 'CURS', 50, 'Curs', 0, 1), (364, 9, 'PACHIZ_VAL', 70, 'PUA valuta', 0, 1),
               (364, 10, 'PVAL_DOC', 70, 'PU valuta doc', 0, 1), (364, 11, 'PACHIZ_RON_FS', 70, 'PU fara supl.', 0, 1),
               (364, 12, 'DATANIR', 60, 'Data NIR', 0, 2), (364, 13, 'DEN_SUBUNIT', 100, 'Subunitatea', 200, 0),
               (364, 14, 'DEN_GEST', 100, 'Gestiunea', 200, 0), (364, 15, 'OBS', 120, 'Observatii', 450, 0),
               (365, 0, 'PREFIXDOC', 40, 'Prefix', 20, 0), (365, 1, 'NRDOC', 50, 'Nr doc.', 0, 1),
               (365, 2, 'DATADOC', 60, 'Data doc.', 0, 2), (365, 3, 'CLIENT', 160, 'CLIENT', 200, 0),
               (365, 4, 'PU_DOC', 70, 'PU vanz.', 0, 1), (365, 5, 'CANT', 60, 'Cantitate', 0, 1),
               (365, 6, 'DEN_UM1', 40, 'UM', 200, 0), (365, 7, 'PACHIZ_RON', 70, 'PUA RON', 0, 1),
               (365, 8, 'DEN_MONEDA', 50, 'Moneda', 200, 0), (365, 9, 'CURS', 50, 'Curs', 0, 1),
               (365, 10, 'PACHIZ_VAL', 70, 'PUA valuta', 0, 1), (365, 11, 'MONTRANSF', 50, 'Moneda transf.', 200, 0),
               (365, 12, 'CURSTRANSF', 50, 'Curs transf.', 0, 1), (365, 13, 'PUTRANSF', 70, 'PU transf.', 0, 1),
               (365, 14, 'DATANIR', 60, 'Data NIR', 0, 2), (365, 15, 'DEN_SUBUNIT', 100, 'Subunitatea', 200, 0),
               (365, 16, 'DEN_GEST', 100, 'Gestiunea', 200, 0), (365, 17, 'OBS', 120, 'Observatii', 450, 0))
       AS v(id, nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = v.id AND c.listver = 0);
