-- Take-over of a workstation's partners and retail invoices by the central firm (both sides load this file).
-- The workstation queues what it created or changed (syncpartretail, synciesiriretail); a record leaves the
-- queue only when the central code it was given is written back at the workstation. The central firm keeps
-- which workstation record became which central one (the *_map tables), so a take-over run again after an
-- interruption reuses the codes it gave before instead of posting the records twice.

CREATE SEQUENCE seq_npartretail_cod START 500000;
CREATE SEQUENCE seq_iesiri_cod START 1000;
CREATE SEQUENCE seq_sync_cod START 700000;

CREATE TABLE npartdisc (
  codpartdisc numeric PRIMARY KEY,
  codpart numeric NOT NULL,
  codclasa numeric,
  discount numeric(7,3)
);
CREATE TABLE ndelegat (
  coddelegat numeric PRIMARY KEY,
  codpart numeric NOT NULL,
  nume varchar(100),
  ci varchar(30)
);
CREATE TABLE npartbanci (
  codpartbanca numeric PRIMARY KEY,
  codpart numeric NOT NULL,
  codbank numeric,
  nrcont varchar(34)
);

-- Retail invoices with their lines, deliveries, payment modes, transport details and declaration status.
CREATE TABLE iesiri (
  codies numeric PRIMARY KEY,
  nrdoc varchar(20),
  datadoc date,
  partener numeric,
  valdoc numeric(15,2) DEFAULT 0,
  rivuvi numeric DEFAULT 0,
  userid numeric,
  codpostretail numeric
);
CREATE TABLE iesiri1 (
  codies1 numeric PRIMARY KEY,
  codies numeric NOT NULL CONSTRAINT fk_iesiri1_iesiri REFERENCES iesiri ON UPDATE CASCADE ON DELETE CASCADE,
  codobiect numeric,
  cantitate numeric(15,3),
  pret numeric(15,4),
  valoare numeric(15,2),
  userid numeric
);
CREATE TABLE livr (
  codlivr numeric PRIMARY KEY,
  codies numeric NOT NULL CONSTRAINT fk_livr_iesiri REFERENCES iesiri ON UPDATE CASCADE ON DELETE CASCADE,
  obs varchar(100)
);
CREATE TABLE modplataies (
  codmodplataies numeric PRIMARY KEY,
  codies numeric NOT NULL CONSTRAINT fk_modplataies_iesiri REFERENCES iesiri ON UPDATE CASCADE ON DELETE CASCADE,
  tipplata numeric,   -- 1 cash (a treasury record), 2 card, 3 voucher
  suma numeric(15,2)
);
CREATE TABLE detaliiet (
  coddetaliiet numeric PRIMARY KEY,
  codies numeric NOT NULL CONSTRAINT fk_detaliiet_iesiri REFERENCES iesiri ON UPDATE CASCADE ON DELETE CASCADE,
  nrauto varchar(20),
  delegat varchar(100)
);
CREATE TABLE statusdecl (
  codstatusdecl numeric PRIMARY KEY,
  codies numeric NOT NULL CONSTRAINT fk_statusdecl_iesiri REFERENCES iesiri ON UPDATE CASCADE ON DELETE CASCADE,
  status numeric
);
-- Cash collected through the retail invoices (central).
CREATE TABLE trezor1 (
  codtrezor1 numeric PRIMARY KEY,
  codies numeric NOT NULL CONSTRAINT fk_trezor1_iesiri REFERENCES iesiri ON DELETE CASCADE,
  codpart numeric,
  datadoc date,
  tipplata numeric,
  suma numeric(15,2)
);

-- Workstation queues: stare 0 new (never taken over), 1 changed since taken over.
CREATE TABLE syncpartretail (codpart numeric PRIMARY KEY, stare numeric NOT NULL DEFAULT 0);
CREATE TABLE synciesiriretail (codies numeric PRIMARY KEY, stare numeric NOT NULL DEFAULT 0);
-- Central: workstation record -> central record.
CREATE TABLE npartretail_map (
  codpostretail numeric NOT NULL, codpartretail numeric NOT NULL, codpart numeric NOT NULL,
  PRIMARY KEY (codpostretail, codpartretail)
);
CREATE TABLE iesiriretail_map (
  codpostretail numeric NOT NULL, codiesretail numeric NOT NULL, codies numeric NOT NULL,
  PRIMARY KEY (codpostretail, codiesretail)
);

