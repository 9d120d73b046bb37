-- The number book of the weighing-and-analysis tickets (document type 67) at the head office.
INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES
  (88267, 'BCA', 'Bonuri de cantarire si analiza', 'BCA', 1, 99999, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (88267, 88267, 67) ON CONFLICT DO NOTHING;
INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr)
SELECT nextval('seq_docfree'), 88267, 1, 99999 WHERE NOT EXISTS (SELECT 1 FROM docfree WHERE codcarnet = 88267);

-- The printed weighing-and-analysis ticket, base versions: list 247 for the supplier, client and subunit
-- tickets, list 276 for production, internal consumption and transfers.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_DOCBCAR.PROCESSLIST'
  FROM (VALUES (247, 'Bon de cantarire si analiza'), (276, 'Bon de cantarire si analiza productie')) AS v(id, den)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), l.id, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (247), (276)) AS l(id)
 CROSS JOIN (VALUES (0, 'TIP', 70, 'Tip indice', 10, 0), (1, 'UMIDITATE', 60, 'Umiditate', 0, 1),
                    (2, 'STRAINE', 60, 'Straine', 0, 1), (3, 'HECTOLITRICA', 60, 'Hectolitrica', 0, 1),
                    (4, 'TIPBON', 150, 'Tip bon', 30, 0)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = l.id AND c.listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid IN (247, 276) AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = c.listid AND t.listver = 0);
