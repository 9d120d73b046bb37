-- ---- the save of an OSS VAT regularisation: one regularisation per quarter and currency -------------------------
-- The form asks when the currency is chosen; another session may save the same quarter and currency meanwhile.
-- The save asks again under a lock on the working year, quarter and currency, held until its transaction ends, so
-- that of two saves at the same moment the second waits for the first and then sees it. The same count as the
-- form's question, so that both agree on what is a clash (the quarter of another year is not one).
CREATE OR REPLACE FUNCTION qlv_regoss_verifica_moneda() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  h record;
  n numeric;
BEGIN
  SELECT codreg, trimestrul, codmoneda INTO h FROM pg_temp.tmp_regoss LIMIT 1;
  IF COALESCE(h.codmoneda, 0) = 0 THEN
    RETURN;
  END IF;
  PERFORM pg_advisory_xact_lock(hashtext('regoss'), hashtext(format('%s:%s:%s:%s', current_schema(),
          floor((qlv_luna_lucru_cod() - 1) / 12), h.trimestrul, h.codmoneda)));
  SELECT quelvar_result INTO n
    FROM pkg_regoss_getnumregsperquarter(0, h.trimestrul, h.codmoneda, GREATEST(COALESCE(h.codreg, 0), 0));
  IF n > 0 THEN
    PERFORM qlv_eroare('Moneda a fost deja folosita intr-o regularizare in acest trimestru!#Selectati alta moneda!');
  END IF;
END $$;
