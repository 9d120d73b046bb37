-- Customs imports (document type 5): the customs header and lines, the extension rows of the header and lines,
-- the working tables the client reads by position, the package that loads, locks, saves and deletes one document
-- with its invoice lines, receipt notes, stock lines, serials, delivery notes and obligations, the browse views,
-- and the transport distribution state of the session.

ALTER TABLE dvi ADD COLUMN IF NOT EXISTS valtotala numeric;
ALTER TABLE dvi1
  ADD COLUMN IF NOT EXISTS codintr1 numeric,
  ADD COLUMN IF NOT EXISTS tiplinie varchar(1),
  ADD COLUMN IF NOT EXISTS indexlocal numeric,
  ADD COLUMN IF NOT EXISTS pretimport numeric,
  ADD COLUMN IF NOT EXISTS pretvaluta numeric,
  ADD COLUMN IF NOT EXISTS pretoriginal numeric,
  ADD COLUMN IF NOT EXISTS tva numeric,
  ADD COLUMN IF NOT EXISTS umsec numeric,
  ADD COLUMN IF NOT EXISTS addim numeric,
  ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS cant numeric,
  ADD COLUMN IF NOT EXISTS valoaretaxe numeric,
  ADD COLUMN IF NOT EXISTS contdiscount numeric,
  ADD COLUMN IF NOT EXISTS pumaximal numeric,
  ADD COLUMN IF NOT EXISTS tvaneded numeric,
  ADD COLUMN IF NOT EXISTS denobiect varchar(200),
  ADD COLUMN IF NOT EXISTS denum varchar(20),
  ADD COLUMN IF NOT EXISTS paritate numeric,
  ADD COLUMN IF NOT EXISTS proctva numeric,
  ADD COLUMN IF NOT EXISTS valoare numeric,
  ADD COLUMN IF NOT EXISTS infosuplim varchar(200),
  ADD COLUMN IF NOT EXISTS masa numeric,
  ADD COLUMN IF NOT EXISTS volum numeric,
  ADD COLUMN IF NOT EXISTS gestimplicita numeric,
  ADD COLUMN IF NOT EXISTS contserv numeric,
  ADD COLUMN IF NOT EXISTS simbolcontserv varchar(30),
  ADD COLUMN IF NOT EXISTS codtva numeric,
  ADD COLUMN IF NOT EXISTS codaccize numeric,
  ADD COLUMN IF NOT EXISTS codtaxa1 numeric,
  ADD COLUMN IF NOT EXISTS codtaxa2 numeric,
  ADD COLUMN IF NOT EXISTS gestact numeric,
  ADD COLUMN IF NOT EXISTS cursfacturaavans numeric,
  ADD COLUMN IF NOT EXISTS codobligstorno numeric,
  ADD COLUMN IF NOT EXISTS procadaos numeric,
  ADD COLUMN IF NOT EXISTS tg date,
  ADD COLUMN IF NOT EXISTS codcentru numeric,
  ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS d1 numeric,
  ADD COLUMN IF NOT EXISTS d2 numeric,
  ADD COLUMN IF NOT EXISTS d3 numeric,
  ADD COLUMN IF NOT EXISTS codintern varchar(50),
  ADD COLUMN IF NOT EXISTS codextern varchar(50),
  ADD COLUMN IF NOT EXISTS codaccizedvi varchar(30);
