-- The sales window's periphery: the complaint a document resolves, the complaints' lines and the session's copy of
-- one complaint's lines, the documents of marketing campaigns (a cost or a revenue by the document's type) and
-- the list of extra billed services.
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS codreclamatie numeric;
UPDATE qlv_temp_def SET coloane = coloane || ', codreclamatie numeric'
 WHERE nume = 'tmp_iesiri' AND position(', codreclamatie ' IN ', ' || coloane) = 0;

CREATE TABLE IF NOT EXISTS reclamatii1 (
  codreclamatie1 numeric PRIMARY KEY,
  codreclamatie numeric NOT NULL CONSTRAINT fk_reclamatii1_reclamatii REFERENCES reclamatii ON DELETE CASCADE,
  codobiect numeric, cant numeric(15,3) DEFAULT 0, obs varchar(200)
);
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_reclamatii1', 'reclamatii1', NULL)
  ON CONFLICT (nume) DO NOTHING;

-- The complaint's lines into the session's working table, replacing what it held.
CREATE OR REPLACE FUNCTION pkg_reclamatii_gotoreclamatie(pcodreclamatie numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM tmp_reclamatii1;
  INSERT INTO tmp_reclamatii1 (codreclamatie1, codreclamatie, codobiect, cant, obs)
  SELECT r.codreclamatie1, r.codreclamatie, r.codobiect, r.cant, r.obs
    FROM reclamatii1 r WHERE r.codreclamatie = pcodreclamatie ORDER BY r.codreclamatie1;
END;
$$;

CREATE TABLE IF NOT EXISTS campaniidoc (
  codcampaniedoc numeric PRIMARY KEY,
  codcampanie numeric NOT NULL CONSTRAINT fk_campaniidoc_campanii REFERENCES campanii ON DELETE CASCADE,
  coddoc numeric NOT NULL, tipdoc numeric NOT NULL, codpart numeric,
  -- 1 a cost of the campaign, 2 a revenue
  tip numeric NOT NULL,
  CONSTRAINT uq_campaniidoc_doc UNIQUE (coddoc, tipdoc)
);
CREATE SEQUENCE IF NOT EXISTS seq_campaniidoc START 1;

-- The document joins the campaign (moved there from another one): input documents (types 1-11), consumption notes and
-- negative types (the accounting notes' cost side) are costs, every other type a revenue.
CREATE OR REPLACE FUNCTION pkg_campanii_adaugadocmarketing(pcodcampanie numeric, pcoddoc numeric, ptipdoc numeric,
                                                           pcodpart numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t numeric := abs(ptipdoc);
  k numeric := CASE WHEN ptipdoc < 0 OR abs(ptipdoc) = 24 OR abs(ptipdoc) BETWEEN 1 AND 11 THEN 1 ELSE 2 END;
BEGIN
  IF COALESCE(pcodcampanie, 0) = 0 THEN
    PERFORM qlv_eroare('Nu ai selectat campania de marketing');
  END IF;
  INSERT INTO campaniidoc (codcampaniedoc, codcampanie, coddoc, tipdoc, codpart, tip)
  VALUES (nextval('seq_campaniidoc'), pcodcampanie, pcoddoc, t, pcodpart, k)
  ON CONFLICT (coddoc, tipdoc) DO UPDATE SET codcampanie = EXCLUDED.codcampanie, codpart = EXCLUDED.codpart,
                                             tip = EXCLUDED.tip;
END;
$$;

CREATE TABLE IF NOT EXISTS servfact (
  codservfact numeric PRIMARY KEY, denumire varchar(100),
  -- 1 a start fee, 2 an amount per distance, 3 an amount per quantity
  modcalcul numeric DEFAULT 1
);
