-- Cash and bank documents: header TREZOR, lines TREZOR1, the partner-level parts GENERAL, the obligations OBLIGPIF
-- and the settlements STINGERE, with their session working tables and the package that loads, locks, saves and
-- deletes a document. The client reads the five working tables BY POSITION: their column order below is a contract
-- with the client's position constants, whatever order the permanent tables grew in. Nothing here commits.

-- The treasury lines were first only the cash that retail invoices collected.
ALTER TABLE trezor1 ALTER COLUMN codies DROP NOT NULL;
ALTER TABLE trezor ADD COLUMN IF NOT EXISTS codtrezor numeric,
  ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS codbanca numeric,
  ADD COLUMN IF NOT EXISTS icontpers numeric,
  ADD COLUMN IF NOT EXISTS monedapers numeric,
  ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS numedoc varchar(40),
  ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS agent numeric,
  ADD COLUMN IF NOT EXISTS operat numeric,
  ADD COLUMN IF NOT EXISTS blocat numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS datacreare timestamp,
  ADD COLUMN IF NOT EXISTS datainreg date,
  ADD COLUMN IF NOT EXISTS idimport numeric,
  ADD COLUMN IF NOT EXISTS codanaliza numeric,
  ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS seriadoc varchar(40),
  ADD COLUMN IF NOT EXISTS listat numeric,
  ADD COLUMN IF NOT EXISTS codbank numeric,
  ADD COLUMN IF NOT EXISTS nrcont varchar(40),
  ADD COLUMN IF NOT EXISTS codmoneda numeric,
  ADD COLUMN IF NOT EXISTS simbolmoneda varchar(40),
  ADD COLUMN IF NOT EXISTS soldcurent numeric,
  ADD COLUMN IF NOT EXISTS incasari numeric,
  ADD COLUMN IF NOT EXISTS plati numeric,
  ADD COLUMN IF NOT EXISTS credit numeric,
  ADD COLUMN IF NOT EXISTS cursreg numeric;
ALTER TABLE trezor1 ADD COLUMN IF NOT EXISTS codtrezor1 numeric,
  ADD COLUMN IF NOT EXISTS codtrezor numeric,
  ADD COLUMN IF NOT EXISTS indexlocal numeric,
  ADD COLUMN IF NOT EXISTS tiptranz numeric,
  ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS doc varchar(40),
  ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS valdoc numeric,
  ADD COLUMN IF NOT EXISTS curs numeric,
  ADD COLUMN IF NOT EXISTS comision numeric,
  ADD COLUMN IF NOT EXISTS obiecttranz numeric,
  ADD COLUMN IF NOT EXISTS codpart numeric,
  ADD COLUMN IF NOT EXISTS tipdecont numeric,
  ADD COLUMN IF NOT EXISTS datadecont date,
  ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS initializari numeric,
  ADD COLUMN IF NOT EXISTS agent numeric,
  ADD COLUMN IF NOT EXISTS anulat numeric,
  ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS datacreare timestamp,
  ADD COLUMN IF NOT EXISTS codlocatie numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric,
  ADD COLUMN IF NOT EXISTS seriedoc varchar(40),
  ADD COLUMN IF NOT EXISTS codsertar numeric,
  ADD COLUMN IF NOT EXISTS nri varchar(40),
  ADD COLUMN IF NOT EXISTS codcomanda numeric,
  ADD COLUMN IF NOT EXISTS platatva numeric,
  ADD COLUMN IF NOT EXISTS codgest numeric,
  ADD COLUMN IF NOT EXISTS codcmdint1 numeric,
  ADD COLUMN IF NOT EXISTS codplata1 numeric,
  ADD COLUMN IF NOT EXISTS dentranz varchar(40),
  ADD COLUMN IF NOT EXISTS codavans numeric,
  ADD COLUMN IF NOT EXISTS numeagent varchar(40),
  ADD COLUMN IF NOT EXISTS infocontbancar varchar(200),
  ADD COLUMN IF NOT EXISTS codbanca numeric,
  ADD COLUMN IF NOT EXISTS codmoneda numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS identiflinie varchar(40),
  ADD COLUMN IF NOT EXISTS rivuvid numeric,
  ADD COLUMN IF NOT EXISTS cmdint numeric,
  ADD COLUMN IF NOT EXISTS taxcode varchar(40),
  ADD COLUMN IF NOT EXISTS taxbase numeric;