-- Read by the client with the schema's name in front: an ordinary table, each session sees its own rows.
CREATE TABLE tmp_trezor1 (
  codtrezor1 numeric, codies numeric, codpart numeric, datadoc date, tipplata numeric, suma numeric(15,2),
  sesiune integer
);
CREATE FUNCTION tmp_trezor1_sesiune() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.sesiune := pg_backend_pid();
  RETURN NEW;
END $$;
CREATE TRIGGER tmp_trezor1_sesiune BEFORE INSERT ON tmp_trezor1 FOR EACH ROW EXECUTE FUNCTION tmp_trezor1_sesiune();
ALTER TABLE tmp_trezor1 ENABLE ROW LEVEL SECURITY;
CREATE POLICY sesiune_proprie ON tmp_trezor1 USING (sesiune = pg_backend_pid()) WITH CHECK (sesiune = pg_backend_pid());

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_npartretail', 'npart', 'codpartretail numeric, codpostretail numeric, postat numeric DEFAULT 0'),
  ('tmp_nsediipartretail', 'nagenda', NULL),
  ('tmp_ncodfiscretail', 'npartcodfisc', NULL),
  ('tmp_npartdiscretail', 'npartdisc', NULL),
  ('tmp_ndelegatretail', 'ndelegat', NULL),
  ('tmp_nbanciretail', 'npartbanci', NULL),
  ('tmp_nlocalit', 'nlocalit', NULL),
  ('tmp_nbank', 'nbank', NULL),
  ('tmp_iesiriretail', 'iesiri', 'codiesretail numeric, postat numeric DEFAULT 0'),
  ('tmp_iesiri1retail', 'iesiri1', NULL),
  ('tmp_modplataiesretail', 'modplataies', NULL),
  ('tmp_detaliiet', 'detaliiet', NULL),
  ('tmp_statusdecl', 'statusdecl', NULL);

-- The workstation this firm is (its POSTRETAIL row names the firm).
CREATE FUNCTION qlv_post_retail_propriu() RETURNS numeric LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  v numeric;
BEGIN
  SELECT cod INTO v FROM postretail WHERE upper(numefirma) = upper(current_schema()) ORDER BY cod LIMIT 1;
  IF v IS NULL THEN
    PERFORM qlv_eroare(format('Firma %s nu este un post retail', upper(current_schema())));
  END IF;
  RETURN v;
END $$;

CREATE FUNCTION qlv_goleste_temps(ptabele varchar[]) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar;
BEGIN
  FOREACH t IN ARRAY ptabele LOOP
    CALL create_qlv_temp(t);
    PERFORM qlv_goleste_tabela_lucru(t);
  END LOOP;
END $$;

-- ---- partners ----

CREATE FUNCTION pkg_npartretail_clear_partretail_temps() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_goleste_temps(ARRAY['tmp_npartretail', 'tmp_nsediipartretail', 'tmp_ncodfiscretail', 'tmp_npartdiscretail',
                                  'tmp_ndelegatretail', 'tmp_nbanciretail', 'tmp_nlocalit', 'tmp_nbank']);
END $$;

