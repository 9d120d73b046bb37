-- Prices of document lines: the price list's columns (values in lei and currency, default category, order),
-- rounding codes of the article objects, secondary-unit prices, the default selling category, reception prices,
-- markup bands, offers, contracts and rental tariffs, and the arithmetic of typed expressions. No routine commits.

-- ---- price list ----
-- PRETM.PRET is the value in lei; VALUTA the value in the row's currency MONEDA.
ALTER TABLE pretm ADD COLUMN IF NOT EXISTS valuta numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS implicit numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0;
ALTER TABLE pretmamb ADD COLUMN IF NOT EXISTS codpretm numeric, ADD COLUMN IF NOT EXISTS codamb numeric,
  ADD COLUMN IF NOT EXISTS lei numeric(15,4), ADD COLUMN IF NOT EXISTS valuta numeric(15,4) DEFAULT 0;
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS rotunjire numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rotvaluta numeric DEFAULT 0;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS codcatpret numeric, ADD COLUMN IF NOT EXISTS codcontractcadru numeric;
ALTER TABLE nsubunit ADD COLUMN IF NOT EXISTS codcatpret numeric;
ALTER TABLE num1 ADD COLUMN IF NOT EXISTS secundara numeric DEFAULT 0;

-- The subunit whose prices the session reads: its own, subunit 1 reading the rows of subunit 2.
CREATE FUNCTION qlv_subunit_pret() RETURNS numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN x.s = 1 THEN 2 ELSE x.s END FROM (SELECT COALESCE(qlv_get_global('SUBUNITATE')::numeric, 0) AS s) x
$$;

