-- Stock reservations window: the inventory columns its sources read, the positions an inventory line reserved,
-- the stock a production material may still reserve, recording a reservation and cancelling part of one.

ALTER TABLE inventar1 ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS rezolvat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS um1 numeric;
ALTER TABLE inventar ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS marire numeric,
  ADD COLUMN IF NOT EXISTS diminuare numeric, ADD COLUMN IF NOT EXISTS subunitate numeric;

-- The stock positions an inventory line holds reserved.
CREATE TABLE IF NOT EXISTS inventrez (
  codinventrez numeric PRIMARY KEY,
  codinventar1 numeric NOT NULL CONSTRAINT fk_inventrez_inventar1 REFERENCES inventar1 ON DELETE CASCADE,
  codnirstoc numeric,
  codnirser numeric
);
CREATE INDEX IF NOT EXISTS inventrez_codinventar1 ON inventrez (codinventar1);

CREATE SEQUENCE IF NOT EXISTS seq_rezervats_codrezervats START 1000000;
CREATE INDEX IF NOT EXISTS rezervats_codnirstoc ON rezervats (codnirstoc);
CREATE INDEX IF NOT EXISTS rezervats_codcomanda1 ON rezervats (codcomanda1);

-- One row per stock line and serial with what is left after every reservation of it; only positive rests.
CREATE OR REPLACE VIEW v_stoc_pt_rezervari AS
SELECT s.codnirstoc, s.codnirser, s.codobiect, s.codgest, s.codioart, s.stoc
  FROM (SELECT ns.codnirstoc, COALESCE(ser.codnirser, 0) AS codnirser, ns.codobiect, n.gest AS codgest, ns.codioart,
               COALESCE(ser.rest, ns.rest, 0)
                 - COALESCE((SELECT SUM(r.rest) FROM rezervats r
                              WHERE r.codnirstoc = ns.codnirstoc
                                AND COALESCE(r.codnirser, 0) = COALESCE(ser.codnirser, 0)
                                AND r.rest > 0), 0) AS stoc,
               n.datanir
          FROM nirstoc ns
          JOIN nir n ON n.codnir = ns.codnir
          LEFT JOIN nirser ser ON ser.codnirstoc = ns.codnirstoc
         WHERE COALESCE(n.anulat, 0) = 0) s
 WHERE s.stoc > 0
 ORDER BY s.datanir, s.codnirstoc, s.codnirser;

-- Records one reservation of a stock position (or, with no stock line, of a supplier-order line) and answers its key.
CREATE OR REPLACE FUNCTION pkg_lansare_bagarezervare(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric,
  pcodcmdprodmat INOUT numeric, pcodnirstoc INOUT numeric, pcodnirser INOUT numeric, pcant INOUT numeric,
  pumsec INOUT numeric, pcodobiect INOUT numeric, pcodcomanda1f INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pcant, 0) <= 0 THEN
    RAISE EXCEPTION 'Cantitate de rezervat invalida !' USING ERRCODE = 'P0001';
  END IF;
  quelvar_result := nextval('seq_rezervats_codrezervats');
  INSERT INTO rezervats (codrezervare, codrezervats, codcomanda1, codcmdprodmat, codnirstoc, codnirser, rest,
                         rezervatini, umsec, codobiect, codcomanda1f)
  VALUES (quelvar_result, quelvar_result, pcodcomanda1, NULLIF(pcodcmdprodmat, 0), COALESCE(pcodnirstoc, 0),
          NULLIF(pcodnirser, 0), pcant, pcant, pumsec, NULLIF(pcodobiect, 0), NULLIF(pcodcomanda1f, 0));
END $$;

-- Gives up pcant of a reservation, decided on the row as it stands when locked: lowered while its rest stays
-- above pcant, otherwise deleted. Answers the rest left (0 when deleted, -1 when there was no such reservation).
CREATE OR REPLACE FUNCTION pkg_rezervari_anuleaza(quelvar_result INOUT numeric, pcodrezervats INOUT numeric,
  pcant INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vrest numeric;
BEGIN
  SELECT rest INTO vrest FROM rezervats WHERE codrezervats = pcodrezervats FOR UPDATE;
  IF NOT FOUND THEN
    quelvar_result := -1;
  ELSIF COALESCE(vrest, 0) > pcant THEN
    UPDATE rezervats SET rest = rest - pcant, rezervatini = COALESCE(rezervatini, rest) - pcant
     WHERE codrezervats = pcodrezervats
    RETURNING rest INTO quelvar_result;
  ELSE
    DELETE FROM rezervats WHERE codrezervats = pcodrezervats;
    quelvar_result := 0;
  END IF;
END $$;
