-- Analysis elements: the kind an element is listed under (0 expense, 1 revenue) next to its kind for expertise,
-- and an element's save that keeps that kind and its base descriptor.
ALTER TABLE elemente ADD COLUMN IF NOT EXISTS cv numeric DEFAULT 0;

CREATE OR REPLACE FUNCTION pkg_elemente_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
  n integer;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_elemente;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Elementul nu este incarcat (%s randuri in TMP_ELEMENTE)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_elemente;
  IF COALESCE(btrim(m.den_element), '') = '' THEN
    PERFORM qlv_eroare('Introdu denumire element !');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(m.codelement, 0) <= 0 THEN nextval('seq_elemente') ELSE m.codelement END;
  INSERT INTO elemente (codelement, den_element, tip, simbol, coddescriptorbaza, cv)
    VALUES (id, m.den_element, COALESCE(m.tip, 0), m.simbol, COALESCE(m.coddescriptorbaza, 0), COALESCE(m.cv, 0))
    ON CONFLICT (codelement) DO UPDATE SET den_element = EXCLUDED.den_element, tip = EXCLUDED.tip,
                                           simbol = EXCLUDED.simbol, coddescriptorbaza = EXCLUDED.coddescriptorbaza,
                                           cv = EXCLUDED.cv;
  UPDATE pg_temp.tmp_elementea SET codelement = id;
  UPDATE pg_temp.tmp_elementem SET codelement = id;
  PERFORM qlv_scrie_detaliu('elementea', 'tmp_elementea', 'codelementa', 'codelementa', 'codelement', id,
                            'seq_elemente');
  -- template lines keep their conditions: a line dropped takes its conditions with it
  PERFORM qlv_scrie_detaliu('elementem', 'tmp_elementem', 'codelementm', 'codelementm', 'codelement', id,
                            'seq_elemente');
  precid := id;
END $$;
