-- The cost estimate's working tables of the session (the materials and the purchases behind their prices) and its
-- printout (list 297): each purchase with its material's weighted average price.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_manevra_preturi', NULL, 'codobiect numeric, codarticol numeric, codatribut numeric, denumire varchar(300), '
   'den_claseas varchar(300), obj_codextern varchar(50), obj_codintern varchar(50), pret numeric(22,7), '
   'curs numeric, codobiectekiv numeric, denumireekiv varchar(300), stare numeric'),
  ('tmp_manevra_preturi_detalii', NULL, 'codobiect numeric, codarticol numeric, codnirstoc numeric, ordine numeric, '
   'dataachiz timestamp, pret numeric(22,7), cant numeric(22,7), stare numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_list_base_antecalcul_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  CALL create_qlv_temp('tmp_manevra_preturi_detalii');
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (pretm, denumire, den_claseas, pret, ordine, cant, dataachiz) '
    'SELECT round(sum(d.cant * d.pret) OVER w / NULLIF(sum(d.cant) OVER w, 0), 7), '
    '       COALESCE(o.denumire, a.den_articol), cs.den_claseas, d.pret, d.ordine, d.cant, d.dataachiz '
    '  FROM pg_temp.tmp_manevra_preturi_detalii d '
    '  LEFT JOIN nartobj o ON o.codobiect = d.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = COALESCE(d.codarticol, o.codarticol) '
    '  LEFT JOIN nclaseas cs ON cs.codclaseas = a.clasas '
    ' WINDOW w AS (PARTITION BY d.codobiect) '
    ' ORDER BY 2, d.codobiect, d.ordine', n);
END $$;