ALTER TABLE obligpif ADD COLUMN IF NOT EXISTS codobligpif numeric,
  ADD COLUMN IF NOT EXISTS codgeneral numeric,
  ADD COLUMN IF NOT EXISTS termen date,
  ADD COLUMN IF NOT EXISTS valoare numeric,
  ADD COLUMN IF NOT EXISTS rest numeric,
  ADD COLUMN IF NOT EXISTS codpart numeric,
  ADD COLUMN IF NOT EXISTS icont numeric,
  ADD COLUMN IF NOT EXISTS tipplata numeric,
  ADD COLUMN IF NOT EXISTS majorari numeric,
  ADD COLUMN IF NOT EXISTS semnificatie numeric,
  ADD COLUMN IF NOT EXISTS tip numeric,
  ADD COLUMN IF NOT EXISTS contbanktranzactie numeric,
  ADD COLUMN IF NOT EXISTS codobligasociat numeric,
  ADD COLUMN IF NOT EXISTS valoareafisata numeric,
  ADD COLUMN IF NOT EXISTS gratie numeric,
  ADD COLUMN IF NOT EXISTS codgest numeric,
  ADD COLUMN IF NOT EXISTS codnparcaut numeric,
  ADD COLUMN IF NOT EXISTS codtransa numeric,
  ADD COLUMN IF NOT EXISTS resttransa numeric,
  ADD COLUMN IF NOT EXISTS coefprovizion numeric,
  ADD COLUMN IF NOT EXISTS adaosdoc numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric,
  ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS tvaneded numeric,
  ADD COLUMN IF NOT EXISTS proctva numeric,
  ADD COLUMN IF NOT EXISTS dincaretva numeric,
  ADD COLUMN IF NOT EXISTS resttva numeric,
  ADD COLUMN IF NOT EXISTS tvaafisat numeric,
  ADD COLUMN IF NOT EXISTS splittva numeric,
  ADD COLUMN IF NOT EXISTS valprovizion numeric,
  ADD COLUMN IF NOT EXISTS procent numeric,
  ADD COLUMN IF NOT EXISTS zile numeric,
  ADD COLUMN IF NOT EXISTS dendoclegatura varchar(200),
  ADD COLUMN IF NOT EXISTS curs numeric,
  ADD COLUMN IF NOT EXISTS tva numeric,
  ADD COLUMN IF NOT EXISTS codtrezor1 numeric,
  ADD COLUMN IF NOT EXISTS semnifcodstins numeric,
  ADD COLUMN IF NOT EXISTS simbolcont varchar(40),
  ADD COLUMN IF NOT EXISTS sumalei numeric,
  ADD COLUMN IF NOT EXISTS moneda numeric,
  ADD COLUMN IF NOT EXISTS sumavaluta numeric,
  ADD COLUMN IF NOT EXISTS nrdoc varchar(40),
  ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS descsemnif varchar(200),
  ADD COLUMN IF NOT EXISTS codtermen numeric,
  ADD COLUMN IF NOT EXISTS agent numeric,
  ADD COLUMN IF NOT EXISTS codlocatie numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS plata numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS proctvaavans numeric,
  ADD COLUMN IF NOT EXISTS cursdocstins numeric,
  ADD COLUMN IF NOT EXISTS tvalei numeric,
  ADD COLUMN IF NOT EXISTS curstransa numeric,
  ADD COLUMN IF NOT EXISTS infotransa varchar(200),
  ADD COLUMN IF NOT EXISTS farareg numeric,
  ADD COLUMN IF NOT EXISTS tvaincasare numeric,
  ADD COLUMN IF NOT EXISTS tiptva numeric,
  ADD COLUMN IF NOT EXISTS tiptranzactie numeric,
  ADD COLUMN IF NOT EXISTS prorata numeric,
  ADD COLUMN IF NOT EXISTS seriadoc varchar(40),
  ADD COLUMN IF NOT EXISTS cursistoric numeric,
  ADD COLUMN IF NOT EXISTS codtippartincert numeric,
  ADD COLUMN IF NOT EXISTS obiecttranzstins numeric;