-- User extension rows of an import's header and lines: the column after the key names the owner; the extension
-- editor adds the others.
CREATE TABLE IF NOT EXISTS invoiceext (codinvoiceext numeric PRIMARY KEY, codintr numeric);
CREATE TABLE IF NOT EXISTS invoice1ext (codinvoice1ext numeric PRIMARY KEY, codintr1 numeric);
ALTER TABLE cheltavans ADD COLUMN IF NOT EXISTS codintr1 numeric;
-- keys of the tables that have no sequence of their own, far from the ranges the others use
CREATE SEQUENCE IF NOT EXISTS seq_dvi_chei START 50000000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_dvi1', NULL, 'coddvi1 numeric, coddvi numeric, codintr1 numeric, tiplinie varchar(1), indexlocal numeric, pretimport numeric, pretvaluta numeric, pretoriginal numeric, tva numeric, umsec numeric, addim numeric, codobiect numeric, cant numeric, valoaretaxe numeric, contdiscount numeric, pumaximal numeric, tvaneded numeric, denobiect varchar(200), denum varchar(20), paritate numeric, proctva numeric, valoare numeric, infosuplim varchar(200), masa numeric, volum numeric, gestimplicita numeric, contserv numeric, simbolcontserv varchar(30), codtva numeric, codaccize numeric, codtaxa1 numeric, codtaxa2 numeric, gestact numeric, cursfacturaavans numeric, codobligstorno numeric, procadaos numeric, tg date, codcentru numeric, codanalizanod numeric, d1 numeric, d2 numeric, d3 numeric, codintern varchar(50), codextern varchar(50), codaccizedvi varchar(30)'),
  ('tmp_invoiceext', NULL, 'codinvoiceext numeric, codintr numeric'),
  ('tmp_invoiceext_ini', NULL, 'codinvoiceext numeric, codintr numeric'),
  ('tmp_invoice1ext', NULL, 'codinvoice1ext numeric, codintr1 numeric'),
  ('tmp_invoice1ext_ini', NULL, 'codinvoice1ext numeric, codintr1 numeric')
ON CONFLICT (nume) DO UPDATE SET baza = EXCLUDED.baza, coloane = EXCLUDED.coloane;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_intrlink_initial', NULL, 'codintr1 numeric, codliniecomanda numeric, codlinieaviz numeric, cant numeric, monedaaviz numeric, cursaviz numeric, pretaviz numeric, tvaaviz numeric, cantaviz numeric, dataaviz date, datacomanda date, actualizpret numeric, subunitaviz numeric')
ON CONFLICT (nume) DO NOTHING;

-- The firm tables an import is saved into keep the columns of their working tables, so that a document reads back
-- as it was written. Left as they stand: NIRSTOC (another working table is laid out like it), LIVR1, and the serial
-- text of NIRSER (routines of other documents name a variable like those columns).
DO $$
DECLARE
  d record;
  c text;
BEGIN
  FOR d IN SELECT v.tmp, v.firma, q.coloane FROM (VALUES
      ('tmp_dvi1', 'dvi1'), ('tmp_nir', 'nir'), ('tmp_nirser', 'nirser'), ('tmp_livr', 'livr'),
      ('tmp_livrtot', 'livrtot'), ('tmp_livrval', 'livrval'), ('tmp_general', 'general'), ('tmp_obligpif', 'obligpif'),
      ('tmp_stingere', 'stingere'), ('tmp_intrlink', 'intrlink'), ('tmp_intrari1', 'intrari1'),
      ('tmp_intrari', 'intrari'), ('tmp_dvi', 'dvi'))
      AS v(tmp, firma) JOIN qlv_temp_def q ON q.nume = v.tmp WHERE q.coloane IS NOT NULL LOOP
    FOREACH c IN ARRAY string_to_array(d.coloane, ', ') LOOP
      IF NOT (d.firma = 'nirser' AND split_part(trim(c), ' ', 1) = 'serie')
         AND NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = to_regclass(current_schema() || '.' || d.firma)
                            AND a.attname = split_part(trim(c), ' ', 1) AND a.attnum > 0 AND NOT a.attisdropped) THEN
        EXECUTE format('ALTER TABLE %I ADD COLUMN %s', d.firma, trim(c));
      END IF;
    END LOOP;
  END LOOP;
END $$;