CREATE FUNCTION qlv_prepare_partretail(pstare numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vpost numeric := qlv_post_retail_propriu();
BEGIN
  PERFORM pkg_npartretail_clear_partretail_temps();
  INSERT INTO pg_temp.tmp_npartretail
  SELECT n.*, n.codpart, vpost, 0 FROM npart n JOIN syncpartretail s ON s.codpart = n.codpart AND s.stare = pstare;
  INSERT INTO pg_temp.tmp_nsediipartretail SELECT a.* FROM nagenda a WHERE a.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_ncodfiscretail SELECT c.* FROM npartcodfisc c WHERE c.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_npartdiscretail SELECT d.* FROM npartdisc d WHERE d.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_ndelegatretail SELECT d.* FROM ndelegat d WHERE d.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_nbanciretail SELECT b.* FROM npartbanci b WHERE b.codpart IN (SELECT codpart FROM pg_temp.tmp_npartretail);
  INSERT INTO pg_temp.tmp_nlocalit SELECT l.* FROM nlocalit l WHERE l.codlocalit IN (SELECT codlocalit FROM pg_temp.tmp_nsediipartretail);
  INSERT INTO pg_temp.tmp_nbank SELECT b.* FROM nbank b WHERE b.codbank IN (SELECT codbank FROM pg_temp.tmp_nbanciretail);
END $$;

CREATE FUNCTION pkg_npartretail_prepare_new_partretail() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_prepare_partretail(0);
END $$;
CREATE FUNCTION pkg_npartretail_prepare_modif_partretail() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_prepare_partretail(1);
END $$;

-- Central: posts the partners of the working tables; leaves there the central codes (postat = 1).
CREATE FUNCTION qlv_post_partretail(pnou boolean) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  v numeric;
BEGIN
  INSERT INTO nlocalit SELECT * FROM pg_temp.tmp_nlocalit ON CONFLICT DO NOTHING;
  INSERT INTO nbank SELECT * FROM pg_temp.tmp_nbank ON CONFLICT DO NOTHING;
  FOR r IN SELECT * FROM pg_temp.tmp_npartretail ORDER BY codpartretail LOOP
    PERFORM qlv_post_retail_valid(r.codpostretail);
    IF r.den_part IS NULL OR trim(r.den_part) = '' THEN
      PERFORM qlv_eroare(format('Partenerul %s al postului retail nu are denumire', r.codpartretail));
    END IF;
    IF pnou THEN
      SELECT codpart INTO v FROM npartretail_map WHERE codpostretail = r.codpostretail AND codpartretail = r.codpartretail;
      IF v IS NULL THEN
        v := nextval('seq_npartretail_cod');
        INSERT INTO npartretail_map VALUES (r.codpostretail, r.codpartretail, v);
      END IF;
    ELSE
      v := r.codpart;
    END IF;
    INSERT INTO npart (codpart, den_part, regcom, persoanafizica, proccurstransf, tipanalizapret, splittva)
    VALUES (v, r.den_part, r.regcom, r.persoanafizica, r.proccurstransf, r.tipanalizapret, r.splittva)
    ON CONFLICT (codpart) DO UPDATE SET den_part = EXCLUDED.den_part, regcom = EXCLUDED.regcom,
      persoanafizica = EXCLUDED.persoanafizica, proccurstransf = EXCLUDED.proccurstransf,
      tipanalizapret = EXCLUDED.tipanalizapret, splittva = EXCLUDED.splittva;
    -- the partner's detail rows are replaced by the workstation's
    DELETE FROM nagenda WHERE codpart = v;
    DELETE FROM npartcodfisc WHERE codpart = v;
    DELETE FROM npartdisc WHERE codpart = v;
    DELETE FROM ndelegat WHERE codpart = v;
    DELETE FROM npartbanci WHERE codpart = v;
    INSERT INTO nagenda (codagenda, codsubunit, codpart, email, sector, strada, nr1, nr2, bloc, scara, etaj, apart,
                         codlocalit, telefon, sediusocial, codpostal)
    SELECT nextval('seq_sync_cod'), codsubunit, v, email, sector, strada, nr1, nr2, bloc, scara, etaj, apart,
           codlocalit, telefon, sediusocial, codpostal FROM pg_temp.tmp_nsediipartretail WHERE codpart = r.codpart;
    INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal)
    SELECT nextval('seq_sync_cod'), v, codfiscal, principal FROM pg_temp.tmp_ncodfiscretail WHERE codpart = r.codpart;
    INSERT INTO npartdisc SELECT nextval('seq_sync_cod'), v, codclasa, discount FROM pg_temp.tmp_npartdiscretail WHERE codpart = r.codpart;
    INSERT INTO ndelegat SELECT nextval('seq_sync_cod'), v, nume, ci FROM pg_temp.tmp_ndelegatretail WHERE codpart = r.codpart;
    INSERT INTO npartbanci SELECT nextval('seq_sync_cod'), v, codbank, nrcont FROM pg_temp.tmp_nbanciretail WHERE codpart = r.codpart;
    UPDATE pg_temp.tmp_nsediipartretail SET codpart = v WHERE codpart = r.codpart;
    UPDATE pg_temp.tmp_ncodfiscretail SET codpart = v WHERE codpart = r.codpart;
    UPDATE pg_temp.tmp_npartdiscretail SET codpart = v WHERE codpart = r.codpart;
    UPDATE pg_temp.tmp_ndelegatretail SET codpart = v WHERE codpart = r.codpart;
    UPDATE pg_temp.tmp_nbanciretail SET codpart = v WHERE codpart = r.codpart;
    UPDATE pg_temp.tmp_npartretail SET codpart = v, postat = 1 WHERE codpartretail = r.codpartretail;
  END LOOP;
