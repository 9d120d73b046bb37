-- Order lines into production: a line's recipe norm and indirect-cost factor, the equivalence nodes of its project,
-- reservations dedicated from supplier-order lines (never more than the line's rest), and removing an order line's
-- reservations unless the line stands in a definitive delivery scenario.

ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codnorma numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS coefindirecte numeric DEFAULT 0;
ALTER TABLE prodcomp ADD COLUMN IF NOT EXISTS codnorma numeric DEFAULT 0;
-- a material reservation line of an internal order resolved on stock
ALTER TABLE livrtot_mat ADD COLUMN IF NOT EXISTS stocrezolvat numeric DEFAULT 0;

-- an equivalence node of a line's project: the project node it replaces, the article put instead, its factor, kind,
-- dimensions and quantity in the first unit
ALTER TABLE nodechiv ADD COLUMN IF NOT EXISTS codproiectnod numeric, ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS paritate numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS d1 numeric, ADD COLUMN IF NOT EXISTS d2 numeric, ADD COLUMN IF NOT EXISTS d3 numeric,
  ADD COLUMN IF NOT EXISTS cantum1 numeric DEFAULT 0;

CREATE INDEX IF NOT EXISTS rezervats_codcomanda1f ON rezervats (codcomanda1f);

-- Records one reservation of a stock position, or, without a stock line, one dedicated from a supplier-order line.
-- A dedicated one takes at most what the supplier line still has unpromised, decided under a lock of that line so
-- that sessions dedicating from it at once never promise more than it brings; pcant answers what was taken (0 and
-- no row when nothing was left). The client-order line shows it as a resolved reservation line of its own, counted
-- in what the line has reserved.
CREATE OR REPLACE FUNCTION pkg_lansare_bagarezervare(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric,
  pcodcmdprodmat INOUT numeric, pcodnirstoc INOUT numeric, pcodnirser INOUT numeric, pcant INOUT numeric,
  pumsec INOUT numeric, pcodobiect INOUT numeric, pcodcomanda1f INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vacceptat numeric;
  vpromis numeric;
  vcomanda numeric;
  vlivr numeric;
  vlivrtot numeric;
  vedit boolean;
BEGIN
  IF COALESCE(pcant, 0) <= 0 THEN
    RAISE EXCEPTION 'Cantitate de rezervat invalida !' USING ERRCODE = 'P0001';
  END IF;
  quelvar_result := NULL;
  IF COALESCE(pcodcomanda1f, 0) > 0 AND COALESCE(pcodnirstoc, 0) = 0 THEN
    SELECT COALESCE(restacceptat, 0) INTO vacceptat FROM comanda1 WHERE codcomanda1 = pcodcomanda1f FOR UPDATE;
    IF NOT FOUND THEN
      PERFORM qlv_eroare('Linia de comanda furnizor nu mai exista !');
    END IF;
    SELECT COALESCE(SUM(rest), 0) INTO vpromis FROM rezervats
     WHERE codcomanda1f = pcodcomanda1f AND COALESCE(codnirstoc, 0) = 0;
    pcant := LEAST(pcant, GREATEST(vacceptat - vpromis, 0));
    IF pcant <= 0 THEN
      pcant := 0;
      RETURN;
    END IF;
  END IF;
  quelvar_result := nextval('seq_rezervats_codrezervats');
  INSERT INTO rezervats (codrezervare, codrezervats, codcomanda1, codcmdprodmat, codnirstoc, codnirser, rest,
                         rezervatini, umsec, codobiect, codcomanda1f)
  VALUES (quelvar_result, quelvar_result, pcodcomanda1, NULLIF(pcodcmdprodmat, 0), COALESCE(pcodnirstoc, 0),
          NULLIF(pcodnirser, 0), pcant, pcant, pumsec, NULLIF(pcodobiect, 0), NULLIF(pcodcomanda1f, 0));
  IF COALESCE(pcodcomanda1f, 0) > 0 AND COALESCE(pcodnirstoc, 0) = 0 AND COALESCE(pcodcmdprodmat, 0) = 0 THEN
    SELECT codcomanda INTO vcomanda FROM comanda1 WHERE codcomanda1 = pcodcomanda1;
    IF vcomanda IS NULL THEN
      RETURN;
    END IF;
    -- an order this session is editing keeps the row in its working tables too, so that its save keeps it
    vedit := to_regclass('pg_temp.tmp_livrtot') IS NOT NULL AND to_regclass('pg_temp.tmp_comanda') IS NOT NULL
             AND EXISTS (SELECT 1 FROM pg_temp.tmp_comanda WHERE codcomanda = vcomanda);
    SELECT min(codlivr) INTO vlivr FROM livr WHERE codcomanda = vcomanda;
    IF vlivr IS NULL THEN
      vlivr := nextval('seq_comanda_detalii');
      INSERT INTO livr (codlivr, codcomanda) VALUES (vlivr, vcomanda);
      IF vedit AND to_regclass('pg_temp.tmp_livr') IS NOT NULL THEN
        INSERT INTO pg_temp.tmp_livr (codlivr, codcomanda) VALUES (vlivr, vcomanda);
      END IF;
    END IF;
    vlivrtot := nextval('seq_comanda_detalii');
    INSERT INTO livrtot (codlivrtot, codlivr, codcomanda1, codiesint1, codliniecomanda, codobiect, umsec, cant,
                         paritate, denobiect, denum, stocrezolvat, codcomand1orig, indexmaster)
    SELECT vlivrtot, vlivr, c1.codcomanda1, c1.codcomanda1, c1.codcomanda1,
           COALESCE(NULLIF(pcodobiect, 0), c1.codobiect), COALESCE(pumsec, c1.umsec), pcant, 1, c1.den_articol,
           c1.denum, 1, pcodcomanda1f, c1.indexlocal
      FROM comanda1 c1 WHERE c1.codcomanda1 = pcodcomanda1;
    -- what the line has reserved and still needs, as the order's validation counts them
    UPDATE comanda1 SET rezervat70 = COALESCE(rezervat70, 0) + pcant, rezervat71 = COALESCE(rezervat71, 0) - pcant
     WHERE codcomanda1 = pcodcomanda1;
    IF vedit THEN
      INSERT INTO pg_temp.tmp_livrtot (codlivrtot, codlivr, codcomanda1, codiesint1, codliniecomanda, codobiect, umsec,
                                       cant, paritate, denobiect, denum, stocrezolvat, codcomand1orig, indexmaster)
      SELECT codlivrtot, codlivr, codcomanda1, codiesint1, codliniecomanda, codobiect, umsec, cant, paritate,
             denobiect, denum, stocrezolvat, codcomand1orig, indexmaster FROM livrtot WHERE codlivrtot = vlivrtot;
    END IF;
  END IF;
END $$;

-- A dedicated reservation line removed from its order goes with its server reservation.
CREATE OR REPLACE FUNCTION qlv_livrtot_dedicat_sters() RETURNS trigger LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(OLD.codcomand1orig, 0) > 0 THEN
    DELETE FROM rezervats WHERE codcomanda1 = OLD.codiesint1 AND codcomanda1f = OLD.codcomand1orig
       AND COALESCE(codnirstoc, 0) = 0;
  END IF;
  RETURN OLD;
END $$;
DROP TRIGGER IF EXISTS livrtot_dedicat_sters ON livrtot;
CREATE TRIGGER livrtot_dedicat_sters AFTER DELETE ON livrtot FOR EACH ROW EXECUTE FUNCTION qlv_livrtot_dedicat_sters();

-- Deletes the reservations of an order line (0: of every line the session's window holds) of one article (0: all):
-- kind 1 those from stock, 2 those dedicated from supplier orders, 3 all of them. Answers 0 when done, 1 when some
-- line stands in a definitive delivery scenario (its reservations stay).
CREATE OR REPLACE FUNCTION pkg_rezervari_stergerezervareobiect(quelvar_result INOUT numeric,
  pcodcomanda1 INOUT numeric, pcodobiect INOUT numeric, ptipstergere INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  l numeric;
BEGIN
  quelvar_result := 0;
  -- a whole order: the lines the reservations window holds
  CALL create_qlv_temp('tmp_manevra_liniicomenzi');
  FOR l IN SELECT pcodcomanda1 WHERE COALESCE(pcodcomanda1, 0) <> 0
           UNION ALL SELECT codcomanda1 FROM pg_temp.tmp_manevra_liniicomenzi WHERE COALESCE(pcodcomanda1, 0) = 0 LOOP
    IF EXISTS (SELECT 1 FROM scenariilivr1 s1 JOIN scenariilivr s ON s.codscenariu = s1.codscenariu
                WHERE s1.codcomanda1 = l AND COALESCE(s.definitiv, 0) = 1) THEN
      quelvar_result := 1;
      CONTINUE;
    END IF;
    DELETE FROM livrtot WHERE codiesint1 = l AND COALESCE(codcomand1orig, 0) > 0
       AND COALESCE(ptipstergere, 3) IN (2, 3)
       AND (COALESCE(pcodobiect, 0) = 0 OR codobiect = pcodobiect);
    DELETE FROM rezervats WHERE codcomanda1 = l
       AND (COALESCE(pcodobiect, 0) = 0 OR codobiect = pcodobiect)
       AND CASE COALESCE(ptipstergere, 3)
             WHEN 1 THEN COALESCE(codnirstoc, 0) > 0
             WHEN 2 THEN COALESCE(codcomanda1f, 0) > 0 AND COALESCE(codnirstoc, 0) = 0
             ELSE true END;
    -- the supply asked by the reservations window (885)
    IF COALESCE(ptipstergere, 3) = 3 THEN
      DELETE FROM rezcererifurn WHERE codcomanda1 = l AND (COALESCE(pcodobiect, 0) = 0 OR codobiect = pcodobiect);
    END IF;
  END LOOP;
END $$;
