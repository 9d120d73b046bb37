-- The open supplier obligations a payment may settle: what the obligations picker's texts read of accounting notes
-- and compensations, the month's regularised rates of foreign-currency documents, the account of an obligation, and
-- the test that leaves an input document with obligations of both signs out of a payment order.

ALTER TABLE nc ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric;
ALTER TABLE compens ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric;

-- The version of a partner's characteristics in force in a month (IOPART1), -1 when none.
CREATE OR REPLACE FUNCTION pkg_nompart_get_part_cod_caract_luna(quelvar_result INOUT numeric, pcodpart INOUT numeric,
                                                                pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT i.codiopart1 FROM npart1 n JOIN iopart1 i ON i.codiopart = n.codiopart
                    WHERE n.codpart = pcodpart
                      AND n.anstart * 12 + n.lunastart <= pan * 12 + pluna
                      AND i.anstart * 12 + i.lunastart <= pan * 12 + pluna
                    ORDER BY n.anstart * 12 + n.lunastart DESC, i.anstart * 12 + i.lunastart DESC LIMIT 1), -1),
         pcodpart, pan, pluna
$$;

-- The account of an obligation: the account index is the position (from 0) of the account column in the
-- characteristics row, of the person (meanings 1100, 1101) or of the partner; 0 when there is none.
CREATE OR REPLACE FUNCTION pkg_globals_get_cont_contabil_oblig(quelvar_result INOUT numeric, psemnificatie INOUT numeric,
                                                               picont INOUT numeric, pcodcaract INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  coloana text;
  tabel text := CASE WHEN psemnificatie IN (1100, 1101) THEN 'iopers1' ELSE 'iopart1' END;
BEGIN
  quelvar_result := 0;
  SELECT a.attname INTO coloana FROM pg_attribute a
   WHERE a.attrelid = tabel::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname LIKE 'cont%'
     AND (SELECT count(*) FROM pg_attribute b WHERE b.attrelid = a.attrelid AND b.attnum > 0 AND NOT b.attisdropped
             AND b.attnum < a.attnum) = picont;
  IF coloana IS NULL OR pcodcaract IS NULL OR pcodcaract < 0 THEN
    RETURN;
  END IF;
  EXECUTE format('SELECT COALESCE(%I, 0)::numeric FROM %I WHERE %I = $1', coloana, tabel, 'cod' || tabel)
    INTO quelvar_result USING pcodcaract;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;

-- The regularised rate of each foreign-currency document for the month of a day: the rate of its currency on the
-- last day before that day with a rate, into the session's TMP_CURS_REGULARIZAT_LUNA.
CREATE OR REPLACE FUNCTION pkg_nompart_make_curs_general_luna(pdata date) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  zi numeric := pdata - DATE '1899-12-30';
BEGIN
  CALL create_qlv_temp('tmp_curs_regularizat_luna');
  DELETE FROM pg_temp.tmp_curs_regularizat_luna;
  INSERT INTO pg_temp.tmp_curs_regularizat_luna (codgeneral, curs)
  SELECT g.codgeneral, c.valoare
    FROM general g
    JOIN LATERAL (SELECT m.valoare FROM nmonede1 m WHERE m.codmoneda = g.moneda AND m.zile < zi
                   ORDER BY m.zile DESC LIMIT 1) c ON true
   WHERE COALESCE(g.moneda, 0) <> 0;
END $$;

-- 1 when the input document has supplier invoice obligations of both signs (an invoice with its own reversal): a
-- payment order leaves such a document to be settled by hand; else 0.
CREATE OR REPLACE FUNCTION pkg_intrari_intrareplusminus(quelvar_result INOUT numeric, pcodintr INOUT numeric,
                                                        prest INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral
                            JOIN intrari i ON i.codintr = g.coddoc AND i.tipdoc = g.tipdoc
                           WHERE i.codintr = pcodintr AND o.semnificatie = 100 AND o.valoare < 0)
               AND EXISTS (SELECT 1 FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral
                            JOIN intrari i ON i.codintr = g.coddoc AND i.tipdoc = g.tipdoc
                           WHERE i.codintr = pcodintr AND o.semnificatie = 100 AND o.valoare > 0)
              THEN 1 ELSE 0 END::numeric, pcodintr, prest
$$;

-- A person's surname and first name as one text, as the browse lists show a user.
CREATE OR REPLACE FUNCTION numeprenume(quelvar_result INOUT varchar, pnume INOUT varchar, pprenume INOUT varchar)
LANGUAGE sql IMMUTABLE AS $$
  SELECT TRIM(COALESCE(pnume, '') || ' ' || COALESCE(pprenume, ''))::varchar, pnume, pprenume
$$;