-- The default selling category of an object for a partner (or a subunit): the partner's (subunit's) own
-- category when the object has a price in it; else the object's only category; with several, the one marked
-- implicit (0 without) and the flag asks the user to choose.
CREATE FUNCTION qlv_catpret_implicita(pcodobiect numeric, pcodcat numeric, OUT rcat numeric, OUT rflag numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
BEGIN
  rflag := 0;
  IF COALESCE(pcodcat, 0) <> 0 AND EXISTS (SELECT 1 FROM pretm p WHERE p.codobiect = pcodobiect
      AND p.codcatpret = pcodcat AND COALESCE(p.subunitatea, 2) = qlv_subunit_pret()) THEN
    rcat := pcodcat;
    RETURN;
  END IF;
  SELECT count(DISTINCT p.codcatpret) INTO n FROM pretm p
   WHERE p.codobiect = pcodobiect AND COALESCE(p.subunitatea, 2) = qlv_subunit_pret();
  IF n = 0 THEN
    rcat := 0;
  ELSIF n = 1 THEN
    SELECT p.codcatpret INTO rcat FROM pretm p
     WHERE p.codobiect = pcodobiect AND COALESCE(p.subunitatea, 2) = qlv_subunit_pret() LIMIT 1;
  ELSE
    SELECT COALESCE(max(p.codcatpret) FILTER (WHERE p.implicit = 1), 0) INTO rcat FROM pretm p
     WHERE p.codobiect = pcodobiect AND COALESCE(p.subunitatea, 2) = qlv_subunit_pret();
    rflag := 1;
  END IF;
END $$;

-- The partner's price category is the one its card chooses (CODCATEGPRET, which the partner lists show and the
-- new-partner default fills); a partner given only the older column keeps it.
CREATE FUNCTION pkg_preturi_getcatpretvanzare(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
  pcodpart INOUT numeric, pmanual INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT r.rcat, pcodobiect, pcodpart, r.rflag
    FROM qlv_catpret_implicita(pcodobiect, (SELECT COALESCE(NULLIF(codcategpret, 0), codcatpret) FROM npart
                                             WHERE codpart = pcodpart)) r
$$;
CREATE FUNCTION pkg_preturi_getcatpretvanzaresubunit(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
  pcodsubunit INOUT numeric, pmanual INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT r.rcat, pcodobiect, pcodsubunit, r.rflag
    FROM qlv_catpret_implicita(pcodobiect, (SELECT codcatpret FROM nsubunit WHERE codsubunit = pcodsubunit)) r
$$;

-- ---- reception prices ----
-- A price from a category: kinds 1/2 are prices (with / without VAT), 3/4/5 markups on the registration,
-- purchase and maximal price; the purchase price is turned into lei by the parity unless it is in lei already.
CREATE FUNCTION pkg_preturi_calculeazapretreceptie(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
  ptip INOUT numeric, ppretlei INOUT numeric, ppretachiz INOUT numeric, pproctva INOUT numeric,
  pparitate INOUT numeric, ppretinlei INOUT numeric, protunjire INOUT numeric, ptiptvaneex INOUT numeric,
  ppretmaximal INOUT numeric, ppretinreg INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  achiz numeric := COALESCE(ppretachiz, 0) * CASE WHEN COALESCE(ppretinlei, 0) = 1 OR COALESCE(pparitate, 0) = 0
                                                  THEN 1 ELSE pparitate END;
  tva numeric := COALESCE(pproctva, 0) / 100;
BEGIN
  quelvar_result := CASE ptip
    WHEN 1 THEN ppretlei
    WHEN 2 THEN ppretlei * (1 + tva)
    WHEN 3 THEN COALESCE(ppretinreg, 0) * (1 + ppretlei / 100)
    WHEN 4 THEN achiz * (1 + ppretlei / 100) * CASE WHEN COALESCE(ptiptvaneex, 0) = 0 THEN 1 ELSE 1 + tva END
    WHEN 5 THEN COALESCE(ppretmaximal, 0) * (1 + ppretlei / 100)
    ELSE achiz END;
  IF COALESCE(protunjire, 0) = 1 THEN
    quelvar_result := round(quelvar_result,
      (SELECT CASE o.rotunjire WHEN 1 THEN 6 WHEN 2 THEN 5 WHEN 3 THEN 4 WHEN 4 THEN 3 WHEN 5 THEN 2 WHEN 6 THEN 1
              WHEN 7 THEN 0 WHEN 8 THEN 7 ELSE 2 END FROM nartobj o WHERE o.codobiect = pcodobiect)::integer);
  END IF;
END $$;

-- The reception price from the object's price in the management unit's category (the purchase price without one).
CREATE FUNCTION pkg_preturi_getpretreceptie(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
  pcodgest INOUT numeric, ppretachiz INOUT numeric, pproctva INOUT numeric, pparitate INOUT numeric,
  ppretinlei INOUT numeric, protunjire INOUT numeric, ptiptvaneex INOUT numeric, ppretmaximal INOUT numeric,
  ppretinreg INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  SELECT n.tip, p.pret INTO r FROM ngest g JOIN pretm p ON p.codcatpret = g.codcatpret
    JOIN ncatpret n ON n.codcatpret = p.codcatpret
   WHERE g.codgest = pcodgest AND p.codobiect = pcodobiect AND COALESCE(p.subunitatea, 2) = qlv_subunit_pret()
   LIMIT 1;
  SELECT x.quelvar_result INTO quelvar_result FROM pkg_preturi_calculeazapretreceptie(NULL, pcodobiect,
    COALESCE(r.tip, 0), COALESCE(r.pret, 0), ppretachiz, pproctva, pparitate, ppretinlei, protunjire, ptiptvaneex,
    ppretmaximal, ppretinreg) x;
END $$;

-- Markup bands of list prices, by start date: the band of a price gives the markup rate.
CREATE TABLE IF NOT EXISTS adaosm (
  codadaosm numeric PRIMARY KEY, datastart date NOT NULL, pretmin numeric(15,4) DEFAULT 0,
  pretmax numeric(15,4), cotaadaos numeric(7,3) DEFAULT 0
);
-- Leaves its answer in the session's TMP_CURSOR_PG: (1, rate) for the band in force, no row without one.
CREATE FUNCTION pkg_preturi_get_incadrare_adaosm(pdata varchar, ppret numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DROP TABLE IF EXISTS pg_temp.tmp_cursor_pg;
  CREATE TEMP TABLE tmp_cursor_pg (rezultat numeric, cotaadaos numeric);
  INSERT INTO pg_temp.tmp_cursor_pg
  SELECT 1, a.cotaadaos FROM adaosm a
   WHERE a.datastart = (SELECT max(b.datastart) FROM adaosm b WHERE b.datastart <= to_date(pdata, 'DD.MM.YYYY'))
     AND ppret >= COALESCE(a.pretmin, 0) AND (a.pretmax IS NULL OR ppret < a.pretmax)
   ORDER BY a.pretmin DESC LIMIT 1;
END $$;

-- ---- depreciation of one-unit fixed-asset rows ----
ALTER TABLE mifix1 ADD COLUMN IF NOT EXISTS codnirser numeric, ADD COLUMN IF NOT EXISTS amo numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS anstart numeric, ADD COLUMN IF NOT EXISTS lunastart numeric;
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS cantnir numeric(15,3);
ALTER TABLE nirser ADD COLUMN IF NOT EXISTS cantnir numeric(15,3);

-- ---- offers and contracts: the columns the offer-price search reads ----
ALTER TABLE oferta ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS partener numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codlocatie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codclasep numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipbeneficiar numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nrdoc varchar(30), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS agent numeric DEFAULT 0;
ALTER TABLE oferta1 ADD COLUMN IF NOT EXISTS codarticol numeric, ADD COLUMN IF NOT EXISTS procdiscount numeric(7,3),
  ADD COLUMN IF NOT EXISTS cantminum1 numeric(15,3) DEFAULT 0, ADD COLUMN IF NOT EXISTS zilel numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS zilec numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS obs varchar(200);
ALTER TABLE contract ADD COLUMN IF NOT EXISTS agent numeric DEFAULT 0;
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS codclasa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS pret numeric(15,4),
  ADD COLUMN IF NOT EXISTS sumafixa numeric(15,4), ADD COLUMN IF NOT EXISTS addim numeric(7,3),
  ADD COLUMN IF NOT EXISTS procdisc numeric(7,3), ADD COLUMN IF NOT EXISTS datastart date,
  ADD COLUMN IF NOT EXISTS datastop date, ADD COLUMN IF NOT EXISTS cant numeric(15,3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obs varchar(200);

-- ---- rental tariffs ----
-- Tariff offers (partner 0: general), their management units and subunits (0: all), their price categories;
-- a category has six interval limits, dated versions and per object group the interval prices.
CREATE TABLE IF NOT EXISTS rac_catp (
  codrac_catp numeric PRIMARY KEY, obs varchar(200), abonament numeric DEFAULT 0, codpartener numeric DEFAULT 0,
  codsediu numeric DEFAULT 0, datastart timestamp(0), datastop timestamp(0)
);
CREATE TABLE IF NOT EXISTS rac_catp2 (
  codrac_catp numeric NOT NULL CONSTRAINT fk_rac_catp2_rac_catp REFERENCES rac_catp ON DELETE CASCADE,
  codgest numeric DEFAULT 0, codsubunitate numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS rac_p (
  codrac_p numeric PRIMARY KEY, i1 numeric, i2 numeric, i3 numeric, i4 numeric, i5 numeric, i6 numeric,
  liniar numeric DEFAULT 0, obs varchar(200), tip numeric DEFAULT 0, moneda numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS rac_catp1 (
  codrac_catp numeric NOT NULL CONSTRAINT fk_rac_catp1_rac_catp REFERENCES rac_catp ON DELETE CASCADE,
  codrac_p numeric NOT NULL CONSTRAINT fk_rac_catp1_rac_p REFERENCES rac_p
);
CREATE TABLE IF NOT EXISTS rac_p0 (
  codrac_p0 numeric PRIMARY KEY,
  codrac_p numeric NOT NULL CONSTRAINT fk_rac_p0_rac_p REFERENCES rac_p ON DELETE CASCADE,
  datastart timestamp(0) NOT NULL
);
CREATE TABLE IF NOT EXISTS rac_p1 (
  codrac_p0 numeric NOT NULL CONSTRAINT fk_rac_p1_rac_p0 REFERENCES rac_p0 ON DELETE CASCADE,
  codgrupa numeric NOT NULL, p1 numeric(15,4), p2 numeric(15,4), p3 numeric(15,4), p4 numeric(15,4),
  p5 numeric(15,4), p6 numeric(15,4), fix numeric(15,4) DEFAULT 0, garantie numeric(15,4) DEFAULT 0
);

-- ---- arithmetic typed into a field ----
-- Numbers (a point or a comma for decimals), + - * /, unary minus and parentheses; anything else is refused.
-- The text is parsed here, never run as SQL.
CREATE FUNCTION qlv_eval_aplica(pvals numeric[], pop text) RETURNS numeric[]
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  n integer := cardinality(pvals);
  a numeric;
  b numeric;
BEGIN
  IF pop = 'u' THEN
    IF n < 1 THEN RAISE EXCEPTION 'expresie incompleta'; END IF;
    RETURN pvals[1:n - 1] || (-pvals[n]);
  END IF;
  IF n < 2 THEN RAISE EXCEPTION 'expresie incompleta'; END IF;
  a := pvals[n - 1];
  b := pvals[n];
  RETURN pvals[1:n - 2] || CASE pop WHEN '+' THEN a + b WHEN '-' THEN a - b WHEN '*' THEN a * b ELSE a / b END;
END $$;

CREATE FUNCTION qlv_eval_aritmetic(pexpr text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  s text := regexp_replace(COALESCE(pexpr, ''), '\s', '', 'g');
  i integer := 1;
  c text;
  num text;
  vals numeric[] := '{}';
  ops text[] := '{}';
  operand boolean := false;
  prec constant jsonb := '{"u": 3, "*": 2, "/": 2, "+": 1, "-": 1}';
BEGIN
  IF COALESCE(pexpr, '') ~ '[0-9.,]\s+[0-9.,]' THEN RAISE EXCEPTION 'operator lipsa'; END IF;
  WHILE i <= length(s) LOOP
    c := substr(s, i, 1);
    IF c ~ '[0-9.,]' THEN
      IF operand THEN RAISE EXCEPTION 'operator lipsa'; END IF;
      num := substring(substr(s, i) FROM '^[0-9]*[.,]?[0-9]*');
      vals := vals || replace(num, ',', '.')::numeric;
      i := i + length(num);
      operand := true;
      CONTINUE;
    ELSIF c = '(' THEN
      IF operand THEN RAISE EXCEPTION 'operator lipsa'; END IF;
      ops := ops || c;
    ELSIF c = ')' THEN
      IF NOT operand THEN RAISE EXCEPTION 'expresie incompleta'; END IF;
      WHILE cardinality(ops) > 0 AND ops[cardinality(ops)] <> '(' LOOP
        vals := qlv_eval_aplica(vals, ops[cardinality(ops)]);
        ops := ops[1:cardinality(ops) - 1];
      END LOOP;
      IF cardinality(ops) = 0 THEN RAISE EXCEPTION 'paranteze'; END IF;
      ops := ops[1:cardinality(ops) - 1];
    ELSIF c IN ('+', '-', '*', '/') THEN
      IF NOT operand THEN
        IF c = '-' THEN ops := ops || 'u'::text;
        ELSIF c <> '+' THEN RAISE EXCEPTION 'expresie incompleta';
        END IF;
      ELSE
        WHILE cardinality(ops) > 0 AND ops[cardinality(ops)] <> '('
              AND (prec ->> ops[cardinality(ops)])::int >= (prec ->> c)::int LOOP
          vals := qlv_eval_aplica(vals, ops[cardinality(ops)]);
          ops := ops[1:cardinality(ops) - 1];
        END LOOP;
        ops := ops || c;
        operand := false;
      END IF;
    ELSE
      RAISE EXCEPTION 'caracter nepermis';
    END IF;
    i := i + 1;
  END LOOP;
  IF NOT operand THEN RAISE EXCEPTION 'expresie incompleta'; END IF;
  WHILE cardinality(ops) > 0 LOOP
    IF ops[cardinality(ops)] = '(' THEN RAISE EXCEPTION 'paranteze'; END IF;
    vals := qlv_eval_aplica(vals, ops[cardinality(ops)]);
    ops := ops[1:cardinality(ops) - 1];
  END LOOP;
  IF cardinality(vals) <> 1 THEN RAISE EXCEPTION 'expresie incompleta'; END IF;
  RETURN vals[1];
END $$;

-- 1 and the value when the expression is sound arithmetic; 0 and -1 otherwise.
CREATE FUNCTION pkg_sitfin_evaluate(quelvar_result INOUT numeric, pexpresie INOUT varchar, pvaloare INOUT numeric)
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  pvaloare := qlv_eval_aritmetic(pexpresie);
  quelvar_result := 1;
EXCEPTION WHEN OTHERS THEN
  pvaloare := -1;
  quelvar_result := 0;
END $$;

-- ---- consumed quantities of contract lines (orders, inputs and outputs that took them) ----
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codcontract1 numeric, ADD COLUMN IF NOT EXISTS restacceptat numeric(15,3);
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS inchisa numeric DEFAULT 0;
ALTER TABLE intrari1 ADD COLUMN IF NOT EXISTS codintr numeric, ADD COLUMN IF NOT EXISTS codcontract1 numeric,
  ADD COLUMN IF NOT EXISTS cant numeric(15,3);
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS tipdoc numeric;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codies numeric, ADD COLUMN IF NOT EXISTS cant numeric(15,3);
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipdoc numeric;
