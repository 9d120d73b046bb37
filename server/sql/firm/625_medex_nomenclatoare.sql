-- Imported medicine nomenclature lists: one row per medicine (CODCIM) of a list valid from VALIDDELA, and the
-- compensation categories each list gives a medicine.
CREATE TABLE IF NOT EXISTS medex1 (
  codmedex1 numeric PRIMARY KEY, codmedex numeric, codcim varchar(30), denumire varchar(200),
  prezentare varchar(200), narcotic numeric DEFAULT 0, fractional numeric DEFAULT 0, special numeric DEFAULT 0,
  arebioechivalent numeric DEFAULT 0, cant varchar(100), pretam numeric(15,4), pretrid numeric(15,4),
  prescriere varchar(50), validdela date, validpanala date, dci varchar(200), conc varchar(100),
  formafarm varchar(100), producator varchar(200), tara varchar(100), grupa varchar(30)
);
CREATE SEQUENCE IF NOT EXISTS seq_medex1_codmedex1;
CREATE INDEX IF NOT EXISTS medex1_codcim ON medex1 (codcim);
CREATE TABLE IF NOT EXISTS medex1comp (
  codmedex1comp numeric PRIMARY KEY, codcim varchar(30), validdela date, categorie varchar(10)
);

-- The categories of one medicine in the list valid from pvaliddela, as the card keeps them: "A;C1;".
CREATE OR REPLACE FUNCTION pkg_medex_getcompensare(quelvar_result INOUT varchar, pcodcim INOUT varchar,
                                                   pvaliddela INOUT date)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT string_agg(DISTINCT upper(trim(categorie)) || ';', '' ORDER BY upper(trim(categorie)) || ';')
    INTO quelvar_result
    FROM medex1comp
   WHERE codcim = pcodcim AND validdela = pvaliddela AND trim(COALESCE(categorie, '')) <> '';
  quelvar_result := COALESCE(quelvar_result, '');
END $$;

-- The supplementary characteristic named pden (a medicine's active substance), made when the firm has none yet.
CREATE OR REPLACE FUNCTION pkg_nomcarsupart_get_code(pcod INOUT numeric, pden INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  pcod := NULL;
  IF trim(COALESCE(pden, '')) = '' THEN
    RETURN;
  END IF;
  SELECT codcarsupart INTO pcod FROM ncarsupart WHERE upper(trim(den_carsupart)) = upper(trim(pden))
   ORDER BY codcarsupart LIMIT 1;
  IF pcod IS NULL THEN
    pcod := nextval('seq_ncarsupart_codcarsupart');
    INSERT INTO ncarsupart (codcarsupart, den_carsupart) VALUES (pcod, left(trim(pden), 100));
  END IF;
END $$;

-- The objects' extension table and the sequence of its keys, through which the traceability id is stored.
DO $$ BEGIN
  PERFORM pkg_cfgtables_check_struct_extensie('NARTOBJEXT', 'CODOBIECT');
END $$;
