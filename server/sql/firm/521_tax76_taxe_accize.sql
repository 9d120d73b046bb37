-- The billable taxes of a document's lines: the client writes its article lines into TMP_OBIECTE_FACTURATE and
-- reads from TMP_TAXE_ACCIZE one row per billable tax of the working month and line. An article carries the tax
-- of its card and the two of its monthly record. Nothing here commits.

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_obiecte_facturate', NULL, 'codobiect numeric, pret numeric, cant numeric, codlinie numeric'),
  ('tmp_taxe_accize', NULL, 'codtaxa numeric, codlinie numeric, valoare numeric, laceaplic numeric, '
    'codservfact numeric, pret numeric, bazamax numeric, bazamin numeric, cant numeric, masa numeric, '
    'volum numeric, proc numeric')
ON CONFLICT (nume) DO NOTHING;

-- ptip 1: purchase (taxes billable on purchases), 2: sale.
CREATE OR REPLACE FUNCTION pkg_taxe_accize_pregateste_temporar_accize(ptip numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_get_global('ANLUCRU')::numeric * 12 + qlv_get_global('LUNALUCRU')::numeric;
BEGIN
  DELETE FROM pg_temp.tmp_taxe_accize;
  IF m IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO pg_temp.tmp_taxe_accize (codtaxa, codlinie, valoare, laceaplic, codservfact, pret, bazamax, bazamin,
                                       cant, masa, volum, proc)
  SELECT d.codtaxa, f.codlinie, d.valoare, d.laceaplic, d.codservfact, f.pret, d.bazamax, d.bazamin, f.cant,
         COALESCE(o.masa, 0), COALESCE(o.volum, 0), d.procdiminuareb
    FROM pg_temp.tmp_obiecte_facturate f
    JOIN nartobj o ON o.codobiect = f.codobiect
    JOIN nart a ON a.codarticol = o.codarticol
    LEFT JOIN LATERAL (SELECT v.codtaxa1, v.codtaxa2 FROM nart1 v
                        WHERE v.codarticol = a.codarticol AND v.anstart * 12 + v.lunastart <= m
                        ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) l ON true
    JOIN LATERAL (SELECT DISTINCT x.t FROM unnest(ARRAY[a.codtaxa, l.codtaxa1, l.codtaxa2]) x(t)
                   WHERE COALESCE(x.t, 0) > 0) tx ON true
    JOIN LATERAL (SELECT v.* FROM ntaxe1 v
                   WHERE v.codtaxa = tx.t AND v.anstart * 12 + v.lunastart <= m
                   ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) d ON true
   WHERE COALESCE(d.facturabil, 0) = 1 AND COALESCE(d.codservfact, 0) > 0
     AND CASE WHEN ptip = 1 THEN COALESCE(d.jachiz, 0) = 1 ELSE COALESCE(d.jvanz, 0) = 1 END
   ORDER BY f.codlinie, d.codtaxa;
END $$;
