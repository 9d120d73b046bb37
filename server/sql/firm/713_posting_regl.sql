-- The month's journal rebuild of leasing contracts (their exchange-difference schedule lines), of prepaid expenses
-- and deferred income, and of production price differences: their tables, the working tables in the column order
-- the posting engines read them by, and the count and packet routines of the rebuild.

-- Documents pstart to pend of the kind (by date) with their lines: each table of pbaze into its TMP_ mirror, the
-- header table first, all by the document's key pcol.
CREATE OR REPLACE FUNCTION qlv_pachet_documente(ptabela varchar, pcol varchar, ptipuri numeric[], pstart numeric,
  pend numeric, pbaze varchar[]) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  b varchar;
BEGIN
  PERFORM pkg_service_pachet_refacere_luna(ptabela, pcol, ptipuri, pstart, pend,
    ARRAY(SELECT ('tmp_' || x)::varchar FROM unnest(pbaze) x));
  FOREACH b IN ARRAY pbaze LOOP
    PERFORM qlv_trezor_citeste(b, 'tmp_' || b, format('x.%I IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', pcol),
                               NULL);
  END LOOP;
END $$;

-- ---- leasing contracts (type 25) ----------------------------------------------------------------------------
-- The schedule of a contract: one row per instalment or difference; kind 2 is an exchange difference.
CREATE TABLE IF NOT EXISTS contract0 (codcontract0 numeric PRIMARY KEY);
ALTER TABLE contract0 ADD COLUMN IF NOT EXISTS codcontract numeric, ADD COLUMN IF NOT EXISTS tiplinie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data date, ADD COLUMN IF NOT EXISTS suma numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obs varchar(200);
CREATE INDEX IF NOT EXISTS contract0_codcontract ON contract0 (codcontract);
ALTER TABLE contract ADD COLUMN IF NOT EXISTS seriadoc varchar(10), ADD COLUMN IF NOT EXISTS nri varchar(30);
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS gestact numeric, ADD COLUMN IF NOT EXISTS codcentru numeric;

-- Header: 0 code, 2 cancelled (1: nothing posted), 4 operated (0: nothing posted), 8 and 9 the document text,
-- 14 partner, 28 subunit. Second header: 36 cost centre, GESTACT the management unit. Schedule: 2 kind, 3 date,
-- SUMA the signed difference. The columns between are the contract module's and are not read by the posting.
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_contract', 'tmp_contract0', 'tmp_contract1');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_contract', NULL, 'codcontract numeric, tipdoc numeric, anulat numeric, blocat numeric, operat numeric, activ numeric, datadoc date, datastart date, seriadoc varchar(10), nrdoc numeric, datastop date, an numeric, luna numeric, moneda numeric, partener numeric, obs varchar(200), nri varchar(30), codlocatie numeric, codfiscal numeric, codpersc numeric, userid numeric, datacreare date, tiptargetv numeric, explicatii varchar(200), codgeneric numeric, agent numeric, tipcontract numeric, codbanca numeric, subunitatea numeric'),
  ('tmp_contract0', NULL, 'codcontract0 numeric, codcontract numeric, tiplinie numeric, data date, suma numeric(17,2), obs varchar(200)'),
  ('tmp_contract1', NULL, 'codcontract1 numeric, codcontract numeric, codobiect numeric, cant numeric, pret numeric(15,4), codclasa numeric, codauto numeric, sediulivrare numeric, gestact numeric, ' ||
     (SELECT string_agg(format('rezervat%s numeric', i), ', ') FROM generate_series(9, 35) i) || ', codcentru numeric');

