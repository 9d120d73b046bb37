-- Output document printouts. SETPARAMS keeps the document's code and the article-class filter in session
-- settings and empties the session's dynamic columns; PROCESSLIST writes the lines, in the document's order,
-- into the working table the list engine made, and the document's header into TMP_LIST_PARAMS, from which the
-- list reads it. Nothing here commits.

ALTER TABLE partpuncte ADD COLUMN IF NOT EXISTS codemulare numeric DEFAULT 0;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS codlocatie numeric, ADD COLUMN IF NOT EXISTS partener numeric,
  ADD COLUMN IF NOT EXISTS agent numeric, ADD COLUMN IF NOT EXISTS moneda numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS valdoc numeric(15,2);

CREATE OR REPLACE FUNCTION pkg_list_base_docies_setparams(pcodies numeric, pfiltruclasaart numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCIES.CODIES', COALESCE(pcodies, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_DOCIES.FILTRU', COALESCE(pfiltruclasaart, 0)::text, false);
  CALL create_qlv_temp('tmp_dinamic_cols');
  DELETE FROM pg_temp.tmp_dinamic_cols;
END $$;

-- The header of an output document, numbered in the order the list reads it.
CREATE OR REPLACE FUNCTION pkg_list_base_docies_antet(pcodies numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_list_params');
  DELETE FROM pg_temp.tmp_list_params;
  INSERT INTO pg_temp.tmp_list_params (idx, denumire, valoare)
  SELECT v.idx, v.denumire, v.valoare
    FROM iesiri i
    LEFT JOIN npart p ON p.codpart = i.partener
    LEFT JOIN nmonede m ON m.codmoneda = i.moneda
   CROSS JOIN LATERAL (VALUES (1, 'Document Nr', i.nrdoc::text), (2, 'Document Serie', i.seriadoc::text),
                              (3, 'Document Data', to_char(i.datadoc, 'DD.MM.YYYY')),
                              (4, 'Document Tip', i.tipdoc::text), (5, 'Client Nume', p.den_part::text),
                              (6, 'Client Cod Fiscal', i.codfiscal::text),
                              (7, 'Client Registrul Comertului', p.regcom::text),
                              (8, 'Document Valoare', to_char(i.valdoc, 'FM999999999990.00')),
                              (9, 'Document TVA', to_char(i.tvadoc, 'FM999999999990.00')),
                              (10, 'Moneda', m.simbol::text),
                              (11, 'Moneda Curs', trim_scale(COALESCE(NULLIF(i.curs, 0), 1))::text),
                              (12, 'Observatii', i.obs::text)) AS v(idx, denumire, valoare)
   WHERE i.codies = pcodies;
END $$;

-- The lines of the document in its order (the local index, else the order of entry), in its currency and in
-- lei at its rate (none or 0 counts as 1); with the class filter on, only the lines of the article classes the
-- caller put in the list filters ("CODCLASEA").
CREATE OR REPLACE FUNCTION pkg_list_base_docies_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCIES.CODIES', true), ''), '0')::numeric;
  vclase boolean := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCIES.FILTRU', true), ''), '0')::numeric = 1;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  CALL create_qlv_temp('tmp_manevra_liste');
  EXECUTE format(
    'INSERT INTO pg_temp.%I (art, um, cant, pret, pret_lei, pu, pu_lei, pd, pd_lei, val, val_lei, proctva, '
    '                        proctvaart, valtva, valtva_lei, obsart, garies, codintern, codextern, denclasaa, '
    '                        simbclasaa, masa, volum, codvamal, producator, procdisc, um1, um2, denclaseas, idx, '
    '                        nrunic, dimensiuni, tiplivrare, cantumprinc) '
    'SELECT COALESCE(o.denobiect, o.denumire, a.den_articol), u.den_um, l.cantitate, l.pret, '
    '       round(l.pret * r.curs, 4), COALESCE(l.pu, l.pret), round(COALESCE(l.pu, l.pret) * r.curs, 4), '
    '       round(COALESCE(l.pu, l.pret) * (1 - COALESCE(l.procdisc, 0) / 100), 4), '
    '       round(COALESCE(l.pu, l.pret) * (1 - COALESCE(l.procdisc, 0) / 100) * r.curs, 4), '
    '       l.valoare, round(l.valoare * r.curs, 2), t.procent, t.procent, l.tva, round(l.tva * r.curs, 2), '
    '       l.obs, l.garantie, COALESCE(o.codintern, a.codintern), o.codextern, c.den_clasea, c.simbol, o.masa, '
    '       o.volum, o.codvamal, pr.den_part, l.procdisc, u1.den_um, u2.den_um, cs.den_claseas, '
    '       row_number() OVER (ORDER BY l.indexlocal NULLS LAST, l.codies1), l.codies1, '
    '       NULLIF(concat_ws(''x'', trim_scale(a.d1)::text, trim_scale(a.d2)::text, trim_scale(a.d3)::text), ''''), '
    '       l.tiplinie, l.cantitate '
    '  FROM iesiri i JOIN iesiri1 l ON l.codies = i.codies '
    ' CROSS JOIN LATERAL (SELECT COALESCE(NULLIF(i.curs, 0), 1) AS curs) r '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN num u1 ON u1.codum = a.um1 '
    '  LEFT JOIN num u2 ON u2.codum = a.um2 '
    '  LEFT JOIN ntva t ON t.codtva = a.codtva '
    '  LEFT JOIN nclasea c ON c.codclasea = a.clasa '
    '  LEFT JOIN nclaseas cs ON cs.codclaseas = a.clasas '
    '  LEFT JOIN npart pr ON pr.codpart = o.codproducator '
    ' WHERE i.codies = $1 '
    '   AND (NOT $2 OR a.clasa IN (SELECT f.valoare::numeric FROM pg_temp.tmp_manevra_liste f '
    '                               WHERE upper(f.filtru) = ''CODCLASEA'' AND f.valoare ~ ''^[0-9]+$'')) '
    ' ORDER BY l.indexlocal NULLS LAST, l.codies1', n) USING vcod, vclase;
  PERFORM pkg_list_base_docies_antet(vcod);
END $$;
