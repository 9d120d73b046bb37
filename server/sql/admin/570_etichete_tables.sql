-- Label templates of a list version: the page row and one row per element; loaded into and posted from the
-- session's working tables TMP_ETICHETE / TMP_ETICHETE1 (made per firm session, see the firm's temp defs).
CREATE TABLE IF NOT EXISTS etichete (
  listid numeric NOT NULL,
  listver numeric NOT NULL,
  stanga numeric,
  dreapta numeric,
  sus numeric,
  jos numeric,
  latime numeric,
  inaltime numeric,
  portrait numeric,
  chenar numeric,
  formatpagina numeric,
  latimepagina numeric,
  inaltimepagina numeric,
  numecampexemplare varchar(100),
  PRIMARY KEY (listid, listver)
);
CREATE TABLE IF NOT EXISTS etichete1 (
  listid numeric NOT NULL,
  listver numeric NOT NULL,
  indexlocal numeric NOT NULL,
  tipelement numeric,
  unghi numeric,
  tipean numeric,
  numecamp varchar(1000),
  text varchar(1000),
  stanga numeric,
  sus numeric,
  latime numeric,
  inaltime numeric,
  inaltimebarcod numeric,
  textprops bytea,
  imagine bytea,
  grosimelinie numeric,
  nivel numeric,
  PRIMARY KEY (listid, listver, indexlocal),
  CONSTRAINT fk_etichete1_etichete FOREIGN KEY (listid, listver) REFERENCES etichete ON DELETE CASCADE
);

-- The working tables of a session that is not bound to a firm (the firm's sessions make them at open).
CREATE OR REPLACE FUNCTION pkg_etichete_temps() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF to_regclass('pg_temp.tmp_etichete') IS NULL THEN
    CREATE TEMP TABLE tmp_etichete (LIKE qlvadmin.etichete) ON COMMIT PRESERVE ROWS;
    ALTER TABLE pg_temp.tmp_etichete ALTER COLUMN listid DROP NOT NULL, ALTER COLUMN listver DROP NOT NULL;
  END IF;
  IF to_regclass('pg_temp.tmp_etichete1') IS NULL THEN
    CREATE TEMP TABLE tmp_etichete1 (LIKE qlvadmin.etichete1) ON COMMIT PRESERVE ROWS;
    ALTER TABLE pg_temp.tmp_etichete1 ALTER COLUMN listid DROP NOT NULL, ALTER COLUMN listver DROP NOT NULL,
      ALTER COLUMN indexlocal DROP NOT NULL;
  END IF;
END $$;

-- The stored template of a list version into the working tables (nothing when it has none).
CREATE OR REPLACE FUNCTION pkg_etichete_incarcasablon(plistid numeric, plistver numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM qlvadmin.pkg_etichete_temps();
  DELETE FROM pg_temp.tmp_etichete;
  DELETE FROM pg_temp.tmp_etichete1;
  INSERT INTO pg_temp.tmp_etichete SELECT * FROM qlvadmin.etichete WHERE listid = plistid AND listver = plistver;
  INSERT INTO pg_temp.tmp_etichete1
  SELECT * FROM qlvadmin.etichete1 WHERE listid = plistid AND listver = plistver ORDER BY indexlocal;
END $$;

-- The working tables' rows become the stored template of the list version, replacing the previous one.
CREATE OR REPLACE FUNCTION pkg_etichete_postsablon(plistid numeric, plistver numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM qlvadmin.pkg_etichete_temps();
  DELETE FROM qlvadmin.etichete WHERE listid = plistid AND listver = plistver;
  INSERT INTO qlvadmin.etichete (listid, listver, stanga, dreapta, sus, jos, latime, inaltime, portrait, chenar,
                                 formatpagina, latimepagina, inaltimepagina, numecampexemplare)
  SELECT plistid, plistver, stanga, dreapta, sus, jos, latime, inaltime, portrait, chenar, formatpagina,
         latimepagina, inaltimepagina, numecampexemplare
    FROM pg_temp.tmp_etichete ORDER BY listid NULLS LAST LIMIT 1;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  -- the key is the position on the label surface; a repeated one keeps the first row
  INSERT INTO qlvadmin.etichete1 (listid, listver, indexlocal, tipelement, unghi, tipean, numecamp, text, stanga,
                                  sus, latime, inaltime, inaltimebarcod, textprops, imagine, grosimelinie, nivel)
  SELECT DISTINCT ON (indexlocal) plistid, plistver, indexlocal, tipelement, unghi, tipean, numecamp, text, stanga,
         sus, latime, inaltime, inaltimebarcod, textprops, imagine, grosimelinie, nivel
    FROM pg_temp.tmp_etichete1 WHERE indexlocal IS NOT NULL ORDER BY indexlocal;
END $$;

-- The stored template of the target version becomes a copy of the source version's.
CREATE OR REPLACE FUNCTION pkg_etichete_incarca_din_alta_versiune(plistid numeric, pversursa numeric,
                                                                    pverdest numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF pversursa = pverdest THEN
    RETURN;
  END IF;
  DELETE FROM qlvadmin.etichete WHERE listid = plistid AND listver = pverdest;
  INSERT INTO qlvadmin.etichete (listid, listver, stanga, dreapta, sus, jos, latime, inaltime, portrait, chenar,
                                 formatpagina, latimepagina, inaltimepagina, numecampexemplare)
  SELECT listid, pverdest, stanga, dreapta, sus, jos, latime, inaltime, portrait, chenar, formatpagina,
         latimepagina, inaltimepagina, numecampexemplare
    FROM qlvadmin.etichete WHERE listid = plistid AND listver = pversursa;
  INSERT INTO qlvadmin.etichete1 (listid, listver, indexlocal, tipelement, unghi, tipean, numecamp, text, stanga,
                                  sus, latime, inaltime, inaltimebarcod, textprops, imagine, grosimelinie, nivel)
  SELECT listid, pverdest, indexlocal, tipelement, unghi, tipean, numecamp, text, stanga, sus, latime, inaltime,
         inaltimebarcod, textprops, imagine, grosimelinie, nivel
    FROM qlvadmin.etichete1 WHERE listid = plistid AND listver = pversursa;
END $$;
