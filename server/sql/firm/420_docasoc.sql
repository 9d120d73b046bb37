-- Associations between documents; a pair is the same whichever way round it is stored.
CREATE TABLE IF NOT EXISTS docasoc (coddoc numeric, tipdoc numeric);
ALTER TABLE docasoc ADD COLUMN IF NOT EXISTS coddoc numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS coddocasoc numeric, ADD COLUMN IF NOT EXISTS tipdocasoc numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200);
CREATE INDEX IF NOT EXISTS ix_docasoc_doc ON docasoc (coddoc, tipdoc);
CREATE INDEX IF NOT EXISTS ix_docasoc_asoc ON docasoc (coddocasoc, tipdocasoc);

-- Records a pair once; a document is never associated with itself.
CREATE OR REPLACE FUNCTION pkg_reclamatii_umpledocasoc(pcoddoc numeric, ptipdoc numeric, pcoddocasoc numeric,
  ptipdocasoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pcoddoc IS NULL OR pcoddocasoc IS NULL OR COALESCE(pcoddoc, 0) <= 0 OR COALESCE(pcoddocasoc, 0) <= 0 THEN
    PERFORM qlv_eroare('Asocierea cere doua documente');
  END IF;
  IF pcoddoc = pcoddocasoc AND ptipdoc = ptipdocasoc THEN
    PERFORM qlv_eroare('Un document nu se asociaza cu el insusi');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM docasoc
                 WHERE (coddoc = pcoddoc AND tipdoc = ptipdoc AND coddocasoc = pcoddocasoc AND tipdocasoc = ptipdocasoc)
                    OR (coddoc = pcoddocasoc AND tipdoc = ptipdocasoc AND coddocasoc = pcoddoc AND tipdocasoc = ptipdoc))
  THEN
    INSERT INTO docasoc (coddoc, tipdoc, coddocasoc, tipdocasoc, obs) VALUES (pcoddoc, ptipdoc, pcoddocasoc, ptipdocasoc, ' ');
  END IF;
END $$;
