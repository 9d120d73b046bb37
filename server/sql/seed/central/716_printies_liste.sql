-- The printouts of the other output documents, base versions: delivery dispositions (84 inputs and other
-- outputs, 85 outputs to another subunit, 102 invoices and delivery notes), stock increases (107) and decreases
-- (108), the weighing note of an output (232), the documents of a recipe change (323), unresolved deliveries
-- (396) and the retail invoice (404). Document lists over the lines their packages compute.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den, '', E'<al=d>Pagina <&_pa>', '', 0, 1, 0,
       10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, 0, 0, 0, v.proc
  FROM (VALUES (84, 'Dispozitie de livrare', 'PKG_LIST_BASE_LIVRDOC.PROCESSLIST'),
               (85, 'Dispozitie de livrare - subunitate', 'PKG_LIST_BASE_LIVRDOC.PROCESSLIST'),
               (102, 'Dispozitie de livrare - factura', 'PKG_LIST_BASE_LIVRDOC.PROCESSLIST'),
               (107, 'Marire de stoc', 'PKG_LIST_BASE_DOCMARIRI.PROCESSLIST'),
               (108, 'Diminuare de stoc', 'PKG_LIST_BASE_DOCMARIRI.PROCESSLIST'),
               (232, 'Nota de cantar', 'PKG_LIST_BASE_NOTACANTARIES.PROCESSLIST'),
               (323, 'Comenzi afectate de reteta', 'PKG_LIST_BASE_DIRTY.PROCESSLIST'),
               (396, 'Livrari nerezolvate', 'PKG_LIST_BASE_LIVRNEREZ.PROCESSLIST'),
               (404, 'Factura retail', 'PKG_LIST_BASE_DOCIESRETAIL.PROCESSLIST')) AS v(id, den, proc)
ON CONFLICT DO NOTHING;

-- cash-register sales and consumption notes compute their own lines
UPDATE qlvadmin.lists SET storedprocname = 'PKG_LIST_BASE_DOCMONETARE.PROCESSLIST' WHERE listid = 109;
UPDATE qlvadmin.lists SET storedprocname = 'PKG_LIST_BASE_DOCBONCONSUM.PROCESSLIST' WHERE listid = 110;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), c.id, 0, c.nr, 0, 0, true, 0, c.f, 'F', false, 0, 16777215,
       0, c.w, 1, 1, 'Arial', 0, 8, 0, false, false, c.d, c.sz, c.tip
  FROM (VALUES (84, 0, 'ART', 200, 'Articol', 200, 0), (84, 1, 'CANTLIVR', 60, 'Cant', 0, 1),
               (84, 2, 'GESTIUNE', 100, 'Gestiune', 100, 0),
               (85, 0, 'ART', 200, 'Articol', 200, 0), (85, 1, 'CANTLIVR', 60, 'Cant', 0, 1),
               (85, 2, 'GESTIUNE', 100, 'Gestiune', 100, 0),
               (102, 0, 'ART', 200, 'Articol', 200, 0), (102, 1, 'CANTLIVR', 60, 'Cant', 0, 1),
               (102, 2, 'GESTIUNE', 100, 'Gestiune', 100, 0),
               (107, 0, 'DENUMIRE', 200, 'Articol', 200, 0), (107, 1, 'CANT', 60, 'Cant.', 0, 1),
               (108, 0, 'DENUMIRE', 200, 'Articol', 200, 0), (108, 1, 'CANT', 60, 'Cant.', 0, 1),
               (232, 0, 'IDX', 30, 'Index', 0, 1), (232, 1, 'ART', 200, 'Articol', 200, 0),
               (232, 2, 'NET', 60, 'Net', 0, 1), (232, 3, 'BRUT', 60, 'Brut', 0, 1),
               (323, 0, 'DATADOC', 70, 'Data doc.', 0, 2), (323, 1, 'DOCUMENT', 160, 'Document', 100, 0),
               (323, 2, 'OBS', 160, 'Observatii', 100, 0), (323, 3, 'SUBUNITATEA', 120, 'Subunitatea', 100, 0),
               (323, 4, 'NUMEDOC', 120, 'Tip document', 100, 0),
               (396, 0, 'NRFACTURA', 60, 'NR.FACTURA', 0, 1), (396, 1, 'DENOBIECT', 200, 'Articol', 200, 0),
               (396, 2, 'CANT', 60, 'Cant Doc', 0, 1), (396, 3, 'CLIENT', 200, 'CLIENT', 200, 0),
               (404, 0, 'IDX', 30, 'Index', 0, 1), (404, 1, 'ART', 200, 'Articol', 200, 0),
               (404, 2, 'CANT', 60, 'Cant Doc', 0, 1), (404, 3, 'VAL', 80, 'Valoare', 0, 1))
       AS c(id, nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols x WHERE x.listid = c.id AND x.listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT c.listid, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid IN (84, 85, 102, 107, 108, 232, 323, 396, 404) AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = c.listid AND t.listver = 0);
