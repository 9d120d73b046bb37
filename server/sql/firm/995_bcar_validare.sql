-- The quality limits of an article for the month, checked on a posted weighing ticket: a maximum ("MAX_") and a
-- minimum ("MIN_") per indicator, 0 for none.
DO $$
DECLARE
  n text;
BEGIN
  FOREACH n IN ARRAY ARRAY['umiditate', 'corpuri_straine', 'incoltit', 'hectolitrica', 'gluten', 'fuzaritate',
                           'cadere', 'deformare', 'sticlozitate', 'sparturi', 'proteina', 'aflatoxina',
                           'atac_plosnita', 'continut_ulei', 'aciditate', 'sistave', 'refractie', 'indice_w',
                           'toxina_don', 'boabe_toxice'] LOOP
    EXECUTE format('ALTER TABLE nartobj1 ADD COLUMN IF NOT EXISTS %I numeric DEFAULT 0, '
                   'ADD COLUMN IF NOT EXISTS %I numeric DEFAULT 0', 'max_' || n, 'min_' || n);
  END LOOP;
END $$;
