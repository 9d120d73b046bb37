-- What the supplier-order generator writes beside the orders themselves: the orders generated from a need
-- document, the link of an order to its need document or production-plan template in a field of the supplier
-- orders' extension, and the client orders an order covers in its remarks.

-- the generator inserts only the need document and the order
CREATE SEQUENCE IF NOT EXISTS seq_necesarcmd;
ALTER TABLE necesarcmd ALTER COLUMN codnecesarcmd SET DEFAULT nextval('seq_necesarcmd');

-- the names the generator and the pre-orders use for the estimate-state and pre-order lines of an order line
UPDATE qlv_temp_def SET coloane = 'codplaniflink numeric, codcomanda1 numeric, codplanifprod numeric, codstare1 numeric'
 WHERE nume = 'tmp_planiflink';
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
              AND table_name = 'precmdlink' AND column_name = 'codprecmd1')
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
                      AND table_name = 'precmdlink' AND column_name = 'codprecomanda1') THEN
    ALTER TABLE precmdlink RENAME COLUMN codprecmd1 TO codprecomanda1;
  END IF;
END $$;
ALTER TABLE precmdlink ADD COLUMN IF NOT EXISTS codprecomanda1 numeric;

-- The field of the supplier orders' extension that receives a link: one of its own columns, never its keys; the
-- order's extension row is made when it has none.
CREATE OR REPLACE FUNCTION qlv_comandf_camp(pcamp varchar, pcodcomanda numeric) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcamp text := lower(btrim(COALESCE(pcamp, '')));
BEGIN
  IF vcamp IN ('', 'codcomandf', 'codcomanda') OR NOT EXISTS (
       SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = 'comandf'
          AND column_name = vcamp) THEN
    PERFORM qlv_eroare(format('Campul %s nu exista in extensia comenzilor furnizor', pcamp));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM comandf WHERE codcomanda = pcodcomanda) THEN
    INSERT INTO comandf (codcomandf, codcomanda) VALUES (nextval('seq_comanda_detalii'), pcodcomanda);
  END IF;
  RETURN vcamp;
END $$;

-- The need document into the named field of the order's extension.
CREATE OR REPLACE FUNCTION pkg_necesar_updatecmdext(pcodnecesar numeric, pcamp varchar, pcodcomanda numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcamp text := qlv_comandf_camp(pcamp, pcodcomanda);
BEGIN
  EXECUTE format('UPDATE comandf SET %I = $1 WHERE codcomanda = $2', vcamp) USING pcodnecesar, pcodcomanda;
END $$;

-- The production-plan template (its year and week of the plan and of the generation) into the named field of the
-- order's extension, as "year/week-year/week".
CREATE OR REPLACE FUNCTION pkg_planifcmd_updatecmdexttl(panc numeric, psetc numeric, pang numeric, psetg numeric,
                                                        pcamp varchar, pcodcomanda numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcamp text := qlv_comandf_camp(pcamp, pcodcomanda);
  vtip text;
BEGIN
  SELECT data_type INTO vtip FROM information_schema.columns
   WHERE table_schema = current_schema() AND table_name = 'comandf' AND column_name = vcamp;
  IF vtip NOT IN ('character varying', 'text', 'character') THEN
    PERFORM qlv_eroare(format('Campul %s nu poate primi macheta', pcamp));
  END IF;
  EXECUTE format('UPDATE comandf SET %I = $1 WHERE codcomanda = $2', vcamp)
    USING format('%s/%s-%s/%s', panc, psetc, pang, psetg), pcodcomanda;
END $$;

-- The client orders a supplier order covers, after what its remarks already hold; cut at the column's length
-- rather than refuse the generation.
CREATE OR REPLACE FUNCTION pkg_comanda_adaugainobscmd(pcodcomanda numeric, pobs varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vlung integer;
BEGIN
  IF COALESCE(pobs, '') = '' THEN
    RETURN;
  END IF;
  SELECT character_maximum_length INTO vlung FROM information_schema.columns
   WHERE table_schema = current_schema() AND table_name = 'comanda' AND column_name = 'obs';
  UPDATE comanda
     SET obs = left(CASE WHEN COALESCE(obs, '') = '' THEN 'Cmd. clienti: ' || pobs
                         ELSE obs || '; Cmd. clienti: ' || pobs END, COALESCE(vlung, 4000))
   WHERE codcomanda = pcodcomanda;
END $$;
