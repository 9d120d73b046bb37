-- Unfinished production (documents of type 71) with the month's rebuild of their journal, and the carry-over of
-- old accounts' January balances to their equivalent new accounts, whole and per subunit.

-- Header: 0 code, 3 observations, 5 subunit, 6 management unit (0: per line).
CREATE TABLE IF NOT EXISTS prodnet (
  codprodnet numeric PRIMARY KEY, tipdoc numeric DEFAULT 71, nrdoc varchar(40), obs varchar(200), datadoc date,
  subunitatea numeric, codgest numeric DEFAULT 0, an numeric, luna numeric, operat numeric DEFAULT 1);
-- Lines: 3 internal production order, 5 unused materials, 6 unused labour, 7 cost centre, 15 management unit.
CREATE TABLE IF NOT EXISTS prodnet1 (
  codprodnet1 numeric PRIMARY KEY,
  codprodnet numeric NOT NULL CONSTRAINT fk_prodnet1_prodnet REFERENCES prodnet ON DELETE CASCADE,
  autonumbering numeric, codcmdint numeric, cant numeric(15,3) DEFAULT 0, valmat numeric(17,2) DEFAULT 0,
  valman numeric(17,2) DEFAULT 0, codcentru numeric DEFAULT 0, obs varchar(200), codarticol numeric,
  um varchar(10), pretmat numeric(17,4) DEFAULT 0, pretman numeric(17,4) DEFAULT 0,
  cantlansata numeric(15,3) DEFAULT 0, cantrealizata numeric(15,3) DEFAULT 0, codgest numeric DEFAULT 0);
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_prodnet', 'tmp_prodnet1');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_prodnet', 'prodnet', NULL), ('tmp_prodnet1', 'prodnet1', NULL);

CREATE OR REPLACE FUNCTION pkg_service_get_prodnet_recordcount(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_luna('prodnet', 'codprodnet', '{71}')
$$;
CREATE OR REPLACE FUNCTION pkg_service_get_prodnet_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  docs constant text := 'x.codprodnet IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)';
BEGIN
  PERFORM pkg_service_pachet_refacere_luna('prodnet', 'codprodnet', '{71}', pstart, pend,
    ARRAY['tmp_prodnet', 'tmp_prodnet1']);
  PERFORM qlv_trezor_citeste('prodnet', 'tmp_prodnet', docs, NULL);
  PERFORM qlv_trezor_citeste('prodnet1', 'tmp_prodnet1', docs, NULL);
END $$;

-- ---- balances of old accounts carried to equivalent accounts -----------------------------------------------
CREATE SEQUENCE IF NOT EXISTS seq_ncontechiv START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ncontechivsub START 1000;
CREATE TABLE IF NOT EXISTS ncontechivsub (
  codncontechivsub numeric PRIMARY KEY,
  codcontechiv numeric NOT NULL CONSTRAINT fk_ncontechivsub_ncontechiv REFERENCES ncontechiv ON DELETE CASCADE,
  codsubunit numeric NOT NULL,
  soldid numeric(17,2) DEFAULT 0, soldic numeric(17,2) DEFAULT 0, soldvid numeric(17,2) DEFAULT 0,
  soldvic numeric(17,2) DEFAULT 0, soldi_ifrs numeric(17,3) DEFAULT 0, soldvi_ifrs numeric(17,3) DEFAULT 0,
  soldi_grup numeric(17,3) DEFAULT 0, soldvi_grup numeric(17,3) DEFAULT 0);
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ncontechiv', NULL, 'codcontechiv numeric, contvechi numeric, contnou numeric, soldid numeric(17,2), '
   'soldic numeric(17,2), soldvid numeric(17,2), soldvic numeric(17,2), soldi_ifrs numeric(17,3), '
   'soldvi_ifrs numeric(17,3), soldi_grup numeric(17,3), soldvi_grup numeric(17,3)'),
  ('tmp_ncontechivsub', NULL, 'codcontechivsub numeric, codcontechiv numeric, codsubunit numeric, '
   'soldid numeric(17,2), soldic numeric(17,2), soldvid numeric(17,2), soldvic numeric(17,2), '
   'soldi_ifrs numeric(17,3), soldvi_ifrs numeric(17,3), soldi_grup numeric(17,3), soldvi_grup numeric(17,3)')
ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;

-- The posted distribution of the working year (negative keys, subunit rows linked by them) replaces the stored
-- rows of the new accounts it names and of those it had when the dialog loaded (TMP_MANEVRA).
CREATE OR REPLACE FUNCTION pkg_planconturi_post_ncont_echiv() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  an_ numeric := qlv_get_global('ANLUCRU')::numeric;
  r record;
  cod numeric;
BEGIN
  IF an_ IS NULL THEN
    PERFORM qlv_eroare('Luna de lucru nesetata pe server');
  END IF;
  DELETE FROM ncontechiv e WHERE e.an = an_ AND e.luna = 1
     AND (e.contnou IN (SELECT m.codunic FROM pg_temp.tmp_manevra m)
          OR e.contnou IN (SELECT t.contnou FROM pg_temp.tmp_ncontechiv t));
  FOR r IN SELECT * FROM pg_temp.tmp_ncontechiv ORDER BY codcontechiv DESC LOOP
    cod := nextval('seq_ncontechiv');
    INSERT INTO ncontechiv (codncontechiv, an, luna, contvechi, contnou, soldid, soldic, soldvid, soldvic, soldi_ifrs,
                            soldvi_ifrs, soldi_grup, soldvi_grup)
    VALUES (cod, an_, 1, r.contvechi, r.contnou, COALESCE(r.soldid, 0), COALESCE(r.soldic, 0), COALESCE(r.soldvid, 0),
            COALESCE(r.soldvic, 0), COALESCE(r.soldi_ifrs, 0), COALESCE(r.soldvi_ifrs, 0), COALESCE(r.soldi_grup, 0),
            COALESCE(r.soldvi_grup, 0));
    INSERT INTO ncontechivsub (codncontechivsub, codcontechiv, codsubunit, soldid, soldic, soldvid, soldvic,
                               soldi_ifrs, soldvi_ifrs, soldi_grup, soldvi_grup)
    SELECT nextval('seq_ncontechivsub'), cod, s.codsubunit, COALESCE(s.soldid, 0), COALESCE(s.soldic, 0),
           COALESCE(s.soldvid, 0), COALESCE(s.soldvic, 0), COALESCE(s.soldi_ifrs, 0), COALESCE(s.soldvi_ifrs, 0),
           COALESCE(s.soldi_grup, 0), COALESCE(s.soldvi_grup, 0)
      FROM pg_temp.tmp_ncontechivsub s WHERE s.codcontechiv = r.codcontechiv ORDER BY s.codcontechivsub DESC;
  END LOOP;
END $$;
