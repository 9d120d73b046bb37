-- Need documents of the supplier-order generator: a numbered, dated document of one planning week and subunit,
-- with the detailings it covers (NECESARDOC, from the session's TMP_MANEVRA_LISTE rows "CODPLANIFPROD"), its lines
-- (NECESAROBJ, written apart) and the supplier orders generated from it (NECESARCMD); the articles whose accepted
-- quantity was changed by hand, marked for the order planning.
ALTER TABLE necesar ADD COLUMN IF NOT EXISTS an numeric;
ALTER TABLE necesar ADD COLUMN IF NOT EXISTS tipnecesar numeric;
ALTER TABLE necesar ADD COLUMN IF NOT EXISTS codcarnet numeric;
-- the remarks built from the detailings' list take up to 250 characters
ALTER TABLE necesar ALTER COLUMN obs TYPE varchar(250);
CREATE SEQUENCE IF NOT EXISTS seq_necesar START 1;
ALTER TABLE necesar ALTER COLUMN codnecesar SET DEFAULT nextval('seq_necesar');
CREATE SEQUENCE IF NOT EXISTS seq_necesardoc START 1;
ALTER TABLE necesardoc ALTER COLUMN codnecesardoc SET DEFAULT nextval('seq_necesardoc');

-- The document's value is its lines' values summed, to the cent, whatever writes the lines.
CREATE OR REPLACE FUNCTION qlv_necesar_valpmp() RETURNS trigger LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  doc numeric := CASE WHEN TG_OP = 'DELETE' THEN OLD.codnecesar ELSE NEW.codnecesar END;
BEGIN
  UPDATE necesar SET valpmp = round(COALESCE((SELECT SUM(valpmp) FROM necesarobj WHERE codnecesar = doc), 0), 2)
   WHERE codnecesar = doc;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS necesarobj_valpmp ON necesarobj;
CREATE TRIGGER necesarobj_valpmp AFTER INSERT OR UPDATE OR DELETE ON necesarobj
  FOR EACH ROW EXECUTE FUNCTION qlv_necesar_valpmp();

-- Creates the document (pcodnecesar 0) or rewrites its header; the key comes back in pcodnecesarout. A new
-- document takes its number from the book and lists the session's detailings; a saved one keeps its detailings.
CREATE OR REPLACE FUNCTION pkg_necesar_postnecesar(
  pcodnecesar INOUT numeric, pcarnet INOUT numeric, pnrdoc INOUT numeric, pseriadoc INOUT varchar,
  pdatadoc INOUT varchar, pobs INOUT varchar, psaptamana INOUT numeric, pcodnecesarout INOUT numeric,
  ptipnecesar INOUT numeric, psupliment INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  data date;
  an numeric := (SELECT quelvar_result FROM pkg_globals_getanlucru(NULL, NULL));
  sub numeric := (SELECT quelvar_result FROM pkg_globals_getsubunitate_doc(NULL, NULL));
BEGIN
  IF COALESCE(pcarnet, 0) = 0 THEN
    PERFORM qlv_eroare('Selecteaza un carnet de documente !');
  END IF;
  IF COALESCE(pnrdoc, 0) = 0 THEN
    PERFORM qlv_eroare('Introdu numarul de document !');
  END IF;
  BEGIN
    data := to_date(pdatadoc, 'DD.MM.YYYY');
  EXCEPTION WHEN OTHERS THEN
    PERFORM qlv_eroare(format('Data documentului invalida: %s', COALESCE(pdatadoc, 'NULL')));
  END;
  IF COALESCE(pcodnecesar, 0) > 0 THEN
    UPDATE necesar SET nrdoc = pnrdoc, seriadoc = pseriadoc, datadoc = data, obs = pobs, saptamana = psaptamana,
                       tipnecesar = ptipnecesar, supliment = COALESCE(psupliment, 0),
                       -- a saved document keeps the book its number came from
                       codcarnet = COALESCE(codcarnet, pcarnet)
     WHERE codnecesar = pcodnecesar;
    IF NOT FOUND THEN
      PERFORM qlv_eroare('Documentul de necesar nu mai exista !');
    END IF;
    pcodnecesarout := pcodnecesar;
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM tmp_manevra_liste WHERE filtru = 'CODPLANIFPROD') THEN
    PERFORM qlv_eroare('Selecteaza cel putin un doc. de detaliere !');
  END IF;
  INSERT INTO necesar (nrdoc, seriadoc, datadoc, obs, valpmp, supliment, saptamana, subunitatea, an, tipnecesar,
                       codcarnet)
  VALUES (pnrdoc, pseriadoc, data, pobs, 0, COALESCE(psupliment, 0), psaptamana, sub, an, ptipnecesar, pcarnet)
  RETURNING codnecesar INTO pcodnecesarout;
  INSERT INTO necesardoc (codnecesar, codplanifprod)
  SELECT DISTINCT pcodnecesarout, valoare::numeric FROM tmp_manevra_liste WHERE filtru = 'CODPLANIFPROD';
  -- the number is used: out of the book's free ones and no longer held by the window
  PERFORM pkg_carnetedoc_solvenumardoc(pcarnet, pnrdoc::text);
END $$;

-- Removes the document with its detailings and lines; one that produced supplier orders stays.
CREATE OR REPLACE FUNCTION pkg_necesar_delete(pcodnecesar numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM necesarcmd nc JOIN comanda c ON c.codcomanda = nc.codcomanda
              WHERE nc.codnecesar = pcodnecesar) THEN
    PERFORM qlv_eroare('Exista comenzi furnizor generate ## Stergere imposibila !');
  END IF;
  DELETE FROM necesarobj WHERE codnecesar = pcodnecesar;
  DELETE FROM necesardoc WHERE codnecesar = pcodnecesar;
  DELETE FROM necesarcmd WHERE codnecesar = pcodnecesar;
  DELETE FROM necesar WHERE codnecesar = pcodnecesar;
END $$;

-- The articles of a need document marked for the order planning: what the session lists under "CODOBIECT" for the
-- document it lists under "CODNECESAR".
CREATE TABLE IF NOT EXISTS planifcmddirty (
  codnecesar numeric NOT NULL, codobiect numeric NOT NULL, datamarcare timestamp DEFAULT now(),
  PRIMARY KEY (codnecesar, codobiect)
);
CREATE OR REPLACE FUNCTION pkg_planifcmd_setdirtydints() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  INSERT INTO planifcmddirty (codnecesar, codobiect)
  SELECT n.valoare::numeric, o.valoare::numeric
    FROM tmp_manevra_liste n CROSS JOIN tmp_manevra_liste o
   WHERE n.filtru = 'CODNECESAR' AND o.filtru = 'CODOBIECT'
  ON CONFLICT (codnecesar, codobiect) DO UPDATE SET datamarcare = now();
END $$;
