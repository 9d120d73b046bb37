-- The constants editor: the options of a monthly record, loaded and written back with the section; the
-- hand-over tables through which a user constant's record is given to the users of a group.

-- Heading lines of a section have an empty symbol: only real symbols are unique.
DROP INDEX const1_simbol_uk;
CREATE UNIQUE INDEX const1_simbol_uk ON const1 (upper(simbol)) WHERE simbol <> '';

-- The possible values (options) of a monthly record: IDX is what the value row stores, VALPOSIBILE its text.
CREATE TABLE constvalpos (
  cod numeric,
  idx numeric NOT NULL,
  valposibile varchar(1000),
  codconstluna numeric NOT NULL CONSTRAINT fk_constvalpos_constluna REFERENCES constluna ON DELETE CASCADE
);
CREATE INDEX constvalpos_constluna_ix ON constvalpos (codconstluna, idx);
CREATE SEQUENCE seq_constvalpos START 100000;

-- The record handed over for propagation (one row), its value rows and its option rows. VALAFIS carries the
-- record's display value, which the users' copies show.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_constlunaext', NULL, 'codconst1 numeric, anstart numeric, lunastart numeric, valafis varchar(1000)'),
  ('tmp_constvalini', NULL, 'valoare varchar(1000), codconstluna numeric'),
  ('tmp_constvalposini', NULL, 'cod numeric, idx numeric, valposibile varchar(1000), codconstluna numeric');

-- A section is loaded with its options too.
CREATE OR REPLACE FUNCTION pkg_categconst_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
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

-- Writes the section's monthly records, values and options back; the constants themselves are not edited here.
CREATE OR REPLACE FUNCTION pkg_categconst_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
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

-- The users of a group, by the group's name.
CREATE FUNCTION qlv_useri_grup(pgrup varchar) RETURNS SETOF numeric LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT u.codutilizator FROM qlvadmin.utilizator u JOIN qlvadmin.grupuser g ON g.codgrupuser = u.codgruputilizator
   WHERE g.dengrup = pgrup
$$;

-- The latest start month (year x 12 + month) of a record of the handed-over constant among the group's users;
-- 0 when none of them has one. The month asked about is not needed to answer.
CREATE FUNCTION pkg_categconst_verifica_const_pe_grupul(quelvar_result INOUT numeric, pgrup INOUT varchar,
                                                        pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE(max(l.anstart * 12 + l.lunastart), 0) INTO quelvar_result
    FROM constluna l
   WHERE l.codconst1 = (SELECT codconst1 FROM pg_temp.tmp_constlunaext LIMIT 1)
     AND l.userid IN (SELECT qlv_useri_grup(pgrup));
END $$;

-- Gives the handed-over record to every user of the group: a user's record starting in the same month is
-- replaced, the user's other records are kept.
CREATE FUNCTION pkg_categconst_multiplica_const_pe_grupul(pgrup varchar) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  ext record;
  u numeric;
  nou numeric;
BEGIN
  SELECT * INTO ext FROM pg_temp.tmp_constlunaext LIMIT 1;
  IF ext.codconst1 IS NULL THEN
    PERFORM qlv_eroare('Nu exista inregistrarea de propagat');
  END IF;
  FOR u IN SELECT qlv_useri_grup(pgrup) LOOP
    DELETE FROM constluna WHERE codconst1 = ext.codconst1 AND userid = u
                            AND anstart * 12 + lunastart = ext.anstart * 12 + ext.lunastart;
    nou := nextval('seq_constluna');
    INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
    VALUES (nou, ext.codconst1, ext.anstart, ext.lunastart, u, ext.valafis);
    INSERT INTO constval (valoare, codconstluna) SELECT valoare, nou FROM pg_temp.tmp_constvalini;
    INSERT INTO constvalpos (cod, idx, valposibile, codconstluna)
    SELECT nextval('seq_constvalpos'), idx, valposibile, nou FROM pg_temp.tmp_constvalposini ORDER BY idx;
  END LOOP;
END $$;
