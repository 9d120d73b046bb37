-- The printout of a treasury document (lists 199 and 226): one row per line of the document, or only the given
-- line, with the document's name, the line's document, value, currency, settlement and transaction kinds,
-- counterpart and remarks.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lst_dt', NULL, 'globalid numeric, doctrezor varchar(100), doc varchar(100), val numeric, '
   'vallit varchar(200), moneda varchar(100), tipdecont varchar(100), tiptranz varchar(100), part varchar(200), '
   'obs varchar(100)')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_list_base_doctrezor_setparams(pcodtrezor numeric, pcodtrezor1 numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCTREZOR.CODTREZOR', COALESCE(pcodtrezor, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_DOCTREZOR.CODTREZOR1', COALESCE(pcodtrezor1, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_doctrezor_randuri() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCTREZOR.CODTREZOR', true), ''), '0')::numeric;
  vlinie numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCTREZOR.CODTREZOR1', true), ''), '0')::numeric;
BEGIN
  CALL create_qlv_temp('tmp_lst_dt');
  DELETE FROM pg_temp.tmp_lst_dt;
  INSERT INTO pg_temp.tmp_lst_dt (globalid, doctrezor, doc, val, vallit, moneda, tipdecont, tiptranz, part, obs)
  SELECT row_number() OVER (ORDER BY l.indexlocal, l.codtrezor1),
         COALESCE(t.numedoc, '') || CASE WHEN t.datadoc IS NULL THEN '' ELSE ' din ' || to_char(t.datadoc, 'dd.mm.yyyy') END,
         concat_ws(' ', NULLIF(TRIM(l.doc), ''), NULLIF(TRIM(l.seriedoc), ''), l.nrdoc::text),
         l.valdoc,
         -- the amount as the receipt writes it beside the figures
         to_char(l.valdoc, 'FM999999999990.00') || ' ' || COALESCE(t.simbolmoneda, m.simbol, ''),
         COALESCE(t.simbolmoneda, m.simbol),
         CASE t.tipdoc WHEN 31 THEN CASE l.tipdecont WHEN 0 THEN 'Cecuri' WHEN 1 THEN 'Efecte acceptate'
                                                     WHEN 2 THEN 'Efecte remise' ELSE '' END
                       ELSE '' END,
         CASE l.tiptranz WHEN 0 THEN 'Plata' WHEN 1 THEN 'Incasare' WHEN 2 THEN 'Plata TVA' ELSE '' END,
         l.dentranz, l.obs
    FROM trezor t JOIN trezor1 l ON l.codtrezor = t.codtrezor
         LEFT JOIN nmonede m ON m.codmoneda = t.codmoneda
   WHERE t.codtrezor = vcod AND (vlinie = 0 OR l.codtrezor1 = vlinie);
END $$;
