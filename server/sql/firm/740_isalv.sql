-- Output documents after their save and around their delete: the number before the edit, the receipts taken into
-- a document (central and workstation), the receipt links left pending while a workstation was unreachable, the
-- restaurant orders reduced, the client-order lines closed, the inventory objects and the coherence checks of the
-- saved document, the transport lines; and the user's extension rows of a document and its lines.

-- the receipt links a report could not make: one JSON array per document
ALTER TABLE bonlinkerr ADD COLUMN IF NOT EXISTS bonuri text;
CREATE SEQUENCE IF NOT EXISTS seq_bonlinkerr_codbonlinkerr START 1000;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS codiesretail numeric;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS codmonetar numeric, ADD COLUMN IF NOT EXISTS exclusplata numeric DEFAULT 0;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS codlocatie numeric;
ALTER TABLE iesiriretail ADD COLUMN IF NOT EXISTS codies numeric;

-- restaurant orders and their rests taken into documents; the report periods a workstation remembers
CREATE TABLE IF NOT EXISTS restcmd (
  codrestcmd numeric PRIMARY KEY,
  diminuat numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS restraportz (
  codpostretail numeric,
  datastart varchar(20),
  dataend varchar(20)
);
-- the lines of transport documents: which document a transport carries
CREATE TABLE IF NOT EXISTS transport1 (
  codtransport1 numeric PRIMARY KEY,
  codtransport numeric,
  coddoc numeric,
  tipdoc numeric
);

-- The number, book, certificate number and certificate book of the output document as they were when the edit
-- began (0 for a new one).
CREATE OR REPLACE FUNCTION pkg_iesiri_setnrdoc_i(pnrdoc numeric, pcarnetdoc numeric, pnrcertif numeric,
                                                 pcarnetcertif numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_IESIRI.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_IESIRI.CARNETDOC_I', COALESCE(pcarnetdoc, 0)::text, false);
  PERFORM set_config('PKG_IESIRI.NRCERTIF_I', COALESCE(pnrcertif, 0)::text, false);
  PERFORM set_config('PKG_IESIRI.CARNETCERTIF_I', COALESCE(pcarnetcertif, 0)::text, false);
END $$;

-- An output document that the after-save steps name must exist.
CREATE OR REPLACE FUNCTION pkg_iesiri_doc_existent(pcodies numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM iesiri WHERE codies = pcodies) THEN
    PERFORM qlv_eroare(format('Documentul %s nu exista', pcodies));
  END IF;
END $$;

-- Stand-in: attachments: no attachment register is kept by this server; the call is accepted for a
-- document that exists.
CREATE OR REPLACE FUNCTION pkg_iesiri_preia_atasamente_comenzi(pcodies numeric, ptipdoc numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_iesiri_doc_existent(pcodies)
$$;

-- Stand-in: inventory objects: the register of inventory objects is not kept by this server; the
-- calls are accepted for a document that exists and refused for one that does not.
CREATE OR REPLACE FUNCTION pkg_iesiri_solve_obinv(pcodies numeric, pcodclasif numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_iesiri_doc_existent(pcodies)
$$;
CREATE OR REPLACE FUNCTION pkg_iesiri_solve_diminuare_obinv(pcodies numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_iesiri_doc_existent(pcodies)
$$;

-- Stand-in: fixed assets: the new receptions of fixed assets are not kept apart by this server; the
-- coherence check accepts a document that exists.
CREATE OR REPLACE FUNCTION pkg_iesiri_check_coerenta_nirnou_mf(pcodies numeric, ptipdoc numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT pkg_iesiri_doc_existent(pcodies)
$$;

-- The sales listed in TMP_MANEVRA are taken over into cash-register report pcodmonetar.
CREATE OR REPLACE FUNCTION pkg_emulare_set_bonuri_preluate(pcodmonetar numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_manevra');
  UPDATE emulare SET preluat = 1, codmonetar = pcodmonetar
   WHERE codemulare IN (SELECT codunic FROM pg_temp.tmp_manevra);
END $$;

-- A report period of a workstation (start and end as "dd.mm.yyyy hh:nn"), remembered once.
CREATE OR REPLACE FUNCTION pkg_restaurant_memo_restraportz(pcodpostretail numeric, pdatastart varchar,
                                                          pdataend varchar) RETURNS void LANGUAGE sql
SET search_path FROM CURRENT AS $$
  INSERT INTO restraportz (codpostretail, datastart, dataend)
  SELECT pcodpostretail, pdatastart, pdataend
   WHERE NOT EXISTS (SELECT 1 FROM restraportz WHERE codpostretail = pcodpostretail AND datastart = pdatastart
                        AND dataend = pdataend)
$$;

-- The restaurant orders listed in TMP_MANEVRA had their rest taken into a document.
CREATE OR REPLACE FUNCTION pkg_restaurant_set_cmd_diminuate() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_manevra');
  UPDATE restcmd SET diminuat = 1 WHERE codrestcmd IN (SELECT codunic FROM pg_temp.tmp_manevra);
END $$;

-- A client-order line whose accepted rest the user gave up: nothing more is expected on it, and the stock it kept
-- reserved goes.
CREATE OR REPLACE FUNCTION pkg_comanda_inchide_linie_comanda(pcodcomanda1 numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  UPDATE comanda1 SET restacceptat = 0 WHERE codcomanda1 = pcodcomanda1;
  DELETE FROM rezervats WHERE codcomanda1 = pcodcomanda1;
$$;

-- a delivery total remembers whether a source or production link holds it
UPDATE qlv_temp_def SET coloane = coloane || ', link numeric DEFAULT 0'
 WHERE nume = 'tmp_livrtot' AND coloane NOT LIKE '%, link numeric%';

-- The user's extension rows of output documents: one header row and one row per line, in the extension tables of
-- the document's kind. Their working tables take the fields the firm configured; the package reads and writes
-- them with the document.
CREATE OR REPLACE FUNCTION pkg_iesiri_tabele_extensie(ptipdoc numeric, OUT antet text, OUT linii text)
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN ptipdoc IN (19, 20, 26) THEN 'iesiriext' WHEN ptipdoc = 14 THEN 'diminext'
              WHEN ptipdoc = 15 THEN 'maririext' WHEN ptipdoc = 16 THEN 'monetarext' WHEN ptipdoc = 21 THEN 'iesbf'
              WHEN ptipdoc = 23 THEN 'iessub' WHEN ptipdoc = 24 THEN 'bonconsext' END,
         CASE WHEN ptipdoc IN (19, 20, 26) THEN 'iesiri1ext' WHEN ptipdoc = 14 THEN 'dimin1ext'
              WHEN ptipdoc = 15 THEN 'mariri1ext' WHEN ptipdoc = 16 THEN 'monetar1ext' WHEN ptipdoc = 21 THEN 'ies1bf'
              WHEN ptipdoc = 23 THEN 'ies1sub' WHEN ptipdoc = 24 THEN 'boncons1ext' END
$$;

-- The fields of the firm's extension table that its working table lacks are added to it.
CREATE OR REPLACE FUNCTION pkg_iesiri_completeaza_tmp_extensie(ptabela text) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  f record;
BEGIN
  IF to_regclass(format('%I', ptabela)) IS NULL OR to_regclass(format('pg_temp.%I', 'tmp_' || ptabela)) IS NULL THEN
    RETURN;
  END IF;
  FOR f IN SELECT a.attname, format_type(a.atttypid, a.atttypmod) AS tip FROM pg_attribute a
            WHERE a.attrelid = to_regclass(format('%I', ptabela)) AND a.attnum > 0 AND NOT a.attisdropped
              AND NOT EXISTS (SELECT 1 FROM pg_attribute t WHERE t.attrelid = to_regclass(format('pg_temp.%I',
                                'tmp_' || ptabela)) AND t.attname = a.attname AND t.attnum > 0 AND NOT t.attisdropped)
            ORDER BY a.attnum LOOP
    EXECUTE format('ALTER TABLE pg_temp.%I ADD COLUMN %I %s', 'tmp_' || ptabela, f.attname, f.tip);
  END LOOP;
END $$;

-- The module asks for its extension working tables before its tables open.
CREATE OR REPLACE FUNCTION pkg_iesiri_tmp_ext() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['iesiriext', 'iesiri1ext', 'monetarext', 'monetar1ext', 'bonconsext', 'boncons1ext',
                           'diminext', 'dimin1ext', 'maririext', 'mariri1ext', 'iessub', 'ies1sub', 'iesbf',
                           'ies1bf'] LOOP
    CALL create_qlv_temp('tmp_' || t);
    PERFORM pkg_iesiri_completeaza_tmp_extensie(t);
  END LOOP;
END $$;

ALTER FUNCTION pkg_iesiri_empty_iesiri_temptables() RENAME TO pkg_iesiri_empty_iesiri_temptables_doc;
CREATE FUNCTION pkg_iesiri_empty_iesiri_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  PERFORM pkg_iesiri_empty_iesiri_temptables_doc();
  FOREACH t IN ARRAY ARRAY['iesiriext', 'iesiri1ext', 'monetarext', 'monetar1ext', 'bonconsext', 'boncons1ext',
                           'diminext', 'dimin1ext', 'maririext', 'mariri1ext', 'iessub', 'ies1sub', 'iesbf',
                           'ies1bf'] LOOP
    PERFORM pkg_iesiri_completeaza_tmp_extensie(t);
  END LOOP;
END $$;

ALTER FUNCTION pkg_iesiri_sp_gotorecord(numeric) RENAME TO pkg_iesiri_sp_gotorecord_doc;
CREATE FUNCTION pkg_iesiri_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  e record;
  c text;
BEGIN
  PERFORM pkg_iesiri_sp_gotorecord_doc(pcod);
  SELECT * INTO e FROM pkg_iesiri_tabele_extensie((SELECT tipdoc FROM iesiri WHERE codies = pcod));
  IF e.antet IS NOT NULL AND to_regclass(format('%I', e.antet)) IS NOT NULL THEN
    c := pkg_intrari_coloane_comune('tmp_' || e.antet, e.antet);
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE codies = $1', 'tmp_' || e.antet, c, c, e.antet)
      USING pcod;
  END IF;
  IF e.linii IS NOT NULL AND to_regclass(format('%I', e.linii)) IS NOT NULL THEN
    c := pkg_intrari_coloane_comune('tmp_' || e.linii, e.linii);
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE codies1 IN (SELECT codies1 FROM iesiri1 '
                   'WHERE codies = $1)', 'tmp_' || e.linii, c, c, e.linii) USING pcod;
  END IF;
END $$;

ALTER FUNCTION pkg_iesiri_sp_postrecords(numeric, numeric) RENAME TO pkg_iesiri_sp_postrecords_doc;
CREATE FUNCTION pkg_iesiri_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  e record;
  c text;
  vechi numeric[];
  indecsi numeric[];
BEGIN
  -- the lines' temporary codes, by their local index, for the rows that point at them
  SELECT array_agg(codies1 ORDER BY indexlocal), array_agg(indexlocal ORDER BY indexlocal) INTO vechi, indecsi
    FROM pg_temp.tmp_iesiri1;
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_iesiri_sp_postrecords_doc(pnew, precid) r;
  SELECT * INTO e FROM pkg_iesiri_tabele_extensie((SELECT tipdoc FROM pg_temp.tmp_iesiri));
  IF e.antet IS NOT NULL AND to_regclass(format('%I', e.antet)) IS NOT NULL
     AND to_regclass(format('pg_temp.%I', 'tmp_' || e.antet)) IS NOT NULL THEN
    PERFORM qlv_extensie_scrie(e.antet, 'codies', precid, 'seq_' || e.antet || '_' || pkg_cfgtables_cheie(e.antet));
  END IF;
  IF e.linii IS NOT NULL AND to_regclass(format('%I', e.linii)) IS NOT NULL
     AND to_regclass(format('pg_temp.%I', 'tmp_' || e.linii)) IS NOT NULL THEN
    EXECUTE format('UPDATE pg_temp.%I x SET codies1 = l.codies1 FROM pg_temp.tmp_iesiri1 l, unnest($1, $2) AS v(vechi, '
                   'indexlocal) WHERE v.vechi = x.codies1 AND l.indexlocal = v.indexlocal AND v.vechi <> l.codies1',
                   'tmp_' || e.linii) USING vechi, indecsi;
    -- rows of lines that are gone go with them
    EXECUTE format('DELETE FROM pg_temp.%I WHERE codies1 NOT IN (SELECT codies1 FROM pg_temp.tmp_iesiri1)',
                   'tmp_' || e.linii);
    EXECUTE format('UPDATE pg_temp.%I SET %I = nextval(%L) WHERE COALESCE(%I, 0) <= 0', 'tmp_' || e.linii,
                   pkg_cfgtables_cheie(e.linii), 'seq_' || e.linii || '_' || pkg_cfgtables_cheie(e.linii),
                   pkg_cfgtables_cheie(e.linii));
    EXECUTE format('DELETE FROM %I WHERE codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = $1)', e.linii)
      USING precid;
    c := pkg_intrari_coloane_comune('tmp_' || e.linii, e.linii);
    EXECUTE format('INSERT INTO %I (%s) SELECT %s FROM pg_temp.%I', e.linii, c, c, 'tmp_' || e.linii);
  END IF;
END $$;

ALTER FUNCTION pkg_iesiri_sp_deleterecord(numeric) RENAME TO pkg_iesiri_sp_deleterecord_doc;
CREATE FUNCTION pkg_iesiri_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  e record;
BEGIN
  SELECT * INTO e FROM pkg_iesiri_tabele_extensie((SELECT tipdoc FROM iesiri WHERE codies = pcod));
  IF e.linii IS NOT NULL AND to_regclass(format('%I', e.linii)) IS NOT NULL THEN
    EXECUTE format('DELETE FROM %I WHERE codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = $1)', e.linii)
      USING pcod;
  END IF;
  IF e.antet IS NOT NULL THEN
    PERFORM qlv_extensie_sterge(e.antet, 'codies', pcod);
  END IF;
  PERFORM pkg_iesiri_sp_deleterecord_doc(pcod);
END $$;

-- Every extension table of an output kind that exists carries its own key and the sequence the save takes new keys
-- from (the output lines' table was made with the line's code as its only column).
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['iesiriext', 'iesiri1ext', 'monetarext', 'monetar1ext', 'bonconsext', 'boncons1ext',
                           'diminext', 'dimin1ext', 'maririext', 'mariri1ext', 'iessub', 'ies1sub', 'iesbf',
                           'ies1bf'] LOOP
    IF to_regclass(t) IS NOT NULL THEN
      EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS %I numeric', t, pkg_cfgtables_cheie(t));
      EXECUTE format('CREATE SEQUENCE IF NOT EXISTS %I', 'seq_' || t || '_' || pkg_cfgtables_cheie(t));
    END IF;
  END LOOP;
END $$;
