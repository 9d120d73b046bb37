-- A section of constants edited the way every document is: loaded into the session's working tables with its
-- constants, their monthly records (of the session user for a user section, user 0 otherwise) and values, edited
-- there by the client and written back by the post procedure. No routine commits.

CREATE SEQUENCE seq_constluna START 100000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_categconst', 'categconst', NULL),
  ('tmp_const1', 'const1', NULL),
  ('tmp_constluna', 'constluna', NULL),
  ('tmp_constval', 'constval', NULL);

-- The user whose records a section holds: the session user for a user section, 0 for a general one.
CREATE FUNCTION qlv_user_categ(pcodcateg numeric) RETURNS numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN c.tipcateg = 'U' THEN COALESCE(qlv_get_global('USERID')::numeric, -1) ELSE 0 END
    FROM categconst c WHERE c.codcateg = pcodcateg
$$;

-- The value of a constant in the session's working month; null while the session has no month.
CREATE FUNCTION qlv_valoare_curenta(pcodconst1 numeric) RETURNS varchar LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT AS $$
BEGIN
  IF qlv_get_global('ANLUCRU') IS NULL OR qlv_get_global('LUNALUCRU') IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN qlv_valoare_constluna(qlv_constluna_in_vigoare(pcodconst1, NULL, NULL));
END $$;

CREATE VIEW v_categconst AS
  SELECT codcateg, indexlocal, denumire, tipcateg FROM categconst;

-- Every constant with its section and current value; GRAMADA marks the all-constants list.
CREATE VIEW v_const_gramada AS
  SELECT c.codcateg, k.codconst1 AS codconst, k.denumire, c.denumire AS sectiune, k.simbol,
         CASE WHEN c.tipcateg = 'U' THEN qlv_get_global('USERID') ELSE NULL END AS utilizator,
         qlv_valoare_curenta(k.codconst1) AS valoare, k.indexlocal, 1 AS gramada, k.codconst1
    FROM const1 k JOIN categconst c ON c.codcateg = k.codcateg
   WHERE COALESCE(k.simbol, '') <> '';

CREATE FUNCTION pkg_categconst_empty_categconst_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_categconst;
  DELETE FROM pg_temp.tmp_const1;
  DELETE FROM pg_temp.tmp_constluna;
  DELETE FROM pg_temp.tmp_constval;
  DELETE FROM pg_temp.tmp_constvalpos;
END $$;

CREATE FUNCTION pkg_categconst_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  utilizator numeric := qlv_user_categ(pcod);
BEGIN
  PERFORM pkg_categconst_empty_categconst_temptables();
  INSERT INTO pg_temp.tmp_categconst SELECT * FROM categconst WHERE codcateg = pcod;
  INSERT INTO pg_temp.tmp_const1 SELECT * FROM const1 WHERE codcateg = pcod ORDER BY indexlocal, codconst1;
  -- the end month of a record is the start of the next one less one month
  INSERT INTO pg_temp.tmp_constluna (codconstluna, codconst1, anstart, lunastart, userid, rezervat1, rezervat2, valafis,
                                     ansfarsit, lunasfarsit)
  SELECT l.codconstluna, l.codconst1, l.anstart, l.lunastart, l.userid, l.rezervat1, l.rezervat2, l.valafis,
         CASE WHEN n.urm IS NULL THEN NULL ELSE div(n.urm - 2, 12) END,
         CASE WHEN n.urm IS NULL THEN NULL ELSE mod(n.urm - 2, 12) + 1 END
    FROM constluna l
    JOIN const1 k ON k.codconst1 = l.codconst1 AND k.codcateg = pcod
    LEFT JOIN LATERAL (SELECT min(x.anstart * 12 + x.lunastart) AS urm FROM constluna x
                        WHERE x.codconst1 = l.codconst1 AND COALESCE(x.userid, 0) = utilizator
                          AND x.anstart * 12 + x.lunastart > l.anstart * 12 + l.lunastart) n ON true
   WHERE COALESCE(l.userid, 0) = utilizator;
  INSERT INTO pg_temp.tmp_constval SELECT v.* FROM constval v
   WHERE v.codconstluna IN (SELECT codconstluna FROM pg_temp.tmp_constluna);
  INSERT INTO pg_temp.tmp_constvalpos (cod, idx, valposibile, codconstluna)
  SELECT p.cod, p.idx, p.valposibile, p.codconstluna FROM constvalpos p
   WHERE p.codconstluna IN (SELECT codconstluna FROM pg_temp.tmp_constluna)
   ORDER BY p.codconstluna, p.idx;
