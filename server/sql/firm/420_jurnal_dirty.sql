-- The permanent journal, the marks of documents whose accounting must be rebuilt, the line tests before a
-- price change and the rebuild of weighted-average prices.

CREATE TABLE IF NOT EXISTS jurnal (coddoc numeric, tipdoc numeric);
ALTER TABLE jurnal ADD COLUMN IF NOT EXISTS coddoc numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS document varchar(100),
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS contd numeric, ADD COLUMN IF NOT EXISTS contc numeric;
CREATE INDEX IF NOT EXISTS ix_jurnal_doc ON jurnal (coddoc, tipdoc);

CREATE TABLE IF NOT EXISTS jurnal1 (coddoc numeric, tipdoc numeric);
ALTER TABLE jurnal1 ADD COLUMN IF NOT EXISTS coddoc numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS document varchar(100),
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS tipbazad numeric, ADD COLUMN IF NOT EXISTS codbazad numeric,
  ADD COLUMN IF NOT EXISTS tipcontd numeric, ADD COLUMN IF NOT EXISTS coddescrd numeric,
  ADD COLUMN IF NOT EXISTS icontd numeric,
  ADD COLUMN IF NOT EXISTS tipbazac numeric, ADD COLUMN IF NOT EXISTS codbazac numeric,
  ADD COLUMN IF NOT EXISTS tipcontc numeric, ADD COLUMN IF NOT EXISTS coddescrc numeric,
  ADD COLUMN IF NOT EXISTS icontc numeric;
CREATE INDEX IF NOT EXISTS ix_jurnal1_doc ON jurnal1 (coddoc, tipdoc);
CREATE INDEX IF NOT EXISTS ix_jurnal1_bazad ON jurnal1 (tipbazad, codbazad);
CREATE INDEX IF NOT EXISTS ix_jurnal1_bazac ON jurnal1 (tipbazac, codbazac);

-- One mark per document; the journal rebuild takes them at the next use of the journals.
CREATE TABLE IF NOT EXISTS jurnal_dirty (
  coddoc numeric NOT NULL, tipdoc numeric NOT NULL, marcat timestamp DEFAULT now(), PRIMARY KEY (coddoc, tipdoc)
);

-- Stock documents read by the short-journal search.
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS prefixdoc varchar(10),
  ADD COLUMN IF NOT EXISTS seriadoc varchar(10), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codobiect numeric;
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS seriadoc varchar(10),
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric;
ALTER TABLE intrari1 ADD COLUMN IF NOT EXISTS codobiect numeric;
ALTER TABLE transf ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric;
ALTER TABLE transf1 ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS codnirstoc numeric;

-- Receipt lines and deliveries read by the change lists.
ALTER TABLE nir ADD COLUMN IF NOT EXISTS codintr numeric, ADD COLUMN IF NOT EXISTS codies numeric,
  ADD COLUMN IF NOT EXISTS codtransf numeric;
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS codioart numeric,
  ADD COLUMN IF NOT EXISTS cantnir numeric, ADD COLUMN IF NOT EXISTS pret numeric, ADD COLUMN IF NOT EXISTS adaos numeric,
  ADD COLUMN IF NOT EXISTS puval numeric;
ALTER TABLE livr ADD COLUMN IF NOT EXISTS codintr numeric, ADD COLUMN IF NOT EXISTS codtransf numeric,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric;
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS cant numeric;

-- The average price of an article in a month, as the last rebuild left it.
CREATE TABLE IF NOT EXISTS pmp_obiect_luna (
  codobiect numeric NOT NULL, an numeric NOT NULL, luna numeric NOT NULL, pmp numeric, refacut timestamp DEFAULT now(),
  PRIMARY KEY (codobiect, an, luna)
);

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_jurnal_man', NULL, 'coddoc numeric, tipdoc numeric'),
  ('manevra_unic', NULL, 'codunic numeric')
