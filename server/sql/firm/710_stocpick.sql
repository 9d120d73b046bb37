-- Stock picking: what the stock-at-a-moment and stock-value queries read, the reservations in their own columns,
-- the lock quantities at the delivery rows' precision, and the session copy of the wanted stock lines.

ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS subunitatea numeric;
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS provizion numeric;
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS serielot varchar(200);
ALTER TABLE nirser ADD COLUMN IF NOT EXISTS restum2 numeric;

-- The reservation's own key is CODREZERVATS; the older name CODREZERVARE stays the same value, so that writers
-- of either name keep one key.
ALTER TABLE rezervats ADD COLUMN IF NOT EXISTS codrezervats numeric;
ALTER TABLE rezervats ADD COLUMN IF NOT EXISTS codobiect numeric;
ALTER TABLE rezervats ADD COLUMN IF NOT EXISTS rezervatini numeric;
ALTER TABLE rezervats ADD COLUMN IF NOT EXISTS umsec numeric;
CREATE UNIQUE INDEX IF NOT EXISTS rezervats_codrezervats ON rezervats (codrezervats);
CREATE OR REPLACE FUNCTION qlv_rezervats_cheie() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.codrezervats IS NULL THEN
    NEW.codrezervats := NEW.codrezervare;
  ELSIF NEW.codrezervare IS NULL OR (TG_OP = 'UPDATE' AND NEW.codrezervare = OLD.codrezervare) THEN
    NEW.codrezervare := NEW.codrezervats;
  END IF;
  IF NEW.codrezervare IS DISTINCT FROM NEW.codrezervats THEN
    NEW.codrezervats := NEW.codrezervare;
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS rezervats_cheie ON rezervats;
CREATE TRIGGER rezervats_cheie BEFORE INSERT OR UPDATE ON rezervats FOR EACH ROW EXECUTE FUNCTION qlv_rezervats_cheie();
UPDATE rezervats SET codrezervats = codrezervare WHERE codrezervats IS NULL;

-- Locks hold what the delivery rows take, to 7 decimals.
ALTER TABLE stoclock ALTER COLUMN cant TYPE numeric(22,7);

-- Display joins of the stock rows.
ALTER TABLE transf1 ADD COLUMN IF NOT EXISTS codcentru numeric;
ALTER TABLE dvi1 ADD COLUMN IF NOT EXISTS codintr1 numeric;

-- Deliveries at value and the monthly closing values of value-kept stock.
ALTER TABLE livrval ADD COLUMN IF NOT EXISTS tvaneex numeric;
ALTER TABLE livrval ADD COLUMN IF NOT EXISTS pretinreg numeric;
ALTER TABLE livrval ADD COLUMN IF NOT EXISTS pretachiz numeric;
ALTER TABLE livr ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1;
ALTER TABLE livr ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0;
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS cantrezervat numeric;
CREATE TABLE IF NOT EXISTS stocvalluna (
  an numeric NOT NULL,
  luna numeric NOT NULL,
  gest numeric NOT NULL,
  codioart numeric NOT NULL,
  tva numeric NOT NULL,
  sold numeric(18,4) DEFAULT 0,
  adaos numeric(18,4) DEFAULT 0,
  soldintr numeric(18,4) DEFAULT 0,
  adaosintr numeric(18,4) DEFAULT 0,
  PRIMARY KEY (an, luna, gest, codioart, tva)
);

-- The session copy of the wanted stock lines is a whole NIRSTOC row; the workstation's stock summary writes five
-- of its columns.
UPDATE qlv_temp_def SET baza = 'nirstoc', coloane = NULL WHERE nume = 'tmp_nirstoc_man';
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_prelautomat_codgest', NULL, 'codgest numeric'),
  ('tmp_prelautomat_codioart', NULL, 'codioart numeric')
ON CONFLICT DO NOTHING;
-- the month's accounting-type copy also carries the price-difference and non-deductible VAT flags
UPDATE qlv_temp_def SET coloane = coloane || ', difpret numeric, aretvaneex numeric'
 WHERE nume = 'tmp_ioart_luna' AND coloane NOT LIKE '%difpret%';

-- The inventory numbers of the fixed assets received on a stock line (of one serial when given), comma separated;
-- a single blank when there is none.
CREATE OR REPLACE FUNCTION pkg_mifix_getnrinventarns(quelvar_result INOUT varchar, pcodnirstoc INOUT numeric,
                                                     pcodnirser INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT string_agg(DISTINCT m.nrinventar::varchar, ',' ORDER BY m.nrinventar::varchar)
                     FROM mifix1 m1 JOIN mifix m ON m.codmifix = m1.codmifix
                    WHERE m1.codnirstoc = pcodnirstoc
                      AND (COALESCE(pcodnirser, 0) = 0 OR COALESCE(m1.codnirser, 0) = pcodnirser)), ' ')::varchar,
         pcodnirstoc, pcodnirser
$$;

-- the stock rows show the parity of their storage unit
ALTER TABLE num1 ADD COLUMN IF NOT EXISTS paritate numeric DEFAULT 1;