END $$;

CREATE FUNCTION pkg_npartretail_do_post_newpart_onbaza() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_post_partretail(true);
END $$;
CREATE FUNCTION pkg_npartretail_do_post_modifpart_onbaza() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_post_partretail(false);
END $$;

-- Workstation: rewrites its partners with the central codes of the working tables and takes them off the
-- queue; a row the centre did not post (postat <> 1) stays queued.
CREATE FUNCTION pkg_npartretail_muta_codificari_pe_retail() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT codpart, codpartretail FROM pg_temp.tmp_npartretail WHERE postat = 1 AND codpart IS NOT NULL LOOP
    IF r.codpart <> r.codpartretail THEN
      IF EXISTS (SELECT 1 FROM npart WHERE codpart = r.codpart) THEN
        PERFORM qlv_eroare(format('Codul central %s al partenerului %s exista deja pe postul retail', r.codpart, r.codpartretail));
      END IF;
      INSERT INTO npart (codpart, den_part, regcom, persoanafizica, proccurstransf, tipanalizapret, splittva)
      SELECT r.codpart, den_part, regcom, persoanafizica, proccurstransf, tipanalizapret, splittva
        FROM npart WHERE codpart = r.codpartretail;
      UPDATE nagenda SET codpart = r.codpart WHERE codpart = r.codpartretail;
      UPDATE npartcodfisc SET codpart = r.codpart WHERE codpart = r.codpartretail;
      UPDATE npartdisc SET codpart = r.codpart WHERE codpart = r.codpartretail;
      UPDATE ndelegat SET codpart = r.codpart WHERE codpart = r.codpartretail;
      UPDATE npartbanci SET codpart = r.codpart WHERE codpart = r.codpartretail;
      UPDATE iesiri SET partener = r.codpart WHERE partener = r.codpartretail;
      UPDATE partpuncte SET codpart = r.codpart WHERE codpart = r.codpartretail;
      DELETE FROM npart WHERE codpart = r.codpartretail;
    END IF;
    DELETE FROM syncpartretail WHERE codpart IN (r.codpart, r.codpartretail);
  END LOOP;
END $$;

-- ---- retail invoices ----

CREATE FUNCTION pkg_iesiriretail_clear_iesiriretail_temps() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_goleste_temps(ARRAY['tmp_iesiriretail', 'tmp_iesiri1retail', 'tmp_modplataiesretail', 'tmp_detaliiet',
                                  'tmp_statusdecl']);
END $$;

