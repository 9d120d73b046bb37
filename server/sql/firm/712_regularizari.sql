-- Currency regularisation documents of cash and bank (45), partners (46) and personnel (47): the header and the
-- lines of each kind, the session working tables the module and the posting read by position, the document
-- procedures of the kinds' packages, the regularisation parameters and the generation of the partner lines (the
-- cash and bank and the personnel lines are made by 713_posting_regl.sql).

ALTER TABLE reg ADD COLUMN IF NOT EXISTS nrdoc varchar(40), ADD COLUMN IF NOT EXISTS codbank numeric,
  ADD COLUMN IF NOT EXISTS codanaliza numeric, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS provizion numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codanalizanod numeric, ADD COLUMN IF NOT EXISTS codcentru numeric;
ALTER TABLE reg1 ADD COLUMN IF NOT EXISTS autonumbering numeric, ADD COLUMN IF NOT EXISTS valoare numeric(17,2),
  ADD COLUMN IF NOT EXISTS solddocval numeric(17,2), ADD COLUMN IF NOT EXISTS solddocreg numeric(17,2),
  ADD COLUMN IF NOT EXISTS icont numeric, ADD COLUMN IF NOT EXISTS semnificatie numeric,
  ADD COLUMN IF NOT EXISTS document varchar(100), ADD COLUMN IF NOT EXISTS simbolcont varchar(40),
  ADD COLUMN IF NOT EXISTS diferenta numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS denpart varchar(200),
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS modificari numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codpart numeric;
ALTER TABLE regtrezor1 ADD COLUMN IF NOT EXISTS solddocval numeric(17,2), ADD COLUMN IF NOT EXISTS solddoc numeric(17,2),
  ADD COLUMN IF NOT EXISTS solddocreg numeric(17,2), ADD COLUMN IF NOT EXISTS codbank numeric,
  ADD COLUMN IF NOT EXISTS autonumbering numeric, ADD COLUMN IF NOT EXISTS codmoneda numeric,
  ADD COLUMN IF NOT EXISTS curs numeric(15,6), ADD COLUMN IF NOT EXISTS diferenta numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS denbank varchar(200), ADD COLUMN IF NOT EXISTS den_cont varchar(200),
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS credit numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS regpers1 (codregpers1 numeric PRIMARY KEY);
ALTER TABLE regpers1 ADD COLUMN IF NOT EXISTS codreg numeric, ADD COLUMN IF NOT EXISTS solddoc numeric(17,2),
  ADD COLUMN IF NOT EXISTS solddocval numeric(17,2), ADD COLUMN IF NOT EXISTS solddocreg numeric(17,2),
  ADD COLUMN IF NOT EXISTS codpers numeric, ADD COLUMN IF NOT EXISTS cont numeric, ADD COLUMN IF NOT EXISTS icont numeric,
  ADD COLUMN IF NOT EXISTS autonumbering numeric, ADD COLUMN IF NOT EXISTS den_cont varchar(200),
  ADD COLUMN IF NOT EXISTS curs numeric(15,6), ADD COLUMN IF NOT EXISTS codmoneda numeric,
  ADD COLUMN IF NOT EXISTS diferenta numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS den_pers varchar(200),
  ADD COLUMN IF NOT EXISTS subunitatea numeric;
CREATE INDEX IF NOT EXISTS regtrezor1_codreg ON regtrezor1 (codreg);
CREATE INDEX IF NOT EXISTS regpers1_codreg ON regpers1 (codreg);
CREATE SEQUENCE IF NOT EXISTS seq_reg;
CREATE SEQUENCE IF NOT EXISTS seq_reg1;
CREATE SEQUENCE IF NOT EXISTS seq_regtrezor1;
CREATE SEQUENCE IF NOT EXISTS seq_regpers1;

