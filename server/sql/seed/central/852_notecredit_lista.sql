-- The printed payment-term discounts of a credit note (list 474), base version: a document list over the list's
-- working table; administrators have its right.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
VALUES (474, 0, 0, 'Discounturi termen', 'Discounturi termen', 'Discounturi termen', 0, 1, 0,
        '<al=c><sf=b>Discounturi termen', '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10, 10, 10, 0, 0, 0, 0, 0,
        0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_NOTECREDITT.PROCESSLIST')
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 474, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       CASE WHEN v.tip = 1 THEN 2 ELSE 0 END, v.w, 1, 1, 'Arial', 0, 8, 0, v.tip = 1, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'ARTICOL', 110, 'Articol', 250, 0),
               (1, 'DOC', 90, 'Doc', 250, 0),
               (2, 'MONEDA', 40, 'Moneda', 100, 0),
               (3, 'TERMEN', 60, 'Termen', 0, 2),
               (4, 'SEDIU', 90, 'Sediu partener', 250, 0),
               (5, 'CURS', 50, 'Curs', 0, 1),
               (6, 'VALDOC', 70, 'Valoare doc.', 0, 1),
               (7, 'VALLEI', 70, 'Valoare doc. lei', 0, 1),
               (8, 'VALPLATA', 70, 'Valoare plata', 0, 1),
               (9, 'DOCPLATA', 90, 'Doc. plata', 250, 0),
               (10, 'ZILEPLATA', 40, 'Zile plata', 0, 1),
               (11, 'DISCOUNT', 50, 'Discount', 0, 1),
               (12, 'VALOAREOLD', 60, 'Discount vechi', 0, 1),
               (13, 'VALOARE', 60, 'Discount', 0, 1),
               (14, 'OBS', 100, 'Observatii', 250, 0),
               (15, 'DEN_CLASEDISC', 70, 'Clasa discount', 50, 0),
               (16, 'PREVIZIONAT', 60, 'Previzionat', 0, 1),
               (17, 'PROCTVA', 40, 'Procent TVA', 0, 1))
       AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols WHERE listid = 474 AND listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT 474, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 474 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 474 AND t.listver = 0);

INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (47400, 'LISTE_474', 'Discounturi termen', 47400, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie = 'LISTE_474'
ON CONFLICT DO NOTHING;
