-- What the credit-note window asks of the server besides the note's own load and save: a discount invoice made
-- from the note counted in its stored centralisation, the payment-term discounts of a note as list 474, and the
-- off-invoice discounts of the volume lines.

-- ---- a discount invoice counted in the note's centralisation ----
-- Each line of output document pcoddoc that belongs to a centralisation row of note pcodnc (by the row's key the
-- line carries, or else by discount article, associated article or obligation, and VAT rate) moves what it
-- invoices from the row's differences into its invoiced: a service line its value, a stock line (a gift) its
-- quantity. The note's invoiced and difference totals follow.
CREATE OR REPLACE FUNCTION pkg_notecredit_updatecentralizare(pcoddoc numeric, pcodnc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  cod numeric;
  v numeric;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM notecredit WHERE codncredit = pcodnc) THEN
    PERFORM qlv_eroare(format('Nota de credit %s nu exista !', pcodnc));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM iesiri WHERE codies = pcoddoc) THEN
    PERFORM qlv_eroare(format('Factura %s nu exista !', pcoddoc));
  END IF;
  FOR r IN SELECT l.codies1, l.codobiect, l.tiplinie, l.pu, l.cant, l.valoare, l.proctva,
                  COALESCE(l.codcentralizare, 0) codcentralizare,
                  CASE WHEN COALESCE(l.codobligstorno, 0) <> 0 THEN l.codobligstorno
                       ELSE COALESCE(l.codobiectorig, 0) END asoc
             FROM iesiri1 l WHERE l.codies = pcoddoc ORDER BY l.indexlocal, l.codies1 LOOP
    cod := NULL;
    IF r.codcentralizare > 0 THEN
      SELECT c.codcentralizare INTO cod FROM centralizarenc c
       WHERE c.codcentralizare = r.codcentralizare AND c.codncredit = pcodnc;
    END IF;
    IF cod IS NULL THEN
      SELECT c.codcentralizare INTO cod FROM centralizarenc c
       WHERE c.codncredit = pcodnc AND c.codobiect = r.codobiect AND COALESCE(c.codobiectasoc, 0) = r.asoc
         AND (r.proctva IS NULL OR abs(COALESCE(c.proctva, 0) - r.proctva) < 0.005)
       ORDER BY c.codcentralizare LIMIT 1;
    END IF;
    CONTINUE WHEN cod IS NULL;
    v := CASE WHEN r.tiplinie = 'S' THEN COALESCE(r.valoare, r.pu) ELSE r.cant END;
    UPDATE centralizarenc SET facturat = round(COALESCE(facturat, 0) + COALESCE(v, 0), 2),
                              diferente = round(COALESCE(diferente, 0) - COALESCE(v, 0), 2)
     WHERE codcentralizare = cod;
  END LOOP;
  UPDATE notecredit n SET totalfact = x.f, totaldif = x.d
    FROM (SELECT COALESCE(sum(facturat), 0) f, COALESCE(sum(diferente), 0) d FROM centralizarenc
           WHERE codncredit = pcodnc) x
   WHERE n.codncredit = pcodnc;
END $$;

