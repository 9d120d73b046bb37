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
ALTER TABLE nart ADD COLUMN IF NOT EXISTS aretg numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS musaicalitate numeric DEFAULT 0;