END $$;

CREATE FUNCTION pkg_categconst_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM categconst WHERE codcateg = pcod FOR UPDATE NOWAIT;
END $$;

CREATE FUNCTION pkg_categconst_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_eroare('Sectiunile de constante nu se adauga din program');
END $$;

CREATE FUNCTION pkg_categconst_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_eroare('Sectiunile de constante nu se sterg din program');
END $$;

-- Writes the section's monthly records and values back; the constants themselves are not edited here.
CREATE FUNCTION pkg_categconst_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  id numeric;
  utilizator numeric;
  r record;
  nou numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_categconst;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Sectiunea nu este incarcata (%s randuri in TMP_CATEGCONST)', n));
  END IF;
  SELECT codcateg INTO id FROM pg_temp.tmp_categconst;
  utilizator := qlv_user_categ(id);
  IF EXISTS (SELECT 1 FROM pg_temp.tmp_constluna t
              WHERE NOT EXISTS (SELECT 1 FROM const1 k WHERE k.codconst1 = t.codconst1 AND k.codcateg = id)) THEN
    PERFORM qlv_eroare('O descriere lunara nu apartine unei constante din sectiune');
  END IF;
  -- records gone from the working table (their values and options go with them)
  DELETE FROM constluna l
   WHERE l.codconst1 IN (SELECT codconst1 FROM const1 WHERE codcateg = id) AND COALESCE(l.userid, 0) = utilizator
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_constluna t WHERE t.codconstluna = l.codconstluna);
  -- new records carry temporary keys (0 or negative) until now
  FOR r IN SELECT codconstluna FROM pg_temp.tmp_constluna WHERE COALESCE(codconstluna, 0) <= 0 LOOP
    nou := nextval('seq_constluna');
    UPDATE pg_temp.tmp_constval SET codconstluna = nou WHERE codconstluna = r.codconstluna;
    UPDATE pg_temp.tmp_constvalpos SET codconstluna = nou WHERE codconstluna = r.codconstluna;
    UPDATE pg_temp.tmp_constluna SET codconstluna = nou WHERE codconstluna = r.codconstluna;
  END LOOP;
  UPDATE constluna l SET anstart = t.anstart, lunastart = t.lunastart, valafis = t.valafis
    FROM pg_temp.tmp_constluna t WHERE t.codconstluna = l.codconstluna;
  INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
  SELECT t.codconstluna, t.codconst1, t.anstart, t.lunastart, utilizator, t.valafis
    FROM pg_temp.tmp_constluna t WHERE NOT EXISTS (SELECT 1 FROM constluna l WHERE l.codconstluna = t.codconstluna);
  DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM pg_temp.tmp_constluna);
  INSERT INTO constval (valoare, codconstluna)
  SELECT v.valoare, v.codconstluna FROM pg_temp.tmp_constval v
   WHERE v.codconstluna IN (SELECT codconstluna FROM pg_temp.tmp_constluna);
  DELETE FROM constvalpos WHERE codconstluna IN (SELECT codconstluna FROM pg_temp.tmp_constluna);
  INSERT INTO constvalpos (cod, idx, valposibile, codconstluna)
  SELECT COALESCE(p.cod, nextval('seq_constvalpos')), p.idx, p.valposibile, p.codconstluna
    FROM pg_temp.tmp_constvalpos p
   WHERE p.codconstluna IN (SELECT codconstluna FROM pg_temp.tmp_constluna);
  precid := id;
END $$;

-- Refreshes of the session after a section was saved: nothing derived is kept on the server yet.
CREATE FUNCTION pkg_globals_setlimbadenart() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  NULL;
END $$;
CREATE FUNCTION pkg_globals_reset_tmp_contcheltavans() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  NULL;
END $$;


-- The list separator of server-side list values.
CREATE FUNCTION pkg_globals_setseparator(psep varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('SEPARATOR', COALESCE(psep, ','));
END $$;

-- The position of a text in another (1-based, 0 when absent), as the client's statements name it.
CREATE FUNCTION instr(ptext varchar, pcautat varchar) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT strpos(ptext, pcautat)
$$;
