-- The differences from the reference trial balance (265) and journal (266), base versions: document lists over
-- the print tables of the differences window. Administrators have their rights.
INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, packetrecords,
                            listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin,
                            rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive,
                            filterwarn, centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname)
SELECT v.id, 0, 0, v.den, v.den, v.den, 0, 1, 0, E'<al=c><sf=b>' || v.den || ' <&_An>/<&_Luna>', '',
       E'<al=d>Pagina <&_pa>', '', 0, 1, 0, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, v.proc
  FROM (VALUES (265, 'Diferente fata de balanta etalon', 'PKG_LIST_BASE_DIFB.PROCESSLIST'),
               (266, 'Diferente fata de jurnalul etalon', 'PKG_LIST_BASE_DIFBJ.PROCESSLIST')) AS v(id, den, proc)
ON CONFLICT DO NOTHING;

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 265, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       CASE WHEN v.tip = 1 THEN 2 ELSE 0 END, v.w, 1, 1, 'Arial', 0, 8, 0, v.tip = 1, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'SIMBOL', 80, 'Simbol', 100, 0),
               (1, 'D_SI_D', 70, 'D_SI_D', 0, 1),
               (2, 'D_SI_C', 70, 'D_SI_C', 0, 1),
               (3, 'D_RP_D', 70, 'D_RP_D', 0, 1),
               (4, 'D_RP_C', 70, 'D_RP_C', 0, 1),
               (5, 'D_RC_D', 70, 'D_RC_D', 0, 1),
               (6, 'D_RC_C', 70, 'D_RC_C', 0, 1),
               (7, 'D_SF_D', 70, 'D_SF_D', 0, 1),
               (8, 'D_SF_C', 70, 'D_SF_C', 0, 1),
               (9, 'V_SI_D', 70, 'V_SI_D', 0, 1),
               (10, 'V_SI_C', 70, 'V_SI_C', 0, 1),
               (11, 'V_RP_D', 70, 'V_RP_D', 0, 1),
               (12, 'V_RP_C', 70, 'V_RP_C', 0, 1),
               (13, 'V_RC_D', 70, 'V_RC_D', 0, 1),
               (14, 'V_RC_C', 70, 'V_RC_C', 0, 1),
               (15, 'V_SF_D', 70, 'V_SF_D', 0, 1),
               (16, 'V_SF_C', 70, 'V_SF_C', 0, 1),
               (17, 'N_SI_D', 70, 'N_SI_D', 0, 1),
               (18, 'N_SI_C', 70, 'N_SI_C', 0, 1),
               (19, 'N_RP_D', 70, 'N_RP_D', 0, 1),
               (20, 'N_RP_C', 70, 'N_RP_C', 0, 1),
               (21, 'N_RC_D', 70, 'N_RC_D', 0, 1),
               (22, 'N_RC_C', 70, 'N_RC_C', 0, 1),
               (23, 'N_SF_D', 70, 'N_SF_D', 0, 1),
               (24, 'N_SF_C', 70, 'N_SF_C', 0, 1))
       AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols WHERE listid = 265 AND listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT 265, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 265 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 265 AND t.listver = 0);

INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, fieldname,
                               total, separator, alignment, color, decimalplaces, width, rightline, bottomline,
                               fontname, fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize,
                               fieldtype)
SELECT nextval('qlvadmin.seq_listcols_codlistcols'), 266, 0, v.nr, 0, 0, true, 0, v.f, 'F', false, 0, 16777215,
       CASE WHEN v.tip = 1 THEN 2 ELSE 0 END, v.w, 1, 1, 'Arial', 0, 8, 0, v.tip = 1, false, v.d, v.sz, v.tip
  FROM (VALUES (0, 'SIMBOLD', 60, 'Simbol debit', 30, 0),
               (1, 'SIMBOLC', 60, 'Simbol credit', 30, 0),
               (2, 'D_INDEXLOCAL', 40, 'Diferente - nr. ordine', 0, 1),
               (3, 'D_GEST', 100, 'Diferente - gestiune', 300, 0),
               (4, 'D_VALOARE', 70, 'Difernete - valoare', 0, 1),
               (5, 'D_VALOAREV', 70, 'Diferente - valoare valuta', 0, 1),
               (6, 'D_OBS', 100, 'Diferente - observatii', 30, 0),
               (7, 'D_SUBUNITATEA', 100, 'Diferente - subunitatea', 300, 0),
               (8, 'D_DATADOC', 70, 'Diferente - data document', 0, 2),
               (9, 'D_DOCUMENT', 80, 'Diferente - document', 30, 0),
               (10, 'V_INDEXLOCAL', 40, 'Vechi - nr. ordine', 0, 1),
               (11, 'V_GEST', 100, 'Vechi - gestiune', 300, 0),
               (12, 'V_VALOARE', 70, 'Vechi - valoare', 0, 1),
               (13, 'V_VALOAREV', 70, 'Vechi - valoare valuta', 0, 1),
               (14, 'V_OBS', 100, 'Vechi - Observatii', 30, 0),
               (15, 'V_SUBUNITATEA', 100, 'Vechi - subunitatea', 300, 0),
               (16, 'V_DATADOC', 70, 'Vechi - data document', 0, 2),
               (17, 'V_DOCUMENT', 80, 'Vechi - document', 30, 0),
               (18, 'N_INDEXLOCAL', 40, 'Nou - nr. ordine', 0, 1),
               (19, 'N_GEST', 100, 'Nou - gestiune', 300, 0),
               (20, 'N_VALOARE', 70, 'Nou - valoare', 0, 1),
               (21, 'N_VALOAREV', 70, 'Nou - valoare valuta', 0, 1),
               (22, 'N_OBS', 100, 'Nou - observatii', 30, 0),
               (23, 'N_SUBUNITATEA', 100, 'Nou - subunitatea', 300, 0),
               (24, 'N_DATADOC', 70, 'Nou - data document', 0, 2),
               (25, 'N_DOCUMENT', 80, 'Nou - document', 30, 0))
       AS v(nr, f, w, d, sz, tip)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.listcols WHERE listid = 266 AND listver = 0);

INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, pivot, alignment, caption, caption1, color,
                               fontname, fontstyle, fontsize, fontcolor, rightline, bottomline)
SELECT 266, 0, 0, c.codlistcols, 0, 2, c.display, c.display, 12632256, 'Arial', 1, 8, 0, 1, 1
  FROM qlvadmin.listcols c
 WHERE c.listid = 266 AND c.listver = 0
   AND NOT EXISTS (SELECT 1 FROM qlvadmin.listtits t WHERE t.listid = 266 AND t.listver = 0);

INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (26500, 'LISTE_265', 'Diferente balanta etalon', 26500, 0, 1),
  (26600, 'LISTE_266', 'Diferente jurnal etalon', 26600, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie IN ('LISTE_265', 'LISTE_266')
ON CONFLICT DO NOTHING;
