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
