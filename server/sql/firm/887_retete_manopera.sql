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
-- The estimation's own rows are not kept by this server: nothing further to write into the recipes and the catalogue.
CREATE OR REPLACE FUNCTION pkg_prodcomp_updatedaterete() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN NULL; END $$;
CREATE OR REPLACE FUNCTION pkg_prodcomp_updatenartobj1antec() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN NULL; END $$;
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
