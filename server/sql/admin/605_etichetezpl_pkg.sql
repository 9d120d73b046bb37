-- Label-printer layouts of a list version: their session working tables, loading and posting. The stored
-- tables (lbzpl, lbzpl1) come earlier; rows of lbzpl1 keyed -1/-1 are the users' label formats and are not
-- touched here.

-- The working tables of a session that is not bound to a firm (the firm's sessions make them at open).
CREATE OR REPLACE FUNCTION pkg_etichetezpl_temps() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('pg_temp.tmp_lbzpl') IS NULL THEN
    CREATE TEMP TABLE tmp_lbzpl (LIKE qlvadmin.lbzpl) ON COMMIT PRESERVE ROWS;
    ALTER TABLE pg_temp.tmp_lbzpl ALTER COLUMN listid DROP NOT NULL, ALTER COLUMN listver DROP NOT NULL;
  END IF;
  IF to_regclass('pg_temp.tmp_lbzpl1') IS NULL THEN
    CREATE TEMP TABLE tmp_lbzpl1 (LIKE qlvadmin.lbzpl1) ON COMMIT PRESERVE ROWS;
    ALTER TABLE pg_temp.tmp_lbzpl1 ALTER COLUMN listid DROP NOT NULL, ALTER COLUMN listver DROP NOT NULL,
      ALTER COLUMN indexlocal DROP NOT NULL;
  END IF;
END $$;

-- The stored layout of a list version into the working tables (both empty when it has none).
CREATE OR REPLACE FUNCTION pkg_etichetezpl_incarcasablon(plistid numeric, plistver numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM qlvadmin.pkg_etichetezpl_temps();
  DELETE FROM pg_temp.tmp_lbzpl;
  DELETE FROM pg_temp.tmp_lbzpl1;
  IF plistid = -1 AND plistver = -1 THEN
    RETURN;
  END IF;
  INSERT INTO pg_temp.tmp_lbzpl (listid, listver, format, campexemplare)
  SELECT listid, listver, format, campexemplare FROM qlvadmin.lbzpl WHERE listid = plistid AND listver = plistver;
  INSERT INTO pg_temp.tmp_lbzpl1 (listid, listver, indexlocal, tipelement, unghi, tipfont, aliniere, tipean, numecamp,
                                  text, stanga, sus, latime, inaltime, inaltimebarcod, factor)
  SELECT listid, listver, indexlocal, tipelement, unghi, tipfont, aliniere, tipean, numecamp, text, stanga, sus,
         latime, inaltime, inaltimebarcod, factor
    FROM qlvadmin.lbzpl1 WHERE listid = plistid AND listver = plistver ORDER BY indexlocal;
END $$;

-- The working tables' rows become the stored layout of the list version, replacing the previous one. The key
-- -1/-1 holds the users' formats, never a layout: refused.
CREATE OR REPLACE FUNCTION pkg_etichetezpl_postsablon(plistid numeric, plistver numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF plistid IS NULL OR plistver IS NULL OR (plistid = -1 AND plistver = -1) THEN
    RAISE EXCEPTION 'Lista % versiunea % nu poate avea un sablon de etichete', plistid, plistver
      USING ERRCODE = 'P0001';
  END IF;
  PERFORM qlvadmin.pkg_etichetezpl_temps();
  DELETE FROM qlvadmin.lbzpl1 WHERE listid = plistid AND listver = plistver;
  DELETE FROM qlvadmin.lbzpl WHERE listid = plistid AND listver = plistver;
  INSERT INTO qlvadmin.lbzpl (listid, listver, format, campexemplare)
  SELECT plistid, plistver, format, campexemplare FROM pg_temp.tmp_lbzpl ORDER BY listid NULLS LAST LIMIT 1;
  -- the key is the element's position on the label surface; a repeated one keeps the first row
  INSERT INTO qlvadmin.lbzpl1 (listid, listver, indexlocal, tipelement, unghi, tipfont, aliniere, tipean, numecamp,
                               text, stanga, sus, latime, inaltime, inaltimebarcod, factor)
  SELECT DISTINCT ON (indexlocal) plistid, plistver, indexlocal, tipelement, unghi, tipfont, aliniere, tipean,
         numecamp, text, stanga, sus, latime, inaltime, inaltimebarcod, factor
    FROM pg_temp.tmp_lbzpl1 WHERE indexlocal IS NOT NULL ORDER BY indexlocal;
END $$;
