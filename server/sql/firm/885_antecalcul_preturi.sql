-- The cost estimate of the recipes: the purchase prices of the recipes' materials over an interval of months
-- gathered into the session's working tables (tmp_manevra_preturi, tmp_manevra_preturi_detalii), their states
-- against a margin, the estimate saved for later (one set of tables per module: the recipe's own, and "_p" for
-- the estimate of all recipes), the problems of the recipes before their prices are approved (tmp_atentionari),
-- and the state of the manual choice of products (tmp_antec_*).
DO $$
DECLARE
  s varchar;
BEGIN
  FOREACH s IN ARRAY ARRAY['', '_p'] LOOP
    EXECUTE format('CREATE TABLE IF NOT EXISTS %I (codobiect numeric, codarticol numeric, codatribut numeric, '
                   'denumire varchar(300), den_claseas varchar(300), obj_codextern varchar(50), '
                   'obj_codintern varchar(50), pret numeric(22,7), curs numeric, codobiectekiv numeric, '
                   'denumireekiv varchar(300), stare numeric)', 'manevra_preturi' || s);
    EXECUTE format('CREATE TABLE IF NOT EXISTS %I (codobiect numeric, codarticol numeric, codnirstoc numeric, '
                   'ordine numeric, dataachiz timestamp, pret numeric(22,7), cant numeric(22,7), stare numeric)',
                   'manevra_preturi_d' || s);
    EXECUTE format('CREATE TABLE IF NOT EXISTS %I (LIKE prodcomp)', 'manevra_prodcomp_clona' || s);
    EXECUTE format('CREATE TABLE IF NOT EXISTS %I (LIKE prodman)', 'manevra_prodman_clona' || s);
    EXECUTE format('CREATE TABLE IF NOT EXISTS %I (LIKE prodmat)', 'manevra_prodmat_clona' || s);
  END LOOP;
END $$;

DELETE FROM qlv_temp_def WHERE nume IN ('tmp_atentionari', 'tmp_antec_prod', 'tmp_antec_semi', 'tmp_antec_impl');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_atentionari', NULL, 'camp1 numeric, camp2 numeric, camp3 numeric, camp4 numeric, tip numeric'),
  ('tmp_antec_prod', NULL, 'codprodcomp numeric, denumire varchar(250), cant numeric, pret numeric, data date, '
   'obs varchar(250), operat numeric, anulat numeric, den_claseprod varchar(50), den_clasea varchar(50), '
   'den_claseas varchar(50)'),
  ('tmp_antec_semi', NULL, 'codprodcompprel numeric, obsprel varchar(250), denumireprel varchar(250), '
   'codprodcomp numeric, denumire varchar(250), cant numeric, pret numeric, data date, obs varchar(250), '
   'operat numeric, anulat numeric, den_claseprod varchar(50), den_clasea varchar(50), den_claseas varchar(50)'),
  ('tmp_antec_impl', NULL, 'codprodcompprel numeric, obsprel varchar(250), codprodcomp numeric, '
   'denumire varchar(250), denumiresemi varchar(250), cant numeric, pret numeric, data date, obs varchar(250), '
   'operat numeric, anulat numeric, inactiv numeric, preluare numeric, nrmat numeric, den_claseprod varchar(50), '
   'den_clasea varchar(50), den_claseas varchar(50)');

-- How a material's price derives from its purchases ("TipEvaluarePret"): 1 the largest, 3 the smallest, any other
-- value the plain average.
CREATE OR REPLACE FUNCTION qlv_antecalcul_tip_evaluare() RETURNS integer LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT AS $$
DECLARE
  v varchar;
BEGIN
  SELECT x.quelvar_result INTO v
    FROM pkg_categconst_getvalconstanta(NULL::varchar, 'TipEvaluarePret'::varchar, 9999::numeric, 12::numeric) x;
  RETURN CASE WHEN v IN ('1', '2', '3') THEN v::integer ELSE 2 END;
