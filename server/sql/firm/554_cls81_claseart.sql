-- What the article class card edits besides the tree: the symbol as a prefix of article names and the versions
-- of the two supplementary lists printed after an invoice (list 101) or a delivery note (list 140).

ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS prefix numeric DEFAULT 0;
ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS verlistsuplfact numeric;
ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS verlistsuplaviz numeric;
ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS verlistsupltoall numeric DEFAULT 0;

CREATE OR REPLACE VIEW v_nclaseart AS
  SELECT c.codclasea, c.den_clasea, c.simbol, COALESCE(c.nivel, 1) AS nivel, COALESCE(c.codparinte, 0) AS codparinte,
         COALESCE(c.discofe, 0) AS discofe, c.codident,
         (SELECT count(*) FROM nclasea s WHERE s.codparinte = c.codclasea AND s.codclasea <> c.codclasea) AS nranalitice,
         COALESCE(c.prefix, 0) AS prefix, c.verlistsuplfact, c.verlistsuplaviz,
         COALESCE(c.verlistsupltoall, 0) AS verlistsupltoall
    FROM nclasea c;

UPDATE qlv_temp_def SET coloane = coloane || ', prefix numeric, verlistsuplfact numeric, verlistsuplaviz numeric, '
                                             'verlistsupltoall numeric'
 WHERE nume = 'tmp_nclasea' AND coloane NOT LIKE '%verlistsuplfact%';

CREATE OR REPLACE FUNCTION pkg_claseart_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  cols text;
BEGIN
  DELETE FROM pg_temp.tmp_nclasea;
  INSERT INTO pg_temp.tmp_nclasea (codclasea, den_clasea, simbol, nivel, codparinte, discofe, codident, nranalitice,
                                   prefix, verlistsuplfact, verlistsuplaviz, verlistsupltoall)
    SELECT codclasea, den_clasea, simbol, nivel, codparinte, discofe, codident, nranalitice,
           prefix, verlistsuplfact, verlistsuplaviz, verlistsupltoall
      FROM v_nclaseart WHERE codclasea = pcod;
  CALL create_qlv_temp('tmp_nclaseaext');
  DELETE FROM pg_temp.tmp_nclaseaext;
  cols := pkg_claseart_coloane_ext();
  EXECUTE format('INSERT INTO pg_temp.tmp_nclaseaext (codnclaseaext, codclasea%1$s) SELECT codnclaseaext, codclasea%1$s '
                 'FROM nclaseaext WHERE codclasea = $1', cols) USING pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_claseart_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nclasea;
  INSERT INTO pg_temp.tmp_nclasea (codclasea, nivel, codparinte, discofe, nranalitice, prefix, verlistsupltoall)
    VALUES (0, 1, 0, 0, 0, 0, 0);
  CALL create_qlv_temp('tmp_nclaseaext');
  DELETE FROM pg_temp.tmp_nclaseaext;
END $$;

-- The post writes the card's own columns with the class and its extension row.
CREATE OR REPLACE FUNCTION pkg_claseart_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
  cols text;
  n integer;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nclasea;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Clasa nu este incarcata (%s randuri in TMP_NCLASEA)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_nclasea;
  IF pnew = 1 OR COALESCE(m.codclasea, 0) <= 0 THEN
    id := nextval('seq_nclasea');
    INSERT INTO nclasea (codclasea, den_clasea, simbol, nivel, codparinte, discofe, codident, prefix, verlistsuplfact,
                         verlistsuplaviz, verlistsupltoall)
      VALUES (id, m.den_clasea, m.simbol, COALESCE(m.nivel, 1), NULLIF(m.codparinte, 0), COALESCE(m.discofe, 0),
              m.codident, COALESCE(m.prefix, 0), m.verlistsuplfact, m.verlistsuplaviz, COALESCE(m.verlistsupltoall, 0));
  ELSE
    id := m.codclasea;
    UPDATE nclasea SET den_clasea = m.den_clasea, simbol = m.simbol, nivel = COALESCE(m.nivel, 1),
                       codparinte = NULLIF(m.codparinte, 0), discofe = COALESCE(m.discofe, 0), codident = m.codident,
                       prefix = COALESCE(m.prefix, 0), verlistsuplfact = m.verlistsuplfact,
                       verlistsuplaviz = m.verlistsuplaviz, verlistsupltoall = COALESCE(m.verlistsupltoall, 0)
     WHERE codclasea = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Clasa %s nu mai exista', id));
    END IF;
  END IF;
  -- the extension row: at most one per class, always the class's own
  IF to_regclass('pg_temp.tmp_nclaseaext') IS NOT NULL THEN
    SELECT count(*) INTO n FROM pg_temp.tmp_nclaseaext;
    IF n > 1 THEN
      PERFORM qlv_eroare(format('Clasa are o singura extensie (%s randuri in TMP_NCLASEAEXT)', n));
    END IF;
    IF n = 1 THEN
      UPDATE pg_temp.tmp_nclaseaext SET codclasea = id;
      UPDATE pg_temp.tmp_nclaseaext
         SET codnclaseaext = COALESCE((SELECT codnclaseaext FROM nclaseaext WHERE codclasea = id LIMIT 1),
                                      nextval('seq_nclaseaext'))
       WHERE COALESCE(codnclaseaext, 0) <= 0;
      cols := pkg_claseart_coloane_ext();
      DELETE FROM nclaseaext WHERE codclasea = id;
      EXECUTE format('INSERT INTO nclaseaext (codnclaseaext, codclasea%1$s) SELECT codnclaseaext, codclasea%1$s '
                     'FROM pg_temp.tmp_nclaseaext', cols);
    END IF;
  END IF;
  precid := id;
END $$;
