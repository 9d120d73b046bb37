-- The review of the expertises of one analysis and one document type: an expertise spreads a document's
-- journal value over the nodes of an analysis. The analysis and the type the review looks at are the
-- session's (PKG_EXPERT.SETCODANALIZA, SETTIPANALIZA); the views read them.

CREATE TABLE IF NOT EXISTS expert1 (
  codexpert1 numeric PRIMARY KEY,
  codexpert numeric NOT NULL,
  codanalizanod numeric,
  valoare numeric(15,2) DEFAULT 0
);
ALTER TABLE expert1 ADD COLUMN IF NOT EXISTS codanalizanod numeric;
CREATE INDEX IF NOT EXISTS ix_expert1_expert ON expert1 (codexpert);
CREATE SEQUENCE IF NOT EXISTS seq_expert_codexpert START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_expert1_codexpert1 START 1000;

CREATE OR REPLACE FUNCTION pkg_expert_setcodanaliza(pcodanaliza numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('PKG_EXPERT.CODANALIZA', COALESCE(pcodanaliza, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_expert_settipanaliza(ptipanaliza numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('PKG_EXPERT.TIPANALIZA', COALESCE(ptipanaliza, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_expert_codanaliza() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('PKG_EXPERT.CODANALIZA', true), ''), '0')::numeric
$$;
CREATE OR REPLACE FUNCTION pkg_expert_tipanaliza() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('PKG_EXPERT.TIPANALIZA', true), ''), '0')::numeric
$$;

-- Per document of the type: whether it has journal records (AreJurn), an expertise on the analysis (AreExp),
-- and whether the expertise spreads another value than the journal holds (DifJurn). An expertise whose
-- document has no journal records any more has lost its link.
CREATE OR REPLACE VIEW v_expertdefecte AS
  WITH j AS (
    SELECT j.coddoc, j.tipdoc, min(j.datadoc) AS datadoc, max(j.document) AS document, max(j.obs) AS obs,
           max(j.subunitatea) AS subunitatea, sum(COALESCE(j.valoare, 0)) AS valoare
      FROM jurnal j
     WHERE j.tipdoc = pkg_expert_tipanaliza()
     GROUP BY j.coddoc, j.tipdoc
  ), e AS (
    SELECT e.coddoc, e.tipdoc, min(e.codexpert) AS codexpert,
           (SELECT COALESCE(sum(l.valoare), 0) FROM expert1 l
             WHERE l.codexpert IN (SELECT x.codexpert FROM expert x
                                    WHERE x.coddoc = e.coddoc AND x.tipdoc = e.tipdoc
                                      AND x.codanaliza = pkg_expert_codanaliza())) AS valexpert
      FROM expert e
     WHERE e.codanaliza = pkg_expert_codanaliza() AND e.tipdoc = pkg_expert_tipanaliza()
     GROUP BY e.coddoc, e.tipdoc
  )
  SELECT COALESCE(j.coddoc, e.coddoc) AS coddoc, COALESCE(j.tipdoc, e.tipdoc) AS tipdoc, 0::numeric AS indexlocal,
         j.datadoc, j.document, j.obs, s.den_subunit,
         (SELECT r.quelvar_result FROM pkg_list_base_utils_decode_tipdoc(NULL, COALESCE(j.tipdoc, e.tipdoc)) r)
           AS numedoc,
         COALESCE(j.valoare, 0) AS valoare, COALESCE(e.valexpert, 0) AS valexpert, e.codexpert,
         CASE WHEN j.coddoc IS NULL THEN 0 ELSE 1 END AS arejurn,
         CASE WHEN e.coddoc IS NULL THEN 0 ELSE 1 END AS areexp,
         CASE WHEN j.coddoc IS NOT NULL AND e.coddoc IS NOT NULL AND j.valoare <> e.valexpert THEN 1 ELSE 0 END
           AS difjurn
    FROM j FULL JOIN e ON e.coddoc = j.coddoc AND e.tipdoc = j.tipdoc
    LEFT JOIN nsubunit s ON s.codsubunit = j.subunitatea;

-- The expertises of the analysis and type that leave part of their rows without a node, or have none.
CREATE OR REPLACE VIEW v_expertincomplete AS
  SELECT d.coddoc, d.tipdoc, d.indexlocal, d.datadoc, d.document, d.obs, d.den_subunit, d.numedoc, d.valoare,
         d.valexpert, d.codexpert
    FROM v_expertdefecte d
   WHERE d.areexp = 1
     AND (NOT EXISTS (SELECT 1 FROM expert x JOIN expert1 l ON l.codexpert = x.codexpert
                       WHERE x.coddoc = d.coddoc AND x.tipdoc = d.tipdoc AND x.codanaliza = pkg_expert_codanaliza())
          OR EXISTS (SELECT 1 FROM expert x JOIN expert1 l ON l.codexpert = x.codexpert
                      WHERE x.coddoc = d.coddoc AND x.tipdoc = d.tipdoc AND x.codanaliza = pkg_expert_codanaliza()
                        AND COALESCE(l.codanalizanod, 0) = 0));

-- Deletes the expertises (with their rows) of the analysis and type whose document lost its journal records
-- (pfaralegatura) or whose spread value differs from the journal's.
CREATE OR REPLACE FUNCTION pkg_expert_sterge(pfaralegatura boolean)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  coduri numeric[];
BEGIN
  SELECT array_agg(x.codexpert) INTO coduri
    FROM expert x JOIN v_expertdefecte d ON d.coddoc = x.coddoc AND d.tipdoc = x.tipdoc
   WHERE x.codanaliza = pkg_expert_codanaliza() AND d.areexp = 1
     AND CASE WHEN pfaralegatura THEN d.arejurn = 0 ELSE d.difjurn = 1 END;
  DELETE FROM expert1 WHERE codexpert = ANY (COALESCE(coduri, '{}'));
  DELETE FROM expert WHERE codexpert = ANY (COALESCE(coduri, '{}'));
END $$;

CREATE OR REPLACE FUNCTION pkg_expert_del_faralegatura()
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_expert_sterge(true);
END $$;

CREATE OR REPLACE FUNCTION pkg_expert_del_defecte()
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_expert_sterge(false);
END $$;

-- A new expertise header: of a document, or (a negative type) of every journal record of a template that has
-- none on the analysis yet. Answers its code.
CREATE OR REPLACE FUNCTION pkg_expert_adauga(quelvar_result INOUT numeric, ptipdoc INOUT numeric,
                                             pcoddoc INOUT numeric, pcodanaliza INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pcodanaliza, 0) = 0 THEN
    PERFORM qlv_eroare('Expertiza fara analiza');
  END IF;
  quelvar_result := nextval('seq_expert_codexpert');
  INSERT INTO expert (codexpert, tipdoc, coddoc, codanaliza)
  VALUES (quelvar_result, COALESCE(ptipdoc, 0), COALESCE(pcoddoc, 0), pcodanaliza);
END $$;
