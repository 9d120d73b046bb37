-- Financial statement definitions: the master with its columns, lines, budgets, function cells and the two
-- kinds of correlations, the catalogue of column templates, the session working tables the definition module
-- edits (the client addresses their columns by position, so the order below is fixed), the browse and lookup
-- views and the package that loads, locks, saves and deletes a definition.

CREATE TABLE IF NOT EXISTS sitfin (
  codsitfin numeric PRIMARY KEY,
  codf varchar(50),
  denumire varchar(250) NOT NULL,
  sectiune varchar(250),
  obs varchar(250),
  datamodif timestamp DEFAULT now(),
  tip numeric DEFAULT 0,
  tipplan numeric DEFAULT 0,
  peluni numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS sitfincol (
  codcoloana numeric PRIMARY KEY,
  codsitfin numeric NOT NULL CONSTRAINT fk_sitfincol_sitfin REFERENCES sitfin ON DELETE CASCADE,
  nrcol numeric,
  denumire varchar(250),
  tipcol numeric,
  corelatie varchar(1500),
  identificatorcol varchar(30),
  flgexport numeric DEFAULT 0,
  conta numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS sitfinlin (
  codsitfinlin numeric PRIMARY KEY,
  codsitfin numeric NOT NULL CONSTRAINT fk_sitfinlin_sitfin REFERENCES sitfin ON DELETE CASCADE,
  nrlinie numeric,
  denumire varchar(250),
  total numeric DEFAULT 0,
  corelatie varchar(1500),
  rnd numeric,
  tipconta numeric DEFAULT 0,
  obs varchar(250),
  valsuplim numeric(20,7),
  corelatie2 varchar(1500));
CREATE TABLE IF NOT EXISTS sitfinbuget (
  codsitfinbuget numeric PRIMARY KEY,
  codsitfinlin numeric CONSTRAINT fk_sitfinbuget_sitfinlin REFERENCES sitfinlin ON DELETE CASCADE,
  codsitfin numeric NOT NULL CONSTRAINT fk_sitfinbuget_sitfin REFERENCES sitfin ON DELETE CASCADE,
  an numeric,
  luna numeric,
  valoare numeric(20,7));
CREATE TABLE IF NOT EXISTS sitfinalte (
  codalte numeric PRIMARY KEY,
  codsitfin numeric NOT NULL CONSTRAINT fk_sitfinalte_sitfin REFERENCES sitfin ON DELETE CASCADE,
  functie varchar(100),
  rand numeric,
  coloana numeric);
CREATE TABLE IF NOT EXISTS corelat1 (
  codcorelat1 numeric PRIMARY KEY,
  codsitfin numeric NOT NULL CONSTRAINT fk_corelat1_sitfin REFERENCES sitfin ON DELETE CASCADE,
  indexlocal numeric,
  rnd1 varchar(1500),
  col1 varchar(250),
  rel varchar(10),
  rnd2 varchar(1500),
  col2 varchar(250),
  cond varchar(3000),
  isnumeric numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS corelat2 (
  codcorelat2 numeric PRIMARY KEY,
  codsitfin numeric NOT NULL CONSTRAINT fk_corelat2_sitfin REFERENCES sitfin ON DELETE CASCADE,
  codf1 numeric,
  rnd1 varchar(1500),
  col1 varchar(250),
  codf2 numeric,
  rnd2 varchar(1500),
  col2 varchar(250));
-- The column templates: the code a column stores as its type, its name and its place in the chooser.
CREATE TABLE IF NOT EXISTS sablcol (
  codsablon numeric PRIMARY KEY,
  denumire varchar(100) NOT NULL,
  indexlocal numeric);
CREATE SEQUENCE IF NOT EXISTS seq_sitfin START 1000;

INSERT INTO sablcol (codsablon, denumire, indexlocal) VALUES
  (1, 'Denumire rand', 1), (2, 'Numar rand', 2), (3, 'Sold initial', 3), (4, 'Sold final', 4),
  (5, 'Rulaj cumulat', 5), (6, 'Rulaj an precedent', 6), (7, 'Valoare calculata', 7), (8, 'Valoare introdusa', 8),
  (9, 'IFRS sold initial an precedent', 9), (10, 'IFRS ajustari sold initial an precedent', 10),
  (11, 'IFRS sold initial ajustat an precedent', 11), (12, 'IFRS sold initial', 12),
  (13, 'IFRS ajustari sold initial', 13), (14, 'IFRS sold initial ajustat', 14),
  (15, 'IFRS rulaj an precedent', 15), (16, 'IFRS ajustari rulaj an precedent', 16),
  (17, 'IFRS rulaj ajustat an precedent', 17), (18, 'IFRS rulaj', 18), (19, 'IFRS ajustari rulaj', 19),
  (20, 'IFRS rulaj ajustat', 20), (21, 'IFRS sold final an precedent', 21),
  (22, 'IFRS ajustari sold final an precedent', 22), (23, 'IFRS sold final ajustat an precedent', 23),
  (24, 'IFRS sold final', 24), (25, 'IFRS ajustari sold final', 25), (26, 'IFRS sold final ajustat', 26),
  (27, 'IFRS rulaj cumulat an precedent', 27), (28, 'IFRS ajustari rulaj cumulat an precedent', 28),
  (29, 'IFRS rulaj cumulat ajustat an precedent', 29), (30, 'IFRS rulaj cumulat', 30),
  (31, 'IFRS ajustari rulaj cumulat', 31), (32, 'IFRS rulaj cumulat ajustat', 32), (33, 'Text liber', 33),
  (34, 'Rezervat', 34), (35, 'Rulaj lunar', 35)
ON CONFLICT DO NOTHING;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_sitfin', 'sitfin', NULL),
  ('tmp_sitfincol', 'sitfincol', 'dentipcol varchar(100)'),
  ('tmp_sitfinlin', 'sitfinlin', NULL),
  ('tmp_condcor1', NULL, 'codcondcor1 numeric, codsitfin numeric, conditie varchar(3000)'),
  ('tmp_corelat1', 'corelat1', NULL),
  ('tmp_corelat2', 'corelat2', 'cod1 varchar(50), cod2 varchar(50)'),
  ('tmp_sablcol', 'sablcol', NULL),
  ('tmp_sitfinsec', NULL, 'codsitfin numeric, codf varchar(50), denumire varchar(250), sectiune varchar(250), '
                          'tip numeric, rnd numeric, identificatorcol varchar(30)'),
  ('tmp_sitfinalte', 'sitfinalte', NULL),
  ('tmp_sitfinbuget', 'sitfinbuget', NULL)
ON CONFLICT DO NOTHING;

-- Ordinary statements (an empty family counts as ordinary) and IFRS statements.
CREATE OR REPLACE VIEW v_sitfin AS
  SELECT codsitfin, codf, denumire, sectiune, COALESCE(tip, 0) AS tip FROM sitfin WHERE COALESCE(tip, 0) = 0;
CREATE OR REPLACE VIEW v_sitfin1 AS
  SELECT codsitfin, codf, denumire, sectiune, COALESCE(tip, 0) AS tip FROM sitfin WHERE COALESCE(tip, 0) = 1;

-- The statement whose lines and columns the expression editor offers, set by PKG_LIST_BASE_SITFIN.SETCOD.
CREATE OR REPLACE FUNCTION qlv_sitfin_curent() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('PKG_GLOBALS.SITFIN_COD', true), '')::numeric, 0)
$$;
CREATE OR REPLACE FUNCTION pkg_list_base_sitfin_setcod(pcodsitfin numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_GLOBALS.SITFIN_COD', COALESCE(trunc(pcodsitfin), 0)::text, false);
END $$;
CREATE OR REPLACE VIEW v_sitfin_linii AS
  SELECT codsitfinlin, codsitfin, rnd, denumire, total FROM sitfinlin WHERE codsitfin = qlv_sitfin_curent();
CREATE OR REPLACE VIEW v_sitfin_coloane AS
  SELECT codcoloana, codsitfin, nrcol, identificatorcol, denumire, tipcol FROM sitfincol
   WHERE codsitfin = qlv_sitfin_curent();

CREATE OR REPLACE FUNCTION pkg_sitfin_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_sitfin;
  DELETE FROM pg_temp.tmp_sitfincol;
  DELETE FROM pg_temp.tmp_sitfinlin;
  DELETE FROM pg_temp.tmp_condcor1;
  DELETE FROM pg_temp.tmp_corelat1;
  DELETE FROM pg_temp.tmp_corelat2;
  DELETE FROM pg_temp.tmp_sitfinalte;
  DELETE FROM pg_temp.tmp_sitfinbuget;
  DELETE FROM pg_temp.tmp_sablcol;
  INSERT INTO pg_temp.tmp_sablcol SELECT * FROM sablcol;
END $$;

CREATE OR REPLACE FUNCTION pkg_sitfin_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_sitfin_empty_temptables();
  INSERT INTO pg_temp.tmp_sitfin SELECT * FROM sitfin WHERE codsitfin = pcod;
  INSERT INTO pg_temp.tmp_sitfincol
    SELECT c.*, s.denumire FROM sitfincol c LEFT JOIN sablcol s ON s.codsablon = c.tipcol WHERE c.codsitfin = pcod;
  INSERT INTO pg_temp.tmp_sitfinlin SELECT * FROM sitfinlin WHERE codsitfin = pcod;
  INSERT INTO pg_temp.tmp_corelat1 SELECT * FROM corelat1 WHERE codsitfin = pcod;
  INSERT INTO pg_temp.tmp_corelat2
    SELECT k.*, a.codf, b.codf FROM corelat2 k LEFT JOIN sitfin a ON a.codsitfin = k.codf1
      LEFT JOIN sitfin b ON b.codsitfin = k.codf2 WHERE k.codsitfin = pcod;
  INSERT INTO pg_temp.tmp_sitfinalte SELECT * FROM sitfinalte WHERE codsitfin = pcod;
  INSERT INTO pg_temp.tmp_sitfinbuget SELECT * FROM sitfinbuget WHERE codsitfin = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_sitfin_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_sitfin_empty_temptables();
  INSERT INTO pg_temp.tmp_sitfin (codsitfin, denumire, tip, tipplan, peluni) VALUES (0, '', 0, 0, 0);
END $$;

-- A second session editing the same statement is refused (55P03) instead of waiting.
CREATE OR REPLACE FUNCTION pkg_sitfin_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM sitfin WHERE codsitfin = pcod FOR UPDATE NOWAIT;
END $$;

-- Writes the working tables back: the master, then its detail rows replaced. Rows added in the client carry no
-- id (or one below 1); lines get theirs first so that budgets added on a new line follow it.
CREATE OR REPLACE FUNCTION pkg_sitfin_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_sitfin LIMIT 1;
  IF m IS NULL OR COALESCE(btrim(m.denumire), '') = '' THEN
    PERFORM qlv_eroare('Situatia financiara nu are denumire');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(m.codsitfin, 0) <= 0 THEN nextval('seq_sitfin') ELSE m.codsitfin END;
  INSERT INTO sitfin (codsitfin, codf, denumire, sectiune, obs, datamodif, tip, tipplan, peluni)
    VALUES (id, m.codf, m.denumire, m.sectiune, m.obs, now(), m.tip, COALESCE(m.tipplan, 0), COALESCE(m.peluni, 0))
    ON CONFLICT (codsitfin) DO UPDATE SET codf = EXCLUDED.codf, denumire = EXCLUDED.denumire,
      sectiune = EXCLUDED.sectiune, obs = EXCLUDED.obs, datamodif = EXCLUDED.datamodif, tip = EXCLUDED.tip,
      tipplan = EXCLUDED.tipplan, peluni = EXCLUDED.peluni;
  DELETE FROM sitfinbuget WHERE codsitfin = id;
  DELETE FROM sitfinalte WHERE codsitfin = id;
  DELETE FROM corelat1 WHERE codsitfin = id;
  DELETE FROM corelat2 WHERE codsitfin = id;
  DELETE FROM sitfincol WHERE codsitfin = id;
  DELETE FROM sitfinlin WHERE codsitfin = id;

  CREATE TEMP TABLE IF NOT EXISTS sitfin_linii_noi (vechi numeric, nou numeric) ON COMMIT DROP;
  DELETE FROM sitfin_linii_noi;
  INSERT INTO sitfin_linii_noi
    SELECT DISTINCT ON (codsitfinlin) codsitfinlin,
           CASE WHEN codsitfinlin > 0 THEN codsitfinlin ELSE nextval('seq_sitfin') END
      FROM pg_temp.tmp_sitfinlin WHERE codsitfinlin IS NOT NULL;
  INSERT INTO sitfinlin (codsitfinlin, codsitfin, nrlinie, denumire, total, corelatie, rnd, tipconta, obs, valsuplim,
                         corelatie2)
    SELECT COALESCE(n.nou, nextval('seq_sitfin')), id, l.nrlinie, l.denumire, COALESCE(l.total, 0), l.corelatie, l.rnd,
           COALESCE(l.tipconta, 0), l.obs, l.valsuplim, l.corelatie2
      FROM pg_temp.tmp_sitfinlin l LEFT JOIN sitfin_linii_noi n ON n.vechi = l.codsitfinlin;
  INSERT INTO sitfincol (codcoloana, codsitfin, nrcol, denumire, tipcol, corelatie, identificatorcol, flgexport, conta)
    SELECT CASE WHEN COALESCE(codcoloana, 0) > 0 THEN codcoloana ELSE nextval('seq_sitfin') END, id, nrcol, denumire,
           tipcol, corelatie, identificatorcol, COALESCE(flgexport, 0), COALESCE(conta, 0)
      FROM pg_temp.tmp_sitfincol;
  INSERT INTO corelat1 (codcorelat1, codsitfin, indexlocal, rnd1, col1, rel, rnd2, col2, cond, isnumeric)
    SELECT CASE WHEN COALESCE(codcorelat1, 0) > 0 THEN codcorelat1 ELSE nextval('seq_sitfin') END, id, indexlocal,
           rnd1, col1, rel, rnd2, col2, cond, COALESCE(isnumeric, 0)
      FROM pg_temp.tmp_corelat1;
  INSERT INTO corelat2 (codcorelat2, codsitfin, codf1, rnd1, col1, codf2, rnd2, col2)
    SELECT CASE WHEN COALESCE(codcorelat2, 0) > 0 THEN codcorelat2 ELSE nextval('seq_sitfin') END, id, codf1, rnd1,
           col1, codf2, rnd2, col2
      FROM pg_temp.tmp_corelat2;
  INSERT INTO sitfinalte (codalte, codsitfin, functie, rand, coloana)
    SELECT CASE WHEN COALESCE(codalte, 0) > 0 THEN codalte ELSE nextval('seq_sitfin') END, id, functie, rand, coloana
      FROM pg_temp.tmp_sitfinalte;
  INSERT INTO sitfinbuget (codsitfinbuget, codsitfinlin, codsitfin, an, luna, valoare)
    SELECT CASE WHEN COALESCE(b.codsitfinbuget, 0) > 0 THEN b.codsitfinbuget ELSE nextval('seq_sitfin') END,
           n.nou, id, b.an, b.luna, b.valoare
      FROM pg_temp.tmp_sitfinbuget b JOIN sitfin_linii_noi n ON n.vechi = b.codsitfinlin;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_sitfin_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM corelat2 WHERE codf1 = pcod OR codf2 = pcod;
  DELETE FROM sitfin WHERE codsitfin = pcod;
END $$;

-- Checked before a statement is computed: every column has a known template and an identifier of its own.
CREATE OR REPLACE FUNCTION pkg_sitfin_testcoloane(pcodsitfin numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  f varchar := COALESCE((SELECT codf FROM sitfin WHERE codsitfin = pcodsitfin), pcodsitfin::text);
BEGIN
  FOR r IN SELECT c.nrcol, c.identificatorcol, c.tipcol FROM sitfincol c
            WHERE c.codsitfin = pcodsitfin AND NOT EXISTS (SELECT 1 FROM sablcol t WHERE t.codsablon = c.tipcol) LOOP
    PERFORM qlv_eroare(format('Coloana %s a formularului %s are un tip necunoscut (%s)', r.nrcol, f, r.tipcol));
  END LOOP;
  FOR r IN SELECT upper(btrim(c.identificatorcol)) AS ident FROM sitfincol c
            WHERE c.codsitfin = pcodsitfin GROUP BY 1 HAVING count(*) > 1 LOOP
    PERFORM qlv_eroare(format('Identificatorul de coloana %s apare de mai multe ori in formularul %s', r.ident, f));
  END LOOP;
END $$;

-- "number operator number" (the point as decimal separator): 1 when the relation holds, 0 when it does not or
-- when the text is not such a relation (a side left empty or unknown).
CREATE OR REPLACE FUNCTION pkg_sitfin_bool_evaluate(quelvar_result INOUT numeric, pexpresie INOUT varchar)
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  m text[] := regexp_match(COALESCE(pexpresie, ''),
                           '^\s*([-+]?[0-9]+(?:\.[0-9]*)?)\s*(<>|<=|>=|<|>|=)\s*([-+]?[0-9]+(?:\.[0-9]*)?)\s*$');
  a numeric;
  b numeric;
BEGIN
  quelvar_result := 0;
  IF m IS NULL THEN
    RETURN;
  END IF;
  a := m[1]::numeric;
  b := m[3]::numeric;
  quelvar_result := CASE m[2] WHEN '=' THEN (a = b)::int WHEN '<>' THEN (a <> b)::int WHEN '<' THEN (a < b)::int
                      WHEN '>' THEN (a > b)::int WHEN '<=' THEN (a <= b)::int ELSE (a >= b)::int END;
END $$;

-- The printed statement: the window's print copy is named before the list runs, then copied into the list
-- table by the columns the two share.
CREATE OR REPLACE FUNCTION pkg_list_base_sitfin_setparams(ptabla varchar, pcodjob numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('quelvar.sitfin_tabla', COALESCE(ptabla, ''), false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_sitfin_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  lista varchar := lower(trim(COALESCE(ptabla, '')));
  sursa varchar := lower(trim(COALESCE(current_setting('quelvar.sitfin_tabla', true), '')));
  comune text;
BEGIN
  IF NOT qlv_identificator_valid(sursa) OR to_regclass(format('pg_temp.%I', sursa)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu exista', upper(sursa)));
  END IF;
  IF NOT qlv_identificator_valid(lista) OR to_regclass(format('pg_temp.%I', lista)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu exista', upper(lista)));
  END IF;
  SELECT string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum) INTO comune
    FROM pg_attribute a
   WHERE a.attrelid = to_regclass(format('pg_temp.%I', lista)) AND a.attnum > 0 AND NOT a.attisdropped
     AND EXISTS (SELECT 1 FROM pg_attribute s WHERE s.attrelid = to_regclass(format('pg_temp.%I', sursa))
                   AND s.attnum > 0 AND NOT s.attisdropped AND s.attname = a.attname);
  IF comune IS NOT NULL THEN
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM pg_temp.%I', lista, comune, comune, sursa);
  END IF;
END $$;
