-- The base versions of the payment documents' lists: the document (356), the payments of one payee (424) and the
-- purchase plan of the authorisations (466), over the lines their packages list. Amounts print with their two
-- decimals.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT 356, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_DOCPLATI.PROCESSLIST'
  FROM (VALUES ('Ordin de plata')) AS v(den)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 356, 0, c.nr, 0, 0, true, 0, c.f, 'F', false, 0, 16777215,
       CASE WHEN c.tip = 1 AND c.f <> 'NRDOC' THEN 2 ELSE 0 END, c.w, 1, 1, 'Arial', 0, 8, 0,
       c.tip = 1 AND c.f <> 'NRDOC', false, c.d, c.sz, c.tip
  FROM (VALUES (0, 'DENFURN', 200, 'Furnizor', 500, 0),
               (1, 'PREFIXDOC', 50, 'Doc.Prefix', 500, 0),
               (2, 'NRDOC', 60, 'Doc.Numar', 0, 1),
               (3, 'VALDOC', 80, 'Doc.Valoare', 0, 1),
               (4, 'TERMEN', 70, 'Termen', 0, 2),
               (5, 'VALOARE', 80, 'Valoare', 0, 1),
               (6, 'CONTDEST', 160, 'Cont Dest.', 500, 0),
               (7, 'SOLDBUGET', 80, 'Sold buget', 0, 1))
       AS c(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols x WHERE x.listid = 356 AND x.listver = 0);

INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT 424, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_DOCPLATIP.PROCESSLIST'
  FROM (VALUES ('Plati catre furnizor')) AS v(den)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 424, 0, c.nr, 0, 0, true, 0, c.f, 'F', false, 0, 16777215,
       CASE WHEN c.tip = 1 AND c.f <> 'NRDOC' THEN 2 ELSE 0 END, c.w, 1, 1, 'Arial', 0, 8, 0,
       c.tip = 1 AND c.f <> 'NRDOC', false, c.d, c.sz, c.tip
  FROM (VALUES (0, 'DENFURN', 200, 'Furnizor', 500, 0),
               (1, 'PREFIXDOC', 50, 'Doc.Prefix', 500, 0),
               (2, 'NRDOC', 60, 'Doc.Numar', 0, 1),
               (3, 'DATADOC', 70, 'Doc.Data', 0, 2),
               (4, 'VALDOC', 80, 'Doc.Valoare', 0, 1),
               (5, 'TERMEN', 70, 'Termen', 0, 2),
               (6, 'VALOARE', 80, 'Valoare', 0, 1),
               (7, 'CONTDEST', 160, 'Cont Dest.', 500, 0))
       AS c(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols x WHERE x.listid = 424 AND x.listver = 0);

INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT 466, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_PLANACHIZ.PROCESSLIST'
  FROM (VALUES ('Plan achizitii')) AS v(den)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 466, 0, c.nr, 0, 0, true, 0, c.f, 'F', false, 0, 16777215,
       CASE WHEN c.tip = 1 AND c.f <> 'NRDOC' THEN 2 ELSE 0 END, c.w, 1, 1, 'Arial', 0, 8, 0,
       c.tip = 1 AND c.f <> 'NRDOC', false, c.d, c.sz, c.tip
  FROM (VALUES (0, 'CCDENUMIRE', 200, 'Centru de cost', 200, 0),
               (1, 'VAL_BUGET', 90, 'Valoare bugetate', 0, 1),
               (2, 'VAL_PLATI', 90, 'Valoare plati', 0, 1),
               (3, 'DIFERENTA', 90, 'Rest', 0, 1))
       AS c(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols x WHERE x.listid = 466 AND x.listver = 0);
