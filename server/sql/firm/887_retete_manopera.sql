-- The recipe's labour lines as the labour grid shows them: the operation's code, the TPI time in hours and the
-- Gantt column.
UPDATE qlv_temp_def SET coloane = coloane || ', codextern varchar(30), tpih numeric(15,7), bara varchar(1)'
 WHERE nume = 'tmp_prodman' AND coloane NOT LIKE '%tpih%';

-- The propagation of a recipe's measurement sheet to the recipes the selection form chose for the user (its rows of
-- TMP_PRODCOMP_MAN): each chosen recipe's sheet becomes a copy of this one's.

CREATE OR REPLACE FUNCTION qlv_prodcomp_alese(pcodprodcomp numeric) RETURNS SETOF numeric LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  RETURN QUERY SELECT DISTINCT t.codprodcomp FROM tmp_prodcomp_man t
   WHERE t.userid IS NOT DISTINCT FROM qlv_userid() AND t.codprodcomp <> pcodprodcomp
     AND EXISTS (SELECT 1 FROM prodcomp p WHERE p.codprodcomp = t.codprodcomp);
END $$;

CREATE OR REPLACE FUNCTION pkg_prodcomp_propagafisa(pcodprodcomp numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM prodmas m WHERE m.codprodcomp IN (SELECT qlv_prodcomp_alese(pcodprodcomp));
  INSERT INTO prodmas (codprodmas, codprodcomp, indexlocal, descriere, frecventa, metoda, denumire, codobiect)
    SELECT nextval('seq_generator_doc'), t.cod, s.indexlocal, s.descriere, s.frecventa, s.metoda, s.denumire,
           s.codobiect
      FROM prodmas s CROSS JOIN qlv_prodcomp_alese(pcodprodcomp) t(cod)
     WHERE s.codprodcomp = pcodprodcomp
     ORDER BY t.cod, s.indexlocal;
END $$;

-- The measurement sheet's row height (lines of text) and its one-line display.
ALTER TABLE prodcomp ADD COLUMN IF NOT EXISTS hfactor numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS nohfactor numeric DEFAULT 0;

-- ---- the price commands of the recipe window ----
-- The estimated prices of a recipe: the materials without a price are counted (the caller warns of them).
CREATE OR REPLACE FUNCTION pkg_prodcomp_actualizeazapret(quelvar_result INOUT numeric, pcodprodcomp INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT count(*) INTO quelvar_result FROM prodmat WHERE codprodcomp = pcodprodcomp AND COALESCE(pret, 0) = 0;
END $$;
-- The approved estimate (the estimation window's tmp_manevra_preturi) applied. The recipes it covers are those it
-- locked: the manual choice (filter rows "CODPRODCOMP") when there is one, else every active recipe; of those, the
-- ones using a material the estimate prices.
CREATE OR REPLACE FUNCTION qlv_antecalcul_retete_aprobate() RETURNS SETOF numeric LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  manual boolean;
BEGIN
  CALL create_qlv_temp('tmp_manevra_liste');
  SELECT EXISTS (SELECT 1 FROM pg_temp.tmp_manevra_liste WHERE upper(filtru) = 'CODPRODCOMP') INTO manual;
  RETURN QUERY SELECT r.codprodcomp FROM qlv_antecalcul_retete(0, manual) r
   WHERE EXISTS (SELECT 1 FROM prodmat m JOIN pg_temp.tmp_manevra_preturi t ON t.codobiect = m.codobiect
                  WHERE m.codprodcomp = r.codprodcomp AND COALESCE(t.pret, 0) <> 0
                    AND COALESCE(m.tip, 0) NOT IN (1, 2, 6));
END $$;

-- "Actualizare pret de referinta in retete": the materials of those recipes take the estimated price (as their
-- price before add-ons, the add-ons kept), then each recipe its material total and value per unit and its
-- reference price.
CREATE OR REPLACE FUNCTION pkg_prodcomp_updatedaterete() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r numeric;
  retete numeric[];
BEGIN
  SELECT COALESCE(array_agg(x), '{}') INTO retete FROM qlv_antecalcul_retete_aprobate() x;
  UPDATE prodmat m
     SET pretorig = t.pret,
         pret = round(t.pret * (100 + COALESCE(m.adddim, 0) + COALESCE(m.adddim_transp, 0)) / 100, 7),
         valoare = round(COALESCE(m.cant, 0) * t.pret * (100 + COALESCE(m.adddim, 0) + COALESCE(m.adddim_transp, 0))
                         / 100, 7)
    FROM pg_temp.tmp_manevra_preturi t
   WHERE t.codobiect = m.codobiect AND COALESCE(t.pret, 0) <> 0 AND COALESCE(m.tip, 0) NOT IN (1, 2, 6)
     AND m.codprodcomp = ANY (retete);
  FOREACH r IN ARRAY retete LOOP
    UPDATE prodcomp p
       SET totalmat = x.s, valmat = x.s / CASE WHEN COALESCE(p.cant, 0) = 0 THEN 1 ELSE p.cant END
      FROM (SELECT COALESCE(sum(COALESCE(cant, 0) * COALESCE(pret, 0)), 0) s FROM prodmat WHERE codprodcomp = r) x
     WHERE p.codprodcomp = r;
    PERFORM pkg_prodcomp_calcandgetpretref(NULL::numeric, r);
  END LOOP;
END $$;

-- "Actualizare pret prestabilit in nomenclatorul de articole": every material the estimate prices takes the price
-- as its preset reference price of the working month; when the prices are to come from the generic recipe
-- (SetTipPretDin 1), the products of the estimate's generic recipes take their recipe's reference price too.
CREATE OR REPLACE FUNCTION pkg_prodcomp_updatenartobj1antec() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  x record;
BEGIN
  FOR x IN SELECT codobiect, pret FROM pg_temp.tmp_manevra_preturi WHERE COALESCE(pret, 0) <> 0 ORDER BY codobiect
  LOOP
    PERFORM pkg_prodcomp_updatenartobj1double(x.codobiect, 'PRETREFERINTA', x.pret);
  END LOOP;
  IF COALESCE(qlv_get_pkg('pkg_prodcomp.tippretdin'), '0') = '1' THEN
    FOR x IN SELECT p.codobiect, p.pret FROM prodcomp p
              WHERE p.codprodcomp IN (SELECT qlv_antecalcul_retete_aprobate()) AND COALESCE(p.generic, 0) = 1
              ORDER BY p.codprodcomp
    LOOP
      PERFORM pkg_prodcomp_updatenartobj1double(x.codobiect, 'PRETREFERINTA', x.pret);
    END LOOP;
  END IF;
END $$;
-- One numeric column of the catalogue's row of an object valid in the working month (made from the working month
-- when the object has none); the column is one of the catalogue's price and cost columns.
CREATE OR REPLACE FUNCTION pkg_prodcomp_updatenartobj1double(pcodobiect numeric, pcoloana varchar, pvaloare numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := lower(trim(pcoloana));
  luna numeric := qlv_luna_lucru_cod();
  rand numeric;
BEGIN
  IF c NOT IN ('pretreferinta', 'pretmaximal', 'cost', 'valmat', 'valman', 'valregie') THEN
    PERFORM qlv_eroare(format('Coloana %s nu poate fi actualizata', pcoloana));
  END IF;
  SELECT codnartobj1 INTO rand FROM nartobj1
   WHERE codobiect = pcodobiect AND anstart * 12 + lunastart <= luna
   ORDER BY anstart * 12 + lunastart DESC, codnartobj1 DESC LIMIT 1;
  IF rand IS NULL THEN
    rand := nextval('seq_nartobj1');
    INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart)
      VALUES (rand, pcodobiect, floor((luna - 1) / 12), luna - floor((luna - 1) / 12) * 12);
  END IF;
  EXECUTE format('UPDATE nartobj1 SET %I = $1 WHERE codnartobj1 = $2', c) USING pvaloare, rand;
END $$;