ON CONFLICT (nume) DO NOTHING;

-- Marks the documents of a selection of journal lines (each document once).
CREATE OR REPLACE FUNCTION qlv_jurnal_marcheaza(psql text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE 'INSERT INTO jurnal_dirty (coddoc, tipdoc) SELECT DISTINCT coddoc, tipdoc FROM (' || psql
    || ') x WHERE coddoc IS NOT NULL AND tipdoc IS NOT NULL ON CONFLICT (coddoc, tipdoc) DO UPDATE SET marcat = now()';
END $$;

CREATE OR REPLACE FUNCTION pkg_jurnal_setdirty_cont(pcont numeric, pstart numeric, pfin numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_jurnal_marcheaza(format('SELECT coddoc, tipdoc FROM jurnal WHERE (contd = %s OR contc = %s)'
    ' AND an * 12 + luna BETWEEN %s AND %s', pcont, pcont, pstart, pfin));
END $$;

CREATE OR REPLACE FUNCTION pkg_jurnal_setdirtyjurn(ptipbaza numeric, pcodbaza numeric, ptipcont numeric,
  pcoddescr numeric, pstart numeric, pfin numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_jurnal_marcheaza(format('SELECT coddoc, tipdoc FROM jurnal1 WHERE ((tipbazad = %1$s AND codbazad = %2$s'
    ' AND tipcontd = %3$s AND coddescrd = %4$s) OR (tipbazac = %1$s AND codbazac = %2$s AND tipcontc = %3$s'
    ' AND coddescrc = %4$s)) AND an * 12 + luna BETWEEN %5$s AND %6$s',
    ptipbaza, pcodbaza, ptipcont, pcoddescr, pstart, pfin));
END $$;

CREATE OR REPLACE FUNCTION pkg_jurnal_setdirtytipdoc(ptipdoc numeric, pstart numeric, pfin numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_jurnal_marcheaza(format('SELECT coddoc, tipdoc FROM jurnal1 WHERE tipdoc = %s'
    ' AND an * 12 + luna BETWEEN %s AND %s', ptipdoc, pstart, pfin));
END $$;

CREATE OR REPLACE FUNCTION pkg_jurnal_setdirtybaza(ptipbaza numeric, pcodbaza numeric, pstart numeric, pfin numeric)
  RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_jurnal_marcheaza(format('SELECT coddoc, tipdoc FROM jurnal1 WHERE ((tipbazad = %1$s AND codbazad = %2$s)'
    ' OR (tipbazac = %1$s AND codbazac = %2$s)) AND an * 12 + luna BETWEEN %3$s AND %4$s',
    ptipbaza, pcodbaza, pstart, pfin));
END $$;

-- Fixed-asset accounts: the same marks, taken before the user is asked (the documents must be saved again).
CREATE OR REPLACE FUNCTION pkg_jurnal_setdirtybaza2(ptipbaza numeric, pcodbaza numeric, pstart numeric, pfin numeric)
  RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_jurnal_setdirtybaza(ptipbaza, pcodbaza, pstart, pfin);
END $$;

CREATE OR REPLACE FUNCTION pkg_jurnal_setdirtyicont(ptipcont numeric, pcoddescr numeric, picont numeric,
  pstart numeric, pfin numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_jurnal_marcheaza(format('SELECT coddoc, tipdoc FROM jurnal1 WHERE ((tipcontd = %1$s AND icontd = %3$s'
    ' AND (%2$s = -1 OR coddescrd = %2$s)) OR (tipcontc = %1$s AND icontc = %3$s AND (%2$s = -1 OR coddescrc = %2$s)))'
    ' AND an * 12 + luna BETWEEN %4$s AND %5$s', ptipcont, pcoddescr, picont, pstart, pfin));
END $$;

CREATE OR REPLACE FUNCTION pkg_jurnal_setdirtydescriptor(ptipcont numeric, pcoddescr numeric, pstart numeric,
  pfin numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_jurnal_marcheaza(format('SELECT coddoc, tipdoc FROM jurnal1 WHERE ((tipcontd = %1$s AND coddescrd = %2$s)'
    ' OR (tipcontc = %1$s AND coddescrc = %2$s)) AND an * 12 + luna BETWEEN %3$s AND %4$s',
    ptipcont, pcoddescr, pstart, pfin));
END $$;

-- May the price elements of a receipt line change? -1 deliveries from it in a closed month; 12 the
-- accounting type changes while a transfer took goods from it; 0 accepted.
CREATE OR REPLACE FUNCTION pkg_jurnal_testdirtynirstoc(quelvar_result INOUT numeric, pcodnirstoc INOUT numeric,
  pschimbareioart INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  curenta numeric;
BEGIN
  SELECT an * 12 + luna INTO curenta FROM setluni WHERE tip = 'CURENTA';
  IF EXISTS (SELECT 1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr
             WHERE l1.codnirstoc = pcodnirstoc AND l.an * 12 + l.luna < COALESCE(curenta, 0)) THEN
    quelvar_result := -1;
  ELSIF COALESCE(pschimbareioart, 0) = 1 AND EXISTS (SELECT 1 FROM transf1 WHERE codnirstoc = pcodnirstoc) THEN
    quelvar_result := 12;
  ELSE
    quelvar_result := 0;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_jurnal_testdirtyintrae(quelvar_result INOUT numeric, pcodlinieaviz INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := 0;
END $$;

CREATE OR REPLACE FUNCTION pkg_jurnal_testdirtyiesae(quelvar_result INOUT numeric, pcodlinieaviz INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := 0;
END $$;

-- The average price of an article in a month: its receipts up to that month weighted by quantity.
CREATE OR REPLACE FUNCTION qlv_pmp_calcul(pcodobiect numeric, pan numeric, pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  valoare numeric;
BEGIN
  SELECT CASE WHEN SUM(s.cantnir) <> 0 THEN SUM(s.cantnir * s.pret) / SUM(s.cantnir) END INTO valoare
    FROM nirstoc s WHERE s.codobiect = pcodobiect;
  INSERT INTO pmp_obiect_luna (codobiect, an, luna, pmp) VALUES (pcodobiect, pan, pluna, valoare)
  ON CONFLICT (codobiect, an, luna) DO UPDATE SET pmp = EXCLUDED.pmp, refacut = now();
END $$;

-- One article in the session's temporary month.
CREATE OR REPLACE FUNCTION pkg_inchideri_make_pmp_obiect_luna(pcodobiect numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_pmp_calcul(pcodobiect, qlv_get_global('ANTEMP')::numeric, qlv_get_global('LUNATEMP')::numeric);
END $$;

-- Every article received so far, in the session's temporary month.
CREATE OR REPLACE FUNCTION pkg_pmp_updatepmp(ptippmp numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  a numeric := qlv_get_global('ANTEMP')::numeric;
  l numeric := qlv_get_global('LUNATEMP')::numeric;
  o numeric;
BEGIN
  FOR o IN SELECT DISTINCT codobiect FROM nirstoc WHERE codobiect IS NOT NULL LOOP
    PERFORM qlv_pmp_calcul(o, a, l);
  END LOOP;
END $$;

-- The name of a document type (the session's template list, else its number).
CREATE OR REPLACE FUNCTION pkg_list_base_utils_decode_tipdoc(quelvar_result INOUT varchar, ptipdoc INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  BEGIN
    EXECUTE 'SELECT numeext FROM tmp_machete WHERE codmacheta = $1 LIMIT 1' INTO quelvar_result USING ptipdoc;
  EXCEPTION WHEN undefined_table THEN
    quelvar_result := NULL;
  END;
  quelvar_result := COALESCE(quelvar_result, 'Document ' || ptipdoc::text);
END $$;
