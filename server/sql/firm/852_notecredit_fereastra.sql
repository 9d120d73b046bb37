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