EXCEPTION WHEN invalid_text_representation THEN
  RETURN 2;
END $$;

-- The recipes of the estimate: the one given, else the manual choice (filter rows "CODPRODCOMP") when asked,
-- else every active recipe.
CREATE OR REPLACE FUNCTION qlv_antecalcul_retete(pcodprodcomp numeric, pdinmanevra boolean)
RETURNS TABLE (codprodcomp numeric) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pcodprodcomp, 0) > 0 THEN
    RETURN QUERY SELECT p.codprodcomp FROM prodcomp p WHERE p.codprodcomp = pcodprodcomp;
  ELSIF pdinmanevra THEN
    CALL create_qlv_temp('tmp_manevra_liste');
    RETURN QUERY SELECT p.codprodcomp FROM prodcomp p
                  WHERE p.codprodcomp IN (SELECT CASE WHEN l.valoare ~ '^-?[0-9]+$' THEN l.valoare::numeric END
                                            FROM pg_temp.tmp_manevra_liste l WHERE upper(l.filtru) = 'CODPRODCOMP');
  ELSE
    RETURN QUERY SELECT p.codprodcomp FROM prodcomp p
                  WHERE p.codprodcomp > 1 AND COALESCE(p.anulat, 0) = 0 AND COALESCE(p.inactiv, 0) = 0
                    AND COALESCE(p.operat, 1) = 1;
  END IF;
END $$;

