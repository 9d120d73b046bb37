-- Yearly budgets on the nodes of an analysis project, and the analysis elements that document expertise
-- distributes journal values over. Nothing here commits.

-- ---- analysis elements -------------------------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS elemente (
  codelement numeric PRIMARY KEY,
  den_element varchar(100),
  tip numeric DEFAULT 0,
  simbol varchar(30)
);
-- One template line per document type that can feed the element.
CREATE TABLE IF NOT EXISTS elementem (
  codelementm numeric PRIMARY KEY,
  codelement numeric NOT NULL CONSTRAINT fk_elementem_elemente REFERENCES elemente ON DELETE CASCADE,
  tipdoc numeric
);
-- The accounting conditions of a template line: an account (symbol prefix) on a side of the entry.
CREATE TABLE IF NOT EXISTS elementec (
  codelementc numeric PRIMARY KEY,
  codelementm numeric NOT NULL CONSTRAINT fk_elementec_elementem REFERENCES elementem ON DELETE CASCADE,
  codelement numeric,
  simbolcont varchar(30),
  tipcont numeric DEFAULT 0,
  obs varchar(100)
);
CREATE SEQUENCE IF NOT EXISTS seq_elemente START 1000;

-- Positions the module reads: TMP_ELEMENTE 0 code, 1 name, 2 kind; TMP_ELEMENTEA 1 the element;
-- TMP_ELEMENTEM 0 its code; TMP_ELEMENTEC 1 the template line.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_elemente', 'elemente', NULL),
  ('tmp_elementea', NULL, 'codelementa numeric, codelement numeric, codanaliza numeric, nodmaximanaliza1 numeric, '
                          'den_analiza varchar(100)'),
  ('tmp_elementem', 'elementem', 'dentipdoc varchar(100)'),
  ('tmp_elementec', 'elementec', NULL)
ON CONFLICT DO NOTHING;

CREATE OR REPLACE VIEW v_elemente AS
  SELECT e.codelement, e.den_element, COALESCE(e.tip, 0) AS tip, e.simbol,
         CASE COALESCE(e.tip, 0) WHEN 0 THEN 'Element' ELSE 'Grup' END::varchar(20) AS dentip
    FROM elemente e;