-- The working tables of one import, emptied (the header's clear-all procedure).
CREATE OR REPLACE FUNCTION pkg_dvi_empty_dvi_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_intrari', 'tmp_intrari1', 'tmp_intrlink', 'tmp_intrlink_initial', 'tmp_nir',
                           'tmp_nirstoc', 'tmp_nirstoc1', 'tmp_nirser', 'tmp_livr', 'tmp_livrtot', 'tmp_livr1',
                           'tmp_livr1_initial', 'tmp_livrval', 'tmp_general', 'tmp_obligpif', 'tmp_obligpif_initial',
                           'tmp_stingere', 'tmp_stingere_initial', 'tmp_dvi', 'tmp_dvi1', 'tmp_iopartdoc',
                           'tmp_iopartvama', 'tmp_jurnal', 'tmp_jurnal1', 'tmp_rulaj', 'tmp_invoiceext',
                           'tmp_invoice1ext', 'tmp_invoiceext_ini', 'tmp_invoice1ext_ini'] LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
END $$;

-- The document's rows of a firm table, as a condition on its alias f: pcod is the document.
CREATE OR REPLACE FUNCTION pkg_dvi_conditie(pfirm varchar) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE pfirm
    WHEN 'intrari1' THEN 'f.codintr = $1'
    WHEN 'intrlink' THEN 'f.codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = $1)'
    WHEN 'dvi' THEN 'f.codintr = $1'
    WHEN 'dvi1' THEN 'f.coddvi IN (SELECT coddvi FROM dvi WHERE codintr = $1)'
    WHEN 'nir' THEN 'f.codintr = $1'
    WHEN 'nirstoc' THEN 'f.codnir IN (SELECT codnir FROM nir WHERE codintr = $1)'
    WHEN 'nirser' THEN 'f.codnirstoc IN (SELECT s.codnirstoc FROM nirstoc s JOIN nir n ON n.codnir = s.codnir '
                       'WHERE n.codintr = $1)'
    WHEN 'livr' THEN 'f.codintr = $1'
    WHEN 'livrtot' THEN 'f.codlivr IN (SELECT codlivr FROM livr WHERE codintr = $1)'
    WHEN 'livr1' THEN 'f.codlivr IN (SELECT codlivr FROM livr WHERE codintr = $1)'
    WHEN 'livrval' THEN 'f.codlivr1 IN (SELECT l1.codlivr1 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr '
                        'WHERE l.codintr = $1)'
    WHEN 'invoiceext' THEN 'f.codintr = $1'
    WHEN 'invoice1ext' THEN 'f.codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = $1)'
  END
$$;

-- Loads import pcod into this session's working tables, with the copies the save compares with.
CREATE OR REPLACE FUNCTION pkg_dvi_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  PERFORM pkg_dvi_empty_dvi_temptables();
  PERFORM pkg_intrari_incarca('tmp_intrari', 'intrari', 'f.codintr = $1', pcod);
  FOREACH t IN ARRAY ARRAY['intrari1', 'intrlink', 'dvi', 'dvi1', 'nir', 'nirstoc', 'nirser', 'livr', 'livrtot', 'livr1',
                           'livrval', 'invoiceext', 'invoice1ext'] LOOP
    PERFORM pkg_intrari_incarca('tmp_' || t, t, pkg_dvi_conditie(t), pcod);
  END LOOP;
  PERFORM pkg_receptii_serii_citite();
  PERFORM qlv_oblig_document_citeste(5, pcod);
  -- a stock line keeps no parity of its own (its quantities are in the main unit), and the save compares prices,
  -- mark-ups and accounting types with those loaded
  UPDATE pg_temp.tmp_nirstoc SET paritate = COALESCE(paritate, 1), pretinitial = pret, adaosinitial = adaos,
                                 codioartinitial = codioart;
  -- the name the checks' messages show: the customs line's, else the article object's
  UPDATE pg_temp.tmp_nirstoc s SET denobiect = COALESCE(d.denobiect, o.denobiect)
    FROM pg_temp.tmp_nirstoc x LEFT JOIN pg_temp.tmp_dvi1 d ON d.coddvi1 = x.coddvi1
    LEFT JOIN nartobj o ON o.codobiect = x.codobiect
   WHERE x.codnirstoc = s.codnirstoc AND s.denobiect IS NULL;
  INSERT INTO pg_temp.tmp_intrlink_initial SELECT * FROM pg_temp.tmp_intrlink;
  INSERT INTO pg_temp.tmp_livr1_initial SELECT * FROM pg_temp.tmp_livr1;
  INSERT INTO pg_temp.tmp_invoiceext_ini SELECT * FROM pg_temp.tmp_invoiceext;
  INSERT INTO pg_temp.tmp_invoice1ext_ini SELECT * FROM pg_temp.tmp_invoice1ext;
