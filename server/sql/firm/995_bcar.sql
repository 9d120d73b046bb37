-- The weighing-and-analysis tickets (document type 67): the ticket's columns, its working table in the ticket
-- module's order, its record routines and whether a document took it already.

ALTER TABLE bcar ADD COLUMN IF NOT EXISTS operat numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codcantarin numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codcantarout numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS tipdoc numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS coddoc1 numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS prefixdoc varchar(10);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS carnetdoc numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS prefixavizin varchar(10);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS nravizin numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS nravizout numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS dataavizin date;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isumiditate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iaumiditate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isstraine numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iastraine numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isincoltit numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iaincoltit numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS ishectolitrica numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iahectolitrica numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isgluten numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iagluten numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isfuzaritate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iafuzaritate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iscadere numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iacadere numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isdeformare numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iadeformare numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS issticlozitate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iasticlozitate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS issparturi numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iasparturi numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codobiect numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS brutkg numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS tara numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS netkg numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS utilkg numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS pretachiz numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS pretuscare numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codsediu numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS coddelegat numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS userid numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS datacreare timestamp;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codserie numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS retur numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS modcantar numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS useridblocaj numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codgestimpl numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codlocatimpl numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS observatii varchar(200);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codpers numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS mijltransp varchar(50);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS nrtransp varchar(20);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codauto numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icumiditate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icstraine numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icincoltit numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS ichectolitrica numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icgluten numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icfuzaritate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iccadere numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icdeformare numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icsticlozitate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icsparturi numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS netkgclient numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS utilkgclient numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS infoclient numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS coddoc1storno numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codbcardest numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codcontract1 numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS nrremorca varchar(20);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codremorca numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS utilstaskg numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS pretconfirmat numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isproteina numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isaflatoxina numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isatac_plosnita numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iscontinut_ulei numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isaciditate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iaproteina numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iaaflatoxina numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iaatac_plosnita numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iacontinut_ulei numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iaaciditate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icproteina numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icaflatoxina numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icatac_plosnita numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iccontinut_ulei numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icaciditate numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iasistave numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iarefractie numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iaindicew numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iatoxinadon numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS iaboabetoxice numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS issistave numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isrefractie numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isindicew numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS istoxinadon numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS isboabetoxice numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icsistave numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icrefractie numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icindicew numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS ictoxinadon numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS icboabetoxice numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS pierderiteh numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS moneda numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS curs numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS numedelegat varchar(100);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS infocontract1 varchar(200);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS document varchar(200);
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS codcontract numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS tipcontract numeric;
ALTER TABLE bcar ADD COLUMN IF NOT EXISTS pretlastas numeric;
ALTER TABLE bcar ALTER COLUMN datacreare SET DEFAULT localtimestamp;
ALTER TABLE bcar ALTER COLUMN userid SET DEFAULT qlv_userid();
CREATE SEQUENCE IF NOT EXISTS seq_bcar;
CREATE TABLE IF NOT EXISTS bcarext (codbcar numeric PRIMARY KEY CONSTRAINT fk_bcarext_bcar REFERENCES bcar ON DELETE CASCADE);
-- the ticket's extension row while it is edited, in the columns the firm gave the extension
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_bcarext', 'bcarext', NULL)
ON CONFLICT (nume) DO UPDATE SET baza = EXCLUDED.baza, coloane = NULL;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_bcar', NULL, 'codbcar numeric, operat numeric, codcantarin numeric, codcantarout numeric, tipdoc numeric, coddoc1 numeric, prefixdoc varchar(10), nrdoc numeric, datadoc date, carnetdoc numeric, prefixavizin varchar(10), nravizin numeric, nravizout numeric, dataavizin date, isumiditate numeric, iaumiditate numeric, isstraine numeric, iastraine numeric, isincoltit numeric, iaincoltit numeric, ishectolitrica numeric, iahectolitrica numeric, isgluten numeric, iagluten numeric, isfuzaritate numeric, iafuzaritate numeric, iscadere numeric, iacadere numeric, isdeformare numeric, iadeformare numeric, issticlozitate numeric, iasticlozitate numeric, issparturi numeric, iasparturi numeric, codobiect numeric, brutkg numeric, tara numeric, netkg numeric, utilkg numeric, pretachiz numeric, pretuscare numeric, codpartener numeric, codsediu numeric, coddelegat numeric, codsubunitate numeric, userid numeric, datacreare timestamp, codserie numeric, retur numeric, modcantar numeric, useridblocaj numeric, tipbcar numeric, codgestimpl numeric, codlocatimpl numeric, observatii varchar(200), codpers numeric, mijltransp varchar(50), nrtransp varchar(20), codauto numeric, icumiditate numeric, icstraine numeric, icincoltit numeric, ichectolitrica numeric, icgluten numeric, icfuzaritate numeric, iccadere numeric, icdeformare numeric, icsticlozitate numeric, icsparturi numeric, netkgclient numeric, utilkgclient numeric, infoclient numeric, coddoc1storno numeric, codbcardest numeric, codcontract1 numeric, nrremorca varchar(20), codremorca numeric, utilstaskg numeric, pretconfirmat numeric, isproteina numeric, isaflatoxina numeric, isatac_plosnita numeric, iscontinut_ulei numeric, isaciditate numeric, iaproteina numeric, iaaflatoxina numeric, iaatac_plosnita numeric, iacontinut_ulei numeric, iaaciditate numeric, icproteina numeric, icaflatoxina numeric, icatac_plosnita numeric, iccontinut_ulei numeric, icaciditate numeric, iasistave numeric, iarefractie numeric, iaindicew numeric, iatoxinadon numeric, iaboabetoxice numeric, issistave numeric, isrefractie numeric, isindicew numeric, istoxinadon numeric, isboabetoxice numeric, icsistave numeric, icrefractie numeric, icindicew numeric, ictoxinadon numeric, icboabetoxice numeric, pierderiteh numeric, moneda numeric, curs numeric, numedelegat varchar(100), infocontract1 varchar(200), document varchar(200), codcontract numeric, tipcontract numeric, pretlastas numeric')
ON CONFLICT DO NOTHING;

