-- A saved supplier offer carries its prices into the supplier orders of its partner whose term falls within its
-- validity: each order line of an offered article takes the offer line of the largest minimum quantity its quantity
-- reaches (in base units). An order another session holds open in its window is left as it is; the text answered
-- lists the orders changed, or "ERR#$" and the orders left.
CREATE OR REPLACE FUNCTION qlv_oferta_preturi_in_comenzi(pcodoferta numeric) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  o record;
  c record;
  cheie bigint;
  luata boolean;
  actualizate text := '';
  blocate text := '';
BEGIN
  SELECT codoferta, tipdoc, partener, datastart, dataend INTO o FROM oferta WHERE codoferta = pcodoferta;
  IF o.codoferta IS NULL OR COALESCE(o.tipdoc, 0) <> 51 OR o.partener IS NULL THEN
    RETURN NULL;
  END IF;
  FOR c IN
    SELECT k.codcomanda, COALESCE(k.nrdoc::text, k.codcomanda::text) AS nr
      FROM comanda k
     WHERE k.tipdoc = 8 AND k.partener = o.partener AND COALESCE(k.anulat, 0) = 0
       AND EXISTS (SELECT 1 FROM comanda1 k1 JOIN oferta1 o1 ON o1.codobiect = k1.codobiect
                    WHERE k1.codcomanda = k.codcomanda AND o1.codoferta = o.codoferta
                      AND COALESCE(k1.termen, k.datadoc) BETWEEN COALESCE(o.datastart, '-infinity'::date)
                                                             AND COALESCE(o.dataend, 'infinity'::date))
     ORDER BY k.codcomanda
  LOOP
    cheie := qlv_cheie_doceditat('COMANDA', c.codcomanda);
    luata := false;
    IF NOT qlv_detin_blocarea(cheie) THEN
      IF NOT pg_try_advisory_lock(cheie) THEN
        blocate := blocate || CASE WHEN blocate = '' THEN '' ELSE ', ' END || c.nr;
        CONTINUE;
      END IF;
      luata := true;
    END IF;
    WITH p AS (
      SELECT k1.codcomanda1, b.pret, COALESCE(b.procadaos, 0) AS procadaos, COALESCE(b.procdiscount, 0) AS procdisc,
             ROUND(b.pret * (1 + COALESCE(b.procadaos, 0) / 100), 6) AS pu
        FROM comanda1 k1
        JOIN comanda k ON k.codcomanda = k1.codcomanda
        CROSS JOIN LATERAL (SELECT o1.pret, o1.procadaos, o1.procdiscount FROM oferta1 o1
                             WHERE o1.codoferta = o.codoferta AND o1.codobiect = k1.codobiect
                               AND COALESCE(o1.cantmin, 0) <= COALESCE(k1.cantacceptat, 0) * COALESCE(NULLIF(k1.paritate, 0), 1)
                             ORDER BY COALESCE(o1.cantmin, 0) DESC, o1.codoferta1 LIMIT 1) b
       WHERE k1.codcomanda = c.codcomanda
         AND COALESCE(k1.termen, k.datadoc) BETWEEN COALESCE(o.datastart, '-infinity'::date)
                                                AND COALESCE(o.dataend, 'infinity'::date))
    UPDATE comanda1 k1
       SET pretorig = p.pret, addim = p.procadaos, procdisc = p.procdisc, pu = p.pu,
           valoare = ROUND(COALESCE(k1.cantacceptat, 0) * p.pu, 2)
      FROM p
     WHERE k1.codcomanda1 = p.codcomanda1;
    UPDATE comanda SET valoare = (SELECT COALESCE(SUM(valoare), 0) FROM comanda1 WHERE codcomanda = c.codcomanda)
     WHERE codcomanda = c.codcomanda;
    IF luata THEN
      PERFORM pg_advisory_unlock(cheie);
    END IF;
    actualizate := actualizate || CASE WHEN actualizate = '' THEN '' ELSE ', ' END || c.nr;
  END LOOP;
  IF blocate <> '' THEN
    RETURN 'ERR#$' || blocate;
  END IF;
  RETURN NULLIF(actualizate, '');
END $$;

-- On the offer's save, and from the offer window's menu: the same carrying of prices.
CREATE OR REPLACE FUNCTION pkg_oferta_updatecomandaxoferta(pcodoferta INOUT numeric, ptext INOUT text)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  ptext := qlv_oferta_preturi_in_comenzi(pcodoferta);
END $$;

CREATE OR REPLACE FUNCTION pkg_oferta_updatecomandaxofertanoua(pcodoferta INOUT numeric, ptext INOUT text)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  ptext := qlv_oferta_preturi_in_comenzi(pcodoferta);
END $$;
