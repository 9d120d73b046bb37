-- The transfer window's commands: the printed transfer note, its delivery, the price-change note and the weighing
-- note computed per document; a note put into a package.

-- ---- the printed documents of a transfer ----
CREATE OR REPLACE FUNCTION qlv_trcmd_cod(pnume varchar) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT COALESCE(NULLIF(current_setting(pnume, true), ''), '0')::numeric $$;

CREATE OR REPLACE FUNCTION pkg_list_base_transfdoc_setparams(pcodtransf numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_TRANSFDOC.CODTRANSF', COALESCE(pcodtransf, 0)::text, false);
END $$;
CREATE OR REPLACE FUNCTION pkg_list_base_modifpretdoc_setparams(pcodtransf numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_MODIFPRETDOC.CODTRANSF', COALESCE(pcodtransf, 0)::text, false);
END $$;
CREATE OR REPLACE FUNCTION pkg_list_base_notacantartransf_setparams(pcodtransf numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_NOTACANTARTRANSF.CODTRANSF', COALESCE(pcodtransf, 0)::text, false);
END $$;
CREATE OR REPLACE FUNCTION pkg_list_base_livrtransf_setparams(pcodtransf numeric, pcodgest numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_LIVRTRANSF.CODTRANSF', COALESCE(pcodtransf, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_LIVRTRANSF.CODGEST', COALESCE(pcodgest, -1)::text, false);
END $$;

-- The note's header parameters, numbered in the order the list reads them.
CREATE OR REPLACE FUNCTION pkg_list_base_transfdoc_antet(pcodtransf numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_list_params');
  DELETE FROM pg_temp.tmp_list_params;
  INSERT INTO pg_temp.tmp_list_params (idx, denumire, valoare)
  SELECT v.idx, v.denumire, v.valoare
    FROM transf t
    LEFT JOIN ngest g ON g.codgest = t.codgestcmd
   CROSS JOIN LATERAL (VALUES (1, 'Document Nr', t.nrdoc::text), (2, 'Document Data', to_char(t.datadoc, 'DD.MM.YYYY')),
                              (3, 'Document Tip', t.prefixdoc::text), (4, 'Gestiune destinatie', g.den_gest::text),
                              (5, 'Observatii', t.obs::text)) AS v(idx, denumire, valoare)
   WHERE t.codtransf = pcodtransf;
END $$;

-- One row per note line and source position: the source unit's prices from the delivery position, the
-- destination's from the line.
CREATE OR REPLACE FUNCTION pkg_list_base_transfdoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_trcmd_cod('PKG_LIST_BASE_TRANSFDOC.CODTRANSF');
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (document, prefixdoc, nrdoc, datadoc, art, cant, um, puachiz_s, puinreg_s, puinreg_d, '
    '                        valach_s, valinreg_s, valinreg_d, operat, proctva, nrunic, gestsursa, gestdest) '
    'SELECT COALESCE(t.prefixdoc || '' '', '''') || t.nrdoc, t.prefixdoc, t.nrdoc, t.datadoc, '
    '       COALESCE(o.denobiect, o.denumire, a.den_articol), COALESCE(lt.cant, l.cant), u.den_um, lt.pretachiz, '
    '       lt.pretinreg, l.pret, round(lt.pretachiz * lt.cant, 2), round(lt.pretinreg * lt.cant, 2), '
    '       round(l.pret * COALESCE(lt.cant, l.cant), 2), CASE WHEN COALESCE(t.operat, 0) = 1 THEN ''DA'' ELSE ''NU'' END, '
    '       l.proctva, row_number() OVER (ORDER BY l.indexlocal NULLS LAST, l.codtransf1, lt.codlivrtot), '
    '       gs.den_gest, gd.den_gest '
    '  FROM transf t JOIN transf1 l ON l.codtransf = t.codtransf '
    '  LEFT JOIN livrtot lt ON lt.codtransf1 = l.codtransf1 '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN ngest gs ON gs.codgest = COALESCE(lt.gest, lt.codgest) '
    '  LEFT JOIN ngest gd ON gd.codgest = t.codgestcmd '
    ' WHERE t.codtransf = $1 ORDER BY l.indexlocal NULLS LAST, l.codtransf1, lt.codlivrtot', n) USING vcod;
  PERFORM pkg_list_base_transfdoc_antet(vcod);
END $$;

-- The price-change note: per line, the old registration price of the source position and the new one.
CREATE OR REPLACE FUNCTION pkg_list_base_modifpretdoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_trcmd_cod('PKG_LIST_BASE_MODIFPRETDOC.CODTRANSF');
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (document, prefixdoc, nrdoc, datadoc, art, cant, um, gest_sursa, puinreg_s, puinreg_d, '
    '                        valinreg_s, valinreg_d, proctva, puinregtva_s, nrunic) '
    'SELECT COALESCE(t.prefixdoc || '' '', '''') || t.nrdoc, t.prefixdoc, t.nrdoc, t.datadoc, '
    '       COALESCE(o.denobiect, o.denumire, a.den_articol), COALESCE(lt.cant, l.cant), u.den_um, gs.den_gest, '
    '       lt.pretinreg, l.pret, round(lt.pretinreg * lt.cant, 2), round(l.pret * COALESCE(lt.cant, l.cant), 2), '
    '       l.proctva, round(lt.pretinreg * (1 + COALESCE(l.proctva, 0) / 100), 4), '
    '       row_number() OVER (ORDER BY l.indexlocal NULLS LAST, l.codtransf1, lt.codlivrtot) '
    '  FROM transf t JOIN transf1 l ON l.codtransf = t.codtransf '
    '  LEFT JOIN livrtot lt ON lt.codtransf1 = l.codtransf1 '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN ngest gs ON gs.codgest = COALESCE(lt.gest, lt.codgest) '
    ' WHERE t.codtransf = $1 ORDER BY l.indexlocal NULLS LAST, l.codtransf1, lt.codlivrtot', n) USING vcod;
  PERFORM pkg_list_base_transfdoc_antet(vcod);
END $$;

-- The delivery of the note's goods: its delivery positions out of one source unit, or all of them (-1).
CREATE OR REPLACE FUNCTION pkg_list_base_livrtransf_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_trcmd_cod('PKG_LIST_BASE_LIVRTRANSF.CODTRANSF');
  vgest numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_LIVRTRANSF.CODGEST', true), ''), '-1')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (art, um, cantdoc, cantlivr, pach, pinreg, valach, valinreg, gestiune, codintern, '
    '                        codextern, nrdoc, datadoc, prefixdoc) '
    'SELECT COALESCE(o.denobiect, o.denumire, a.den_articol), u.den_um, l.cant, lt.cant, lt.pretachiz, lt.pretinreg, '
    '       round(lt.pretachiz * lt.cant, 2), round(lt.pretinreg * lt.cant, 2), g.den_gest, '
    '       COALESCE(o.codintern, a.codintern), o.codextern, t.nrdoc, t.datadoc, t.prefixdoc '
    '  FROM transf t JOIN transf1 l ON l.codtransf = t.codtransf '
    '  JOIN livrtot lt ON lt.codtransf1 = l.codtransf1 '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN ngest g ON g.codgest = COALESCE(lt.gest, lt.codgest) '
    ' WHERE t.codtransf = $1 AND ($2 = -1 OR COALESCE(lt.gest, lt.codgest) = $2) '
    ' ORDER BY g.den_gest, l.indexlocal NULLS LAST, l.codtransf1, lt.codlivrtot', n) USING vcod, vgest;
  PERFORM pkg_list_base_transfdoc_antet(vcod);
END $$;

-- The weighing note: one row per line, net and gross the line's quantity, IDX the line's place in the note.
CREATE OR REPLACE FUNCTION pkg_list_base_notacantartransf_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_trcmd_cod('PKG_LIST_BASE_NOTACANTARTRANSF.CODTRANSF');
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (art, net, brut, idx) '
    'SELECT COALESCE(o.denobiect, o.denumire, a.den_articol), l.cant, l.cant, '
    '       COALESCE(l.indexlocal, row_number() OVER (ORDER BY l.codtransf1)) '
    '  FROM transf1 l '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    ' WHERE l.codtransf = $1 ORDER BY 4', n) USING vcod;
  PERFORM pkg_list_base_transfdoc_antet(vcod);
END $$;

-- ---- packages ----
-- A document into a package: 1 when put in, 0 when the package is operated, blocked or being edited elsewhere
-- (its row locked), or already holds the document.
CREATE OR REPLACE FUNCTION pkg_pachete_insertdoc(quelvar_result INOUT numeric, pcodpachete INOUT numeric,
                                                 pcoddoc INOUT numeric, ptipdoc INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vop numeric;
  vbl numeric;
BEGIN
  quelvar_result := 0;
  BEGIN
    SELECT COALESCE(operat, 0), COALESCE(blocat, 0) INTO vop, vbl FROM pachete WHERE codpachete = pcodpachete
       FOR UPDATE NOWAIT;
  EXCEPTION WHEN lock_not_available THEN
    RETURN;
  END;
  IF NOT FOUND OR vop <> 0 OR vbl <> 0 THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM pachete1 WHERE codpachete = pcodpachete AND tipdoc = ptipdoc AND coddoc = pcoddoc) THEN
    RETURN;
  END IF;
  INSERT INTO pachete1 (codpachete1, codpachete, tipdoc, coddoc)
  VALUES ((SELECT COALESCE(max(codpachete1), 0) + 1 FROM pachete1), pcodpachete, ptipdoc, pcoddoc);
  quelvar_result := 1;
END $$;