ALTER TABLE stingere ADD COLUMN IF NOT EXISTS codstingere numeric,
  ADD COLUMN IF NOT EXISTS codstinspif numeric,
  ADD COLUMN IF NOT EXISTS codstingatorpif numeric,
  ADD COLUMN IF NOT EXISTS valoare numeric,
  ADD COLUMN IF NOT EXISTS codplata1 numeric,
  ADD COLUMN IF NOT EXISTS valtranzf numeric,
  ADD COLUMN IF NOT EXISTS valtranzc numeric,
  ADD COLUMN IF NOT EXISTS dincaretva numeric,
  ADD COLUMN IF NOT EXISTS codsubunitstins numeric,
  ADD COLUMN IF NOT EXISTS tipdocplati numeric,
  ADD COLUMN IF NOT EXISTS procstopaj numeric;
ALTER TABLE general ADD COLUMN IF NOT EXISTS codgeneral numeric,
  ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS coddoc numeric,
  ADD COLUMN IF NOT EXISTS moneda numeric,
  ADD COLUMN IF NOT EXISTS curs numeric,
  ADD COLUMN IF NOT EXISTS tva numeric,
  ADD COLUMN IF NOT EXISTS semnificatie numeric,
  ADD COLUMN IF NOT EXISTS icontavans numeric,
  ADD COLUMN IF NOT EXISTS proctvaavans numeric,
  ADD COLUMN IF NOT EXISTS farareg numeric,
  ADD COLUMN IF NOT EXISTS exclusplata numeric,
  ADD COLUMN IF NOT EXISTS datatva date,
  ADD COLUMN IF NOT EXISTS initializari numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric;
CREATE SEQUENCE IF NOT EXISTS seq_trezor START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_trezor1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_general START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_obligpif START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_stingere START 100000;
CREATE INDEX IF NOT EXISTS trezor1_codtrezor ON trezor1 (codtrezor);
CREATE INDEX IF NOT EXISTS obligpif_codtrezor1 ON obligpif (codtrezor1);
CREATE INDEX IF NOT EXISTS stingere_stingatorpif ON stingere (codstingatorpif);
CREATE INDEX IF NOT EXISTS general_doc ON general (tipdoc, coddoc);

