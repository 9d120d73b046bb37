-- Framework contracts: the unsigned contracts generated from one (their lines point to its lines by
-- CODCONTR1CADRU) take its changed lines, a line added to it, or lose a line deleted from it. Each answers with the
-- text the contract window shows; a contract that is not a framework one, or a line not of one, is refused.
CREATE OR REPLACE FUNCTION pkg_contract_cadru_verifica(pcodcontract numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM contract WHERE codcontract = pcodcontract AND COALESCE(cadru, 0) = 1) THEN
    PERFORM qlv_eroare('Contractul nu este un contract cadru !');
  END IF;
END $$;

-- The lines of the unsigned contracts generated from framework contract pcodcontract take their framework line's
-- price, percentages and quantity.
CREATE OR REPLACE FUNCTION pkg_contract_upd_contractedincadru(quelvar_result INOUT varchar,
  pcodcontract INOUT numeric) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
BEGIN
  PERFORM pkg_contract_cadru_verifica(pcodcontract);
  WITH x AS (
    UPDATE contract1 g SET pret = f.pret, procdisc = f.procdisc, addim = f.addim, cant = f.cant, umsec = f.umsec
      FROM contract1 f, contract c
     WHERE f.codcontract = pcodcontract AND g.codcontr1cadru = f.codcontract1 AND c.codcontract = g.codcontract
       AND c.codcontract <> pcodcontract AND COALESCE(c.semnat, 0) = 0
    RETURNING g.codcontract)
  SELECT count(DISTINCT codcontract) INTO n FROM x;
  quelvar_result := format('Au fost actualizate %s contracte', n);
END $$;

-- Framework line pcodcontract1 into every unsigned contract generated from its framework contract that lacks it.
CREATE OR REPLACE FUNCTION pkg_contract_add_liniedincadru(quelvar_result INOUT varchar,
  pcodcontract1 INOUT numeric) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcadru numeric := (SELECT codcontract FROM contract1 WHERE codcontract1 = pcodcontract1);
  r record;
  n integer := 0;
BEGIN
  IF vcadru IS NULL THEN
    PERFORM qlv_eroare('Linia nu exista in contractul cadru !');
  END IF;
  PERFORM pkg_contract_cadru_verifica(vcadru);
  FOR r IN SELECT DISTINCT c.codcontract FROM contract c JOIN contract1 g ON g.codcontract = c.codcontract
             JOIN contract1 f ON f.codcontract1 = g.codcontr1cadru AND f.codcontract = vcadru
            WHERE c.codcontract <> vcadru AND COALESCE(c.semnat, 0) = 0
              AND NOT EXISTS (SELECT 1 FROM contract1 y WHERE y.codcontract = c.codcontract
                                AND y.codcontr1cadru = pcodcontract1) LOOP
    INSERT INTO contract1 (codcontract1, codcontract, codobiect, umsec, cant, pret, procdisc, addim, datastart,
                           datastop, codcontr1cadru, indexlocal)
      SELECT nextval('seq_generator_doc'), r.codcontract, f.codobiect, f.umsec, f.cant, f.pret, f.procdisc,
             f.addim, f.datastart, f.datastop, f.codcontract1,
             (SELECT COALESCE(max(indexlocal), 0) + 1 FROM contract1 WHERE codcontract = r.codcontract)
        FROM contract1 f WHERE f.codcontract1 = pcodcontract1;
    n := n + 1;
  END LOOP;
  quelvar_result := format('Linia a fost adaugata in %s contracte', n);
END $$;

-- Framework line pcodcontract1 out of the unsigned contracts generated from it; their lines already in a
-- document stay.
CREATE OR REPLACE FUNCTION pkg_contract_del_liniedincadru(quelvar_result INOUT varchar,
  pcodcontract1 INOUT numeric) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcadru numeric := (SELECT codcontract FROM contract1 WHERE codcontract1 = pcodcontract1);
  n integer;
BEGIN
  IF vcadru IS NULL THEN
    PERFORM qlv_eroare('Linia nu exista in contractul cadru !');
  END IF;
  PERFORM pkg_contract_cadru_verifica(vcadru);
  WITH x AS (
    DELETE FROM contract1 g USING contract c
     WHERE g.codcontr1cadru = pcodcontract1 AND c.codcontract = g.codcontract AND c.codcontract <> vcadru
       AND COALESCE(c.semnat, 0) = 0
    RETURNING g.codcontract)
  SELECT count(DISTINCT codcontract) INTO n FROM x;
  quelvar_result := format('Linia a fost stearsa din %s contracte', n);
END $$;

-- The discount conditions of one line of the open contract (its payment-term, volume and quantity rows in the
-- working tables) given to every other line of the contract, in place of their own; the rows the copies get have
-- keys below the table's smallest, as the window's new rows do.
CREATE OR REPLACE FUNCTION pkg_contract_tmp_propagaconddisc(pcodcontract1 numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
  k text;
  coloane text;
BEGIN
  FOREACH t IN ARRAY ARRAY['tmp_contractt', 'tmp_contractv', 'tmp_contractc'] LOOP
    k := 'cod' || substr(t, 5);
    EXECUTE format('DELETE FROM pg_temp.%I WHERE codcontract1 <> $1 AND codcontract1 IN '
                   '(SELECT codcontract1 FROM pg_temp.tmp_contract1)', t) USING pcodcontract1;
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO coloane
      FROM pg_attribute a
     WHERE a.attrelid = ('pg_temp.' || t)::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND a.attname NOT IN (k, 'codcontract1');
    EXECUTE format('INSERT INTO pg_temp.%1$I (%2$I, codcontract1, %3$s) '
                   'SELECT (SELECT LEAST(COALESCE(min(%2$I), 0), 0) FROM pg_temp.%1$I) - row_number() OVER (), '
                   'l.codcontract1, %4$s FROM pg_temp.%1$I x CROSS JOIN (SELECT DISTINCT codcontract1 FROM '
                   'pg_temp.tmp_contract1 WHERE codcontract1 <> $1) l WHERE x.codcontract1 = $1',
                   t, k, coloane, 'x.' || replace(coloane, ', ', ', x.')) USING pcodcontract1;
  END LOOP;
END $$;