-- The purchases behind the materials' prices: receipt stock lines of each material's object (of its article when
-- generic materials take their prices from their descendants) acquired in the months pstart..pstop (year * 12 +
-- month), with a unit price and a quantity, not imported through customs; numbered from the latest.
CREATE OR REPLACE FUNCTION qlv_antecalcul_achizitii(pstart numeric, pstop numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  generice boolean := COALESCE(qlv_get_pkg('pkg_prodcomp.lucrucugenerice'), '0') = '1';
BEGIN
  DELETE FROM pg_temp.tmp_manevra_preturi_detalii;
  INSERT INTO pg_temp.tmp_manevra_preturi_detalii (codobiect, codarticol, codnirstoc, ordine, dataachiz, pret, cant,
                                                   stare)
  SELECT m.codobiect, o.codarticol, s.codnirstoc,
         row_number() OVER (PARTITION BY m.codobiect ORDER BY s.dataachiz DESC, s.codnirstoc DESC),
         s.dataachiz, COALESCE(s.pret, 0) - COALESCE(s.adaos, 0), COALESCE(s.cantnir, s.cantitate), 1
    FROM pg_temp.tmp_manevra_preturi m
    JOIN nirstoc s ON s.codobiect = m.codobiect
                   OR (generice AND s.codobiect IN (SELECT g.codobiect FROM nartobj g
                                                     WHERE g.codarticol = m.codarticol))
    JOIN nir n ON n.codnir = s.codnir
    JOIN nartobj o ON o.codobiect = s.codobiect
    JOIN intrari i ON i.codintr = n.codintr
    LEFT JOIN dvi d ON d.codintr = n.codintr
   WHERE EXTRACT(YEAR FROM s.dataachiz) * 12 + EXTRACT(MONTH FROM s.dataachiz) BETWEEN pstart AND pstop
     AND COALESCE(s.pret, 0) - COALESCE(s.adaos, 0) <> 0
     AND COALESCE(s.cantnir, s.cantitate, 0) <> 0
     AND COALESCE(d.tipimport, 0) = 0;
END $$;

-- Each material's price from its purchases, by "TipEvaluarePret".
CREATE OR REPLACE FUNCTION qlv_antecalcul_preturi() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  tip integer := qlv_antecalcul_tip_evaluare();
BEGIN
  UPDATE pg_temp.tmp_manevra_preturi m
     SET pret = COALESCE((SELECT CASE tip WHEN 1 THEN max(d.pret) WHEN 3 THEN min(d.pret) ELSE avg(d.pret) END
                            FROM pg_temp.tmp_manevra_preturi_detalii d WHERE d.codobiect = m.codobiect), 0)
   WHERE COALESCE(m.stare, 0) <> 4;
END $$;

-- The working tables for the interval: one row per material of the recipes (lines that are neither complex
-- products, parts nor third-party services), then their purchases, prices and states.
CREATE OR REPLACE FUNCTION pkg_prodcomp_getpreturi(pstart numeric, pstop numeric, pcodprodcomp numeric, pmarja numeric,
                                                   pdinmanevra boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_antecalcul_materiale(pstart, pstop, pcodprodcomp, pmarja, pdinmanevra);
  PERFORM qlv_antecalcul_achizitii(pstart, pstop);
  PERFORM qlv_antecalcul_preturi();
  PERFORM pkg_prodcomp_seteazastare(pmarja);
END $$;

-- The materials alone, with no price (before a spreadsheet gives them theirs).
CREATE OR REPLACE FUNCTION pkg_prodcomp_getpreturi0(pstart numeric, pstop numeric, pcodprodcomp numeric,
                                                    pmarja numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_antecalcul_materiale(pstart, pstop, pcodprodcomp, pmarja, false);
END $$;

CREATE OR REPLACE FUNCTION qlv_antecalcul_materiale(pstart numeric, pstop numeric, pcodprodcomp numeric,
                                                    pmarja numeric, pdinmanevra boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_pkg('pkg_prodcomp.marja', pmarja::text);
  PERFORM qlv_set_pkg('pkg_prodcomp.interval', pstart || '-' || pstop);
  DELETE FROM pg_temp.tmp_manevra_preturi_detalii;
  DELETE FROM pg_temp.tmp_manevra_preturi;
  INSERT INTO pg_temp.tmp_manevra_preturi (codobiect, codarticol, codatribut, denumire, den_claseas, obj_codextern,
                                           obj_codintern, pret, curs, stare)
  SELECT o.codobiect, o.codarticol, min(pm.codatribut), o.denumire, min(cs.den_claseas), o.codextern, o.codintern,
         0, 1, 3
    FROM prodmat pm
    JOIN nartobj o ON o.codobiect = pm.codobiect
    JOIN nart a ON a.codarticol = o.codarticol
    LEFT JOIN nclaseas cs ON cs.codclaseas = a.clasas
   WHERE pm.codprodcomp IN (SELECT r.codprodcomp FROM qlv_antecalcul_retete(pcodprodcomp, pdinmanevra) r)
     AND COALESCE(pm.tip, 0) NOT IN (1, 2, 6)
   GROUP BY o.codobiect, o.codarticol, o.denumire, o.codextern, o.codintern;
END $$;

-- Whether generic materials take their prices from their descendants (the other objects of their article).
CREATE OR REPLACE FUNCTION pkg_prodcomp_setlucrucugenerice(ppugeneric numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_pkg('pkg_prodcomp.lucrucugenerice', CASE WHEN COALESCE(ppugeneric, 0) = 1 THEN '1' ELSE '0' END);
END $$;

-- The states of every material and purchase against the margin (percent): a material without price 3, one taken
-- from an offer stays 4; otherwise the reference price R is the purchase price that the fewest purchases of the
-- material deviate from by more than the margin (the latest one among equal counts); purchases equal to R are
-- 4, those beyond the margin 2 (and their material 2), the others 1; a purchase without price is 3 and makes
-- its material 3; a material without purchases is 1.
CREATE OR REPLACE FUNCTION pkg_prodcomp_seteazastare(pmarja numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := COALESCE(pmarja, 0) / 100;
  r record;
  ref numeric;
  rez integer;
BEGIN
  UPDATE pg_temp.tmp_manevra_preturi SET stare = 3 WHERE COALESCE(pret, 0) = 0;
  FOR r IN SELECT codobiect FROM pg_temp.tmp_manevra_preturi WHERE COALESCE(pret, 0) <> 0 AND COALESCE(stare, 0) <> 4
  LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_temp.tmp_manevra_preturi_detalii WHERE codobiect = r.codobiect) THEN
      rez := 1;
    ELSIF EXISTS (SELECT 1 FROM pg_temp.tmp_manevra_preturi_detalii
                   WHERE codobiect = r.codobiect AND COALESCE(pret, 0) = 0)
    THEN
      UPDATE pg_temp.tmp_manevra_preturi_detalii SET stare = 3 WHERE codobiect = r.codobiect AND COALESCE(pret, 0) = 0;
      rez := 3;
    ELSE
      SELECT d.pret INTO ref
        FROM pg_temp.tmp_manevra_preturi_detalii d
       WHERE d.codobiect = r.codobiect
       ORDER BY (SELECT count(*) FROM pg_temp.tmp_manevra_preturi_detalii q
                  WHERE q.codobiect = d.codobiect AND abs(d.pret - q.pret) > d.pret * m), d.ordine DESC
       LIMIT 1;
      UPDATE pg_temp.tmp_manevra_preturi_detalii
         SET stare = CASE WHEN abs(ref - pret) = 0 THEN 4 WHEN abs(ref - pret) > ref * m THEN 2 ELSE 1 END
       WHERE codobiect = r.codobiect;
      rez := CASE WHEN EXISTS (SELECT 1 FROM pg_temp.tmp_manevra_preturi_detalii
                                WHERE codobiect = r.codobiect AND stare = 2) THEN 2 ELSE 1 END;
    END IF;
    UPDATE pg_temp.tmp_manevra_preturi SET stare = rez WHERE codobiect = r.codobiect;
  END LOOP;
END $$;

-- The purchases beyond the margin (0: the margin of the last run) removed: those farther from their material's
-- reference price than the margin; then the prices and states again.
CREATE OR REPLACE FUNCTION pkg_prodcomp_curataextreme(pmarja numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  marja numeric := CASE WHEN COALESCE(pmarja, 0) = 0 THEN COALESCE(qlv_get_pkg('pkg_prodcomp.marja'), '0')::numeric
                        ELSE pmarja END;
BEGIN
  PERFORM qlv_set_pkg('pkg_prodcomp.marja', marja::text);
  PERFORM pkg_prodcomp_seteazastare(marja);
  DELETE FROM pg_temp.tmp_manevra_preturi_detalii WHERE stare = 2;
  UPDATE pg_temp.tmp_manevra_preturi_detalii d
     SET ordine = x.n
    FROM (SELECT ctid AS rand, row_number() OVER (PARTITION BY codobiect ORDER BY ordine) n
            FROM pg_temp.tmp_manevra_preturi_detalii) x
   WHERE d.ctid = x.rand;
  PERFORM qlv_antecalcul_preturi();
  PERFORM pkg_prodcomp_seteazastare(marja);
END $$;

-- The estimate saved for later under the module (1 the recipe's, other values "_p"): the materials, their
-- purchases and the recipes that use the materials as they stand now.
CREATE OR REPLACE FUNCTION qlv_antecalcul_sufix(pmodul numeric) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pmodul = 1 THEN '' ELSE '_p' END
$$;

-- A recipe table's rows copied into its saved clone by column name: the clone was made before later files gave the
-- recipe tables more columns, and the session may not alter it, so the columns both have are copied.
CREATE OR REPLACE FUNCTION qlv_antecalcul_clona(pclona text, psursa text, pfiltru text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO c
    FROM pg_attribute a
   WHERE a.attrelid = pclona::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = psursa::regclass AND b.attname = a.attname
                    AND b.attnum > 0 AND NOT b.attisdropped);
  EXECUTE format('INSERT INTO %I (%s) SELECT %s FROM %I x WHERE %s', pclona, c, c, psursa, pfiltru);
END $$;

CREATE OR REPLACE FUNCTION pkg_prodcomp_savepreturi(pmodul numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s varchar := qlv_antecalcul_sufix(pmodul);
BEGIN
  EXECUTE format('DELETE FROM %I', 'manevra_preturi' || s);
  EXECUTE format('DELETE FROM %I', 'manevra_preturi_d' || s);
  EXECUTE format('DELETE FROM %I', 'manevra_prodcomp_clona' || s);
  EXECUTE format('DELETE FROM %I', 'manevra_prodman_clona' || s);
  EXECUTE format('DELETE FROM %I', 'manevra_prodmat_clona' || s);
  EXECUTE format('INSERT INTO %I SELECT codobiect, codarticol, codatribut, denumire, den_claseas, obj_codextern, '
                 'obj_codintern, pret, curs, codobiectekiv, denumireekiv, stare FROM pg_temp.tmp_manevra_preturi',
                 'manevra_preturi' || s);
  EXECUTE format('INSERT INTO %I SELECT codobiect, codarticol, codnirstoc, ordine, dataachiz, pret, cant, stare '
                 'FROM pg_temp.tmp_manevra_preturi_detalii', 'manevra_preturi_d' || s);
  PERFORM qlv_antecalcul_clona('manevra_prodcomp_clona' || s, 'prodcomp',
                                'x.codprodcomp IN (SELECT m.codprodcomp FROM prodmat m WHERE m.codobiect IN '
                                '(SELECT codobiect FROM pg_temp.tmp_manevra_preturi))');
  PERFORM qlv_antecalcul_clona('manevra_prodman_clona' || s, 'prodman',
                                format('x.codprodcomp IN (SELECT codprodcomp FROM %I)', 'manevra_prodcomp_clona' || s));
  PERFORM qlv_antecalcul_clona('manevra_prodmat_clona' || s, 'prodmat',
                                format('x.codprodcomp IN (SELECT codprodcomp FROM %I)', 'manevra_prodcomp_clona' || s));
END $$;

-- The working tables from the module's saved estimate (empty when none was saved).
CREATE OR REPLACE FUNCTION pkg_prodcomp_loadpreturi(pmodul numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s varchar := qlv_antecalcul_sufix(pmodul);
BEGIN
  DELETE FROM pg_temp.tmp_manevra_preturi;
  DELETE FROM pg_temp.tmp_manevra_preturi_detalii;
  EXECUTE format('INSERT INTO pg_temp.tmp_manevra_preturi (codobiect, codarticol, codatribut, denumire, den_claseas, '
                 'obj_codextern, obj_codintern, pret, curs, codobiectekiv, denumireekiv, stare) '
                 'SELECT codobiect, codarticol, codatribut, denumire, den_claseas, obj_codextern, obj_codintern, pret, '
                 'curs, codobiectekiv, denumireekiv, stare FROM %I', 'manevra_preturi' || s);
  EXECUTE format('INSERT INTO pg_temp.tmp_manevra_preturi_detalii (codobiect, codarticol, codnirstoc, ordine, '
                 'dataachiz, pret, cant, stare) SELECT codobiect, codarticol, codnirstoc, ordine, dataachiz, pret, '
                 'cant, stare FROM %I', 'manevra_preturi_d' || s);
END $$;

-- Before the recipes are checked: their problems of an earlier run are forgotten.
CREATE OR REPLACE FUNCTION pkg_prodcomp_armeazatmps(ptip numeric, pcuproduse boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_atentionari;
END $$;

-- The problems of the recipes that use the estimate's materials: CAMP1 the recipe, CAMP2 its product, CAMP4 the
-- material; TIP 1 a complex line whose object has no recipe, 2 a material line whose object has a recipe, 3 a
-- material the estimate prices at 0.
CREATE OR REPLACE FUNCTION pkg_prodcomp_testretete() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  INSERT INTO pg_temp.tmp_atentionari (camp1, camp2, camp4, tip)
  SELECT DISTINCT p.codprodcomp, p.codobiect, pm.codobiect,
         CASE WHEN pm.tip = 1 THEN 1 WHEN COALESCE(t.pret, -1) = 0 THEN 3 ELSE 2 END
    FROM prodcomp p
    JOIN prodmat pm ON pm.codprodcomp = p.codprodcomp
    LEFT JOIN pg_temp.tmp_manevra_preturi t ON t.codobiect = pm.codobiect
   WHERE p.codprodcomp IN (SELECT u.codprodcomp FROM prodmat u
                            WHERE u.codobiect IN (SELECT codobiect FROM pg_temp.tmp_manevra_preturi))
     AND ((pm.tip = 1 AND NOT EXISTS (SELECT 1 FROM prodcomp r WHERE r.codobiect = pm.codobiect
                                         AND r.codprodcomp > 1 AND COALESCE(r.anulat, 0) = 0))
          OR (COALESCE(pm.tip, 0) IN (0, 3) AND COALESCE(t.pret, -1) = 0)
          OR (COALESCE(pm.tip, 0) IN (0, 3) AND EXISTS (SELECT 1 FROM prodcomp r WHERE r.codobiect = pm.codobiect
                                         AND r.codprodcomp > 1 AND COALESCE(r.anulat, 0) = 0
                                         AND COALESCE(r.implicit, 0) = 1)));
END $$;

-- Where the nomenclature's preset prices are taken from when the estimate is applied: 0 the nomenclature, 1 the
-- generic recipe.
CREATE OR REPLACE FUNCTION pkg_prodcomp_settippretdin(ptip numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_pkg('pkg_prodcomp.tippretdin', COALESCE(ptip, 0)::text);
END $$;

-- The materials still without price take the average of the current supplier offers' lines of their object (of
-- their article for a generic recipe's material without attribute): price per base unit with the line's mark-up;
-- they are then in state 4 (offer).
CREATE OR REPLACE FUNCTION pkg_prodcomp_getpreturioferta(pretgenerica boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE pg_temp.tmp_manevra_preturi m
     SET pret = x.pret, stare = 4
    FROM (SELECT t.codobiect, avg(o1.pret * COALESCE(u.paritate, 1) * (100 + COALESCE(o1.procadaos, 0)) / 100) pret
            FROM pg_temp.tmp_manevra_preturi t
            JOIN oferta1 o1 ON CASE WHEN pretgenerica AND t.codatribut IS NULL THEN o1.codarticol = t.codarticol
                                    ELSE o1.codobiect = t.codobiect END
            JOIN oferta o ON o.codoferta = o1.codoferta
            LEFT JOIN num1 u ON u.codum1 = o1.umsec
           WHERE o.tipdoc = 51 AND COALESCE(o.anulat, 0) = 0
             AND (o.datastart IS NULL OR o.datastart <= current_date)
             AND (o.dataend IS NULL OR o.dataend >= current_date)
             AND COALESCE(o1.pret, 0) <> 0
           GROUP BY t.codobiect) x
   WHERE m.codobiect = x.codobiect AND COALESCE(m.pret, 0) = 0;
END $$;

-- A supplier offer (not operated) of the materials still without price, for the buyers to complete.
CREATE OR REPLACE FUNCTION pkg_prodcomp_makeoferta() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cod numeric;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_temp.tmp_manevra_preturi WHERE COALESCE(pret, 0) = 0) THEN
    RETURN;
  END IF;
  cod := nextval('seq_generator_doc');
  INSERT INTO oferta (codoferta, tipdoc, operat, anulat, datacerere, dataoferta, obs, userid, datacreare)
  VALUES (cod, 51, 0, 0, current_date, current_date, 'Antecalcul: preturi zero', qlv_userid(), localtimestamp(0));
  INSERT INTO oferta1 (codoferta1, codoferta, codobiect, codarticol, pret, indexlocal)
  SELECT nextval('seq_generator_doc'), cod, t.codobiect, t.codarticol, 0, row_number() OVER (ORDER BY t.denumire)
    FROM pg_temp.tmp_manevra_preturi t WHERE COALESCE(t.pret, 0) = 0;
END $$;