-- The working tables in the column order the client addresses (header: 0 code, 1 kind, 2 number, 3 date, 5 currency,
-- 6 rate, 9 subunit, 11 year, 12 month, 15 node, 16 cost centre, 17 IFRS rate, 18 currency symbol).
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_reg', 'tmp_reg1', 'tmp_regtrezor1', 'tmp_regpers1', 'tmp_reg_param');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_reg', NULL, 'codreg numeric, tipreg numeric, nrdoc varchar(40), datadoc date, codbank numeric, codmoneda numeric, curs numeric(15,6), codanaliza numeric, obs varchar(200), subunitatea numeric, provizion numeric, an numeric, luna numeric, operat numeric, blocat numeric, codanalizanod numeric, codcentru numeric, curs_ifrs numeric(15,6), simbolmoneda varchar(40)'),
  ('tmp_reg1', NULL, 'codreg1 numeric, codreg numeric, autonumbering numeric, valoare numeric(17,2), solddoc numeric(17,2), solddocval numeric(17,2), solddocreg numeric(17,2), icont numeric, codgeneral numeric, curs numeric(15,6), semnificatie numeric, coefprovizion numeric, document varchar(100), simbolcont varchar(40), codobligpif numeric, diferenta numeric(17,2), denpart varchar(200), subunitatea numeric, modificari numeric, cont numeric, r20 numeric, r21 numeric, r22 numeric, r23 numeric, r24 numeric, r25 numeric, r26 numeric, r27 numeric, r28 numeric, codpart numeric'),
  ('tmp_regtrezor1', NULL, 'codregtrezor1 numeric, codreg numeric, solddocval numeric(17,2), solddoc numeric(17,2), solddocreg numeric(17,2), codbank numeric, codbankcont numeric, autonumbering numeric, codmoneda numeric, curs numeric(15,6), diferenta numeric(17,2), denbank varchar(200), den_cont varchar(200), subunitatea numeric, credit numeric'),
  ('tmp_regpers1', NULL, 'codregpers1 numeric, codreg numeric, solddoc numeric(17,2), solddocval numeric(17,2), solddocreg numeric(17,2), codpers numeric, cont numeric, icont numeric, autonumbering numeric, den_cont varchar(200), curs numeric(15,6), codmoneda numeric, diferenta numeric(17,2), den_pers varchar(200), subunitatea numeric'),
  ('tmp_reg_param', NULL, 'datadoc date, codmoneda numeric, curs numeric(15,6), codbank numeric');

-- The list views of the document layer: every regularisation by code.
CREATE OR REPLACE VIEW v_lista_reg AS
  SELECT r.codreg, r.tipreg, r.nrdoc, r.datadoc, r.an, r.luna, r.codmoneda, r.curs FROM reg r;

-- ---- the document procedures, one body for the three kinds ---------------------------------------------------
CREATE OR REPLACE FUNCTION qlv_reg_empty() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_reg;
  DELETE FROM pg_temp.tmp_reg1;
  DELETE FROM pg_temp.tmp_regtrezor1;
  DELETE FROM pg_temp.tmp_regpers1;
  DELETE FROM pg_temp.tmp_jurnal;
  DELETE FROM pg_temp.tmp_jurnal1;
  DELETE FROM pg_temp.tmp_rulaj;
END $$;

