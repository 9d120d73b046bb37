-- The printed quality certificates, base versions: of an output or a transfer (171), of one certificate (172)
-- and of a receipt (324), over the lines their packages compute.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, v.proc
  FROM (VALUES (171, 'Certificate de calitate', 'PKG_LIST_BASE_CERTIFLIVR.PROCESSLIST'),
               (172, 'Certificat de calitate', 'PKG_LIST_BASE_CERTIF.PROCESSLIST'),
               (324, 'Certificate de calitate - receptie', 'PKG_LIST_BASE_CERTIFNIR.PROCESSLIST')) AS v(id, den, proc)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), l.id, 0, c.nr, 0, 0, true, 0, c.f, 'F', false, 0, 16777215,
       0, c.w, 1, 1, 'Arial', 0, 8, 0, false, false, c.d, c.sz, c.tip
  FROM (VALUES (171), (172), (324)) AS l(id)
 CROSS JOIN (VALUES (0, 'CERTIFICAT', 100, 'Certificat', 100, 0), (1, 'ARTICOL', 200, 'Articol', 200, 0),
                    (2, 'SERIE', 100, 'Serie', 75, 0), (3, 'PARTENER', 160, 'Certif. Partener', 200, 0))
       AS c(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols x WHERE x.listid = l.id AND x.listver = 0);
