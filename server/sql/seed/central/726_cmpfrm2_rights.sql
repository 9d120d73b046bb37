-- The right over the uncertain-client types. Administrators have it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (72601, 'TIPINCERT', 'Tipuri clienti incerti', 72601, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie = 72601
ON CONFLICT DO NOTHING;

-- The printed compensation document, base version, over the lines its package lists.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT 106, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_COMPENSDOC.PROCESSLIST'
  FROM (VALUES ('Proces verbal de compensare')) AS v(den)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 106, 0, c.nr, 0, 0, true, 0, c.f, 'F', false, 0, 16777215,
       0, c.w, 1, 1, 'Arial', 0, 8, 0, false, false, c.d, c.sz, c.tip
  FROM (VALUES (0, 'EXPLD', 200, 'Doc debit', 350, 0), (1, 'VALD', 80, 'Valoare debit', 0, 1),
               (2, 'EXPLC', 200, 'Doc credit', 350, 0), (3, 'VALC', 80, 'Valoare credit', 0, 1))
       AS c(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols x WHERE x.listid = 106 AND x.listver = 0);
