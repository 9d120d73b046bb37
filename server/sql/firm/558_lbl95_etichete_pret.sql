-- The price-change labels of a workstation (list 495): the articles of the listed price take-overs
-- (TMP_MANEVRA.CODUNIC) of one price category with their old and new prices. An article changed by several of
-- them shows its first old price and its last new one.

CREATE OR REPLACE FUNCTION pkg_list_base_syncpretretail_setparams(pcodcatpret numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_SYNCPRETRETAIL.CODCATPRET', COALESCE(pcodcatpret, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_syncpretretail_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcat numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_SYNCPRETRETAIL.CODCATPRET', true), ''), '0')::numeric;
BEGIN
  CALL create_qlv_temp('tmp_manevra');
  EXECUTE format(
    'INSERT INTO pg_temp.%I (art, codintern, codextern, pretvechi, pretnou) '
    'SELECT o.denumire, o.codintern, o.codextern, s.pretvechi, s.pretnou '
    '  FROM (SELECT codobiect, (array_agg(pretvechi ORDER BY codsyncpret))[1] AS pretvechi, '
    '               (array_agg(pretnou ORDER BY codsyncpret DESC))[1] AS pretnou '
    '          FROM syncpretretail '
    '         WHERE idpreluare IN (SELECT codunic FROM pg_temp.tmp_manevra) AND codcatpret = $1 '
    '         GROUP BY codobiect) s '
    '  JOIN nartobj o ON o.codobiect = s.codobiect '
    ' ORDER BY o.denumire, o.codobiect', n)
  USING vcat;
END $$;
