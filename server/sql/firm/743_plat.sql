-- Paying or collecting a document from its own window, and the surcharges of late client payments.

-- While a treasury document made for one document is open in its window, the balance analysis of the session's
-- saves is skipped; the flag lives in the session, 1 or 0.
CREATE OR REPLACE FUNCTION pkg_trezor_set_skipanalizasold(pvaloare numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('SKIPANALIZASOLD', CASE WHEN COALESCE(pvaloare, 0) = 1 THEN '1' ELSE '0' END);
END $$;

CREATE OR REPLACE FUNCTION pkg_trezor_get_skipanalizasold(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(qlv_get_global('SKIPANALIZASOLD'), '0')::numeric;
END $$;

-- A date moved by whole days (the surcharge query's due date plus its grace).
CREATE OR REPLACE FUNCTION add_days(pdata date, pzile integer) RETURNS date
LANGUAGE sql IMMUTABLE AS $$
  SELECT pdata + COALESCE(pzile, 0)
$$;

-- A client kept out of late-payment surcharges.
ALTER TABLE npart ADD COLUMN IF NOT EXISTS farapenalizari numeric;
