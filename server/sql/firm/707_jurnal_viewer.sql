-- What the journal viewer reads besides the journal: the session's working month as one number and the account of
-- a detailed entry's side, resolved as the posting engines resolve it.

-- The working month as year * 12 + month.
CREATE OR REPLACE FUNCTION pkg_globals_anlunalucru(quelvar_result INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT getanlunalucru()
$$;

-- The account of a side of a detailed entry: kind (ptipcont / 100) 8 is the account itself; the monthly
-- configurations (2 VAT, 3 article types, 4 partners, 5 personnel, 6 banks, 7 subunits, 9 taxes) and 10 the
-- management units give the column picont (counted from 0, the posting engines' positions) of the record of
-- pcoddescr in force in the entry's month: for the working month the session's copy the engines read, for another
-- month the firm's monthly record of that column. A suffix names the analytic account under the one found. 0 when
-- nothing matches.
CREATE OR REPLACE FUNCTION pkg_jurnal_getcontforjurnal(quelvar_result INOUT numeric, pcoddescr INOUT numeric,
                                                       picont INOUT numeric, ptipcont INOUT numeric,
                                                       panalitic INOUT varchar, pan INOUT numeric,
                                                       pluna INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  kind integer := round(COALESCE(ptipcont, 0) / 100.0);
  m numeric := pan * 12 + pluna;
  copie text;
  lunar text;
  cheie text;
  pozitional boolean;
  din_copie boolean;
  coloana text;
  r numeric;
  -- the management units as the engines' cache lists them
  gest text[] := ARRAY[NULL, NULL, NULL, 'cheltuieli', 'cheltuieliaux', 'cheltuieliind', 'cheltuieliadmin',
                       'cheltuielidesf', 'venituri', 'veniturik', NULL, NULL, NULL, NULL, 'codcont'];
BEGIN
  quelvar_result := 0;
  IF kind = 8 THEN
    r := pcoddescr;
  ELSE
    -- article types keep IOART1's positions under other names; the other copies share the names
    SELECT t.copie, t.lunar, t.cheie, t.pozitional INTO copie, lunar, cheie, pozitional FROM (VALUES
      (2, 'tmp_ntva_luna', 'ntva1', 'codtva', false), (-2, 'tmp_ntva_luna', 'ntva1', 'codtva', false),
      (3, 'tmp_ioart_luna', 'ioart1', 'codioart', true), (4, 'tmp_iopart_cfgluna', 'iopart1', 'codiopart', false),
      (5, 'tmp_iopers_cfgluna', 'iopers1', 'codiopers', false), (6, 'tmp_iobank_luna', 'iobank1', 'codiobank', false),
      (7, 'tmp_iofilial_luna', 'iofilial1', 'codiofilial', false), (9, 'tmp_ntaxe_luna', NULL, 'codtaxa', false),
      (10, NULL, 'ngest1', 'codgest', false)) AS t(fel, copie, lunar, cheie, pozitional)
     WHERE t.fel = kind;
    IF cheie IS NULL THEN
      RETURN;
    END IF;
    din_copie := kind <> 10 AND to_regclass('pg_temp.' || copie) IS NOT NULL
                 AND (m = getanlunalucru() OR lunar IS NULL);
    IF kind = 10 THEN
      coloana := gest[COALESCE(picont, 0) + 1];
    ELSE
      SELECT a.attname INTO coloana FROM pg_attribute a
       WHERE a.attrelid = to_regclass(CASE WHEN NOT din_copie AND (pozitional OR to_regclass('pg_temp.' || copie) IS NULL)
                                           THEN lunar ELSE 'pg_temp.' || copie END)
         AND a.attnum > 0 AND NOT a.attisdropped
       ORDER BY a.attnum OFFSET COALESCE(picont, 0) LIMIT 1;
    END IF;
    IF coloana IS NULL THEN
      RETURN;
    END IF;
    BEGIN
      IF din_copie THEN
        EXECUTE format('SELECT (%I)::numeric FROM pg_temp.%I WHERE %I = $1 LIMIT 1', coloana, copie, cheie) INTO r
          USING pcoddescr;
      ELSIF EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = to_regclass(lunar) AND a.attname = coloana
                       AND a.attnum > 0 AND NOT a.attisdropped) THEN
        EXECUTE format('SELECT (%I)::numeric FROM %I WHERE %I = $1 AND anstart * 12 + lunastart <= $2 '
                       'ORDER BY anstart * 12 + lunastart DESC LIMIT 1', coloana, lunar, cheie) INTO r
          USING pcoddescr, m;
      END IF;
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