-- The ticket module's record: read, new, saved (a new ticket takes its code, the moment and the user), deleted,
-- locked.
CREATE OR REPLACE FUNCTION pkg_bcar_sp_gotorecord(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := pkg_intrari_coloane_comune('tmp_bcar', 'bcar');
BEGIN
  DELETE FROM pg_temp.tmp_bcar;
  EXECUTE format('INSERT INTO pg_temp.tmp_bcar (%s) SELECT %s FROM bcar WHERE codbcar = $1', c, c) USING pcod;
  CALL create_qlv_temp('tmp_bcarext');
  DELETE FROM pg_temp.tmp_bcarext;
  PERFORM qlv_trezor_citeste('bcarext', 'tmp_bcarext', 'x.codbcar = $1', pcod);
END $$;
CREATE OR REPLACE FUNCTION pkg_bcar_sp_insertrecord() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_bcar;
  CALL create_qlv_temp('tmp_bcarext');
  DELETE FROM pg_temp.tmp_bcarext;
END $$;
CREATE OR REPLACE FUNCTION pkg_bcar_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := pkg_intrari_coloane_comune('tmp_bcar', 'bcar');
  id numeric;
  n integer;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_bcar;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Bonul nu este incarcat (%s randuri in TMP_BCAR)', n));
  END IF;
  SELECT codbcar INTO id FROM pg_temp.tmp_bcar;
  IF pnew = 1 OR COALESCE(id, 0) <= 0 THEN
    id := nextval('seq_bcar');
    UPDATE pg_temp.tmp_bcar SET codbcar = id, datacreare = COALESCE(datacreare, localtimestamp),
                                userid = COALESCE(userid, qlv_userid());
    EXECUTE format('INSERT INTO bcar (%s) SELECT %s FROM pg_temp.tmp_bcar', c, c);
  ELSE
    EXECUTE format('UPDATE bcar f SET (%s) = (SELECT %s FROM pg_temp.tmp_bcar) WHERE f.codbcar = $1', c, c)
      USING id;
  END IF;
  -- the extension row is the ticket's, by its code
  CALL create_qlv_temp('tmp_bcarext');
  UPDATE pg_temp.tmp_bcarext SET codbcar = id;
  PERFORM qlv_trezor_scrie('bcarext', 'tmp_bcarext', 'codbcar');
  precid := id;
END $$;
CREATE OR REPLACE FUNCTION pkg_bcar_sp_deleterecord(pcod numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM bcar WHERE codbcar = pcod
$$;
CREATE OR REPLACE FUNCTION pkg_bcar_sp_lockrecord(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM bcar WHERE codbcar = pcod FOR UPDATE NOWAIT;
END $$;

-- The number and book a ticket had when its edit began (0, 0 for a new one), kept for the session.
CREATE OR REPLACE FUNCTION pkg_bcar_setnrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_BCAR.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_BCAR.CARNET_I', COALESCE(pcarnet, 0)::text, false);
END $$;

-- A ticket is taken once a document line names it (CODDOC1); no column of its own says so.
ALTER TABLE bcar DROP COLUMN IF EXISTS preluat;
CREATE OR REPLACE FUNCTION pkg_bcar_bcar_preluat(quelvar_result INOUT numeric, pcodbcar INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT CASE WHEN COALESCE(coddoc1, 0) > 0 THEN 1 ELSE 0 END FROM bcar WHERE codbcar = pcodbcar),
                  0)::numeric, pcodbcar
$$;

-- The tickets as other windows list them.
CREATE OR REPLACE VIEW v_lista_bcar AS
  SELECT b.codbcar, b.prefixdoc, b.nrdoc, b.datadoc, b.tipbcar, b.codpartener, b.codobiect, b.netkg, b.utilkg,
         b.codsubunitate, b.coddoc1
    FROM bcar b;
