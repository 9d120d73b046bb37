-- Document number books: a series with a range of numbers, the templates that take numbers from it, the
-- intervals still free and, for a dedicated book, its users. Edited through TMP_DOCCARNETE and its details,
-- written back by PKG_CARNETEDOC; the client reads the working tables by position. Nothing here commits.

ALTER TABLE doccarnete ADD COLUMN IF NOT EXISTS simbol varchar(20), ADD COLUMN IF NOT EXISTS denumire varchar(100),
  ADD COLUMN IF NOT EXISTS freenr numeric, ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codpostretail numeric, ADD COLUMN IF NOT EXISTS dedicat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS comenzionline numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS allsubunit numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS limita numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS farasalvare numeric DEFAULT 0;
-- the free numbers as inclusive intervals
ALTER TABLE docfree ADD COLUMN IF NOT EXISTS startnr numeric, ADD COLUMN IF NOT EXISTS endnr numeric;
CREATE SEQUENCE IF NOT EXISTS seq_docfree START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_doclink_coddoclink START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_doccarnete_codcarnet START 100000;
CREATE TABLE IF NOT EXISTS docusers (
  coddocusers numeric PRIMARY KEY,
  codcarnet numeric NOT NULL,
  coduser numeric
);
CREATE SEQUENCE IF NOT EXISTS seq_docusers START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_doccarnete', NULL, 'codcarnet numeric, simbol varchar(20), denumire varchar(100), serie varchar(10), '
                           'startnr numeric, endnr numeric, freenr numeric, inactiv numeric, subunitatea numeric, '
                           'tipdoc numeric, nrcurent numeric, dedicat numeric, comenzionline numeric, '
                           'allsubunit numeric, codpostretail numeric, limita numeric, farasalvare numeric'),
  ('tmp_doclink', NULL, 'coddoclink numeric, codcarnet numeric, codmacheta numeric, denmacheta varchar(100)'),
  ('tmp_docfree', NULL, 'coddocfree numeric, codcarnet numeric, startnr numeric, endnr numeric'),
  ('tmp_docusers', NULL, 'coddocusers numeric, codcarnet numeric, coduser numeric, username varchar(50)')
ON CONFLICT DO NOTHING;

-- The books with each template they serve; the lookups keep those of the session's template.
CREATE OR REPLACE VIEW v_carnetemacheta_toate AS
  SELECT c.codcarnet, c.simbol, c.denumire, c.serie, c.startnr, c.endnr, c.freenr, c.inactiv,
         COALESCE(c.subunitatea, 0) AS subunitatea, s.den_subunit, l.codmacheta
    FROM doccarnete c
    JOIN doclink l ON l.codcarnet = c.codcarnet
    LEFT JOIN nsubunit s ON s.codsubunit = c.subunitatea;
CREATE OR REPLACE VIEW v_carnetemacheta AS
  SELECT * FROM v_carnetemacheta_toate
   WHERE codmacheta = COALESCE(NULLIF(current_setting('PKG_CARNETEDOC.MACHETA', true), ''), '0')::numeric;
CREATE OR REPLACE VIEW v_carnetemacheta_0 AS
  SELECT * FROM v_carnetemacheta_toate
   WHERE codmacheta = COALESCE(NULLIF(current_setting('PKG_CARNETEDOC.MACHETA', true), ''), '0')::numeric;
-- The books of the session's subunit, and those visible on every subunit.
CREATE OR REPLACE VIEW v_carnete_sub AS
  SELECT c.* FROM doccarnete c
   WHERE COALESCE(c.allsubunit, 0) = 1
      OR COALESCE(c.subunitatea, 1) = COALESCE(NULLIF(current_setting('PKG_GLOBALS.SUBUNITATE', true), ''), '1')::numeric;

