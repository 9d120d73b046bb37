-- The treasury printouts' base versions: the document (199) and one line or a person's settlement (226),
-- document lists over the rows the treasury package computes.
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
