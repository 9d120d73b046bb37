-- Payment orders: the payee account of a supplier that a bank file pays is kept among the supplier's accounts, so
-- that the next order offers it. An account already held (blanks aside) is left as it is; the text is stored as typed.
CREATE OR REPLACE FUNCTION pkg_plati_checkaddcontdest(pcodpart numeric, pcontdest varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pcodpart, 0) <= 0 OR COALESCE(btrim(pcontdest), '') = '' THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM npartb WHERE codpart = pcodpart
               AND replace(COALESCE(contbanca, ''), ' ', '') = replace(pcontdest, ' ', '')) THEN
    RETURN;
  END IF;
  INSERT INTO npartb (codpartb, codpart, contbanca, implicit)
    VALUES (nextval('seq_npartb'), pcodpart, pcontdest, 0);
END $$;

-- What a payment line carries for the bank: who bears the charges on a supplier account (1 OUR, 2 BEN, 3 SHA),
-- the national-bank code of a bank and the partner's statistical code for the national bank.
ALTER TABLE npartb ADD COLUMN IF NOT EXISTS tipcomision numeric;
ALTER TABLE nbank ADD COLUMN IF NOT EXISTS codbnr varchar(20);
ALTER TABLE npart ADD COLUMN IF NOT EXISTS codstatisticbnr varchar(30);