-- The elements that apply to an account: PKG_ELEMENTE.SET_VALORI_ANALIZA keeps the account symbol, the template
-- (a document type, 0 any), the project (0 any) and the side of the entry (0 any) for the session.
CREATE OR REPLACE FUNCTION pkg_elemente_set_valori_analiza(psimbolcont varchar, ptipmaketa numeric,
                                                           pcodanaliza numeric, ptipcont numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('pkg_elemente.simbolcont', COALESCE(psimbolcont, ''), false);
  PERFORM set_config('pkg_elemente.tipmaketa', COALESCE(ptipmaketa, 0)::text, false);
  PERFORM set_config('pkg_elemente.codanaliza', COALESCE(pcodanaliza, 0)::text, false);
  PERFORM set_config('pkg_elemente.tipcont', COALESCE(ptipcont, 0)::text, false);
END $$;

CREATE OR REPLACE VIEW v_elemente_analiza_all AS
  SELECT e.codelement, e.den_element, e.simbol, COALESCE(e.tip, 0) AS tip FROM elemente e;

CREATE OR REPLACE VIEW v_elemente_analiza AS
  SELECT e.codelement, e.den_element, e.simbol, COALESCE(e.tip, 0) AS tip
    FROM elemente e
   WHERE COALESCE(current_setting('pkg_elemente.simbolcont', true), '') <> ''
     AND EXISTS (
       SELECT 1 FROM elementem m JOIN elementec c ON c.codelementm = m.codelementm
        WHERE m.codelement = e.codelement
          AND COALESCE(c.simbolcont, '') <> ''
          AND current_setting('pkg_elemente.simbolcont', true) LIKE c.simbolcont || '%'
          AND (COALESCE(NULLIF(current_setting('pkg_elemente.tipmaketa', true), ''), '0')::numeric = 0
               OR m.tipdoc = current_setting('pkg_elemente.tipmaketa', true)::numeric)
          AND (COALESCE(NULLIF(current_setting('pkg_elemente.tipcont', true), ''), '0')::numeric = 0
               OR COALESCE(c.tipcont, 0) IN (0, current_setting('pkg_elemente.tipcont', true)::numeric)))
     AND (COALESCE(NULLIF(current_setting('pkg_elemente.codanaliza', true), ''), '0')::numeric = 0
          OR EXISTS (SELECT 1 FROM elementea a WHERE a.codelement = e.codelement
                        AND a.codanaliza = current_setting('pkg_elemente.codanaliza', true)::numeric));

CREATE OR REPLACE FUNCTION pkg_elemente_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_elemente;
  DELETE FROM pg_temp.tmp_elementea;
  DELETE FROM pg_temp.tmp_elementem;
  DELETE FROM pg_temp.tmp_elementec;
END $$;

CREATE OR REPLACE FUNCTION pkg_elemente_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_elemente_empty_temptables();
  INSERT INTO pg_temp.tmp_elemente SELECT * FROM elemente WHERE codelement = pcod;
  INSERT INTO pg_temp.tmp_elementea (codelementa, codelement, codanaliza, nodmaximanaliza1, den_analiza)
    SELECT a.codelementa, a.codelement, a.codanaliza, a.nodmaximanaliza1, p.den_analiza
      FROM elementea a LEFT JOIN analiza p ON p.codanaliza = a.codanaliza WHERE a.codelement = pcod;
  INSERT INTO pg_temp.tmp_elementem (codelementm, codelement, tipdoc)
    SELECT codelementm, codelement, tipdoc FROM elementem WHERE codelement = pcod ORDER BY codelementm;
  INSERT INTO pg_temp.tmp_elementec SELECT * FROM elementec WHERE codelement = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_elemente_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_elemente_empty_temptables();
  INSERT INTO pg_temp.tmp_elemente (codelement, tip) VALUES (0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_elemente_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM elemente WHERE codelement = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_elemente_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
  n integer;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_elemente;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Elementul nu este incarcat (%s randuri in TMP_ELEMENTE)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_elemente;
  IF COALESCE(btrim(m.den_element), '') = '' THEN
    PERFORM qlv_eroare('Introdu denumire element !');
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(m.codelement, 0) <= 0 THEN nextval('seq_elemente') ELSE m.codelement END;
  INSERT INTO elemente (codelement, den_element, tip, simbol) VALUES (id, m.den_element, COALESCE(m.tip, 0), m.simbol)
    ON CONFLICT (codelement) DO UPDATE SET den_element = EXCLUDED.den_element, tip = EXCLUDED.tip,
                                           simbol = EXCLUDED.simbol;
  UPDATE pg_temp.tmp_elementea SET codelement = id;
  UPDATE pg_temp.tmp_elementem SET codelement = id;
  PERFORM qlv_scrie_detaliu('elementea', 'tmp_elementea', 'codelementa', 'codelementa', 'codelement', id,
                            'seq_elemente');
  -- template lines keep their conditions: a line dropped takes its conditions with it
  PERFORM qlv_scrie_detaliu('elementem', 'tmp_elementem', 'codelementm', 'codelementm', 'codelement', id,
                            'seq_elemente');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_elemente_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM elementea WHERE codelement = pcod;
  DELETE FROM elemente WHERE codelement = pcod;
END $$;

-- ---- budgets on analysis nodes -----------------------------------------------------------------------------------
-- One row per budget line and year: a leaf node's centre or element (kind 2: a cost centre without project, node
-- 0). Parent nodes are not stored: their lines are the sums of their children's.
CREATE TABLE IF NOT EXISTS bugetanaliza (
  codbugetanaliza numeric PRIMARY KEY,
  codanaliza numeric NOT NULL DEFAULT 0,
  codanalizanod numeric NOT NULL DEFAULT 0,
  codcentru numeric NOT NULL DEFAULT 0,
  codelement numeric NOT NULL DEFAULT 0,
  tip numeric NOT NULL DEFAULT 0,
  an numeric NOT NULL,
  b1 numeric(18,2) DEFAULT 0, b2 numeric(18,2) DEFAULT 0, b3 numeric(18,2) DEFAULT 0, b4 numeric(18,2) DEFAULT 0,
  b5 numeric(18,2) DEFAULT 0, b6 numeric(18,2) DEFAULT 0, b7 numeric(18,2) DEFAULT 0, b8 numeric(18,2) DEFAULT 0,
  b9 numeric(18,2) DEFAULT 0, b10 numeric(18,2) DEFAULT 0, b11 numeric(18,2) DEFAULT 0, b12 numeric(18,2) DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_bugetanaliza_linie
  ON bugetanaliza (codanaliza, codanalizanod, codcentru, codelement, tip, an);
CREATE SEQUENCE IF NOT EXISTS seq_bugetanaliza START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_bugetanaliza', NULL,
   'codanalizanod numeric, nodparinte numeric, codcentru numeric, codelement numeric, dencentru varchar(100), '
   'simbolcentru varchar(30), denelement varchar(100), total numeric(18,2), zero numeric, '
   'b1 numeric(18,2), b2 numeric(18,2), b3 numeric(18,2), b4 numeric(18,2), b5 numeric(18,2), b6 numeric(18,2), '
   'b7 numeric(18,2), b8 numeric(18,2), b9 numeric(18,2), b10 numeric(18,2), b11 numeric(18,2), b12 numeric(18,2)')
ON CONFLICT DO NOTHING;

-- The lines of the project's nodes for a kind: 0 profit centres of the project, 1 its analysis elements,
-- 2 every active cost centre without project (one node 0), 9 a project of another kind: its elements with a
-- total line (centre 1) per node when the project is of kind 1, else its centres. Lines of parent nodes and
-- total lines cannot be edited (ZERO 1); their amounts are the sums of the lines below them.
CREATE OR REPLACE FUNCTION pkg_analiza_getbugete(pcodanaliza numeric, pan numeric, pluna1 numeric, pluna2 numeric,
                                                 ptip numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  tipproiect numeric := COALESCE((SELECT tip FROM analiza WHERE codanaliza = pcodanaliza), 0);
  cutotal boolean := ptip = 9 AND tipproiect = 1;
  i integer;
BEGIN
  IF COALESCE(pluna1, 0) < 1 OR pluna2 < pluna1 OR pluna2 > 12 THEN
    PERFORM qlv_eroare('Interval de analiza invalid.');
  END IF;
  DELETE FROM pg_temp.tmp_bugetanaliza;
  IF ptip = 2 THEN
    INSERT INTO pg_temp.tmp_bugetanaliza (codanalizanod, nodparinte, codcentru, codelement, dencentru, simbolcentru,
                                          denelement, zero)
      SELECT 0, 0, c.codcentru, 0, c.denumire, c.simbol, c.domeniu, 0
        FROM centrecost c WHERE COALESCE(c.inactiv, 0) = 0 AND c.codcentru > 1;
  ELSE
    CREATE TEMP TABLE IF NOT EXISTS qlv_buget_noduri (cod numeric, parinte numeric, frunza boolean)
      ON COMMIT DROP;
    DELETE FROM qlv_buget_noduri;
    INSERT INTO qlv_buget_noduri
      SELECT n.codanalizanod, COALESCE(n.nodparinte, 0),
             NOT EXISTS (SELECT 1 FROM analizanod k WHERE k.nodparinte = n.codanalizanod
                            AND k.codanalizanod <> n.codanalizanod AND COALESCE(k.inactiv, 0) = 0)
        FROM analizanod n WHERE n.codanaliza = pcodanaliza AND COALESCE(n.inactiv, 0) = 0;
    IF ptip = 1 OR cutotal THEN
      INSERT INTO pg_temp.tmp_bugetanaliza (codanalizanod, nodparinte, codcentru, codelement, dencentru,
                                            simbolcentru, denelement, zero)
        SELECT d.cod, d.parinte, 0, e.codelement,
               CASE WHEN ptip = 1 THEN e.simbol
                    ELSE (row_number() OVER (PARTITION BY d.cod ORDER BY e.den_element, e.codelement))::varchar END,
               NULL, e.den_element, CASE WHEN d.frunza THEN 0 ELSE 1 END
          FROM qlv_buget_noduri d
          CROSS JOIN (SELECT DISTINCT x.codelement, x.den_element, x.simbol FROM elemente x
                        JOIN elementea a ON a.codelement = x.codelement AND a.codanaliza = pcodanaliza) e;
      IF cutotal THEN
        INSERT INTO pg_temp.tmp_bugetanaliza (codanalizanod, nodparinte, codcentru, codelement, dencentru,
                                              simbolcentru, denelement, zero)
          SELECT d.cod, d.parinte, 1, 0, 'Total', NULL, 'Total nod', 1 FROM qlv_buget_noduri d;
      END IF;
    ELSE
      INSERT INTO pg_temp.tmp_bugetanaliza (codanalizanod, nodparinte, codcentru, codelement, dencentru,
                                            simbolcentru, denelement, zero)
        SELECT d.cod, d.parinte, c.codcentru, 0, c.denumire, c.simbol, c.domeniu, CASE WHEN d.frunza THEN 0 ELSE 1 END
          FROM qlv_buget_noduri d
          CROSS JOIN (SELECT DISTINCT x.codcentru, x.denumire, x.simbol, x.domeniu FROM centrecost x
                        JOIN centrecosta a ON a.codcentru = x.codcentru AND a.codanaliza = pcodanaliza
                       WHERE COALESCE(x.inactiv, 0) = 0) c;
    END IF;
  END IF;
  -- the stored amounts of the leaves, then each parent line the sum of its children's, bottom up
  UPDATE pg_temp.tmp_bugetanaliza t
     SET b1 = b.b1, b2 = b.b2, b3 = b.b3, b4 = b.b4, b5 = b.b5, b6 = b.b6, b7 = b.b7, b8 = b.b8, b9 = b.b9,
         b10 = b.b10, b11 = b.b11, b12 = b.b12
    FROM bugetanaliza b
   WHERE t.zero = 0 AND b.codanaliza = CASE WHEN ptip = 2 THEN 0 ELSE pcodanaliza END
     AND b.codanalizanod = t.codanalizanod AND b.codcentru = t.codcentru AND b.codelement = t.codelement
     AND b.tip = ptip AND b.an = pan;
  UPDATE pg_temp.tmp_bugetanaliza SET b1 = COALESCE(b1, 0), b2 = COALESCE(b2, 0), b3 = COALESCE(b3, 0),
         b4 = COALESCE(b4, 0), b5 = COALESCE(b5, 0), b6 = COALESCE(b6, 0), b7 = COALESCE(b7, 0), b8 = COALESCE(b8, 0),
         b9 = COALESCE(b9, 0), b10 = COALESCE(b10, 0), b11 = COALESCE(b11, 0), b12 = COALESCE(b12, 0);
  IF ptip <> 2 THEN
    FOR i IN 1..100 LOOP
      WITH s AS (
        SELECT p.codanalizanod, p.codcentru, p.codelement,
               sum(c.b1) b1, sum(c.b2) b2, sum(c.b3) b3, sum(c.b4) b4, sum(c.b5) b5, sum(c.b6) b6, sum(c.b7) b7,
               sum(c.b8) b8, sum(c.b9) b9, sum(c.b10) b10, sum(c.b11) b11, sum(c.b12) b12
          FROM pg_temp.tmp_bugetanaliza p
          JOIN pg_temp.tmp_bugetanaliza c ON c.nodparinte = p.codanalizanod AND c.codcentru = p.codcentru
                                           AND c.codelement = p.codelement AND c.codanalizanod <> p.codanalizanod
         WHERE p.zero = 1 AND NOT (cutotal AND p.codcentru = 1)
         GROUP BY p.codanalizanod, p.codcentru, p.codelement)
      UPDATE pg_temp.tmp_bugetanaliza t
         SET b1 = s.b1, b2 = s.b2, b3 = s.b3, b4 = s.b4, b5 = s.b5, b6 = s.b6, b7 = s.b7, b8 = s.b8, b9 = s.b9,
             b10 = s.b10, b11 = s.b11, b12 = s.b12
        FROM s
       WHERE t.codanalizanod = s.codanalizanod AND t.codcentru = s.codcentru AND t.codelement = s.codelement
         AND (t.b1, t.b2, t.b3, t.b4, t.b5, t.b6, t.b7, t.b8, t.b9, t.b10, t.b11, t.b12) IS DISTINCT FROM
             (s.b1, s.b2, s.b3, s.b4, s.b5, s.b6, s.b7, s.b8, s.b9, s.b10, s.b11, s.b12);
      EXIT WHEN NOT FOUND;
    END LOOP;
    IF cutotal THEN
      -- a node's total line: the sum of its element lines
      UPDATE pg_temp.tmp_bugetanaliza t
         SET b1 = s.b1, b2 = s.b2, b3 = s.b3, b4 = s.b4, b5 = s.b5, b6 = s.b6, b7 = s.b7, b8 = s.b8, b9 = s.b9,
             b10 = s.b10, b11 = s.b11, b12 = s.b12
        FROM (SELECT codanalizanod, sum(b1) b1, sum(b2) b2, sum(b3) b3, sum(b4) b4, sum(b5) b5, sum(b6) b6,
                     sum(b7) b7, sum(b8) b8, sum(b9) b9, sum(b10) b10, sum(b11) b11, sum(b12) b12
                FROM pg_temp.tmp_bugetanaliza WHERE codcentru = 0 GROUP BY codanalizanod) s
       WHERE t.codcentru = 1 AND t.codanalizanod = s.codanalizanod;
    END IF;
  END IF;
  UPDATE pg_temp.tmp_bugetanaliza
     SET total = (CASE WHEN pluna1 <= 1 AND pluna2 >= 1 THEN b1 ELSE 0 END)
               + (CASE WHEN pluna1 <= 2 AND pluna2 >= 2 THEN b2 ELSE 0 END)
               + (CASE WHEN pluna1 <= 3 AND pluna2 >= 3 THEN b3 ELSE 0 END)
               + (CASE WHEN pluna1 <= 4 AND pluna2 >= 4 THEN b4 ELSE 0 END)
               + (CASE WHEN pluna1 <= 5 AND pluna2 >= 5 THEN b5 ELSE 0 END)
               + (CASE WHEN pluna1 <= 6 AND pluna2 >= 6 THEN b6 ELSE 0 END)
               + (CASE WHEN pluna1 <= 7 AND pluna2 >= 7 THEN b7 ELSE 0 END)
               + (CASE WHEN pluna1 <= 8 AND pluna2 >= 8 THEN b8 ELSE 0 END)
               + (CASE WHEN pluna1 <= 9 AND pluna2 >= 9 THEN b9 ELSE 0 END)
               + (CASE WHEN pluna1 <= 10 AND pluna2 >= 10 THEN b10 ELSE 0 END)
               + (CASE WHEN pluna1 <= 11 AND pluna2 >= 11 THEN b11 ELSE 0 END)
               + (CASE WHEN pluna1 <= 12 AND pluna2 >= 12 THEN b12 ELSE 0 END);
END $$;

-- Writes the months Luna1..Luna2 of the editable lines back; the other months stay as stored.
CREATE OR REPLACE FUNCTION pkg_analiza_savebugete(pcodanaliza numeric, pan numeric, pluna1 numeric, pluna2 numeric,
                                                  ptip numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  proiect numeric := CASE WHEN ptip = 2 THEN 0 ELSE COALESCE(pcodanaliza, 0) END;
  r record;
  id numeric;
  i integer;
BEGIN
  IF COALESCE(pluna1, 0) < 1 OR pluna2 < pluna1 OR pluna2 > 12 THEN
    PERFORM qlv_eroare('Interval de analiza invalid.');
  END IF;
  FOR r IN SELECT * FROM pg_temp.tmp_bugetanaliza WHERE COALESCE(zero, 0) = 0 LOOP
    SELECT codbugetanaliza INTO id FROM bugetanaliza
     WHERE codanaliza = proiect AND codanalizanod = COALESCE(r.codanalizanod, 0)
       AND codcentru = COALESCE(r.codcentru, 0) AND codelement = COALESCE(r.codelement, 0) AND tip = ptip
       AND an = pan;
    IF id IS NULL THEN
      id := nextval('seq_bugetanaliza');
      INSERT INTO bugetanaliza (codbugetanaliza, codanaliza, codanalizanod, codcentru, codelement, tip, an)
        VALUES (id, proiect, COALESCE(r.codanalizanod, 0), COALESCE(r.codcentru, 0), COALESCE(r.codelement, 0),
                ptip, pan);
    END IF;
    FOR i IN pluna1..pluna2 LOOP
      EXECUTE format('UPDATE bugetanaliza SET %I = $1 WHERE codbugetanaliza = $2', 'b' || i)
        USING COALESCE((to_jsonb(r) ->> ('b' || i))::numeric, 0), id;
    END LOOP;
  END LOOP;
END $$;
