-- What the journal viewer reads besides the journal: the session's working month as one number and the account of
-- a detailed entry's side, resolved as the posting engines resolve it.

-- The working month as year * 12 + month.
CREATE OR REPLACE FUNCTION pkg_globals_anlunalucru(quelvar_result INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT getanlunalucru()
$$;

-- The account of a side of a detailed entry: kind (ptipcont / 100) 8 is the account itself; the monthly
-- configurations (2 VAT, 3 article types, 4 partners, 5 personnel, 6 banks, 7 subunits, 9 taxes) give the column
-- picont (counted from 0) of the row of pcoddescr in the session's copy of the month's configuration; 10 the column
-- of the management unit. A suffix names the analytic account under the one found. 0 when nothing matches.
CREATE OR REPLACE FUNCTION pkg_jurnal_getcontforjurnal(quelvar_result INOUT numeric, pcoddescr INOUT numeric,
                                                       picont INOUT numeric, ptipcont INOUT numeric,
                                                       panalitic INOUT varchar, pan INOUT numeric,
                                                       pluna INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  kind integer := round(COALESCE(ptipcont, 0) / 100.0);
  tabela text;
  cheie text;
  coloana text;
  r numeric;
BEGIN
  quelvar_result := 0;
  IF kind = 8 THEN
    r := pcoddescr;
  ELSE
    SELECT t.tabela, t.cheie INTO tabela, cheie FROM (VALUES
      (2, 'pg_temp.tmp_ntva_luna', 'codtva'), (-2, 'pg_temp.tmp_ntva_luna', 'codtva'),
      (3, 'pg_temp.tmp_ioart_luna', 'codioart'), (4, 'pg_temp.tmp_iopart_cfgluna', 'codiopart'),
      (5, 'pg_temp.tmp_iopers_cfgluna', 'codiopers'), (6, 'pg_temp.tmp_iobank_luna', 'codiobank'),
      (7, 'pg_temp.tmp_iofilial_luna', 'codiofilial'), (9, 'pg_temp.tmp_ntaxe_luna', 'codtaxa'),
      (10, 'ngest', 'codgest')) AS t(fel, tabela, cheie)
     WHERE t.fel = kind;
    IF tabela IS NULL OR to_regclass(tabela) IS NULL THEN
      RETURN;
    END IF;
    SELECT a.attname INTO coloana FROM pg_attribute a
     WHERE a.attrelid = to_regclass(tabela) AND a.attnum > 0 AND NOT a.attisdropped
     ORDER BY a.attnum OFFSET COALESCE(picont, 0) LIMIT 1;
    IF coloana IS NULL THEN
      RETURN;
    END IF;
    BEGIN
      EXECUTE format('SELECT (%I)::numeric FROM %s WHERE %I = $1 LIMIT 1', coloana, tabela, cheie) INTO r
        USING pcoddescr;
    EXCEPTION WHEN invalid_text_representation OR datatype_mismatch OR cannot_coerce THEN
      r := 0;  -- a text column holds no account
    END;
  END IF;
  r := COALESCE(r, 0);
  IF COALESCE(panalitic, '') <> '' AND r <> 0 THEN
    SELECT a.codcont INTO r FROM ncont a JOIN ncont b ON b.codcont = r WHERE a.simbol = b.simbol || panalitic;
    r := COALESCE(r, 0);
  END IF;
  quelvar_result := r;
END $$;

-- The VAT type of an output delivery note, which an invoice for it reads with the note's subunit.
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS tiptva numeric DEFAULT 0;
