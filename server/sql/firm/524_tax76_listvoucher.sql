-- The printout of a voucher as a list: the voucher SETPARAMS was given, with what is left of it. Nothing here
-- commits.

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lst_voucher', NULL, 'globalid numeric, partener varchar(200), identificator varchar(100), '
    'moneda varchar(20), datastart date, datastop date, valoare numeric, rest numeric')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_list_base_voucher_setparams(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_VOUCHER.CODVOUCHER', COALESCE(pcod, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_voucher_processlist() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_VOUCHER.CODVOUCHER', true), ''), '0')::numeric;
BEGIN
  DELETE FROM pg_temp.tmp_lst_voucher;
  INSERT INTO pg_temp.tmp_lst_voucher (globalid, partener, identificator, moneda, datastart, datastop, valoare, rest)
  SELECT 1, v.partener, v.identificator, v.den_moneda, v.datastart, v.datastop, v.valoare, v.rest
    FROM v_voucher v WHERE v.codvoucher = vcod;
END $$;
