-- The printout of an order in its list ids (client, supplier, subunit and management-unit orders, production
-- orders' printouts, vehicle-service and rent-a-car orders, order labels), base versions over the lines the order
-- package computes.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, 'PKG_LIST_BASE_COMDOC.PROCESSLIST'
  FROM (VALUES (104, 'Comanda gestiune'), (105, 'Comanda furnizor'), (122, 'Comanda client'),
               (123, 'Comanda subunitate'), (146, 'Comanda productie - materiale'),
               (267, 'Dispozitie de livrare'), (289, 'Comanda productie'),
               (314, 'Comanda productie - mentenanta'), (383, 'Comanda productie - manopera'),
               (384, 'Comanda service auto'), (407, 'Comanda rent a car'),
               (439, 'Comanda service auto - partener'), (213, 'Etichete comanda'),
               (367, 'Etichete materiale'), (382, 'Etichete manopera'), (461, 'Stare comanda rent a car'), (178, 'Rezervari comanda client'),
               (180, 'Rezervari comanda'), (191, 'Ambalaje'),
               (463, 'Comanda productie - materiale si manopera')) AS v(id, den)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
VALUES (189, 0, 0, 'Proforma comanda', 'Proforma comanda', 'Proforma comanda', 0, 1, 0,
        E'<al=c><sf=b>Proforma comanda', '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0,
        0, 6, 0, 0, 0, 'PKG_LIST_BASE_DOCPROFORMA.PROCESSLIST')
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), l.id, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (104), (105), (122), (123), (146), (267), (289), (314), (383), (384), (407), (439), (463)) AS l(id)
 CROSS JOIN (VALUES (0, 'ART', 200, 'Denumire', 200, 0),
                    (1, 'UM', 40, 'UM', 100, 0),
                    (2, 'CANTACC', 60, 'Cantitate', 0, 1),
                    (3, 'CANTREST', 60, 'Rest', 0, 1),
                    (4, 'PRET', 70, 'Pret unitar', 0, 1)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = l.id AND c.listver = 0)
UNION ALL
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 189, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, v.w, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'ART', 200, 'Articol', 200, 0),
               (1, 'UM', 40, 'UM', 100, 0),
               (2, 'CANT', 60, 'Cantitate', 0, 1),
               (3, 'PU', 70, 'Pret unitar', 0, 1),
               (4, 'VAL', 80, 'Valoare', 0, 1)) AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = 189 AND c.listver = 0)
UNION ALL
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), v.id, 0, 0, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       0, 200, 1, 1, 'Arial', 0, 8, 0, false, false, v.d, 200, 0
  FROM (VALUES (213, 'ART', 'Articol'), (367, 'ART', 'Material'), (382, 'ART', 'Material'),
               (461, 'OPERATIE', 'Operatie'), (178, 'ART', 'Denumire'), (180, 'ART', 'Denumire'),
               (191, 'ART', 'Denumire')) AS v(id, f, d)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols c WHERE c.listid = v.id AND c.listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid IN (104, 105, 122, 123, 146, 178, 180, 189, 191, 213, 267, 367, 382, 461, 289, 314, 383, 384, 407, 439, 463) AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = c.listid AND t.listver = 0);

-- Lists of the order family with their own server packages.
UPDATE qlvadmin.lists SET storedprocname = v.proc
  FROM (VALUES (178, 'PKG_LIST_BASE_COMREZ.PROCESSLIST'), (180, 'PKG_LIST_BASE_COMREZ.PROCESSLIST'),
               (191, 'PKG_LIST_BASE_DOCAMBALAJE.PROCESSLIST'), (213, 'PKG_LIST_BASE_COMETICHETE.PROCESSLIST'),
               (367, 'PKG_LIST_BASE_COMETICHETEMAT.PROCESSLIST'), (382, 'PKG_LIST_BASE_COMETICHETEMAN.PROCESSLIST'),
               (461, 'PKG_LIST_BASE_COMREPRACDOC.PROCESSLIST'),
               (439, 'PKG_LIST_BASE_COMANDSADOC.PROCESSLIST')) AS v(id, proc)
 WHERE lists.listid = v.id AND lists.listver = 0;