CREATE FUNCTION qlv_prepare_iesiriretail(pstare numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vpost numeric := qlv_post_retail_propriu();
BEGIN
  PERFORM pkg_iesiriretail_clear_iesiriretail_temps();
  INSERT INTO pg_temp.tmp_iesiriretail (codies, nrdoc, datadoc, partener, valdoc, rivuvi, userid, codpostretail, codiesretail, postat)
  SELECT i.codies, i.nrdoc, i.datadoc, i.partener, i.valdoc, i.rivuvi, i.userid, vpost, i.codies, 0
    FROM iesiri i JOIN synciesiriretail s ON s.codies = i.codies AND s.stare = pstare;
  INSERT INTO pg_temp.tmp_iesiri1retail SELECT l.* FROM iesiri1 l WHERE l.codies IN (SELECT codies FROM pg_temp.tmp_iesiriretail);
  INSERT INTO pg_temp.tmp_modplataiesretail SELECT m.* FROM modplataies m WHERE m.codies IN (SELECT codies FROM pg_temp.tmp_iesiriretail);
  INSERT INTO pg_temp.tmp_detaliiet SELECT d.* FROM detaliiet d WHERE d.codies IN (SELECT codies FROM pg_temp.tmp_iesiriretail);
  INSERT INTO pg_temp.tmp_statusdecl SELECT d.* FROM statusdecl d WHERE d.codies IN (SELECT codies FROM pg_temp.tmp_iesiriretail);
END $$;

CREATE FUNCTION pkg_iesiriretail_prepare_new_iesiriretail() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_prepare_iesiriretail(0);
END $$;
CREATE FUNCTION pkg_iesiriretail_prepare_modif_iesiriretail() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_prepare_iesiriretail(1);
END $$;

-- Central: posts the invoices of the working tables with their details and the cash they collected
-- (treasury records, also listed in this session's TMP_TREZOR1); leaves the central codes (postat = 1).
CREATE FUNCTION qlv_post_iesiriretail(pnou boolean) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
  v numeric;
BEGIN
  -- the firm's table, not the treasury working table of the session of the same name
  EXECUTE format('DELETE FROM %I.tmp_trezor1 WHERE sesiune = pg_backend_pid()', current_schema());
  FOR r IN SELECT * FROM pg_temp.tmp_iesiriretail ORDER BY codiesretail LOOP
    PERFORM qlv_post_retail_valid(r.codpostretail);
    IF r.partener IS NOT NULL AND NOT EXISTS (SELECT 1 FROM npart WHERE codpart = r.partener) THEN
      PERFORM qlv_eroare(format('Partenerul %s al facturii %s nu a fost preluat', r.partener, r.nrdoc));
    END IF;
    IF pnou THEN
      SELECT codies INTO v FROM iesiriretail_map WHERE codpostretail = r.codpostretail AND codiesretail = r.codiesretail;
      IF v IS NULL THEN
        v := nextval('seq_iesiri_cod');
        INSERT INTO iesiriretail_map VALUES (r.codpostretail, r.codiesretail, v);
      END IF;
    ELSE
      v := r.codies;
      IF NOT EXISTS (SELECT 1 FROM iesiri WHERE codies = v) THEN
        PERFORM qlv_eroare(format('Factura %s modificata pe postul retail nu exista pe baza', r.nrdoc));
      END IF;
    END IF;
    INSERT INTO iesiri (codies, nrdoc, datadoc, partener, valdoc, rivuvi, userid, codpostretail)
    VALUES (v, r.nrdoc, r.datadoc, r.partener, r.valdoc, r.rivuvi, r.userid, r.codpostretail)
    ON CONFLICT (codies) DO UPDATE SET nrdoc = EXCLUDED.nrdoc, datadoc = EXCLUDED.datadoc, partener = EXCLUDED.partener,
      valdoc = EXCLUDED.valdoc, rivuvi = EXCLUDED.rivuvi, userid = EXCLUDED.userid, codpostretail = EXCLUDED.codpostretail;
    DELETE FROM iesiri1 WHERE codies = v;
    DELETE FROM modplataies WHERE codies = v;
    DELETE FROM detaliiet WHERE codies = v;
    DELETE FROM statusdecl WHERE codies = v;
    DELETE FROM trezor1 WHERE codies = v;
    INSERT INTO iesiri1 SELECT nextval('seq_sync_cod'), v, codobiect, cantitate, pret, valoare, userid
      FROM pg_temp.tmp_iesiri1retail WHERE codies = r.codies;
    INSERT INTO modplataies SELECT nextval('seq_sync_cod'), v, tipplata, suma FROM pg_temp.tmp_modplataiesretail WHERE codies = r.codies;
    INSERT INTO detaliiet SELECT nextval('seq_sync_cod'), v, nrauto, delegat FROM pg_temp.tmp_detaliiet WHERE codies = r.codies;
    INSERT INTO statusdecl SELECT nextval('seq_sync_cod'), v, status FROM pg_temp.tmp_statusdecl WHERE codies = r.codies;
    INSERT INTO trezor1 SELECT nextval('seq_sync_cod'), v, r.partener, r.datadoc, tipplata, suma
      FROM modplataies WHERE codies = v AND tipplata = 1;
    EXECUTE format('INSERT INTO %I.tmp_trezor1 (codtrezor1, codies, codpart, datadoc, tipplata, suma) '
                   'SELECT codtrezor1, codies, codpart, datadoc, tipplata, suma FROM trezor1 WHERE codies = $1',
                   current_schema()) USING v;
    UPDATE pg_temp.tmp_iesiri1retail SET codies = v WHERE codies = r.codies;
    UPDATE pg_temp.tmp_modplataiesretail SET codies = v WHERE codies = r.codies;
    UPDATE pg_temp.tmp_detaliiet SET codies = v WHERE codies = r.codies;
    UPDATE pg_temp.tmp_statusdecl SET codies = v WHERE codies = r.codies;
    UPDATE pg_temp.tmp_iesiriretail SET codies = v, postat = 1 WHERE codiesretail = r.codiesretail;
  END LOOP;
END $$;

CREATE FUNCTION pkg_iesiriretail_do_post_newfact_onbaza() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_post_iesiriretail(true);
END $$;
CREATE FUNCTION pkg_iesiriretail_do_post_modiffact_onbaza() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_post_iesiriretail(false);
END $$;

-- Workstation: rewrites its invoices with the central codes (the details follow by cascade) and takes them
-- off the queue; an invoice the centre did not post stays queued.
CREATE FUNCTION pkg_iesiriretail_muta_codificari_pe_retail() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT codies, codiesretail FROM pg_temp.tmp_iesiriretail WHERE postat = 1 AND codies IS NOT NULL LOOP
    IF r.codies <> r.codiesretail THEN
      IF EXISTS (SELECT 1 FROM iesiri WHERE codies = r.codies) THEN
        PERFORM qlv_eroare(format('Codul central %s al facturii %s exista deja pe postul retail', r.codies, r.codiesretail));
      END IF;
      UPDATE iesiri SET codies = r.codies WHERE codies = r.codiesretail;
    END IF;
    DELETE FROM synciesiriretail WHERE codies IN (r.codies, r.codiesretail);
  END LOOP;
END $$;

-- ---- records pulled back after a remote post ----

CREATE TABLE npart1 (codnpart1 numeric PRIMARY KEY, codpart numeric NOT NULL, obs varchar(100));
CREATE TABLE nparttr (codparttr numeric PRIMARY KEY, codpart numeric NOT NULL, nrauto varchar(20));
CREATE TABLE doccarnete (
  codcarnet numeric PRIMARY KEY, serie varchar(10), startnr numeric, endnr numeric, nrcurent numeric
);
CREATE TABLE docfree (coddocfree numeric PRIMARY KEY, codcarnet numeric NOT NULL, nrdoc numeric);
CREATE TABLE doclink (coddoclink numeric PRIMARY KEY, codcarnet numeric NOT NULL, codmacheta numeric);

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_iesiri', 'iesiri', NULL),
  ('tmp_iesiri1', 'iesiri1', NULL);

-- Saves the output document of this session's TMP_IESIRI/TMP_IESIRI1 (new when pnew = 1); precid: its code.
CREATE FUNCTION pkg_iesiri_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_iesiri;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_IESIRI)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_iesiri;
  IF pnew = 1 OR COALESCE(m.codies, 0) <= 0 THEN
    id := nextval('seq_iesiri_cod');
    INSERT INTO iesiri (codies, nrdoc, datadoc, partener, valdoc, rivuvi, userid, codpostretail)
      VALUES (id, m.nrdoc, m.datadoc, m.partener, COALESCE(m.valdoc, 0), COALESCE(m.rivuvi, 0),
              qlv_get_global('USERID')::numeric, m.codpostretail);
  ELSE
    id := m.codies;
    UPDATE iesiri SET nrdoc = m.nrdoc, datadoc = m.datadoc, partener = m.partener, valdoc = COALESCE(m.valdoc, 0),
                      rivuvi = COALESCE(m.rivuvi, 0), codpostretail = m.codpostretail
     WHERE codies = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Documentul %s nu mai exista', id));
    END IF;
  END IF;
  DELETE FROM iesiri1 WHERE codies = id;
  INSERT INTO iesiri1 (codies1, codies, codobiect, cantitate, pret, valoare, userid)
  SELECT CASE WHEN COALESCE(codies1, 0) <= 0 OR EXISTS (SELECT 1 FROM iesiri1 x WHERE x.codies1 = t.codies1)
              THEN nextval('seq_sync_cod') ELSE codies1 END,
         id, codobiect, cantitate, pret, valoare, userid
    FROM pg_temp.tmp_iesiri1 t;
  precid := id;
END $$;