-- ---- list 474: the payment-term discounts of a note ----
-- SETPARAMS keeps the note in the session; PROCESSLIST writes one row per term line of it, in the order of their
-- terms, into those columns of the list's working table the layout declared.
CREATE OR REPLACE FUNCTION pkg_list_base_notecreditt_setparams(pcodncredit numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_NOTECREDITT', pcodncredit) $$;
CREATE OR REPLACE FUNCTION pkg_list_base_notecreditt_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'articol', 'left(COALESCE(NULLIF(t.articol, ''''), o.denumire), 250)', 'doc', 'left(t.doc, 250)',
      'moneda', 'left(t.moneda, 100)', 'termen', 't.termen', 'sediu', 'left(t.sediu, 250)', 'curs', 't.curs',
      'valdoc', 't.valdoc', 'vallei', 't.vallei', 'valplata', 't.valplata', 'docplata', 'left(t.docplata, 250)',
      'zileplata', 't.zileplata', 'discount', 't.discount', 'valoareold', 't.valoareold', 'valoare', 't.valoare',
      'obs', 'left(t.obs, 250)', 'den_clasedisc', 'left(c.den_clasedisc, 50)', 'previzionat', 't.previzionat',
      'proctva', 't.proctva'),
    'FROM notecreditt t LEFT JOIN nartobj o ON o.codobiect = t.codobiect '
    '  LEFT JOIN nclasedisc c ON c.codclasedisc = t.codclasedisc '
    ' WHERE t.codncredit = $1 ORDER BY t.termen NULLS LAST, t.doc, t.codncredit1',
    qlv_list_comanda('PKG_LIST_BASE_NOTECREDITT'));
END $$;

-- ---- off-invoice discounts of the volume lines ----
-- Per session: the discounts of each volume line with its value, the percentage of each discount, the volume
-- reached per article object.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ncvdisc', NULL, 'codncredit1 numeric, coddiscount numeric, vallei numeric'),
  ('tmp_ncvdisc_man', NULL, 'coddiscount numeric, proc numeric'),
  ('tmp_ncvdisc_vol', NULL, 'codobiect numeric, valoare numeric')
ON CONFLICT (nume) DO NOTHING;

-- The off-invoice discounts that apply to a sale on a day: those of the partner's discount categories, of the
-- session's subunit, in force that day, of the location's kind (or of any) and, when the discount lists its
-- articles, listing the article object. Volume-interval criteria (TIPINTERVAL 1) are left to the caller.
CREATE OR REPLACE FUNCTION pkg_notecredit_discounturi_offinvoice(ppartener numeric, pdata date, pcodobiect numeric,
  ptipsediu numeric) RETURNS SETOF numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT DISTINCT d.coddiscount
    FROM discount d
    JOIN criteriidisc c ON c.codcriteriu = d.codcriteriu
    JOIN criteriidisc1 c1 ON c1.codcriteriu = c.codcriteriu AND c1.codcriteriu1 = d.codcriteriu1
    JOIN npartdisc pd ON pd.codcategdisc = c.codcriteriu AND pd.codpart = ppartener
   WHERE COALESCE(c.offinvoice, 0) = 1 AND COALESCE(c.tipinterval, 0) <> 1
     AND c1.subunitatea = COALESCE(NULLIF(qlv_get_global('SUBUNITATE')::text, '')::numeric, c1.subunitatea)
     AND pdata >= COALESCE(c1.datastart, pdata) AND pdata <= COALESCE(c1.dataend, pdata)
     AND (d.codtipsediu IS NULL OR d.codtipsediu = 0 OR d.codtipsediu = ptipsediu)
     AND (NOT EXISTS (SELECT 1 FROM discart a WHERE a.coddiscount = d.coddiscount)
          OR EXISTS (SELECT 1 FROM discart a WHERE a.coddiscount = d.coddiscount AND a.codobiect = pcodobiect))
$$;

-- One volume line into the structure: pcoddoc is the line's output line (per-article notes) or output document.
CREATE OR REPLACE FUNCTION pkg_notecredit_adaugastruct(pcodncredit1 numeric, pcoddoc numeric, pvallei numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vobiect numeric;
  vies numeric := pcoddoc;
  r record;
BEGIN
  SELECT l.codobiect, l.codies INTO vobiect, vies FROM iesiri1 l WHERE l.codies1 = pcoddoc;
  IF NOT FOUND THEN
    vies := pcoddoc;
  END IF;
  SELECT i.partener, i.datadoc, a.codtipsediu INTO r
    FROM iesiri i LEFT JOIN nagenda a ON a.codagenda = i.codlocatie WHERE i.codies = vies;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  INSERT INTO pg_temp.tmp_ncvdisc (codncredit1, coddiscount, vallei)
    SELECT pcodncredit1, x, COALESCE(pvallei, 0)
      FROM pkg_notecredit_discounturi_offinvoice(r.partener, r.datadoc, vobiect, r.codtipsediu) x;
  IF vobiect IS NOT NULL THEN
    UPDATE pg_temp.tmp_ncvdisc_vol SET valoare = valoare + COALESCE(pvallei, 0) WHERE codobiect = vobiect;
    IF NOT FOUND THEN
      INSERT INTO pg_temp.tmp_ncvdisc_vol (codobiect, valoare) VALUES (vobiect, COALESCE(pvallei, 0));
    END IF;
  END IF;
END $$;

-- The percentage of each discount of the structure: that of its interval holding the value of the lines it
-- applies to (by value), or its first interval when none holds it.
CREATE OR REPLACE FUNCTION pkg_notecredit_preiaprocente() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ncvdisc_man;
  INSERT INTO pg_temp.tmp_ncvdisc_man (coddiscount, proc)
    SELECT s.coddiscount,
           COALESCE((SELECT i.procent FROM discinterval i WHERE i.coddiscount = s.coddiscount
                        AND s.valoare BETWEEN COALESCE(i.liminf, 0) AND COALESCE(i.limsup, 9999999999999999)
                      ORDER BY i.liminf DESC NULLS LAST LIMIT 1),
                    (SELECT i.procent FROM discinterval i WHERE i.coddiscount = s.coddiscount
                      ORDER BY i.liminf NULLS FIRST LIMIT 1), 0)
      FROM (SELECT coddiscount, sum(vallei) valoare FROM pg_temp.tmp_ncvdisc GROUP BY coddiscount) s;
END $$;

-- The off-invoice percentage of a partner's sale on a day (text DD.MM.YYYY) at a subunit and location: the sum of
-- the percentages of the discounts that apply, each its first interval's.
CREATE OR REPLACE FUNCTION pkg_notecredit_getprocoffinvoice(quelvar_result INOUT numeric, ppartener INOUT numeric,
  pdata INOUT varchar, psubunitatea INOUT numeric, plocatie INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vdata date := to_date(pdata, 'DD.MM.YYYY');
  vtip numeric := (SELECT codtipsediu FROM nagenda WHERE codagenda = plocatie);
BEGIN
  SELECT COALESCE(sum((SELECT i.procent FROM discinterval i WHERE i.coddiscount = d.coddiscount
                        ORDER BY i.liminf NULLS FIRST LIMIT 1)), 0)
    INTO quelvar_result
    FROM discount d
    JOIN criteriidisc c ON c.codcriteriu = d.codcriteriu
    JOIN criteriidisc1 c1 ON c1.codcriteriu = c.codcriteriu AND c1.codcriteriu1 = d.codcriteriu1
    JOIN npartdisc pd ON pd.codcategdisc = c.codcriteriu AND pd.codpart = ppartener
   WHERE COALESCE(c.offinvoice, 0) = 1 AND c1.subunitatea = psubunitatea
     AND vdata >= COALESCE(c1.datastart, vdata) AND vdata <= COALESCE(c1.dataend, vdata)
     AND (d.codtipsediu IS NULL OR d.codtipsediu = 0 OR d.codtipsediu = vtip)
     AND NOT EXISTS (SELECT 1 FROM discart a WHERE a.coddiscount = d.coddiscount);
END $$;
