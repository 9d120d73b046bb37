-- The articles module reads its working tables partly by column position, and the working tables are made
-- LIKE these tables: the positions it reads are fixed here. Columns whose meaning the module does not name are
-- kept as "rezervatN". Columns others add after this file, or before it without being listed, follow the listed
-- ones, so both servers keep the same shape. Nothing here commits.

-- Reorders a table whose row type routines use: those routines are dropped first and made again, as they were,
-- over the new table.
CREATE OR REPLACE FUNCTION qlv_reorder_columns_cu_rutine(ptable text, pcols text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  f record;
  defs text[] := '{}';
  s text;
BEGIN
  FOR f IN SELECT DISTINCT p.oid::regprocedure AS sig, pg_get_functiondef(p.oid) AS def
             FROM pg_depend d JOIN pg_class k ON k.reltype = d.refobjid JOIN pg_proc p ON p.oid = d.objid
            WHERE k.oid = to_regclass(ptable) AND d.classid = 'pg_proc'::regclass LOOP
    defs := defs || f.def;
    EXECUTE format('DROP FUNCTION %s', f.sig);
  END LOOP;
  PERFORM qlv_reorder_columns(ptable, pcols);
  FOREACH s IN ARRAY defs LOOP
    EXECUTE s;
  END LOOP;
END $$;

-- The article: 2 kind, 3 class, 4 main unit, 8 and 9 default accounting type and unit, 15 unit relation, 18-20
-- default dimensions, 27 days of average stock.
SELECT qlv_reorder_columns_cu_rutine('nart', ARRAY[
  'codarticol', 'den_articol', 'tiparticol', 'clasa', 'codum', 'um1 numeric', 'codintern', 'tipserie',
  'contimplicit numeric', 'gestimplicita numeric', 'casademarcat', 'tipart', 'codtva', 'contserviciu numeric',
  'codtaxa', 'relatieum1', 'um2 numeric', 'vandutcm numeric DEFAULT 0', 'd1', 'd2', 'd3', 'clasas numeric',
  'webcmd numeric DEFAULT 0', 'relatieum2 numeric DEFAULT 0', 'codexternart', 'rezervat25 numeric',
  'rezervat26 numeric', 'nrzilestocmediu numeric DEFAULT 0', 'rezervat28 numeric', 'rezervat29 numeric',
  'rezervat30 numeric', 'rezervat31 numeric', 'rezervat32 numeric', 'rezervat33 numeric', 'clasaw numeric',
  'rezervat35 numeric', 'rezervat36 numeric', 'rezervat37 numeric', 'rezervat38 numeric DEFAULT 0']);

-- Monthly article records: 2-5 and 8 the VAT, excise and tax codes, 6 and 7 the start month.
SELECT qlv_reorder_columns_cu_rutine('nart1', ARRAY[
  'codnart1', 'codarticol', 'codtva', 'codaccize numeric', 'codaccizedvi numeric', 'codtaxa1 numeric',
  'anstart', 'lunastart', 'codtaxa2 numeric']);

-- Article objects: codes, customs code, mass and volume, markups and roundings, own name (18), minimum price (20),
-- date added (22), PLU (23), blocked (28), validity days (31-33).
SELECT qlv_reorder_columns_cu_rutine('nartobj', ARRAY[
  'codobiect', 'codarticol', 'codproducator numeric', 'codextern', 'codintern', 'codvamal varchar(30)', 'masa',
  'volum', 'denumire', 'inactiv', 'obs', 'nefacturabil', 'returnabil', 'adaosnir numeric(15,4) DEFAULT 0',
  'rotintrare numeric DEFAULT 5', 'adaosminim numeric(15,4) DEFAULT 0', 'rezervat16 numeric DEFAULT 0',
  'rotunjire numeric DEFAULT 5', 'denobiect varchar(200)', 'produspropriu', 'pretminim', 'tipserie',
  'dataadaugare date', 'codplu varchar(30)', 'areatribute numeric DEFAULT 0', 'rezervat25 numeric',
  'rezervat26 numeric', 'rezervat27 numeric', 'blocat numeric DEFAULT 0', 'rezervat29 numeric',
  'rezervat30 numeric', 'zilevalabil', 'zilelimitadistrib numeric DEFAULT 0',
  'cuzilevalabil numeric DEFAULT 0', 'rezervat34 numeric', 'rezervat35 numeric', 'rezervat36 numeric',
  'rezervat37 numeric', 'rezervat38 numeric DEFAULT 0', 'rezervat39 numeric', 'rezervat40 numeric',
  'rezervat41 date', 'rezervat42 numeric', 'rezervat43 numeric', 'rezervat44 numeric', 'rezervat45 numeric',
  'rezervat46 numeric', 'rezervat47 numeric', 'rezervat48 numeric', 'rezervat49 numeric',
  'rezervat50 numeric DEFAULT 1', 'rezervat51 numeric', 'rezervat52 numeric', 'rezervat53 numeric',
  'rezervat54 numeric', 'rezervat55 numeric', 'rezervat56 numeric', 'rezervat57 numeric', 'rezervat58 numeric',
  'rezervat59 numeric DEFAULT 1', 'rezervat60 numeric', 'rezervat61 numeric', 'rezervat62 numeric',
  'cudenobiect numeric DEFAULT 0']);

-- Monthly object records: 5 and 6 the start month; 7 and 31 prices shown with the object's rounding.
SELECT qlv_reorder_columns_cu_rutine('nartobj1', ARRAY[
  'codnartobj1', 'codobiect', 'codmoneda numeric DEFAULT 0', 'greutate', 'rezervat4 numeric', 'anstart',
  'lunastart', 'pretreferinta numeric(15,4)', 'rezervat8 numeric', 'rezervat9 numeric DEFAULT 0',
  'rezervat10 varchar(30)', 'rezervat11 numeric', 'rezervat12 numeric', 'rezervat13 numeric',
  'rezervat14 numeric', 'rezervat15 numeric', 'rezervat16 numeric', 'rezervat17 numeric', 'rezervat18 numeric',
  'rezervat19 numeric', 'rezervat20 numeric', 'rezervat21 numeric', 'rezervat22 numeric', 'rezervat23 numeric',
  'rezervat24 numeric', 'rezervat25 numeric', 'rezervat26 numeric', 'rezervat27 numeric', 'rezervat28 numeric',
  'rezervat29 numeric', 'rezervat30 numeric DEFAULT 0', 'pretmaximal numeric(15,4)']);

-- Prices: 3 percentage, 4 price in currency, 5 currency, 6 default, 8 order within the object, 9 subunit, 12-14
-- the category's name and type.
SELECT qlv_reorder_columns_cu_rutine('pretm', ARRAY[
  'codpretm', 'codobiect', 'codcatpret', 'procent numeric(15,4) DEFAULT 0', 'valuta numeric(15,4) DEFAULT 0',
  'moneda', 'implicit numeric DEFAULT 0', 'lei numeric(15,4) DEFAULT 0', 'indexlocal numeric DEFAULT 0',
  'subunitatea', 'pret', 'anstart', 'den_catpret varchar(100)', 'tip_categ varchar(60)', 'tip numeric']);

-- Attributes of an article: 2 the attribute, 3 set on insert, 8 order.
SELECT qlv_reorder_columns_cu_rutine('nartatr', ARRAY[
  'codnartatr', 'codarticol', 'codatribut', 'activ', 'rezervat4 numeric', 'rezervat5 numeric',
  'rezervat6 numeric', 'rezervat7 numeric', 'indexlocal numeric DEFAULT 0']);

-- Attribute values of an object: 3 the value.
SELECT qlv_reorder_columns_cu_rutine('natrobj', ARRAY[
  'codnatrobj', 'codobiect', 'codartatr numeric', 'codvalatr', 'indexlocal numeric DEFAULT 0']);

-- Codes and names at partners: 2 partner, 4 code at the partner, 8 default supplier, 12 partner class.
SELECT qlv_reorder_columns_cu_rutine('nartcli', ARRAY[
  'codnartcli', 'codobiect', 'codpart', 'denumire', 'codextern', 'umsec', 'rezervat6 numeric DEFAULT 0',
  'umcorelat', 'implicit numeric DEFAULT 0', 'rezervat9 numeric', 'rezervat10 numeric', 'rezervat11 numeric',
  'codclasep']);

-- Article defaults per subunit: 2 subunit, 3 accounting type, 4 management unit.
SELECT qlv_reorder_columns_cu_rutine('nartimplicite', ARRAY[
  'codnartimplicite numeric', 'codarticol', 'codsubunit', 'contimplicit', 'gestimplicita']);
