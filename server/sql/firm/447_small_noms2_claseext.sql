-- The extension row of an article class (document type 526): the user's own fields of a class, one row per class,
-- edited with the class through TMP_NCLASEAEXT. The table's fields follow the extension configuration, so the
-- package copies whatever columns the table has.

DO $$ BEGIN PERFORM pkg_cfgtables_check_struct_extensie('NCLASEAEXT', 'CODCLASEA'); END $$;
CREATE SEQUENCE IF NOT EXISTS seq_nclaseaext START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_nclaseaext', 'nclaseaext', NULL) ON CONFLICT DO NOTHING;

-- The working table follows the extension table: made again when the structure check added fields since the
-- session made it. The module asks for it when it is made, before its tables open.
CREATE FUNCTION pkg_claseart_tmp_ext() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF to_regclass('pg_temp.tmp_nclaseaext') IS NOT NULL AND EXISTS (
       SELECT attname FROM pg_attribute WHERE attrelid = 'nclaseaext'::regclass AND attnum > 0 AND NOT attisdropped
       EXCEPT
       SELECT attname FROM pg_attribute WHERE attrelid = to_regclass('pg_temp.tmp_nclaseaext') AND attnum > 0
          AND NOT attisdropped) THEN
    DROP TABLE pg_temp.tmp_nclaseaext;
  END IF;
  CALL create_qlv_temp('tmp_nclaseaext');
END $$;

-- The user's fields of the extension table that the working table has too, as a quoted column list (empty, or
-- starting with ", ").
CREATE FUNCTION pkg_claseart_coloane_ext() RETURNS text LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(string_agg(', ' || format('%I', a.attname), '' ORDER BY a.attnum), '')
    FROM pg_attribute a
   WHERE a.attrelid = 'nclaseaext'::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname NOT IN ('codnclaseaext', 'codclasea')
     AND EXISTS (SELECT 1 FROM pg_attribute t WHERE t.attrelid = to_regclass('pg_temp.tmp_nclaseaext')
                    AND t.attname = a.attname AND t.attnum > 0 AND NOT t.attisdropped)
$$;

CREATE OR REPLACE FUNCTION pkg_claseart_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  cols text;
BEGIN
  DELETE FROM pg_temp.tmp_nclasea;
  INSERT INTO pg_temp.tmp_nclasea
    SELECT codclasea, den_clasea, simbol, nivel, codparinte, discofe, codident, nranalitice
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
  INSERT INTO pg_temp.tmp_nclasea (codclasea, nivel, codparinte, discofe, nranalitice) VALUES (0, 1, 0, 0, 0);
  CALL create_qlv_temp('tmp_nclaseaext');
  DELETE FROM pg_temp.tmp_nclaseaext;
END $$;

CREATE OR REPLACE FUNCTION pkg_claseart_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
  cols text;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nclasea;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Clasa nu este incarcata (%s randuri in TMP_NCLASEA)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_nclasea;
  IF pnew = 1 OR COALESCE(m.codclasea, 0) <= 0 THEN
    id := nextval('seq_nclasea');
    INSERT INTO nclasea (codclasea, den_clasea, simbol, nivel, codparinte, discofe, codident)
      VALUES (id, m.den_clasea, m.simbol, COALESCE(m.nivel, 1), NULLIF(m.codparinte, 0), COALESCE(m.discofe, 0), m.codident);
  ELSE
    id := m.codclasea;
    UPDATE nclasea SET den_clasea = m.den_clasea, simbol = m.simbol, nivel = COALESCE(m.nivel, 1),
                       codparinte = NULLIF(m.codparinte, 0), discofe = COALESCE(m.discofe, 0), codident = m.codident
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

CREATE OR REPLACE FUNCTION pkg_claseart_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nclaseaext WHERE codclasea = pcod;
  DELETE FROM nclasea WHERE codclasea = pcod;
END $$;