END $$;

-- A new import: one blank header (code 0 until it is saved) over empty working tables.
CREATE OR REPLACE FUNCTION pkg_dvi_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_dvi_empty_dvi_temptables();
  INSERT INTO pg_temp.tmp_intrari (codintr) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_dvi_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM intrari WHERE codintr = pcod FOR UPDATE NOWAIT;
END $$;

-- The stored rows of import pcod, children first (the header stays); its obligations are kept apart.
CREATE OR REPLACE FUNCTION pkg_dvi_sterge_detalii(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['livrval', 'livr1', 'livrtot', 'livr', 'nirser', 'nirstoc', 'nir', 'dvi1', 'dvi',
                           'intrlink', 'invoice1ext', 'invoiceext', 'intrari1'] LOOP
    EXECUTE format('DELETE FROM %I f WHERE %s', t, pkg_dvi_conditie(t)) USING pcod;
  END LOOP;
END $$;

-- Writes the import of the working tables back; precid gets its code. Rows still carrying a temporary key
-- (0, none or negative) take new codes, and what points at a negative key follows it.
CREATE OR REPLACE FUNCTION pkg_dvi_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  id numeric;
  c text;
  t text;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_intrari;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_INTRARI)', n));
  END IF;
  SELECT codintr INTO id FROM pg_temp.tmp_intrari;
  c := pkg_intrari_coloane_comune('tmp_intrari', 'intrari');
  IF pnew = 1 OR COALESCE(id, 0) <= 0 THEN
    id := nextval('seq_intrari');
    UPDATE pg_temp.tmp_intrari SET codintr = id, tipdoc = 5;
    EXECUTE format('INSERT INTO intrari (%s) SELECT %s FROM pg_temp.tmp_intrari', c, c);
  ELSE
    EXECUTE format('UPDATE intrari f SET (%s) = (SELECT %s FROM pg_temp.tmp_intrari) WHERE f.codintr = $1', c, c)
      USING id;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 0 THEN
      PERFORM qlv_eroare(format('Documentul %s nu mai exista', id));
    END IF;
  END IF;
  UPDATE intrari SET subunitatea = subunitate WHERE codintr = id;
  -- what the stored deliveries took goes back first; the saved ones take it again below
  PERFORM pkg_stoc_livrari('codintr', id, 1);
  PERFORM qlv_trezor_chei_noi('tmp_intrari1', 'codintr1', 'seq_intrari1',
                              ARRAY['tmp_intrlink.codintr1', 'tmp_dvi1.codintr1', 'tmp_nirstoc.codintr1',
                                    'tmp_livr1.codintr1', 'tmp_invoice1ext.codintr1']);
  PERFORM qlv_trezor_chei_noi('tmp_dvi', 'coddvi', 'seq_dvi', ARRAY['tmp_dvi1.coddvi']);
  -- a total delivery line names its customs line in codiesint1
  PERFORM qlv_trezor_chei_noi('tmp_dvi1', 'coddvi1', 'seq_dvi_chei',
                              ARRAY['tmp_nirstoc.coddvi1', 'tmp_livr1.coddvi1', 'tmp_livrtot.codiesint1']);
  PERFORM qlv_trezor_chei_noi('tmp_nir', 'codnir', 'seq_nir', ARRAY['tmp_nirstoc.codnir']);
  PERFORM qlv_trezor_chei_noi('tmp_nirstoc', 'codnirstoc', 'seq_dvi_chei',
                              ARRAY['tmp_nirser.codnirstoc', 'tmp_livr1.codnirstoc']);
  PERFORM qlv_trezor_chei_noi('tmp_nirser', 'codnirser', 'seq_nirser', ARRAY['tmp_livr1.codnirser']);
  PERFORM qlv_trezor_chei_noi('tmp_livr', 'codlivr', 'seq_livr', ARRAY['tmp_livrtot.codlivr', 'tmp_livr1.codlivr']);
  PERFORM qlv_trezor_chei_noi('tmp_livrtot', 'codlivrtot', 'seq_livrtot', ARRAY['tmp_livr1.codlivrtot']);
  PERFORM qlv_trezor_chei_noi('tmp_livr1', 'codlivr1', 'seq_livr1', ARRAY['tmp_livrval.codlivr1']);
  PERFORM qlv_trezor_chei_noi('tmp_livrval', 'codlivrval', 'seq_dvi_chei', NULL);
  PERFORM qlv_trezor_chei_noi('tmp_invoiceext', 'codinvoiceext', 'seq_dvi_chei', NULL);
  PERFORM qlv_trezor_chei_noi('tmp_invoice1ext', 'codinvoice1ext', 'seq_dvi_chei', NULL);
  UPDATE pg_temp.tmp_intrari1 SET codintr = id;
  UPDATE pg_temp.tmp_dvi SET codintr = id;
  UPDATE pg_temp.tmp_nir SET codintr = id;
  UPDATE pg_temp.tmp_livr SET codintr = id;
  UPDATE pg_temp.tmp_invoiceext SET codintr = id;
  -- a serial typed or generated in the document is stored in the article's series
  PERFORM pkg_receptii_serii_tastate();
  -- a new position holds all it received, a kept one moves by the change of its received quantity
  UPDATE pg_temp.tmp_nirstoc t SET rest = COALESCE(t.cantnir, 0), restum1 = COALESCE(t.cantum1, 0),
                                   restum2 = COALESCE(t.cantum2, 0)
   WHERE NOT EXISTS (SELECT 1 FROM nirstoc f WHERE f.codnirstoc = t.codnirstoc);
  UPDATE pg_temp.tmp_nirstoc t SET rest = COALESCE(f.rest, 0) + COALESCE(t.cantnir, 0) - COALESCE(f.cantnir, 0),
                                   restum1 = COALESCE(f.restum1, 0) + COALESCE(t.cantum1, 0) - COALESCE(f.cantum1, 0),
                                   restum2 = COALESCE(f.restum2, 0) + COALESCE(t.cantum2, 0) - COALESCE(f.cantum2, 0)
    FROM nirstoc f WHERE f.codnirstoc = t.codnirstoc;
  UPDATE pg_temp.tmp_nirser t SET rest = COALESCE(t.cantnir, 0), restum1 = COALESCE(t.cantum1, 0)
   WHERE NOT EXISTS (SELECT 1 FROM nirser f WHERE f.codnirser = t.codnirser);
  UPDATE pg_temp.tmp_nirser t SET rest = COALESCE(f.rest, 0) + COALESCE(t.cantnir, 0) - COALESCE(f.cantnir, 0),
                                  restum1 = COALESCE(f.restum1, 0) + COALESCE(t.cantum1, 0) - COALESCE(f.cantum1, 0)
    FROM nirser f WHERE f.codnirser = t.codnirser;
  -- the stored rows are the working tables' rows: the document's are written anew, parents first
  PERFORM pkg_dvi_sterge_detalii(id);
  FOREACH t IN ARRAY ARRAY['intrari1', 'invoiceext', 'invoice1ext', 'dvi', 'dvi1', 'nir', 'nirstoc',
                           'nirser', 'livr', 'livrtot', 'livr1', 'livrval'] LOOP
    c := pkg_intrari_coloane_comune('tmp_' || t, t);
    EXECUTE format('INSERT INTO %I (%s) SELECT %s FROM pg_temp.%I', t, c, c, 'tmp_' || t);
    -- a link's own code is the server's
    IF t = 'intrari1' THEN
      c := pkg_intrari_coloane_comune('tmp_intrlink', 'intrlink');
      EXECUTE format('INSERT INTO intrlink (codintrlink, %s) SELECT nextval(%L), %s FROM pg_temp.tmp_intrlink', c,
                     'seq_intrlink', c);
    END IF;
  END LOOP;
  PERFORM pkg_stoc_livrari('codintr', id, -1);
  PERFORM qlv_oblig_document_scrie(5, id);
  PERFORM qlv_jurnal_document_scrie(5, id);
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_dvi_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  -- only a customs import: the code of any other input is refused, not deleted
  IF NOT EXISTS (SELECT 1 FROM intrari WHERE codintr = pcod AND tipdoc = 5) THEN
    PERFORM qlv_eroare(format('Declaratia vamala %s nu exista', pcod));
  END IF;
  PERFORM qlv_oblig_document_sterge(5, pcod);
  PERFORM pkg_stoc_livrari('codintr', pcod, 1);
  PERFORM pkg_dvi_sterge_detalii(pcod);
  PERFORM qlv_jurnal_document_sterge(5, pcod);
  DELETE FROM intrari WHERE codintr = pcod;
