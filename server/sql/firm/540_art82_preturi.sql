-- Prices of an article object copied from one subunit to the subunits listed in TMP_MANEVRA, the price group and
-- rounding of a price row, and the name of an equivalence group's generic object.

ALTER TABLE pretm ADD COLUMN IF NOT EXISTS grupa varchar(30), ADD COLUMN IF NOT EXISTS rotunjire numeric DEFAULT 0;

-- Every chosen subunit (above 1, not the source) gets the source's rows: same category updated, missing ones
-- added. Rows priced 0 at the source go only when pzero is 1; with pdoarsursa 1 the categories the source
-- lacks are dropped. The source's default stays the only default of the target.
CREATE OR REPLACE FUNCTION pkg_nom_articol_multiplica_preturi(pcodobiect numeric, psubunit numeric, pzero numeric,
                                                              pdoarsursa numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s numeric;
  r record;
  implicit_sursa numeric;
BEGIN
  IF pcodobiect IS NULL OR psubunit IS NULL THEN
    PERFORM qlv_eroare('Lipseste articolul sau subunitatea sursa');
  END IF;
  CALL create_qlv_temp('tmp_manevra');
  SELECT p.codcatpret INTO implicit_sursa FROM pretm p
   WHERE p.codobiect = pcodobiect AND p.subunitatea = psubunit AND p.implicit = 1 LIMIT 1;
  FOR s IN SELECT DISTINCT m.codunic FROM pg_temp.tmp_manevra m
            WHERE m.codunic > 1 AND m.codunic <> psubunit ORDER BY 1 LOOP
    IF COALESCE(pdoarsursa, 0) = 1 THEN
      DELETE FROM pretmamb a USING pretm t
       WHERE a.codobiect = t.codobiect AND a.codcatpret = t.codcatpret AND t.codobiect = pcodobiect
         AND t.subunitatea = s
         AND NOT EXISTS (SELECT 1 FROM pretm p WHERE p.codobiect = pcodobiect AND p.subunitatea = psubunit
                                               AND p.codcatpret = t.codcatpret);
      DELETE FROM pretm t
       WHERE t.codobiect = pcodobiect AND t.subunitatea = s
         AND NOT EXISTS (SELECT 1 FROM pretm p WHERE p.codobiect = pcodobiect AND p.subunitatea = psubunit
                                               AND p.codcatpret = t.codcatpret);
    END IF;
    FOR r IN SELECT p.* FROM pretm p
              WHERE p.codobiect = pcodobiect AND p.subunitatea = psubunit
                AND (COALESCE(pzero, 0) = 1
                     OR CASE WHEN COALESCE(p.moneda, 0) <> 0 THEN COALESCE(p.valuta, 0) ELSE COALESCE(p.lei, 0) END <> 0)
              ORDER BY p.indexlocal, p.codpretm LOOP
      UPDATE pretm t
         SET lei = r.lei, valuta = r.valuta, moneda = r.moneda, implicit = r.implicit, procent = r.procent,
             pret = r.pret, grupa = r.grupa, rotunjire = r.rotunjire, datamodif = localtimestamp(0)
       WHERE t.codobiect = pcodobiect AND t.subunitatea = s AND t.codcatpret = r.codcatpret;
      IF NOT FOUND THEN
        INSERT INTO pretm (codpretm, codobiect, codcatpret, procent, valuta, moneda, implicit, lei, indexlocal,
                           subunitatea, pret, den_catpret, tip_categ, tip, grupa, rotunjire, datamodif)
        VALUES (nextval('seq_pretm_codpretm'), pcodobiect, r.codcatpret, r.procent, r.valuta, r.moneda, r.implicit,
                r.lei, r.indexlocal, s, COALESCE(r.pret, 0), r.den_catpret, r.tip_categ, r.tip, r.grupa, r.rotunjire,
                localtimestamp(0));
      END IF;
    END LOOP;
    IF implicit_sursa IS NOT NULL AND EXISTS (SELECT 1 FROM pretm t WHERE t.codobiect = pcodobiect
                                                 AND t.subunitatea = s AND t.codcatpret = implicit_sursa) THEN
      UPDATE pretm t SET implicit = 0
       WHERE t.codobiect = pcodobiect AND t.subunitatea = s AND t.implicit = 1 AND t.codcatpret <> implicit_sursa;
    END IF;
  END LOOP;
END $$;

-- The name of the generic object of an equivalence group (empty when it has none).
CREATE OR REPLACE FUNCTION pkg_grechiv_get_denobiect_generic(pden INOUT varchar, pcodgrupa INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE(NULLIF(o.denobiect, ''), o.denumire) INTO pden
    FROM nechiv e JOIN nartobj o ON o.codobiect = e.codobiect
   WHERE e.codgrupa = pcodgrupa AND COALESCE(e.generic, 0) = 1
   ORDER BY e.codobiect LIMIT 1;
  pden := COALESCE(pden, '');
END $$;
