-- The printed weighing-and-analysis ticket (lists 247 and 276): one row per kind of indices (the standard, the own
-- analysis, the receiver's analysis) with the twenty indices, and the ticket's kind.

CREATE OR REPLACE FUNCTION pkg_list_base_docbcar_setparams(pcodbcar numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_DOCBCAR', pcodbcar) $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docbcar_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  -- the list's column, then the suffix of the ticket's columns (is..., ia..., ic...)
  indici CONSTANT text[][] := ARRAY[
    ['umiditate', 'umiditate'], ['straine', 'straine'], ['incoltit', 'incoltit'], ['hectolitrica', 'hectolitrica'],
    ['gluten', 'gluten'], ['fuzaritate', 'fuzaritate'], ['cadere', 'cadere'], ['deformare', 'deformare'],
    ['sticlozitate', 'sticlozitate'], ['sparturi', 'sparturi'], ['proteina', 'proteina'],
    ['aflatoxina', 'aflatoxina'], ['atac_plosnita', 'atac_plosnita'], ['continut_ulei', 'continut_ulei'],
    ['aciditate', 'aciditate'], ['sistave', 'sistave'], ['refractie', 'refractie'], ['indicew', 'indicew'],
    ['toxinadon', 'toxinadon'], ['boabetoxice', 'boabetoxice']];
  surse jsonb := jsonb_build_object(
    'tip', 'r.tip',
    'tipbon', 'CASE b.tipbcar WHEN 0 THEN ''intrare de la furnizor'' WHEN 1 THEN ''intrare din productie'' '
              'WHEN 2 THEN ''iesire catre client'' WHEN 3 THEN ''intrare de la subunitati'' '
              'WHEN 4 THEN ''iesire catre subunitati'' WHEN 5 THEN ''consum intern'' '
              'WHEN 6 THEN ''transfer intre gestiuni'' END');
  i int;
BEGIN
  FOR i IN 1 .. array_length(indici, 1) LOOP
    surse := surse || jsonb_build_object(indici[i][1], format(
      'CASE r.ord WHEN 1 THEN b.%I WHEN 2 THEN b.%I ELSE b.%I END',
      'is' || indici[i][2], 'ia' || indici[i][2], 'ic' || indici[i][2]));
  END LOOP;
  PERFORM qlv_list_insereaza_coloane(n, surse,
    'FROM bcar b CROSS JOIN (VALUES (1, ''STAS''), (2, ''ANALIZA''), (3, ''DESTINATAR'')) r(ord, tip) '
    ' WHERE b.codbcar = $1 ORDER BY r.ord', qlv_list_comanda('PKG_LIST_BASE_DOCBCAR'));
END $$;