CREATE OR REPLACE FUNCTION qlv_reg_goto(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_reg_empty();
  PERFORM qlv_trezor_citeste('reg', 'tmp_reg', 'x.codreg = $1', pcod);
  UPDATE pg_temp.tmp_reg t SET simbolmoneda = m.simbol FROM nmonede m WHERE m.codmoneda = t.codmoneda;
  PERFORM qlv_trezor_citeste('reg1', 'tmp_reg1', 'x.codreg = $1', pcod);
  PERFORM qlv_trezor_citeste('regtrezor1', 'tmp_regtrezor1', 'x.codreg = $1', pcod);
  PERFORM qlv_trezor_citeste('regpers1', 'tmp_regpers1', 'x.codreg = $1', pcod);
  PERFORM qlv_trezor_citeste('jurnal', 'tmp_jurnal', 'x.coddoc = $1 AND x.tipdoc = (SELECT tipreg FROM reg WHERE codreg = $1)', pcod);
  PERFORM qlv_trezor_citeste('jurnal1', 'tmp_jurnal1', 'x.coddoc = $1 AND x.tipdoc = (SELECT tipreg FROM reg WHERE codreg = $1)', pcod);
END $$;

CREATE OR REPLACE FUNCTION qlv_reg_insert() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_reg_empty();
  INSERT INTO pg_temp.tmp_reg (codreg) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION qlv_reg_lock(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM reg WHERE codreg = pcod FOR UPDATE NOWAIT;
END $$;

-- Header and lines back into the firm's tables; lines the user removed go, the journal of the document is replaced.
CREATE OR REPLACE FUNCTION qlv_reg_post(pnew INOUT numeric, precid INOUT numeric) LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  tip numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codreg), max(tipreg) INTO n, vechi, tip FROM pg_temp.tmp_reg;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_REG)', n));
  END IF;
  IF pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN
    id := nextval('seq_reg');
  ELSE
    id := vechi;
  END IF;
  UPDATE pg_temp.tmp_reg SET codreg = id;
  UPDATE pg_temp.tmp_reg1 SET codreg = id;
  UPDATE pg_temp.tmp_regtrezor1 SET codreg = id;
  UPDATE pg_temp.tmp_regpers1 SET codreg = id;
  PERFORM qlv_trezor_chei_noi('tmp_reg1', 'codreg1', 'seq_reg1', NULL);
  PERFORM qlv_trezor_chei_noi('tmp_regtrezor1', 'codregtrezor1', 'seq_regtrezor1', NULL);
  PERFORM qlv_trezor_chei_noi('tmp_regpers1', 'codregpers1', 'seq_regpers1', NULL);
  DELETE FROM reg1 WHERE codreg = id AND codreg1 NOT IN (SELECT codreg1 FROM pg_temp.tmp_reg1);
  DELETE FROM regtrezor1 WHERE codreg = id AND codregtrezor1 NOT IN (SELECT codregtrezor1 FROM pg_temp.tmp_regtrezor1);
  DELETE FROM regpers1 WHERE codreg = id AND codregpers1 NOT IN (SELECT codregpers1 FROM pg_temp.tmp_regpers1);
  PERFORM qlv_trezor_scrie('reg', 'tmp_reg', 'codreg');
  PERFORM qlv_trezor_scrie('reg1', 'tmp_reg1', 'codreg1');
  PERFORM qlv_trezor_scrie('regtrezor1', 'tmp_regtrezor1', 'codregtrezor1');
  PERFORM qlv_trezor_scrie('regpers1', 'tmp_regpers1', 'codregpers1');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION qlv_reg_delete(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM reg1 WHERE codreg = pcod;
  DELETE FROM regtrezor1 WHERE codreg = pcod;
  DELETE FROM regpers1 WHERE codreg = pcod;
  DELETE FROM reg WHERE codreg = pcod;
END $$;

DO $$
DECLARE
  p text;
BEGIN
  FOREACH p IN ARRAY ARRAY['pkg_regpart', 'pkg_regtrezor', 'pkg_regpers'] LOOP
    EXECUTE format('CREATE OR REPLACE FUNCTION %s_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE sql
      SET search_path FROM CURRENT AS $f$ SELECT qlv_reg_goto(pcod) $f$', p);
    EXECUTE format('CREATE OR REPLACE FUNCTION %s_sp_insertrecord() RETURNS void LANGUAGE sql
      SET search_path FROM CURRENT AS $f$ SELECT qlv_reg_insert() $f$', p);
    EXECUTE format('CREATE OR REPLACE FUNCTION %s_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE sql
      SET search_path FROM CURRENT AS $f$ SELECT qlv_reg_lock(pcod) $f$', p);
    EXECUTE format('CREATE OR REPLACE FUNCTION %s_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE sql
      SET search_path FROM CURRENT AS $f$ SELECT qlv_reg_delete(pcod) $f$', p);
    EXECUTE format('CREATE OR REPLACE FUNCTION %s_sp_cleartable(pcod numeric) RETURNS void LANGUAGE sql
      SET search_path FROM CURRENT AS $f$ SELECT qlv_reg_empty() $f$', p);
    EXECUTE format('CREATE OR REPLACE FUNCTION %s_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
      LANGUAGE plpgsql SET search_path FROM CURRENT AS $f$
      BEGIN SELECT r.pnew, r.precid INTO pnew, precid FROM qlv_reg_post(pnew, precid) r; END $f$', p);
  END LOOP;
END $$;

-- ---- PKG_REG: parameters and checks of the regularisation window ----------------------------------------------
-- How many other regularisations of the kind use the currency in the month.
CREATE OR REPLACE FUNCTION pkg_reg_getnumregspermonth(quelvar_result INOUT numeric, ptipreg INOUT numeric,
  pluna INOUT numeric, pan INOUT numeric, pmoneda INOUT numeric, pcodreg INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT count(*) INTO quelvar_result FROM reg
   WHERE tipreg = ptipreg AND an = pan AND luna = pluna AND codmoneda = pmoneda AND codreg <> COALESCE(pcodreg, 0);
END $$;

-- The date, currency and rate the next generation uses (one row per session).
CREATE OR REPLACE FUNCTION pkg_reg_setparamsreg(pdata varchar, pmoneda numeric, pcurs numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_reg_param;
  INSERT INTO pg_temp.tmp_reg_param (datadoc, codmoneda, curs, codbank)
    VALUES (to_date(pdata, 'DD.MM.YYYY'), pmoneda, pcurs, (SELECT max(codbank) FROM pg_temp.tmp_reg));
END $$;

-- The bank's rate of the currency on the day (the latest rate up to it); -1 when the bank has none.
CREATE OR REPLACE FUNCTION pkg_reg_getcursbanca(quelvar_result INOUT numeric, pdata INOUT varchar,
  pbank INOUT numeric, pmoneda INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  zi numeric := to_date(pdata, 'DD.MM.YYYY') - DATE '1899-12-30';
BEGIN
  SELECT valoare INTO quelvar_result FROM nmonede1
   WHERE codmoneda = pmoneda AND codbank = pbank AND zile <= zi ORDER BY zile DESC LIMIT 1;
  quelvar_result := COALESCE(quelvar_result, -1);
END $$;

-- The partner lines: every open obligation in the currency, its balance at the rate it stands at (the last
-- regularisation's, else its document's) and at the regularisation rate.
CREATE OR REPLACE FUNCTION pkg_regpart_generarereg() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p record;
  h record;
  nr numeric := 0;
  c numeric;
BEGIN
  SELECT * INTO p FROM pg_temp.tmp_reg_param LIMIT 1;
  SELECT * INTO h FROM pg_temp.tmp_reg LIMIT 1;
  DELETE FROM pg_temp.tmp_reg1;
  IF p IS NULL OR h IS NULL THEN
    RETURN;
  END IF;
  FOR c IN SELECT o.codobligpif FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral
            WHERE g.moneda = p.codmoneda AND COALESCE(o.rest, 0) <> 0 ORDER BY o.codobligpif LOOP
    nr := nr + 1;
    INSERT INTO pg_temp.tmp_reg1 (codreg1, codreg, autonumbering, valoare, solddoc, icont, codgeneral, curs,
                                  semnificatie, coefprovizion, codobligpif, codpart, subunitatea, modificari, document)
    SELECT -nr, h.codreg, nr, o.valoare, o.rest, o.icont, o.codgeneral,
           (SELECT x.quelvar_result FROM pkg_regpart_get_curs_reg_provizion(0, o.codobligpif, h.an, h.luna) x),
           o.semnificatie, COALESCE(o.coefprovizion, 0), o.codobligpif, o.codpart, g.subunitatea, 0,
           COALESCE(g.doc, '') || COALESCE(g.nrdoc::text, '')
      FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral WHERE o.codobligpif = c;
  END LOOP;
  UPDATE pg_temp.tmp_reg1 t SET denpart = n.den_part FROM npart n WHERE n.codpart = t.codpart;
  UPDATE pg_temp.tmp_reg1 SET solddocval = round(solddoc * curs, 2), solddocreg = round(solddoc * p.curs, 2);
  UPDATE pg_temp.tmp_reg1 SET diferenta = solddocreg - solddocval;
END $$;

-- ---- the month's journal rebuild -----------------------------------------------------------------------------
-- The regularisations of kind ptip of the working month (those marked for a partial rebuild only), in date order.
CREATE OR REPLACE FUNCTION qlv_reg_refacere_luna(ptip numeric) RETURNS TABLE (coddoc numeric, nr numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
  toate boolean := COALESCE(qlv_get_pkg('PKG_SERVICE.TIP_REFACERE'), '0') = '0';
BEGIN
  CALL create_qlv_temp('tmp_docs_refacere');
  RETURN QUERY
    SELECT r.codreg, row_number() OVER (ORDER BY r.datadoc, r.codreg)::numeric FROM reg r
     WHERE r.an * 12 + r.luna = m AND r.tipreg = ptip
       AND (toate OR EXISTS (SELECT 1 FROM pg_temp.tmp_docs_refacere d WHERE d.coddoc = r.codreg AND d.tipdoc = ptip));
END $$;

-- Documents pstart to pend of kind ptip into TMP_REG and their lines into ptmp.
CREATE OR REPLACE FUNCTION qlv_reg_pachet_refacere(ptip numeric, ptabela varchar, ptmp varchar, pstart numeric,
  pend numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_service_goleste_pachet_refacere(ARRAY['tmp_reg', ptmp]);
  INSERT INTO pg_temp.tmp_refacere_pachet (coddoc, nr)
    SELECT d.coddoc, d.nr FROM qlv_reg_refacere_luna(ptip) d WHERE d.nr BETWEEN pstart AND pend;
  PERFORM qlv_trezor_citeste('reg', 'tmp_reg', 'x.codreg IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
  UPDATE pg_temp.tmp_reg t SET simbolmoneda = m.simbol FROM nmonede m WHERE m.codmoneda = t.codmoneda;
  PERFORM qlv_trezor_citeste(ptabela, ptmp, 'x.codreg IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
END $$;

CREATE OR REPLACE FUNCTION pkg_service_get_reg_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT count(*)::numeric, fakeparam FROM qlv_reg_refacere_luna(46) $$;
CREATE OR REPLACE FUNCTION pkg_service_get_regtrezor_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT count(*)::numeric, fakeparam FROM qlv_reg_refacere_luna(45) $$;
CREATE OR REPLACE FUNCTION pkg_service_get_regpers_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT count(*)::numeric, fakeparam FROM qlv_reg_refacere_luna(47) $$;
CREATE OR REPLACE FUNCTION pkg_service_get_reg_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_reg_pachet_refacere(46, 'reg1', 'tmp_reg1', pstart, pend) $$;
CREATE OR REPLACE FUNCTION pkg_service_get_regtrezor_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_reg_pachet_refacere(45, 'regtrezor1', 'tmp_regtrezor1', pstart, pend) $$;
CREATE OR REPLACE FUNCTION pkg_service_get_regpers_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_reg_pachet_refacere(47, 'regpers1', 'tmp_regpers1', pstart, pend) $$;

-- ---- OSS VAT regularisations (108), per calendar quarter ----------------------------------------------------
-- Header by position: 1 type, 2 number, 3 date, 4 quarter, 6 currency, 7 rate, 10 subunit, 11 year, 12 month,
-- 15 node, 16 cost centre, 18 currency symbol; lines: 0 id, 4 VAT in currency, 8 account, 17 item name.
CREATE TABLE IF NOT EXISTS regoss (codreg numeric PRIMARY KEY);
ALTER TABLE regoss ADD COLUMN IF NOT EXISTS tipdoc numeric DEFAULT 108, ADD COLUMN IF NOT EXISTS nrdoc varchar(40),
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS trimestrul numeric,
  ADD COLUMN IF NOT EXISTS codbank numeric, ADD COLUMN IF NOT EXISTS codmoneda numeric,
  ADD COLUMN IF NOT EXISTS curs numeric(15,6), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS codanaliza numeric, ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric;
CREATE TABLE IF NOT EXISTS regoss1 (codregoss1 numeric PRIMARY KEY);
ALTER TABLE regoss1 ADD COLUMN IF NOT EXISTS codreg numeric, ADD COLUMN IF NOT EXISTS autonumbering numeric,
  ADD COLUMN IF NOT EXISTS codtara numeric, ADD COLUMN IF NOT EXISTS tva numeric(17,2),
  ADD COLUMN IF NOT EXISTS tvalei numeric(17,2), ADD COLUMN IF NOT EXISTS tvareg numeric(17,2),
  ADD COLUMN IF NOT EXISTS proctva numeric, ADD COLUMN IF NOT EXISTS cont numeric,
  ADD COLUMN IF NOT EXISTS codmoneda numeric, ADD COLUMN IF NOT EXISTS curs numeric(15,6),
  ADD COLUMN IF NOT EXISTS baza numeric(17,2), ADD COLUMN IF NOT EXISTS simbolcont varchar(40),
  ADD COLUMN IF NOT EXISTS diferenta numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS dentara varchar(100), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS denumire varchar(200);
CREATE INDEX IF NOT EXISTS regoss1_codreg ON regoss1 (codreg);
CREATE SEQUENCE IF NOT EXISTS seq_regoss;
CREATE SEQUENCE IF NOT EXISTS seq_regoss1;
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_regoss', 'tmp_regoss1');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_regoss', NULL, 'codreg numeric, tipdoc numeric, nrdoc varchar(40), datadoc date, trimestrul numeric, codbank numeric, codmoneda numeric, curs numeric(15,6), obs varchar(200), codanaliza numeric, subunitatea numeric, an numeric, luna numeric, operat numeric, blocat numeric, codanalizanod numeric, codcentru numeric, curs_ifrs numeric(15,6), simbolmoneda varchar(40)'),
  ('tmp_regoss1', NULL, 'codregoss1 numeric, codreg numeric, autonumbering numeric, codtara numeric, tva numeric(17,2), tvalei numeric(17,2), tvareg numeric(17,2), proctva numeric, cont numeric, codmoneda numeric, curs numeric(15,6), baza numeric(17,2), simbolcont varchar(40), diferenta numeric(17,2), subunitatea numeric, dentara varchar(100), obs varchar(200), denumire varchar(200)');
CREATE OR REPLACE VIEW v_lista_regoss AS
  SELECT r.codreg, r.nrdoc, r.datadoc, r.trimestrul, r.an, r.luna, r.codmoneda, r.curs FROM regoss r;

CREATE OR REPLACE FUNCTION pkg_regoss_empty() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_regoss;
  DELETE FROM pg_temp.tmp_regoss1;
  DELETE FROM pg_temp.tmp_jurnal;
  DELETE FROM pg_temp.tmp_jurnal1;
  DELETE FROM pg_temp.tmp_rulaj;
END $$;
CREATE OR REPLACE FUNCTION pkg_regoss_sp_cleartable(pcod numeric) RETURNS void LANGUAGE sql
SET search_path FROM CURRENT AS $$ SELECT pkg_regoss_empty() $$;
CREATE OR REPLACE FUNCTION pkg_regoss_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_regoss_empty();
  PERFORM qlv_trezor_citeste('regoss', 'tmp_regoss', 'x.codreg = $1', pcod);
  UPDATE pg_temp.tmp_regoss t SET simbolmoneda = m.simbol FROM nmonede m WHERE m.codmoneda = t.codmoneda;
  PERFORM qlv_trezor_citeste('regoss1', 'tmp_regoss1', 'x.codreg = $1', pcod);
  PERFORM qlv_trezor_citeste('jurnal', 'tmp_jurnal', 'x.coddoc = $1 AND x.tipdoc = 108', pcod);
  PERFORM qlv_trezor_citeste('jurnal1', 'tmp_jurnal1', 'x.coddoc = $1 AND x.tipdoc = 108', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_regoss_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_regoss_empty();
  INSERT INTO pg_temp.tmp_regoss (codreg, tipdoc) VALUES (0, 108);
END $$;
CREATE OR REPLACE FUNCTION pkg_regoss_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM regoss WHERE codreg = pcod FOR UPDATE NOWAIT;
END $$;
CREATE OR REPLACE FUNCTION pkg_regoss_sp_postrecords(pnew INOUT numeric, precid INOUT numeric) LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
BEGIN
  SELECT count(*), max(codreg) INTO n, vechi FROM pg_temp.tmp_regoss;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_REGOSS)', n));
  END IF;
  PERFORM qlv_regoss_verifica_moneda();
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_regoss') ELSE vechi END;
  UPDATE pg_temp.tmp_regoss SET codreg = id;
  UPDATE pg_temp.tmp_regoss1 SET codreg = id;
  PERFORM qlv_trezor_chei_noi('tmp_regoss1', 'codregoss1', 'seq_regoss1', NULL);
  DELETE FROM regoss1 WHERE codreg = id AND codregoss1 NOT IN (SELECT codregoss1 FROM pg_temp.tmp_regoss1);
  PERFORM qlv_trezor_scrie('regoss', 'tmp_regoss', 'codreg');
  PERFORM qlv_trezor_scrie('regoss1', 'tmp_regoss1', 'codregoss1');
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_regoss_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM regoss1 WHERE codreg = pcod;
  DELETE FROM regoss WHERE codreg = pcod;
END $$;

-- The month's rebuild of the OSS regularisations.
CREATE OR REPLACE FUNCTION pkg_service_get_regoss_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_luna_tip('regoss', 'codreg', 108) $$;
CREATE OR REPLACE FUNCTION pkg_service_get_regoss_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_service_goleste_pachet_refacere(ARRAY['tmp_regoss', 'tmp_regoss1']);
  INSERT INTO pg_temp.tmp_refacere_pachet (coddoc, nr)
    SELECT d.coddoc, d.nr FROM pkg_service_docs_refacere_luna_tip('regoss', 'codreg', 108) d WHERE d.nr BETWEEN pstart AND pend;
  PERFORM qlv_trezor_citeste('regoss', 'tmp_regoss', 'x.codreg IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
  UPDATE pg_temp.tmp_regoss t SET simbolmoneda = m.simbol FROM nmonede m WHERE m.codmoneda = t.codmoneda;
  PERFORM qlv_trezor_citeste('regoss1', 'tmp_regoss1', 'x.codreg IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)', NULL);
END $$;

-- ---- cost-distribution documents (76): the month's rebuild of their class-9 journal ----------------------------
-- Header: 0 code, 2 number, 5 subunit, 10 detail code of each share's first entry; source lines: 0 code, 3 amount,
-- 7 cost centre, 8 management unit; destination lines: 4 management unit, 5 cost centre, 7 percentage.
CREATE TABLE IF NOT EXISTS distribchelt (coddistribchelt numeric PRIMARY KEY);
ALTER TABLE distribchelt ADD COLUMN IF NOT EXISTS tipdoc numeric DEFAULT 76, ADD COLUMN IF NOT EXISTS nrdoc varchar(40),
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coddetaliu numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS distribchelt1 (coddistribchelt1 numeric PRIMARY KEY);
ALTER TABLE distribchelt1 ADD COLUMN IF NOT EXISTS coddistribchelt numeric, ADD COLUMN IF NOT EXISTS autonumbering numeric,
  ADD COLUMN IF NOT EXISTS valoare numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS cont numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS codgest numeric;
CREATE TABLE IF NOT EXISTS distribchelt2 (coddistribchelt2 numeric PRIMARY KEY);
ALTER TABLE distribchelt2 ADD COLUMN IF NOT EXISTS coddistribchelt1 numeric, ADD COLUMN IF NOT EXISTS coddistribchelt numeric,
  ADD COLUMN IF NOT EXISTS autonumbering numeric, ADD COLUMN IF NOT EXISTS codgest numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS procent numeric(9,4) DEFAULT 0;
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_distribchelt', 'tmp_distribchelt1', 'tmp_distribchelt2');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_distribchelt', 'distribchelt', NULL), ('tmp_distribchelt1', 'distribchelt1', NULL),
  ('tmp_distribchelt2', 'distribchelt2', NULL);

CREATE OR REPLACE FUNCTION pkg_service_get_distribchelt_recordcount(quelvar_result INOUT numeric,
                                                                    fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_luna('distribchelt', 'coddistribchelt', '{76}')
$$;
-- (qlv_pachet_documente is made by 713_posting_regl.sql)
CREATE OR REPLACE FUNCTION pkg_service_get_distribchelt_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_pachet_documente('distribchelt', 'coddistribchelt', '{76}', pstart, pend,
                               '{distribchelt,distribchelt1,distribchelt2}');
END $$;