END $$;

-- Imports with their supplier, currency and customs header (the lookups' design text), and the list by code.
CREATE OR REPLACE VIEW v_dvi AS
SELECT i.codintr, i.prefixdoc, i.nrdoc, i.datadoc, i.valdoc, i.tipdoc, p.den_part, m.simbol, d.nrdoc AS nrdvi,
       d.datadoc AS datadvi, i.operat, i.anulat, i.blocat, i.an, i.luna, i.subunitatea, i.userid
  FROM intrari i
  LEFT OUTER JOIN npart p ON p.codpart = i.partener
  LEFT OUTER JOIN nmonede m ON m.codmoneda = i.moneda
  LEFT OUTER JOIN dvi d ON d.codintr = i.codintr
 WHERE i.tipdoc = 5;
CREATE OR REPLACE VIEW v_lista_dvi AS SELECT i.codintr FROM intrari i WHERE i.tipdoc = 5;

-- The distribution of transport and insurance costs over customs declarations, kept for the session: its state,
-- kind and supplement value (none set: state 0).
CREATE OR REPLACE FUNCTION pkg_transport_getvarsuplim(pstarerep INOUT numeric, ptiprepart INOUT numeric,
                                                      pvalsuplim INOUT numeric)
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('PKG_TRANSPORT.STAREREP', true), '')::numeric, 0),
         COALESCE(NULLIF(current_setting('PKG_TRANSPORT.TIPREPART', true), '')::numeric, 0),
         COALESCE(NULLIF(current_setting('PKG_TRANSPORT.VALSUPLIM', true), '')::numeric, 0)
$$;
CREATE OR REPLACE FUNCTION pkg_transport_getstarerep(pstarerep INOUT numeric) LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting('PKG_TRANSPORT.STAREREP', true), '')::numeric, 0)
$$;
CREATE OR REPLACE FUNCTION pkg_transport_setstarerep(pstarerep numeric) RETURNS void LANGUAGE sql AS $$
  SELECT set_config('PKG_TRANSPORT.STAREREP', COALESCE(pstarerep, 0)::text, false)
$$;
-- The distribution the transport module hands over: its kind and supplement value, with state -1.
CREATE OR REPLACE FUNCTION pkg_transport_setvarsuplim(ptiprepart numeric, pvalsuplim numeric) RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('PKG_TRANSPORT.STAREREP', '-1', false),
         set_config('PKG_TRANSPORT.TIPREPART', COALESCE(ptiprepart, 0)::text, false),
         set_config('PKG_TRANSPORT.VALSUPLIM', COALESCE(pvalsuplim, 0)::text, false)
$$;
