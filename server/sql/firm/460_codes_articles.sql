-- Saving and deleting articles: the object names of the article being saved, the codes a batch run wrote,
-- the transactions and vehicles that keep an object, the service accounts pushed onto the month's documents.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_valid_nartobj', NULL, 'codobiect numeric, denobiect varchar(200)')
ON CONFLICT DO NOTHING;

ALTER TABLE nparcaut ADD COLUMN IF NOT EXISTS codart numeric;
ALTER TABLE transf1 ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS tiplinie varchar(1) DEFAULT '=';
ALTER TABLE intrari1 ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS tiplinie varchar(1) DEFAULT '=';
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS tiplinie varchar(1) DEFAULT '=';
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS contserviciu numeric;

-- An object is used in transactions when a receipt, sales, transfer or order line names it.
CREATE OR REPLACE FUNCTION pkg_selectarticole_obiect_implicat_in_tranzactii(quelvar_result INOUT numeric, pcodobiect INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT ((SELECT count(*) FROM iesiri1 WHERE codobiect = pcodobiect)
        + (SELECT count(*) FROM intrari1 WHERE codobiect = pcodobiect)
        + (SELECT count(*) FROM transf1 WHERE codobiect = pcodobiect)
        + (SELECT count(*) FROM comanda1 WHERE codobiect = pcodobiect))::numeric, pcodobiect
$$;

-- The codes a batch run left in the session's working table go onto the objects; empty ones change nothing.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_update_codextern_art_from_tmp() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE nartobj o SET codextern = t.codextern FROM tmp_nartobj t
   WHERE t.codobiect = o.codobiect AND COALESCE(t.codextern, '') <> '' AND o.codobiect <> 0;
END $$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_update_codintern_art_from_tmp() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE nartobj o SET codintern = t.codintern FROM tmp_nartobj t
   WHERE t.codobiect = o.codobiect AND COALESCE(t.codintern, '') <> '' AND o.codobiect <> 0;
END $$;

-- What the packaging and stock-limit lookups read.
ALTER TABLE nartamb ADD COLUMN IF NOT EXISTS codobiectreturn numeric, ADD COLUMN IF NOT EXISTS cant numeric(15,3),
  ADD COLUMN IF NOT EXISTS cantmin numeric(15,3), ADD COLUMN IF NOT EXISTS codextern varchar(30),
  ADD COLUMN IF NOT EXISTS codplu numeric, ADD COLUMN IF NOT EXISTS codintern varchar(30),
  ADD COLUMN IF NOT EXISTS masa numeric(15,4), ADD COLUMN IF NOT EXISTS lungime numeric(15,4),
  ADD COLUMN IF NOT EXISTS latime numeric(15,4), ADD COLUMN IF NOT EXISTS inaltime numeric(15,4),
  ADD COLUMN IF NOT EXISTS lxlat numeric(15,4), ADD COLUMN IF NOT EXISTS lxh numeric(15,4),
  ADD COLUMN IF NOT EXISTS latxh numeric(15,4), ADD COLUMN IF NOT EXISTS returnabil numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nr_randuri numeric, ADD COLUMN IF NOT EXISTS tip numeric;
ALTER TABLE nartobjsubunit ADD COLUMN IF NOT EXISTS stocmin numeric(15,3), ADD COLUMN IF NOT EXISTS stocmax numeric(15,3);
-- (the quality-check flag of articles is not kept yet: that filter of the stock-limit lookup needs it first)

-- The session's working month as year * 12 + month.
CREATE OR REPLACE FUNCTION getanlunalucru() RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (pkg_globals_getanlucru(0, 0)).quelvar_result * 12 + (pkg_globals_getlunalucru(0, 0)).quelvar_result
$$;

-- Every object (but object 0) whose code is empty or repeats an earlier object's gets the next numeric code;
-- the first object of each code keeps it.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_gen_all_art_codextern_unic(puserid numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  FOR r IN SELECT o.codobiect FROM nartobj o
            WHERE o.codobiect <> 0 AND (COALESCE(o.codextern, '') = '' OR EXISTS (SELECT 1 FROM nartobj p
                  WHERE p.codobiect < o.codobiect AND upper(p.codextern) = upper(o.codextern)))
            ORDER BY o.codobiect LOOP
    UPDATE nartobj SET codextern = pkg_generare_coduri_next('nartobj', 'codextern') WHERE codobiect = r.codobiect;
  END LOOP;
END $$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_gen_all_art_codintern_unic(puserid numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE r record;
BEGIN
  FOR r IN SELECT o.codobiect FROM nartobj o
            WHERE o.codobiect <> 0 AND (COALESCE(o.codintern, '') = '' OR EXISTS (SELECT 1 FROM nartobj p
                  WHERE p.codobiect < o.codobiect AND upper(p.codintern) = upper(o.codintern)))
            ORDER BY o.codobiect LOOP
    UPDATE nartobj SET codintern = pkg_generare_coduri_next('nartobj', 'codintern') WHERE codobiect = r.codobiect;
  END LOOP;
END $$;

-- The service accounts of the working table's articles (CODPLU carries the account) onto the working month's
-- sales lines of their objects.
CREATE OR REPLACE FUNCTION pkg_nom_articol_update_contserv() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE iesiri1 l SET contserviciu = t.codplu
    FROM tmp_nartobj t JOIN nartobj o ON o.codarticol = t.codarticol
   WHERE l.codobiect = o.codobiect AND t.codplu IS NOT NULL
     AND EXISTS (SELECT 1 FROM iesiri d WHERE d.codies = l.codies
                 AND EXTRACT(YEAR FROM d.datadoc) * 12 + EXTRACT(MONTH FROM d.datadoc) = getanlunalucru());
END $$;

-- Articles that must pass a quality check on receipt (the stock-limits lookup can keep only them).
ALTER TABLE nart ADD COLUMN IF NOT EXISTS musaicalitate numeric DEFAULT 0;
