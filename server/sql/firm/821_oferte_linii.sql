-- Names the firm gives to the approval states (Tip 12: state code, its name) and levels (Tip 11: level, its name)
-- of a document type; the approvals dialog reads the code and the name as the second and third columns.
CREATE TABLE IF NOT EXISTS diverse (coddiverse numeric PRIMARY KEY, cod numeric, denumire varchar(100), tip numeric,
  tipdoc numeric);

-- The offer lines a document may take over: those of the posted, not cancelled offers of the side (50 to clients,
-- 51 from suppliers) whose validity holds the date, of the partner (any with 0) for no location or for the
-- document's location, of the subunit (below 2: the user's dedicated subunits) or marked for all subunits.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_selartofe', NULL, 'codoferta1 numeric, codobiect numeric')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_oferta_umple_tmp_selartofe(ptipof numeric, pdata varchar, ppart numeric,
  plocatie numeric, psubunit numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  d date := to_date(pdata, 'dd.mm.yyyy');
BEGIN
  DELETE FROM pg_temp.tmp_selartofe;
  INSERT INTO pg_temp.tmp_selartofe (codoferta1, codobiect)
  SELECT o1.codoferta1, o1.codobiect
    FROM oferta o JOIN oferta1 o1 ON o1.codoferta = o.codoferta
   WHERE o.tipdoc = ptipof AND COALESCE(o.operat, 0) = 1 AND COALESCE(o.anulat, 0) = 0
     AND COALESCE(o.datastart, d) <= d AND COALESCE(o.dataend, d) >= d
     AND (COALESCE(ppart, 0) = 0 OR COALESCE(o.partener, o.codpart) = ppart)
     AND (COALESCE(o.codlocatie, 0) = 0 OR o.codlocatie = plocatie)
     AND (COALESCE(o.toatesubunit, 0) = 1
          OR (COALESCE(psubunit, 0) < 2 AND o.subunitatea IN (SELECT codsubunit FROM pg_temp.tmp_subunitdedicate))
          OR (COALESCE(psubunit, 0) >= 2 AND o.subunitatea = psubunit));
END $$;

-- The last purchase price of an article from one supplier: its newest posted, not cancelled receipt.
CREATE OR REPLACE FUNCTION pkg_intrari_getlastpretachizfurn(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
  ppart INOUT numeric) LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT s.pretachiz FROM nirstoc s JOIN intrari1 i1 ON i1.codintr1 = s.codintr1
                     JOIN intrari i ON i.codintr = i1.codintr
                    WHERE s.codobiect = pcodobiect AND i.partener = ppart AND COALESCE(i.operat, 0) = 1
                      AND COALESCE(i.anulat, 0) = 0 AND s.pretachiz IS NOT NULL
                    ORDER BY i.datadoc DESC NULLS LAST, s.codnirstoc DESC LIMIT 1), 0), pcodobiect, ppart;
$$;

-- A recipe's price recomputed from its materials: each material's quantity at its last purchase price, for one
-- unit of what the recipe makes; a recipe without a currency keeps the same price as its currency price.
CREATE OR REPLACE FUNCTION pkg_prodcomp_actualizeazapretdinmat(preteta numeric, pdata varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  v numeric;
BEGIN
  SELECT COALESCE(sum(COALESCE(m.cant, 0) * qlv_last_pret(m.codobiect, 'pretachizsupl', NULL, NULL, NULL)), 0)
    INTO v FROM prodmat m WHERE m.codprodcomp = preteta;
  UPDATE prodcomp SET pret = round(v / COALESCE(NULLIF(cant, 0), 1), 6),
                      pretvaluta = CASE WHEN COALESCE(codmoneda, 0) > 0 THEN pretvaluta
                                        ELSE round(v / COALESCE(NULLIF(cant, 0), 1), 6) END
   WHERE codprodcomp = preteta;
END $$;
