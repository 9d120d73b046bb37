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
