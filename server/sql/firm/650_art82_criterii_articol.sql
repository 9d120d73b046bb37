-- The article's discount criteria: one row per object and criterion with the discount category the object (or,
-- for criteria by class, the article's class) is linked to now and that category's percentages as text.

UPDATE qlv_temp_def SET coloane = 'coddiscountcurent numeric, infodiscountcurent varchar(200)'
 WHERE nume = 'tmp_criteriidisc' AND coloane IS NULL;

-- The percentages of a discount category's value intervals, lowest limit first ("5%", "2%; 4%").
CREATE OR REPLACE FUNCTION pkg_nom_articol_info_discount(pcoddiscount numeric) RETURNS varchar LANGUAGE sql
SET search_path FROM CURRENT AS $$
  SELECT left(string_agg(trim_scale(COALESCE(i.procent, 0))::text || '%', '; '
                         ORDER BY i.liminf NULLS FIRST, i.coddiscinterval), 200)
    FROM discinterval i WHERE i.coddiscount = pcoddiscount;
$$;

-- One article into the working tables: the article, its monthly descriptions and attributes, its objects and every
-- object's details. The working tables are shaped like their tables, so rows are copied whole; the criteria are
-- built per object.
CREATE OR REPLACE FUNCTION pkg_nom_articol_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
  vclasa numeric;
BEGIN
  PERFORM pkg_nom_articol_empty_temptables();
  INSERT INTO pg_temp.tmp_nart SELECT * FROM nart WHERE codarticol = pcod;
  INSERT INTO pg_temp.tmp_nart1 SELECT * FROM nart1 WHERE codarticol = pcod ORDER BY anstart, lunastart;
  INSERT INTO pg_temp.tmp_nartatr SELECT * FROM nartatr WHERE codarticol = pcod ORDER BY indexlocal;
  INSERT INTO pg_temp.tmp_nartimplicite SELECT * FROM nartimplicite WHERE codarticol = pcod;
  INSERT INTO pg_temp.tmp_nartobj SELECT * FROM nartobj WHERE codarticol = pcod ORDER BY codobiect;
  FOREACH t IN ARRAY ARRAY['natrobj', 'nartobj1', 'pretm', 'nartcli', 'nechiv', 'nartamb', 'pretmamb',
                           'nartobjsubunit', 'nartobjcolet', 'codextalt', 'codintalt', 'nartopt',
                           'nartobjtrad', 'discpromoretail', 'nartobjext', 'nartobjimp'] LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL AND to_regclass(format('pg_temp.tmp_%s', t)) IS NOT NULL THEN
      EXECUTE format('INSERT INTO pg_temp.%I SELECT d.* FROM %I d JOIN nartobj o ON o.codobiect = d.codobiect '
                     'WHERE o.codarticol = $1', 'tmp_' || t, t) USING pcod;
    END IF;
  END LOOP;
  -- the packaging window shows each packaging article's name
  UPDATE pg_temp.tmp_nartamb a SET denobiectreturn = o.denumire FROM nartobj o WHERE o.codobiect = a.codobiectreturn;
  -- accepted dimensions belong to the article (object 0) or to one of its objects
  INSERT INTO pg_temp.tmp_nartdim SELECT d.* FROM nartdim d WHERE d.codarticol = pcod;
  SELECT a.clasa INTO vclasa FROM nart a WHERE a.codarticol = pcod;
  -- every criterion of the firm for every object; a criterion by object looks at the object's links, any other
  -- kind at the article's class
  INSERT INTO pg_temp.tmp_criteriidisc (codcriteriu, dencriteriu, peclase, cumulat, clasa, offinvoice, nivel,
                                        tipinterval, puncte, codobiect, coddiscountcurent, infodiscountcurent)
  SELECT c.codcriteriu, c.dencriteriu, COALESCE(c.peclase, 0), c.cumulat, c.clasa, c.offinvoice, c.nivel,
         c.tipinterval, c.puncte, o.codobiect, x.coddiscount,
         CASE WHEN x.coddiscount IS NULL THEN NULL ELSE pkg_nom_articol_info_discount(x.coddiscount) END
    FROM nartobj o CROSS JOIN criteriidisc c
    LEFT JOIN LATERAL (
      SELECT d.coddiscount FROM discart d JOIN discount k ON k.coddiscount = d.coddiscount
       WHERE k.codcriteriu = c.codcriteriu
         AND d.codobiect = CASE WHEN COALESCE(c.peclase, 0) = 0 THEN o.codobiect ELSE vclasa END
       ORDER BY d.coddiscount DESC LIMIT 1) x ON true
   WHERE o.codarticol = pcod AND c.codcriteriu > 20
   ORDER BY o.codobiect, c.codcriteriu;
  -- the links of the objects and of the article's class to the categories of those criteria
  INSERT INTO pg_temp.tmp_discart SELECT d.* FROM discart d JOIN nartobj o ON o.codobiect = d.codobiect
   WHERE o.codarticol = pcod;
  INSERT INTO pg_temp.tmp_discart SELECT d.* FROM discart d JOIN discount k ON k.coddiscount = d.coddiscount
    JOIN criteriidisc c ON c.codcriteriu = k.codcriteriu
   WHERE COALESCE(c.peclase, 0) <> 0 AND d.codobiect = vclasa
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_discart e WHERE e.coddiscart = d.coddiscart);
  INSERT INTO pg_temp.tmp_discount SELECT d.* FROM discount d
   WHERE d.codcriteriu IN (SELECT codcriteriu FROM pg_temp.tmp_criteriidisc);
  INSERT INTO pg_temp.tmp_discinterval SELECT d.* FROM discinterval d
   WHERE d.codcriteriu IN (SELECT codcriteriu FROM pg_temp.tmp_criteriidisc);
END $$;