-- The user-defined columns of the header and of the lines (the user adds columns after the second).
CREATE TABLE IF NOT EXISTS trezorext (
  codtrezorext numeric PRIMARY KEY,
  codtrezor numeric CONSTRAINT fk_trezorext_trezor REFERENCES trezor ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS trezor1ext (
  codtrezor1ext numeric PRIMARY KEY,
  codtrezor1 numeric CONSTRAINT fk_trezor1ext_trezor1 REFERENCES trezor1 ON DELETE CASCADE
);
CREATE SEQUENCE IF NOT EXISTS seq_trezorext START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_trezor1ext START 100000;

-- Payment orders (TIPDOC 0) and payment authorisations (1), and the cheque drawer (DEPUS: handed in to the bank):
-- what settles an obligation outside the treasury documents. A line's own id is CODPLATA1.
CREATE TABLE IF NOT EXISTS plati (codplata numeric PRIMARY KEY, tipdoc numeric DEFAULT 0, codbankcont numeric,
                                  datadoc date, nrdoc numeric);
ALTER TABLE plati1 ADD COLUMN IF NOT EXISTS codplata numeric,
  ADD COLUMN IF NOT EXISTS codplata1 numeric GENERATED ALWAYS AS (codplati1) STORED,
  ADD COLUMN IF NOT EXISTS valoare numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS dincaretva numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS splittva numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codanalizanodx numeric;
CREATE TABLE IF NOT EXISTS nsertar (codsertar numeric PRIMARY KEY, depus numeric DEFAULT 0, datadoc date,
                                    codbanca numeric);
ALTER TABLE nsertar1 ADD COLUMN IF NOT EXISTS codsertar numeric;

DELETE FROM qlv_temp_def WHERE nume IN ('tmp_trezor', 'tmp_obligpif_initial');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_trezor', NULL, 'codtrezor numeric, tipdoc numeric, codbanca numeric, icontpers numeric, monedapers numeric, datadoc date, numedoc varchar(40), an numeric, luna numeric, agent numeric, operat numeric, blocat numeric, subunitatea numeric, userid numeric, datacreare timestamp, datainreg date, idimport numeric, codanaliza numeric, carnetdoc numeric, nrdoc numeric, seriadoc varchar(40), listat numeric, codbank numeric, nrcont varchar(40), codmoneda numeric, simbolmoneda varchar(40), soldcurent numeric, incasari numeric, plati numeric, credit numeric, cursreg numeric'),
  ('tmp_trezor1', NULL, 'codtrezor1 numeric, codtrezor numeric, indexlocal numeric, tiptranz numeric, carnetdoc numeric, doc varchar(40), nrdoc numeric, datadoc date, valdoc numeric, curs numeric, comision numeric, obiecttranz numeric, codpart numeric, tipdecont numeric, datadecont date, an numeric, luna numeric, obs varchar(200), initializari numeric, agent numeric, anulat numeric, userid numeric, datacreare timestamp, codlocatie numeric, codcentru numeric, seriedoc varchar(40), codsertar numeric, nri varchar(40), codcomanda numeric, platatva numeric, codgest numeric, codcmdint1 numeric, codplata1 numeric, dentranz varchar(40), codavans numeric, numeagent varchar(40), infocontbancar varchar(200), codbanca numeric, codmoneda numeric, subunitatea numeric, identiflinie varchar(40), rivuvid numeric, cmdint numeric, taxcode varchar(40), taxbase numeric'),
  ('tmp_obligpif', NULL, 'codobligpif numeric, codgeneral numeric, termen date, valoare numeric, rest numeric, codpart numeric, icont numeric, tipplata numeric, majorari numeric, semnificatie numeric, tip numeric, contbanktranzactie numeric, codobligasociat numeric, valoareafisata numeric, gratie numeric, codgest numeric, codnparcaut numeric, codtransa numeric, resttransa numeric, coefprovizion numeric, adaosdoc numeric, codcentru numeric, codanalizanod numeric, tvaneded numeric, proctva numeric, dincaretva numeric, resttva numeric, tvaafisat numeric, splittva numeric, valprovizion numeric, procent numeric, zile numeric, dendoclegatura varchar(200), curs numeric, tva numeric, codtrezor1 numeric, semnifcodstins numeric, simbolcont varchar(40), sumalei numeric, moneda numeric, sumavaluta numeric, nrdoc varchar(40), datadoc date, descsemnif varchar(200), codtermen numeric, agent numeric, codlocatie numeric, obs varchar(200), plata numeric, subunitatea numeric, proctvaavans numeric, cursdocstins numeric, tvalei numeric, curstransa numeric, infotransa varchar(200), farareg numeric, tvaincasare numeric, tiptva numeric, tiptranzactie numeric, prorata numeric, seriadoc varchar(40), cursistoric numeric, codtippartincert numeric, obiecttranzstins numeric'),
  ('tmp_stingere', NULL, 'codstingere numeric, codstinspif numeric, codstingatorpif numeric, valoare numeric, codplata1 numeric, valtranzf numeric, valtranzc numeric, dincaretva numeric, codsubunitstins numeric, tipdocplati numeric, procstopaj numeric'),
  ('tmp_general', NULL, 'codgeneral numeric, tipdoc numeric, coddoc numeric, moneda numeric, curs numeric, tva numeric, semnificatie numeric, icontavans numeric, proctvaavans numeric, farareg numeric, exclusplata numeric, datatva date, initializari numeric, subunitatea numeric');
-- The copies taken when a document is loaded have the columns of what they copy.
INSERT INTO qlv_temp_def (nume, baza, coloane)
  SELECT n.copie, NULL, d.coloane FROM qlv_temp_def d
    JOIN (VALUES ('tmp_trezor1', 'tmp_trezor1_initial'), ('tmp_stingere', 'tmp_stingere_initial'),
                 ('tmp_obligpif', 'tmp_obligpif_initial')) n (nume, copie)
      ON n.nume = d.nume;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_trezorext', 'trezorext', NULL),
  ('tmp_trezorext_ini', 'trezorext', NULL),
  ('tmp_trezor1ext', 'trezor1ext', NULL),
  ('tmp_trezor1ext_ini', 'trezor1ext', NULL),
  ('tmp_curs_regularizat_luna', NULL, 'codgeneral numeric, curs numeric')
ON CONFLICT DO NOTHING;

-- ---- PKG_TREZOR ------------------------------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_trezor_empty_trezor_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_trezor;
  DELETE FROM pg_temp.tmp_trezor1;
  DELETE FROM pg_temp.tmp_trezor1_initial;
  DELETE FROM pg_temp.tmp_general;
  DELETE FROM pg_temp.tmp_obligpif;
  DELETE FROM pg_temp.tmp_obligpif_initial;
  DELETE FROM pg_temp.tmp_stingere;
  DELETE FROM pg_temp.tmp_stingere_initial;
  DELETE FROM pg_temp.tmp_trezorext;
  DELETE FROM pg_temp.tmp_trezorext_ini;
  DELETE FROM pg_temp.tmp_trezor1ext;
  DELETE FROM pg_temp.tmp_trezor1ext_ini;
  DELETE FROM pg_temp.tmp_jurnal;
  DELETE FROM pg_temp.tmp_jurnal1;
  DELETE FROM pg_temp.tmp_rulaj;
END $$;

-- The rows of ptable that pcond (a condition written here, on alias x) keeps, into the working table by the columns
-- both have.
CREATE OR REPLACE FUNCTION qlv_trezor_citeste(ptable text, ptmp text, pcond text, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cols text[] := qlv_coloane_comune(ptable, ptmp, '{}');
  lst text := (SELECT string_agg(format('%I', c), ', ') FROM unnest(cols) c);
  sel text := (SELECT string_agg(format('x.%I', c), ', ') FROM unnest(cols) c);
BEGIN
  EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I x WHERE %s ORDER BY 1', ptmp, lst, sel, ptable, pcond)
    USING pcod;
END $$;

-- Every row of the working table into ptable by its key: made when missing, else overwritten.
CREATE OR REPLACE FUNCTION qlv_trezor_scrie(ptable text, ptmp text, pkey text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cols text[] := qlv_coloane_comune(ptable, ptmp, ARRAY[pkey]);
  lst text := (SELECT string_agg(format('%I', c), ', ') FROM unnest(cols) c);
  -- a column the table requires takes its default where the client left it empty
  sel text := (SELECT string_agg(CASE WHEN a.attnotnull AND e.adbin IS NOT NULL
                                      THEN format('COALESCE(t.%I, %s)', c, pg_get_expr(e.adbin, e.adrelid))
                                      ELSE format('t.%I', c) END, ', ' ORDER BY u.i)
                 FROM unnest(cols) WITH ORDINALITY u (c, i)
                 JOIN pg_attribute a ON a.attrelid = to_regclass(ptable) AND a.attname = u.c
                 LEFT JOIN pg_attrdef e ON e.adrelid = a.attrelid AND e.adnum = a.attnum);
  exc text := (SELECT string_agg(format('EXCLUDED.%I', c), ', ') FROM unnest(cols) c);
BEGIN
  IF cols IS NULL THEN
    EXECUTE format('INSERT INTO %I (%I) SELECT t.%I FROM pg_temp.%I t ON CONFLICT (%I) DO NOTHING',
                   ptable, pkey, pkey, ptmp, pkey);
  ELSE
    EXECUTE format('INSERT INTO %I (%I, %s) SELECT t.%I, %s FROM pg_temp.%I t ON CONFLICT (%I) DO UPDATE SET (%s) = ROW(%s)',
                   ptable, pkey, lst, pkey, sel, ptmp, pkey, lst, exc);
  END IF;
END $$;

-- Rows of a working table made in the client carry no key, or a temporary one (0 or below): each gets its own from
-- pseq, and the working tables that name a temporary key (prefs: table.column) name the new one.
CREATE OR REPLACE FUNCTION qlv_trezor_chei_noi(ptmp text, pkey text, pseq text, prefs text[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  id numeric;
  ref text;
  -- a working table kept per module is a view: its rows are told apart in the table behind it
  t text := ptmp;
  filtru text := '';
BEGIN
  IF qlv_instanta_filtru(ptmp) <> '' THEN
    t := ptmp || '_instante';
    filtru := ' AND ' || qlv_instanta_filtru(ptmp);
  END IF;
  FOR r IN EXECUTE format('SELECT ctid AS rid, %I AS k FROM pg_temp.%I WHERE COALESCE(%I, 0) <= 0', pkey, t, pkey)
                   || filtru LOOP
    id := nextval(pseq);
    EXECUTE format('UPDATE pg_temp.%I SET %I = $1 WHERE ctid = $2', t, pkey) USING id, r.rid;
    -- 0 and no key are shared by every new row: only a distinct temporary key can be followed
    IF r.k < 0 THEN
      FOREACH ref IN ARRAY COALESCE(prefs, '{}') LOOP
        EXECUTE format('UPDATE pg_temp.%I SET %I = $1 WHERE %I = $2', split_part(ref, '.', 1), split_part(ref, '.', 2),
                       split_part(ref, '.', 2)) USING id, r.k;
      END LOOP;
    END IF;
  END LOOP;
END $$;

-- Loads document pcod (header, lines, their obligations, parts and settlements, the extension rows) and the copies
-- the checks compare with.
CREATE OR REPLACE FUNCTION pkg_trezor_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_trezor_empty_trezor_temptables();
  PERFORM qlv_trezor_citeste('trezor', 'tmp_trezor', 'x.codtrezor = $1', pcod);
  PERFORM qlv_trezor_citeste('trezor1', 'tmp_trezor1', 'x.codtrezor = $1', pcod);
  PERFORM qlv_trezor_citeste('general', 'tmp_general',
    'x.tipdoc = (SELECT tipdoc FROM trezor WHERE codtrezor = $1) AND x.coddoc IN (SELECT codtrezor1 FROM trezor1 WHERE codtrezor = $1)',
    pcod);
  PERFORM qlv_trezor_citeste('obligpif', 'tmp_obligpif',
    'x.codtrezor1 IN (SELECT codtrezor1 FROM trezor1 WHERE codtrezor = $1)', pcod);
  PERFORM qlv_trezor_citeste('stingere', 'tmp_stingere',
    'x.codstingatorpif IN (SELECT o.codobligpif FROM obligpif o JOIN trezor1 l ON l.codtrezor1 = o.codtrezor1 WHERE l.codtrezor = $1)',
    pcod);
  PERFORM qlv_trezor_citeste('trezorext', 'tmp_trezorext', 'x.codtrezor = $1', pcod);
  PERFORM qlv_trezor_citeste('trezor1ext', 'tmp_trezor1ext',
    'x.codtrezor1 IN (SELECT codtrezor1 FROM trezor1 WHERE codtrezor = $1)', pcod);
  INSERT INTO pg_temp.tmp_trezor1_initial SELECT * FROM pg_temp.tmp_trezor1;
  INSERT INTO pg_temp.tmp_stingere_initial SELECT * FROM pg_temp.tmp_stingere;
  -- the obligations as loaded; their CODTRANSA are the credit tranches the document touches
  INSERT INTO pg_temp.tmp_obligpif_initial SELECT * FROM pg_temp.tmp_obligpif;
  INSERT INTO pg_temp.tmp_trezorext_ini SELECT * FROM pg_temp.tmp_trezorext;
  INSERT INTO pg_temp.tmp_trezor1ext_ini SELECT * FROM pg_temp.tmp_trezor1ext;
END $$;

CREATE OR REPLACE FUNCTION pkg_trezor_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_trezor_empty_trezor_temptables();
  INSERT INTO pg_temp.tmp_trezor (codtrezor) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_trezor_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM trezor WHERE codtrezor = pcod FOR UPDATE NOWAIT;
END $$;

-- Writes the working tables back and answers the document's code in precid. Rows the user removed go (settlements
-- first, the lines last); new rows get their keys, and the rows that name them follow.
CREATE OR REPLACE FUNCTION pkg_trezor_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  tip numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codtrezor), max(tipdoc) INTO n, vechi, tip FROM pg_temp.tmp_trezor;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_TREZOR)', n));
  END IF;
  IF pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN
    id := nextval('seq_trezor');
  ELSE
    id := vechi;
    IF NOT EXISTS (SELECT 1 FROM trezor WHERE codtrezor = id) THEN
      PERFORM qlv_eroare(format('Documentul %s nu mai exista', id));
    END IF;
  END IF;
  UPDATE pg_temp.tmp_trezor SET codtrezor = id;
  UPDATE pg_temp.tmp_trezor1 SET codtrezor = id;
  UPDATE pg_temp.tmp_trezorext SET codtrezor = id;
  PERFORM qlv_trezor_chei_noi('tmp_trezor1', 'codtrezor1', 'seq_trezor1',
                              ARRAY['tmp_general.coddoc', 'tmp_obligpif.codtrezor1', 'tmp_trezor1ext.codtrezor1']);
  PERFORM qlv_trezor_chei_noi('tmp_general', 'codgeneral', 'seq_general', ARRAY['tmp_obligpif.codgeneral']);
  PERFORM qlv_trezor_chei_noi('tmp_obligpif', 'codobligpif', 'seq_obligpif',
                              ARRAY['tmp_stingere.codstingatorpif', 'tmp_stingere.codstinspif', 'tmp_obligpif.codobligasociat']);
  PERFORM qlv_trezor_chei_noi('tmp_stingere', 'codstingere', 'seq_stingere', NULL);
  PERFORM qlv_trezor_chei_noi('tmp_trezorext', 'codtrezorext', 'seq_trezorext', NULL);
  PERFORM qlv_trezor_chei_noi('tmp_trezor1ext', 'codtrezor1ext', 'seq_trezor1ext', NULL);
  UPDATE pg_temp.tmp_general SET tipdoc = tip;

  DELETE FROM stingere s USING obligpif o, trezor1 l
   WHERE s.codstingatorpif = o.codobligpif AND o.codtrezor1 = l.codtrezor1 AND l.codtrezor = id
     AND s.codstingere NOT IN (SELECT codstingere FROM pg_temp.tmp_stingere);
  DELETE FROM obligpif o USING trezor1 l
   WHERE o.codtrezor1 = l.codtrezor1 AND l.codtrezor = id
     AND o.codobligpif NOT IN (SELECT codobligpif FROM pg_temp.tmp_obligpif);
  DELETE FROM general g USING trezor1 l
   WHERE g.coddoc = l.codtrezor1 AND g.tipdoc = tip AND l.codtrezor = id
     AND g.codgeneral NOT IN (SELECT codgeneral FROM pg_temp.tmp_general);
  DELETE FROM trezor1ext e USING trezor1 l
   WHERE e.codtrezor1 = l.codtrezor1 AND l.codtrezor = id
     AND e.codtrezor1ext NOT IN (SELECT codtrezor1ext FROM pg_temp.tmp_trezor1ext);
  DELETE FROM trezorext WHERE codtrezor = id AND codtrezorext NOT IN (SELECT codtrezorext FROM pg_temp.tmp_trezorext);
  DELETE FROM trezor1 WHERE codtrezor = id AND codtrezor1 NOT IN (SELECT codtrezor1 FROM pg_temp.tmp_trezor1);

  PERFORM qlv_trezor_scrie('trezor', 'tmp_trezor', 'codtrezor');
  PERFORM qlv_trezor_scrie('trezor1', 'tmp_trezor1', 'codtrezor1');
  PERFORM qlv_trezor_scrie('general', 'tmp_general', 'codgeneral');
  PERFORM qlv_trezor_scrie('obligpif', 'tmp_obligpif', 'codobligpif');
  PERFORM qlv_trezor_scrie('stingere', 'tmp_stingere', 'codstingere');
  PERFORM qlv_oblig_rest_dupa_scriere(ARRAY(SELECT codobligpif FROM pg_temp.tmp_obligpif));
  PERFORM qlv_trezor_scrie('trezorext', 'tmp_trezorext', 'codtrezorext');
  PERFORM qlv_trezor_scrie('trezor1ext', 'tmp_trezor1ext', 'codtrezor1ext');
  PERFORM qlv_jurnal_document_scrie(tip, id);
  precid := id;
END $$;

-- Settlements, obligations and parts of the lines go with the document; a document whose obligations another
-- document settles stays (the settlement's key refuses).
CREATE OR REPLACE FUNCTION pkg_trezor_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM stingere s JOIN obligpif o ON o.codobligpif = s.codstinspif
               JOIN trezor1 l ON l.codtrezor1 = o.codtrezor1
              WHERE l.codtrezor = pcod
                AND s.codstingatorpif NOT IN (SELECT o2.codobligpif FROM obligpif o2 JOIN trezor1 l2
                                                ON l2.codtrezor1 = o2.codtrezor1 WHERE l2.codtrezor = pcod)) THEN
    PERFORM qlv_eroare('Documentul are obligatii stinse de alte documente si nu poate fi sters !');
  END IF;
  -- what the document's payments fed into the prepaid expenses and the values its settlements held locked go too
  -- (the client asked before deleting prepaid expenses)
  DELETE FROM cheltavans c USING obligpif o, trezor1 l
   WHERE c.codobligpif = o.codobligpif AND o.codtrezor1 = l.codtrezor1 AND l.codtrezor = pcod;
  DELETE FROM obligpiflock k USING obligpif o, trezor1 l
   WHERE k.codstingatorpif = o.codobligpif AND o.codtrezor1 = l.codtrezor1 AND l.codtrezor = pcod;
  DELETE FROM stingere s USING obligpif o, trezor1 l
   WHERE s.codstingatorpif = o.codobligpif AND o.codtrezor1 = l.codtrezor1 AND l.codtrezor = pcod;
  DELETE FROM general g USING trezor t, trezor1 l
   WHERE g.coddoc = l.codtrezor1 AND g.tipdoc = t.tipdoc AND l.codtrezor = t.codtrezor AND t.codtrezor = pcod;
  DELETE FROM obligpif o USING trezor1 l WHERE o.codtrezor1 = l.codtrezor1 AND l.codtrezor = pcod;
  DELETE FROM trezor1 WHERE codtrezor = pcod;
  PERFORM qlv_jurnal_document_sterge((SELECT tipdoc FROM trezor WHERE codtrezor = pcod), pcod);
  DELETE FROM trezor WHERE codtrezor = pcod;
END $$;

-- The number and book the document had before the edit (0, 0 for a new one): the save releases the right one.
CREATE OR REPLACE FUNCTION pkg_trezor_setnrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_TREZOR.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_TREZOR.CARNET_I', COALESCE(pcarnet, 0)::text, false);
END $$;

-- ---- views -----------------------------------------------------------------------------------------------------
CREATE OR REPLACE VIEW v_lista_trezor AS
  SELECT t.codtrezor, t.tipdoc, t.datadoc, t.numedoc, t.an, t.luna, t.codbanca, t.subunitatea, t.operat, t.blocat,
         t.userid, t.listat
    FROM trezor t;
CREATE OR REPLACE VIEW v_justificare_avans AS
  SELECT t.codtrezor, t.datadoc, EXTRACT(DAY FROM t.datadoc) AS ziua, t.numedoc, p.nume, p.prenume, t.operat,
         t.blocat, t.tipdoc, m.simbol AS simbmoneda,
         (SELECT sum(t1.valdoc) FROM trezor1 t1 WHERE t1.codtrezor = t.codtrezor) AS valoare,
         t.datacreare, t.nrdoc, t.seriadoc, t.an, t.luna, t.subunitatea, t.userid
    FROM trezor t
    LEFT JOIN npers p ON p.codpers = t.codbanca
    LEFT JOIN nmonede m ON m.codmoneda = COALESCE(t.monedapers, 0)
   WHERE t.tipdoc = 33;

-- An open account in a currency, the lowest code first: a cash register (kept under bank 1, the cash registers'
-- bank) or a bank account (any other bank); 0 when there is none.
CREATE OR REPLACE FUNCTION pkg_conturibanci_get_o_casa_in_moneda(quelvar_result INOUT numeric, pmoneda INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT min(codbankcont) FROM nbankcont WHERE codbank = 1 AND COALESCE(codmoneda, 0) = pmoneda
                      AND datainkis IS NULL), 0), pmoneda
$$;
CREATE OR REPLACE FUNCTION pkg_conturibanci_get_o_banca_in_moneda(quelvar_result INOUT numeric, pmoneda INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT min(codbankcont) FROM nbankcont WHERE codbank <> 1 AND COALESCE(codmoneda, 0) = pmoneda
                      AND datainkis IS NULL), 0), pmoneda
$$;