-- The contracts of type 25 with an exchange difference dated in the working month (those marked for a partial
-- rebuild only), in date order.
CREATE OR REPLACE FUNCTION qlv_contract_refacere_luna() RETURNS TABLE (coddoc numeric, nr numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
  toate boolean := COALESCE(qlv_get_pkg('PKG_SERVICE.TIP_REFACERE'), '0') = '0';
BEGIN
  CALL create_qlv_temp('tmp_docs_refacere');
  RETURN QUERY
    SELECT c.codcontract, row_number() OVER (ORDER BY c.datadoc, c.codcontract)::numeric FROM contract c
     WHERE c.tipdoc = 25
       AND EXISTS (SELECT 1 FROM contract0 s WHERE s.codcontract = c.codcontract AND s.tiplinie = 2
                      AND extract(year FROM s.data) * 12 + extract(month FROM s.data) = m)
       AND (toate OR EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere d WHERE d.coddoc = c.codcontract AND d.tipdoc = 25));
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_contract_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT count(*)::numeric, fakeparam FROM qlv_contract_refacere_luna() $$;

CREATE OR REPLACE FUNCTION pkg_service_get_contract_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  docs constant text := 'x.codcontract IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)';
BEGIN
  PERFORM pkg_service_goleste_pachet_refacere(ARRAY['tmp_contract', 'tmp_contract0', 'tmp_contract1']);
  INSERT INTO pg_temp.tmp_refacere_pachet (coddoc, nr)
    SELECT d.coddoc, d.nr FROM qlv_contract_refacere_luna() d WHERE d.nr BETWEEN pstart AND pend;
  PERFORM qlv_trezor_citeste('contract', 'tmp_contract', docs, NULL);
  PERFORM qlv_trezor_citeste('contract0', 'tmp_contract0', docs, NULL);
  PERFORM qlv_trezor_citeste('contract1', 'tmp_contract1', docs, NULL);
END $$;

-- ---- prepaid expenses (52) and deferred income (106) ----------------------------------------------------------
-- An item: 2 and 3 the year and month it starts, 4 the article accounting type (0: not posted), 7 and 8 its period
-- as text, 9 the document number, 11 deferred income (1), 12 management unit, 14 subunit, 15 the article's name,
-- 16 and 17 the remark and the partner, 25 how the share is computed (1: by days). Its lines: 1 the item, 2 value,
-- 3 months already released, 4 months in all, 8 amount already released, 9 cost centre, 10 node, 14 management unit.
ALTER TABLE cheltavans ADD COLUMN IF NOT EXISTS tipdoc numeric DEFAULT 52, ADD COLUMN IF NOT EXISTS anintrare numeric,
  ADD COLUMN IF NOT EXISTS lunaintrare numeric, ADD COLUMN IF NOT EXISTS tipioart numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS valoare numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS datastart date, ADD COLUMN IF NOT EXISTS dataend date,
  ADD COLUMN IF NOT EXISTS nrdoc varchar(40), ADD COLUMN IF NOT EXISTS isvenit numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS den_articol varchar(200), ADD COLUMN IF NOT EXISTS explicatii varchar(200),
  ADD COLUMN IF NOT EXISTS den_part varchar(200), ADD COLUMN IF NOT EXISTS codpart numeric,
  ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS tipinterval numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS cheltavans1 (codcheltavans1 numeric PRIMARY KEY);
ALTER TABLE cheltavans1 ADD COLUMN IF NOT EXISTS codcheltavans numeric, ADD COLUMN IF NOT EXISTS valoare numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS duratan numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS durataf numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS amo numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS codgest numeric;
CREATE INDEX IF NOT EXISTS cheltavans1_codcheltavans ON cheltavans1 (codcheltavans);
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_cheltavans', 'tmp_cheltavans1');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_cheltavans', NULL, 'codcheltavans numeric, tipdoc numeric, anintrare numeric, lunaintrare numeric, tipioart numeric, codobiect numeric, valoare numeric(17,2), datastart varchar(10), dataend varchar(10), nrdoc varchar(40), codnc1 numeric, isvenit numeric, codgest numeric, codobligpif numeric, subunitatea numeric, den_articol varchar(200), explicatii varchar(200), den_part varchar(200), codintr1 numeric, codpart numeric, activ numeric, rezervat21 numeric, rezervat22 numeric, rezervat23 numeric, rezervat24 numeric, tipinterval numeric'),
  ('tmp_cheltavans1', NULL, 'codcheltavans1 numeric, codcheltavans numeric, valoare numeric(17,2), duratan numeric, durataf numeric, an numeric, luna numeric, obs varchar(200), amo numeric(17,2), codcentru numeric, codanalizanod numeric, rezervat11 numeric, rezervat12 numeric, rezervat13 numeric, codgest numeric');