CREATE FUNCTION pkg_carnetedoc_setmacheta(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_CARNETEDOC.MACHETA', COALESCE(pcod, 0)::text, false);
END $$;
CREATE FUNCTION pkg_carnetedoc_setcarnettransf(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_CARNETEDOC.CARNETTRANSF', COALESCE(pcod, 0)::text, false);
END $$;
CREATE FUNCTION pkg_carnetedoc_setcarnetlivr(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_CARNETEDOC.CARNETLIVR', COALESCE(pcod, 0)::text, false);
END $$;

CREATE FUNCTION pkg_carnetedoc_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_carnetedoc_empty_carnete_temptables();
  INSERT INTO pg_temp.tmp_doccarnete
    SELECT codcarnet, simbol, denumire, serie, startnr, endnr, freenr, inactiv, subunitatea, tipdoc, nrcurent, dedicat,
           comenzionline, allsubunit, codpostretail, limita, farasalvare
      FROM doccarnete WHERE codcarnet = pcod;
  INSERT INTO pg_temp.tmp_doclink
    SELECT l.coddoclink, l.codcarnet, l.codmacheta, NULL FROM doclink l WHERE l.codcarnet = pcod ORDER BY l.coddoclink;
  INSERT INTO pg_temp.tmp_docfree
    SELECT f.coddocfree, f.codcarnet, f.startnr, f.endnr FROM docfree f
     WHERE f.codcarnet = pcod AND f.startnr IS NOT NULL ORDER BY f.startnr;
  INSERT INTO pg_temp.tmp_docusers
    SELECT u.coddocusers, u.codcarnet, u.coduser, NULL FROM docusers u WHERE u.codcarnet = pcod ORDER BY u.coddocusers;
END $$;

CREATE FUNCTION pkg_carnetedoc_empty_carnete_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_doccarnete;
  DELETE FROM pg_temp.tmp_doclink;
  DELETE FROM pg_temp.tmp_docfree;
  DELETE FROM pg_temp.tmp_docusers;
END $$;

CREATE FUNCTION pkg_carnetedoc_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_carnetedoc_empty_carnete_temptables();
  INSERT INTO pg_temp.tmp_doccarnete (codcarnet, inactiv, dedicat, comenzionline, allsubunit, limita, farasalvare)
    VALUES (0, 0, 0, 0, 0, 0, 0);
END $$;

CREATE FUNCTION pkg_carnetedoc_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_doccarnete;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Carnetul nu este incarcat (%s randuri in TMP_DOCCARNETE)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_doccarnete;
  IF pnew = 1 OR COALESCE(m.codcarnet, 0) <= 0 THEN
    id := nextval('seq_doccarnete_codcarnet');
    INSERT INTO doccarnete (codcarnet) VALUES (id);
  ELSE
    id := m.codcarnet;
  END IF;
  UPDATE doccarnete SET simbol = m.simbol, denumire = m.denumire, serie = m.serie, startnr = m.startnr, endnr = m.endnr,
                        freenr = m.freenr, inactiv = COALESCE(m.inactiv, 0), subunitatea = NULLIF(m.subunitatea, 0),
                        nrcurent = m.nrcurent, dedicat = COALESCE(m.dedicat, 0),
                        comenzionline = COALESCE(m.comenzionline, 0), allsubunit = COALESCE(m.allsubunit, 0),
                        codpostretail = m.codpostretail, limita = COALESCE(m.limita, 0),
                        farasalvare = COALESCE(m.farasalvare, 0)
   WHERE codcarnet = id;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Carnetul %s nu mai exista', id));
  END IF;
  DELETE FROM doclink WHERE codcarnet = id;
  INSERT INTO doclink (coddoclink, codcarnet, codmacheta)
    SELECT CASE WHEN COALESCE(t.coddoclink, 0) > 0 THEN t.coddoclink ELSE nextval('seq_doclink_coddoclink') END, id,
           t.codmacheta
      FROM pg_temp.tmp_doclink t;
  DELETE FROM docfree WHERE codcarnet = id;
  INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr)
    SELECT CASE WHEN COALESCE(t.coddocfree, 0) > 0 THEN t.coddocfree ELSE nextval('seq_docfree') END, id, t.startnr,
           t.endnr
      FROM pg_temp.tmp_docfree t;
  DELETE FROM docusers WHERE codcarnet = id;
  INSERT INTO docusers (coddocusers, codcarnet, coduser)
    SELECT CASE WHEN COALESCE(t.coddocusers, 0) > 0 THEN t.coddocusers ELSE nextval('seq_docusers') END, id, t.coduser
      FROM pg_temp.tmp_docusers t;
  precid := id;
END $$;

CREATE FUNCTION pkg_carnetedoc_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM docusers WHERE codcarnet = pcod;
  DELETE FROM docfree WHERE codcarnet = pcod;
  DELETE FROM doclink WHERE codcarnet = pcod;
  DELETE FROM doccarnete WHERE codcarnet = pcod;
END $$;

CREATE FUNCTION pkg_carnetedoc_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM doccarnete WHERE codcarnet = pcod FOR UPDATE NOWAIT;
END $$;