-- The active items of the kind (pisvenit 1: deferred income) whose period reaches the working month, by code.
CREATE OR REPLACE FUNCTION qlv_cheltavans_refacere_luna(pisvenit numeric) RETURNS TABLE (coddoc numeric, nr numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
  toate boolean := COALESCE(qlv_get_pkg('PKG_SERVICE.TIP_REFACERE'), '0') = '0';
  tip numeric := CASE WHEN COALESCE(pisvenit, 0) = 1 THEN 106 ELSE 52 END;
BEGIN
  CALL create_qlv_temp('tmp_docs_refacere');
  RETURN QUERY
    SELECT c.codcheltavans, row_number() OVER (ORDER BY c.codcheltavans)::numeric FROM cheltavans c
     WHERE COALESCE(c.isvenit, 0) = CASE WHEN tip = 106 THEN 1 ELSE 0 END AND COALESCE(c.activ, 1) = 1
       AND COALESCE(c.anintrare * 12 + c.lunaintrare, 0) <= m
       AND (c.dataend IS NULL OR extract(year FROM c.dataend) * 12 + extract(month FROM c.dataend) >= m)
       AND (toate OR EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere d WHERE d.coddoc = c.codcheltavans AND d.tipdoc = tip));
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_cheltavans_recordcount(quelvar_result INOUT numeric, pisvenit INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pisvenit FROM qlv_cheltavans_refacere_luna(pisvenit)
$$;

CREATE OR REPLACE FUNCTION pkg_service_get_cheltavans_for_jurnal(pstart numeric, pend numeric, pisvenit numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  docs constant text := 'x.codcheltavans IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)';
BEGIN
  PERFORM pkg_service_goleste_pachet_refacere(ARRAY['tmp_cheltavans', 'tmp_cheltavans1']);
  INSERT INTO pg_temp.tmp_refacere_pachet (coddoc, nr)
    SELECT d.coddoc, d.nr FROM qlv_cheltavans_refacere_luna(pisvenit) d WHERE d.nr BETWEEN pstart AND pend;
  INSERT INTO pg_temp.tmp_cheltavans (codcheltavans, tipdoc, anintrare, lunaintrare, tipioart, codobiect, valoare,
                                      datastart, dataend, nrdoc, codnc1, isvenit, codgest, codobligpif, subunitatea,
                                      den_articol, explicatii, den_part, codintr1, codpart, activ, tipinterval)
    SELECT x.codcheltavans, x.tipdoc, x.anintrare, x.lunaintrare, x.tipioart, x.codobiect, x.valoare,
           to_char(x.datastart, 'DD.MM.YYYY'), to_char(x.dataend, 'DD.MM.YYYY'), x.nrdoc, x.codnc1, x.isvenit,
           x.codgest, x.codobligpif, x.subunitatea, x.den_articol, x.explicatii, x.den_part, x.codintr1, x.codpart,
           x.activ, x.tipinterval
      FROM cheltavans x WHERE x.codcheltavans IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)
     ORDER BY x.codcheltavans;
  PERFORM qlv_trezor_citeste('cheltavans1', 'tmp_cheltavans1', docs, NULL);
END $$;

-- ---- production price differences (80) ------------------------------------------------------------------------
-- Header: 0 code, 3 remark, 5 subunit, 6 management unit (0: each line's). Lines: 2 internal order, 5 value,
-- 6 cost centre, 10 and 11 quantities entered and left, 12 correction price, 13 correction cost centre, 16 and 17
-- correction quantities entered and left, 18 recorded and 19 actual unit price, 22 management unit, 23 article
-- accounting type.
CREATE TABLE IF NOT EXISTS difpretprod (coddifpretprod numeric PRIMARY KEY);
ALTER TABLE difpretprod ADD COLUMN IF NOT EXISTS tipdoc numeric DEFAULT 80, ADD COLUMN IF NOT EXISTS nrdoc varchar(40),
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS codgest numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS difpretprod1 (coddifpretprod1 numeric PRIMARY KEY);
ALTER TABLE difpretprod1 ADD COLUMN IF NOT EXISTS coddifpretprod numeric, ADD COLUMN IF NOT EXISTS codcmdint numeric,
  ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS autonumbering numeric,
  ADD COLUMN IF NOT EXISTS valoare numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS codcentru numeric,
  ADD COLUMN IF NOT EXISTS cant numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codarticol numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS cantin numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantout numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS pretstorno numeric(17,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcentrustorno numeric, ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS cantinstorno numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantoutstorno numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS pretinreg numeric(17,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pretreal numeric(17,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS codgest numeric,
  ADD COLUMN IF NOT EXISTS tipioart numeric;
CREATE INDEX IF NOT EXISTS difpretprod1_coddifpretprod ON difpretprod1 (coddifpretprod);
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_difpretprod', 'tmp_difpretprod1');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_difpretprod', NULL, 'coddifpretprod numeric, tipdoc numeric, nrdoc varchar(40), obs varchar(200), datadoc date, subunitatea numeric, codgest numeric, an numeric, luna numeric, operat numeric, blocat numeric'),
  ('tmp_difpretprod1', NULL, 'coddifpretprod1 numeric, coddifpretprod numeric, codcmdint numeric, codobiect numeric, autonumbering numeric, valoare numeric(17,2), codcentru numeric, cant numeric, codarticol numeric, obs varchar(200), cantin numeric, cantout numeric, pretstorno numeric(17,4), codcentrustorno numeric, codanalizanod numeric, an numeric, cantinstorno numeric, cantoutstorno numeric, pretinreg numeric(17,4), pretreal numeric(17,4), luna numeric, subunitatea numeric, codgest numeric, tipioart numeric');

-- A price difference depends on the month's actual production costs, not on its own edits: every document of the
-- working month is marked for rebuild, in the month's list and in the running rebuild's list.
CREATE OR REPLACE FUNCTION pkg_difpretprod_markdirty_difpretprod() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
BEGIN
  INSERT INTO jurnal_dirty (coddoc, tipdoc)
    SELECT d.coddifpretprod, 80 FROM difpretprod d WHERE d.an * 12 + d.luna = m
  ON CONFLICT DO NOTHING;
  CALL create_qlv_temp('tmp_docs_refacere');
  INSERT INTO pg_temp.tmp_docs_refacere (coddoc, tipdoc)
    SELECT d.coddifpretprod, 80 FROM difpretprod d
     WHERE d.an * 12 + d.luna = m
       AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere r WHERE r.coddoc = d.coddifpretprod AND r.tipdoc = 80);
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_difpretprod_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_luna('difpretprod', 'coddifpretprod', '{80}')
$$;

CREATE OR REPLACE FUNCTION pkg_service_get_difpretprod_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_pachet_documente('difpretprod', 'coddifpretprod', '{80}', pstart, pend, '{difpretprod,difpretprod1}')
$$;

-- ---- the lines of cash and bank (45) and personnel (47) regularisations ---------------------------------------
-- A balance in currency is kept as the opening of a month (SOLDBANKLUNA per bank account, SOLDPERSLUNA per person,
-- account position and currency; the latest month that has one counts, none: from the start) and moves by the
-- treasury documents of its holder: in currency by their receipts and payments, in lei by what their journal put on
-- the holder's account; an earlier month's regularisation of the same kind revalues the lei too. The regularisation
-- of the month itself is left out: it is what is being made.
CREATE OR REPLACE FUNCTION qlv_sold_valuta_bankcont(pcodbankcont numeric, pm numeric, OUT soldlei numeric,
  OUT soldvaluta numeric) LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  m0 numeric;
BEGIN
  SELECT max(s.an * 12 + s.luna) INTO m0 FROM soldbankluna s WHERE s.codbankcont = pcodbankcont AND s.an * 12 + s.luna <= pm;
  SELECT COALESCE(sum(s.soldlei), 0), COALESCE(sum(s.soldvaluta), 0) INTO soldlei, soldvaluta
    FROM soldbankluna s WHERE s.codbankcont = pcodbankcont AND s.an * 12 + s.luna = m0;
  m0 := COALESCE(m0, 0);
  soldvaluta := soldvaluta + COALESCE((SELECT sum(COALESCE(t.incasari, 0) - COALESCE(t.plati, 0)) FROM trezor t
     WHERE t.codbanca = pcodbankcont AND t.tipdoc <> 33 AND COALESCE(t.operat, 1) = 1
       AND t.an * 12 + t.luna BETWEEN m0 AND pm), 0);
  soldlei := soldlei + COALESCE((SELECT sum(CASE WHEN j.tipbazad = 500 AND j.codbazad = pcodbankcont AND j.tipcontd = 600
                                                  AND j.icontd = 2 THEN j.valoare ELSE 0 END
                                           - CASE WHEN j.tipbazac = 500 AND j.codbazac = pcodbankcont AND j.tipcontc = 600
                                                  AND j.icontc = 2 THEN j.valoare ELSE 0 END)
     FROM jurnal1 j
    WHERE j.an * 12 + j.luna BETWEEN m0 AND pm AND NOT (j.tipdoc = 45 AND j.an * 12 + j.luna = pm)
      AND ((j.tipbazad = 500 AND j.codbazad = pcodbankcont) OR (j.tipbazac = 500 AND j.codbazac = pcodbankcont))), 0);
END $$;

-- A person's balance on an account position in a currency; the lei only of the treasury documents in that currency
-- and of the earlier personnel regularisations of it. Money paid to the person raises what the person owes.
CREATE OR REPLACE FUNCTION qlv_sold_valuta_pers(pcodpers numeric, picont numeric, pmoneda numeric, pm numeric,
  OUT soldlei numeric, OUT soldvaluta numeric) LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  m0 numeric;
BEGIN
  SELECT max(s.an * 12 + s.luna) INTO m0 FROM soldpersluna s
   WHERE s.codpers = pcodpers AND s.icontpers = picont AND s.moneda = pmoneda AND s.an * 12 + s.luna <= pm;
  SELECT COALESCE(sum(s.soldlei), 0), COALESCE(sum(s.soldvaluta), 0) INTO soldlei, soldvaluta FROM soldpersluna s
   WHERE s.codpers = pcodpers AND s.icontpers = picont AND s.moneda = pmoneda AND s.an * 12 + s.luna = m0;
  m0 := COALESCE(m0, 0);
  soldvaluta := soldvaluta + COALESCE((SELECT sum(COALESCE(t.plati, 0) - COALESCE(t.incasari, 0)) FROM trezor t
     WHERE t.tipdoc = 33 AND t.codbanca = pcodpers AND t.icontpers = picont AND t.monedapers = pmoneda
       AND COALESCE(t.operat, 1) = 1 AND t.an * 12 + t.luna BETWEEN m0 AND pm), 0);
  soldlei := soldlei + COALESCE((SELECT sum(CASE WHEN j.tipbazad = 400 AND j.codbazad = pcodpers AND j.tipcontd = 500
                                                  AND j.icontd = picont THEN j.valoare ELSE 0 END
                                           - CASE WHEN j.tipbazac = 400 AND j.codbazac = pcodpers AND j.tipcontc = 500
                                                  AND j.icontc = picont THEN j.valoare ELSE 0 END)
     FROM jurnal1 j
    WHERE j.an * 12 + j.luna BETWEEN m0 AND pm
      AND ((j.tipbazad = 400 AND j.codbazad = pcodpers) OR (j.tipbazac = 400 AND j.codbazac = pcodpers))
      AND ((j.tipdoc = 33 AND j.coddoc IN (SELECT t.codtrezor FROM trezor t WHERE t.monedapers = pmoneda))
           OR (j.tipdoc = 47 AND j.an * 12 + j.luna < pm
               AND j.coddoc IN (SELECT r.codreg FROM reg r WHERE r.codmoneda = pmoneda)))), 0);
END $$;

-- The account at a position of the person's accounting configuration of the month (the session's table).
CREATE OR REPLACE FUNCTION qlv_cont_iopers(pcodpers numeric, picont numeric, pm numeric) RETURNS numeric
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  cio numeric;
  col name;
  r numeric;
BEGIN
  SELECT n.codiopers INTO cio FROM npers1 n
   WHERE n.codpers = pcodpers AND n.anstart * 12 + n.lunastart <= pm ORDER BY n.anstart * 12 + n.lunastart DESC LIMIT 1;
  IF cio IS NULL OR to_regclass('pg_temp.tmp_iopers_cfgluna') IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT a.attname INTO col FROM pg_attribute a
   WHERE a.attrelid = to_regclass('pg_temp.tmp_iopers_cfgluna') AND a.attnum = picont + 1 AND NOT a.attisdropped;
  IF col IS NULL THEN
    RETURN NULL;
  END IF;
  EXECUTE format('SELECT %I::numeric FROM pg_temp.tmp_iopers_cfgluna WHERE codiopers = $1', col) INTO r USING cio;
  RETURN r;
END $$;

-- The header and the parameters a generation of lines works from; null when either is missing or has no currency.
CREATE OR REPLACE FUNCTION qlv_reg_parametri_generare(OUT codreg numeric, OUT codmoneda numeric, OUT curs numeric,
  OUT luna numeric) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p record;
  h record;
BEGIN
  SELECT * INTO p FROM pg_temp.tmp_reg_param LIMIT 1;
  SELECT * INTO h FROM pg_temp.tmp_reg LIMIT 1;
  IF p IS NULL OR h IS NULL OR COALESCE(p.codmoneda, 0) = 0 THEN
    RETURN;
  END IF;
  codreg := h.codreg;
  codmoneda := p.codmoneda;
  curs := p.curs;
  luna := COALESCE(h.an * 12 + h.luna, qlv_luna_lucru_cod());
END $$;

-- The lines of the session's table ptmp at the regularisation rate, and their difference to post.
CREATE OR REPLACE FUNCTION qlv_reg_evalueaza_linii(ptmp text, pcurs numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE format('UPDATE pg_temp.%I SET solddocreg = round(solddoc * $1, 2), diferenta = round(solddoc * $1, 2) - solddocval',
                 ptmp) USING pcurs;
END $$;

-- Every bank account and cash register in the currency (those not exempted from regularisation, still open in the
-- month) with a balance: in currency, in lei at the rate it stands at, at the regularisation rate, the difference.
CREATE OR REPLACE FUNCTION pkg_regtrezor_generarereg() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p record;
  m numeric;
BEGIN
  SELECT * INTO p FROM qlv_reg_parametri_generare();
  m := p.luna;
  DELETE FROM pg_temp.tmp_regtrezor1;
  IF m IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO pg_temp.tmp_regtrezor1 (codregtrezor1, codreg, solddocval, solddoc, codbank, codbankcont, autonumbering,
                                      codmoneda, curs, denbank, den_cont, subunitatea, credit)
  SELECT -row_number() OVER w, p.codreg, s.soldlei, s.soldvaluta, b.codbank, b.codbankcont, row_number() OVER w,
         p.codmoneda, CASE WHEN s.soldvaluta <> 0 THEN round(s.soldlei / s.soldvaluta, 6) END,
         COALESCE(nb.denumire, nb.simbol), COALESCE(b.den_cont, b.nrcont), COALESCE(b.subunitatea, b.codsubunit),
         COALESCE(b.credit, 0)
    FROM nbankcont b
    CROSS JOIN LATERAL qlv_sold_valuta_bankcont(b.codbankcont, m) s
    LEFT JOIN nbank nb ON nb.codbank = b.codbank
   WHERE b.codmoneda = p.codmoneda AND COALESCE(b.farareg, 0) = 0
     AND (b.datainkis IS NULL OR extract(year FROM b.datainkis) * 12 + extract(month FROM b.datainkis) >= m)
     AND (s.soldvaluta <> 0 OR s.soldlei <> 0)
  WINDOW w AS (ORDER BY b.codbankcont);
  PERFORM qlv_reg_evalueaza_linii('tmp_regtrezor1', p.curs);
END $$;

-- Every person's balance in the currency on an account position that has one (a month's opening or a treasury
-- document of the person in the currency), valued as the cash and bank lines are.
CREATE OR REPLACE FUNCTION pkg_regpers_generarereg() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p record;
  m numeric;
BEGIN
  SELECT * INTO p FROM qlv_reg_parametri_generare();
  m := p.luna;
  DELETE FROM pg_temp.tmp_regpers1;
  IF m IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO pg_temp.tmp_regpers1 (codregpers1, codreg, solddoc, solddocval, codpers, cont, icont, autonumbering,
                                    den_cont, curs, codmoneda, den_pers, subunitatea)
  SELECT -row_number() OVER w, p.codreg, s.soldvaluta, s.soldlei, x.codpers, qlv_cont_iopers(x.codpers, x.icont, m),
         x.icont, row_number() OVER w, NULL, CASE WHEN s.soldvaluta <> 0 THEN round(s.soldlei / s.soldvaluta, 6) END,
         p.codmoneda, trim(COALESCE(n.nume, '') || ' ' || COALESCE(n.prenume, '')), n.codsubunit
    FROM (SELECT DISTINCT s.codpers, s.icontpers AS icont FROM soldpersluna s
           WHERE s.moneda = p.codmoneda AND s.an * 12 + s.luna <= m
          UNION
          SELECT DISTINCT t.codbanca, t.icontpers FROM trezor t
           WHERE t.tipdoc = 33 AND t.monedapers = p.codmoneda AND t.an * 12 + t.luna <= m) x
    CROSS JOIN LATERAL qlv_sold_valuta_pers(x.codpers, x.icont, p.codmoneda, m) s
    LEFT JOIN npers n ON n.codpers = x.codpers
   WHERE s.soldvaluta <> 0 OR s.soldlei <> 0
  WINDOW w AS (ORDER BY x.codpers, x.icont);
  UPDATE pg_temp.tmp_regpers1 t SET den_cont = c.simbol FROM ncont c WHERE c.codcont = t.cont;
  PERFORM qlv_reg_evalueaza_linii('tmp_regpers1', p.curs);
END $$;

-- ---- the lines of OSS VAT regularisations (108) ------------------------------------------------------------------
-- A line is an output document of the quarter in the currency that carries OSS VAT: its VAT in the currency (the
-- VAT in lei at the document's rate), in lei, at the regularisation rate and the difference, on the document's OSS
-- collection account. The partner, the document and the line's state are kept after the columns the posting reads.
ALTER TABLE regoss1 ADD COLUMN IF NOT EXISTS codies numeric, ADD COLUMN IF NOT EXISTS den_part varchar(200),
  ADD COLUMN IF NOT EXISTS doc varchar(100), ADD COLUMN IF NOT EXISTS modificari numeric DEFAULT 0;
UPDATE qlv_temp_def SET coloane = coloane || ', codies numeric, den_part varchar(200), doc varchar(100), modificari numeric'
 WHERE nume = 'tmp_regoss1' AND coloane NOT LIKE '%den_part%';

-- How many other OSS regularisations of the working year use the currency in the quarter.
CREATE OR REPLACE FUNCTION pkg_regoss_getnumregsperquarter(quelvar_result INOUT numeric, ptrimestru INOUT numeric,
  pmoneda INOUT numeric, pcodreg INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT count(*) INTO quelvar_result FROM regoss
   WHERE trimestrul = ptrimestru AND codmoneda = pmoneda AND codreg <> COALESCE(pcodreg, 0)
     AND an = floor((qlv_luna_lucru_cod() - 1) / 12);
END $$;

-- The session's lines of the quarter, in place of those it had (pmod is kept for the form's call and changes
-- nothing).
CREATE OR REPLACE FUNCTION pkg_regoss_generatedataxtrimestru(ptrimestru numeric, pcurs numeric, pmoneda numeric,
  pmod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  van numeric := floor((qlv_luna_lucru_cod() - 1) / 12);
  cod numeric := (SELECT max(codreg) FROM pg_temp.tmp_regoss);
BEGIN
  DELETE FROM pg_temp.tmp_regoss1;
  INSERT INTO pg_temp.tmp_regoss1 (codregoss1, codreg, autonumbering, tva, tvalei, proctva, cont, codmoneda, curs,
                                   baza, simbolcont, subunitatea, denumire, codies, den_part, doc, modificari)
  SELECT -row_number() OVER w, cod, row_number() OVER w, round(i.tvadoc / NULLIF(i.curs, 0), 2), i.tvadoc,
         i.proctvaoss, i.codconttvaoss, i.moneda, i.curs, i.valdoc, c.simbol, COALESCE(i.subunitatea, i.codsubunit),
         left(COALESCE(p.den_part, '') || ' ' || COALESCE(i.seriadoc, '') || COALESCE(i.nrdoc::text, ''), 200),
         i.codies, p.den_part, trim(COALESCE(i.seriadoc, '') || ' ' || COALESCE(i.nrdoc::text, '')), 0
    FROM iesiri i
    LEFT JOIN npart p ON p.codpart = i.partener
    LEFT JOIN ncont c ON c.codcont = i.codconttvaoss
   WHERE COALESCE(i.codtvaoss, 0) <> 0 AND COALESCE(i.anulat, 0) = 0 AND i.moneda = pmoneda
     AND i.an = van AND i.luna BETWEEN ptrimestru * 3 - 2 AND ptrimestru * 3 AND COALESCE(i.tvadoc, 0) <> 0
  WINDOW w AS (ORDER BY i.datadoc, i.codies);
  UPDATE pg_temp.tmp_regoss1 SET tvareg = round(tva * pcurs, 2);
  UPDATE pg_temp.tmp_regoss1 SET diferenta = tvareg - tvalei;
END $$;

-- ---- the month's check of regularisations whose balance changed since they were made -------------------------
-- Their unmarked journal lines are marked DIRTY 1 (a mark 2 stays), as for the partner regularisations: a cash and
-- bank or personnel line whose balance in currency now differs at 2 decimals from the one it found, an OSS line
-- whose document is gone or whose VAT in lei differs.
CREATE OR REPLACE FUNCTION qlv_reg_marcheaza_dirty(ptip numeric, pdocs numeric[]) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE jurnal1 j SET dirty = 1
   WHERE j.tipdoc = ptip AND j.an * 12 + j.luna = qlv_luna_lucru_cod() AND COALESCE(j.dirty, 0) = 0
     AND j.coddoc = ANY (pdocs)
$$;

CREATE OR REPLACE FUNCTION pkg_service_check_regultrezor_luna() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
BEGIN
  PERFORM qlv_reg_marcheaza_dirty(45, ARRAY(
    SELECT DISTINCT r.codreg FROM reg r JOIN regtrezor1 l ON l.codreg = r.codreg
     WHERE r.tipreg = 45 AND r.an * 12 + r.luna = m
       AND round(COALESCE(l.solddoc, 0), 2) <> round((qlv_sold_valuta_bankcont(l.codbankcont, m)).soldvaluta, 2)));
END $$;

CREATE OR REPLACE FUNCTION pkg_service_check_regulpers_luna() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
BEGIN
  PERFORM qlv_reg_marcheaza_dirty(47, ARRAY(
    SELECT DISTINCT r.codreg FROM reg r JOIN regpers1 l ON l.codreg = r.codreg
     WHERE r.tipreg = 47 AND r.an * 12 + r.luna = m
       AND round(COALESCE(l.solddoc, 0), 2)
           <> round((qlv_sold_valuta_pers(l.codpers, l.icont, r.codmoneda, m)).soldvaluta, 2)));
END $$;

CREATE OR REPLACE FUNCTION pkg_service_check_reguloss_luna() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
BEGIN
  PERFORM qlv_reg_marcheaza_dirty(108, ARRAY(
    SELECT DISTINCT r.codreg FROM regoss r JOIN regoss1 l ON l.codreg = r.codreg
     WHERE r.an * 12 + r.luna = m AND l.codies IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM iesiri i WHERE i.codies = l.codies AND COALESCE(i.anulat, 0) = 0
                          AND round(COALESCE(i.tvadoc, 0), 2) = round(COALESCE(l.tvalei, 0), 2))));
END $$;
