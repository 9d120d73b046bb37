-- The month-end closing: the one-procedure steps of the closing run (each records that it ran, for the month the
-- session names), the month's turnovers rebuilt from the journal, and the automatic closing entries of accounts
-- (document type 32) read back into the working tables and made permanent.

-- Steps of the closing run in the order the server received them (per session's months).
CREATE TABLE IF NOT EXISTS inchideri_pasi (
  codpas bigserial PRIMARY KEY, procedura varchar(60) NOT NULL, an numeric, luna numeric, anprec numeric,
  lunaprec numeric, momentul timestamp DEFAULT clock_timestamp()
);

CREATE SEQUENCE IF NOT EXISTS seq_jurnal_codjurnal;
CREATE SEQUENCE IF NOT EXISTS seq_jurnal1_codjurnal1;

-- The rest of a receipt line at the end of a month; the state of a fixed-asset line.
CREATE TABLE IF NOT EXISTS nirluna (
  codnirluna bigserial PRIMARY KEY, codnirstoc numeric NOT NULL, an numeric NOT NULL, luna numeric NOT NULL,
  rest numeric(15,3) DEFAULT 0
);
ALTER TABLE nirluna ADD COLUMN IF NOT EXISTS rest numeric(15,3) DEFAULT 0;
ALTER TABLE mifix1 ADD COLUMN IF NOT EXISTS stare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cant numeric(15,3),
  ADD COLUMN IF NOT EXISTS lunastart numeric;
ALTER TABLE mifix ADD COLUMN IF NOT EXISTS codobiect numeric;
-- An account description whose account has analytic sub-accounts cannot receive closing entries.
ALTER TABLE ncont1 ADD COLUMN IF NOT EXISTS analitice numeric DEFAULT 0;
-- Accounting notes built from a template carry its code; -1 marks a note built from none.
ALTER TABLE nc ADD COLUMN IF NOT EXISTS sablon numeric DEFAULT -1;

-- Opening balances of the old accounts shared out to their equivalent new accounts (January of a year).
ALTER TABLE ncontechiv ADD COLUMN IF NOT EXISTS luna numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS soldid numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS soldic numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS soldvid numeric(17,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS soldvic numeric(17,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS soldi_ifrs numeric(17,3) DEFAULT 0, ADD COLUMN IF NOT EXISTS soldvi_ifrs numeric(17,3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS soldi_grup numeric(17,3) DEFAULT 0, ADD COLUMN IF NOT EXISTS soldvi_grup numeric(17,3) DEFAULT 0;

CREATE SEQUENCE IF NOT EXISTS seq_ncontrul_codcontrul START 1000000;
CREATE SEQUENCE IF NOT EXISTS seq_ncontrulsub_codcontrulsub START 1000000;

-- The month the closing works on: the session's temporary month, else its working month.
CREATE OR REPLACE FUNCTION qlv_inchideri_luna(OUT pan numeric, OUT pluna numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  pan := COALESCE(qlv_get_global('ANTEMP'), qlv_get_global('ANLUCRU'))::numeric;
  pluna := COALESCE(qlv_get_global('LUNATEMP'), qlv_get_global('LUNALUCRU'))::numeric;
  IF pan IS NULL OR pluna IS NULL THEN
    PERFORM qlv_eroare('Luna de lucru nesetata pe server');
  END IF;
END $$;

CREATE OR REPLACE FUNCTION qlv_inchideri_pas(pprocedura varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  l record;
BEGIN
  l := qlv_inchideri_luna();
  INSERT INTO inchideri_pasi (procedura, an, luna, anprec, lunaprec)
  VALUES (pprocedura, l.pan, l.pluna, qlv_get_global('ANPRECEDENT')::numeric,
          qlv_get_global('LUNAPRECEDENTA')::numeric);
END $$;

-- The journal's turnovers of a month per account and subunit: carried-in = the earlier months of the year, month =
-- this month (psubunit below 2: every subunit).
CREATE OR REPLACE FUNCTION qlv_inchideri_jurnal_rulaje(pan numeric, pluna numeric, psubunit numeric)
RETURNS TABLE (codcont numeric, subunitatea numeric, pd numeric, pc numeric, cd numeric, cc numeric, vpd numeric,
               vpc numeric, vcd numeric, vcc numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT x.cont, x.sub,
         SUM(CASE WHEN x.dc = 'D' AND x.luna < pluna THEN x.v ELSE 0 END),
         SUM(CASE WHEN x.dc = 'C' AND x.luna < pluna THEN x.v ELSE 0 END),
         SUM(CASE WHEN x.dc = 'D' AND x.luna = pluna THEN x.v ELSE 0 END),
         SUM(CASE WHEN x.dc = 'C' AND x.luna = pluna THEN x.v ELSE 0 END),
         SUM(CASE WHEN x.dc = 'D' AND x.luna < pluna THEN x.vv ELSE 0 END),
         SUM(CASE WHEN x.dc = 'C' AND x.luna < pluna THEN x.vv ELSE 0 END),
         SUM(CASE WHEN x.dc = 'D' AND x.luna = pluna THEN x.vv ELSE 0 END),
         SUM(CASE WHEN x.dc = 'C' AND x.luna = pluna THEN x.vv ELSE 0 END)
    FROM (SELECT j.contd AS cont, 'D' AS dc, j.luna, COALESCE(j.subunitatea, 0) AS sub,
                 COALESCE(j.valoare, 0) AS v, COALESCE(j.valoarev, 0) AS vv
            FROM jurnal j WHERE j.an = pan AND j.luna <= pluna AND (psubunit < 2 OR j.subunitatea = psubunit)
          UNION ALL
          SELECT j.contc, 'C', j.luna, COALESCE(j.subunitatea, 0), COALESCE(j.valoare, 0), COALESCE(j.valoarev, 0)
            FROM jurnal j WHERE j.an = pan AND j.luna <= pluna AND (psubunit < 2 OR j.subunitatea = psubunit)) x
    JOIN ncont n ON n.codcont = x.cont
   GROUP BY x.cont, x.sub
$$;

-- The month's account turnovers from the journal: carried-in = the earlier months of the year, month = this month;
-- per subunit (codes above 1) the same.
CREATE OR REPLACE FUNCTION qlv_inchideri_rulaje_din_jurnal(pan numeric, pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM ncontrulsub s USING ncontrul r WHERE s.codcontrul = r.codcontrul AND r.an = pan AND r.luna = pluna;
  DELETE FROM ncontrul WHERE an = pan AND luna = pluna;
  WITH t AS (SELECT * FROM qlv_inchideri_jurnal_rulaje(pan, pluna, 0)),
  r AS (
    INSERT INTO ncontrul (codcontrul, codcont, an, luna, rulajpd, rulajpc, rulajd, rulajc, rulajvpd, rulajvpc,
                          rulajvd, rulajvc)
    SELECT nextval('seq_ncontrul_codcontrul'), t.codcont, pan, pluna, SUM(t.pd), SUM(t.pc), SUM(t.cd), SUM(t.cc),
           SUM(t.vpd), SUM(t.vpc), SUM(t.vcd), SUM(t.vcc)
      FROM t GROUP BY t.codcont
    RETURNING codcontrul, codcont)
  INSERT INTO ncontrulsub (codcontrulsub, codcontrul, subunitatea, rulajpd, rulajpc, rulajd, rulajc, rulajvpd,
                           rulajvpc, rulajvd, rulajvc)
  SELECT nextval('seq_ncontrulsub_codcontrulsub'), r.codcontrul, t.subunitatea, t.pd, t.pc, t.cd, t.cc, t.vpd,
         t.vpc, t.vcd, t.vcc
    FROM t JOIN r ON r.codcont = t.codcont
   WHERE t.subunitatea > 1;
END $$;

-- ---- the one-procedure steps of the closing run ----
DO $$
DECLARE
  p text;
BEGIN
  FOREACH p IN ARRAY ARRAY['MAKE_SOLD_BANK', 'MAKE_SOLD_PERS', 'MAKE_SOLD_PERS_SUB', 'MAKE_SOLD_PART_EXT',
    'MAKE_SOLD_PART_SUB_EXT', 'MAKE_REST_OBLIGPIF_LUNA', 'MAKE_STOC_LUNA_EXT', 'MAKE_STOCVAL_LUNA', 'MAKE_PMP_LUNA',
    'MAKE_STOC_MOMENT', 'MAKE_MIFIX', 'MAKE_CHELTAVANS', 'MAKE_AVIZINT_LUNA', 'MAKE_COMANDA1_LUNA',
    'MAKE_AVIZIES_LUNA'] LOOP
    EXECUTE format('CREATE OR REPLACE FUNCTION %I() RETURNS void LANGUAGE sql SET search_path FROM CURRENT '
                   'AS $f$ SELECT qlv_inchideri_pas(%L) $f$', 'pkg_inchideri_' || lower(p), p);
  END LOOP;
END $$;

-- The month's account turnovers, rebuilt from the journal.
CREATE OR REPLACE FUNCTION pkg_inchideri_make_rulaje_ncont() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  l record;
BEGIN
  PERFORM qlv_inchideri_pas('MAKE_RULAJE_NCONT');
  l := qlv_inchideri_luna();
  PERFORM qlv_inchideri_rulaje_din_jurnal(l.pan, l.pluna);
END $$;

CREATE OR REPLACE FUNCTION pkg_inchideri_remake_rulaje_luna_fromjurnal(pvaloare numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  l record;
BEGIN
  PERFORM qlv_set_pkg('PKG_INCHIDERI.REMAKE_RULAJE_COMMIT', pvaloare::text);
  PERFORM qlv_inchideri_pas('REMAKE_RULAJE_LUNA_FROMJURNAL');
  l := qlv_inchideri_luna();
  PERFORM qlv_inchideri_rulaje_din_jurnal(l.pan, l.pluna);
END $$;

-- The month's earlier automatic closing entries into the (emptied) working tables.
CREATE OR REPLACE FUNCTION pkg_inchideri_goto_inchidere_conturi() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  l record;
BEGIN
  l := qlv_inchideri_luna();
  INSERT INTO pg_temp.tmp_jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, valoare, valoarev, obs,
                                  an, luna, subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod,
                                  valoare_ifrs, valoarev_ifrs)
  SELECT codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, valoare, valoarev, obs, an, luna, subunitatea,
         datadoc, document, codcentru, valoaregrup, codanalizanod, valoare_ifrs, valoarev_ifrs
    FROM jurnal WHERE an = l.pan AND luna = l.pluna AND tipdoc = 32 ORDER BY codjurnal;
  INSERT INTO pg_temp.tmp_jurnal1 (codjurnal1, coddoc, tipdoc, indexlocal, codbazad, tipbazad, icontbazad, coddescrd,
                                   icontd, tipcontd, analiticcontd, codbazac, tipbazac, icontbazac, coddescrc, icontc,
                                   tipcontc, analiticcontc, gest, valoare, valoarev, obs, an, luna, dirty,
                                   subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod,
                                   valoare_ifrs, valoarev_ifrs)
  SELECT codjurnal1, coddoc, tipdoc, indexlocal, codbazad, tipbazad, icontbazad, coddescrd, icontd, tipcontd,
         analiticcontd, codbazac, tipbazac, icontbazac, coddescrc, icontc, tipcontc, analiticcontc, gest, valoare,
         valoarev, obs, an, luna, dirty, subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod,
         valoare_ifrs, valoarev_ifrs
    FROM jurnal1 WHERE an = l.pan AND luna = l.pluna AND tipdoc = 32 ORDER BY codjurnal1;
END $$;

-- The working tables' closing entries replace the month's earlier ones; the month's turnovers follow.
CREATE OR REPLACE FUNCTION pkg_inchideri_make_inchidere_conturi() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  l record;
BEGIN
  PERFORM qlv_inchideri_pas('MAKE_INCHIDERE_CONTURI');
  l := qlv_inchideri_luna();
  DELETE FROM jurnal WHERE an = l.pan AND luna = l.pluna AND tipdoc = 32;
  DELETE FROM jurnal1 WHERE an = l.pan AND luna = l.pluna AND tipdoc = 32;
  INSERT INTO jurnal (codjurnal, coddoc, tipdoc, indexlocal, contd, contc, gest, valoare, valoarev, obs, an, luna,
                      subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod, valoare_ifrs,
                      valoarev_ifrs)
  SELECT nextval('seq_jurnal_codjurnal'), coddoc, 32, indexlocal, contd, contc, gest, valoare, valoarev, obs, l.pan,
         l.pluna, subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod, valoare_ifrs, valoarev_ifrs
    FROM pg_temp.tmp_jurnal;
  INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, indexlocal, codbazad, tipbazad, icontbazad, coddescrd, icontd,
                       tipcontd, analiticcontd, codbazac, tipbazac, icontbazac, coddescrc, icontc, tipcontc,
                       analiticcontc, gest, valoare, valoarev, obs, an, luna, dirty, subunitatea, datadoc, document,
                       codcentru, valoaregrup, codanalizanod, valoare_ifrs, valoarev_ifrs)
  SELECT nextval('seq_jurnal1_codjurnal1'), coddoc, 32, indexlocal, codbazad, tipbazad, icontbazad, coddescrd,
         icontd, tipcontd, analiticcontd, codbazac, tipbazac, icontbazac, coddescrc, icontc, tipcontc,
         analiticcontc, gest, valoare, valoarev, obs, l.pan, l.pluna, dirty, subunitatea, datadoc, document,
         codcentru, valoaregrup, codanalizanod, valoare_ifrs, valoarev_ifrs
    FROM pg_temp.tmp_jurnal1;
  PERFORM qlv_inchideri_rulaje_din_jurnal(l.pan, l.pluna);
END $$;

-- The working table of the trial-balance list the closing compares (list 130), dropped before it runs again.
CREATE OR REPLACE FUNCTION pkg_list_base_utils_dropj130() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DROP TABLE IF EXISTS pg_temp.j130;
END $$;

-- ---- the closing of accounts as it falls on one subunit (nothing reaches the journal) ----

-- The carried-in layer of a subunit's closing, beside TMP_RULAJ's month layer.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_rulaj_prec', NULL, 'cont numeric, dc varchar(1), valoare numeric(17,2), valoarev numeric(17,2)')
ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;

-- A subunit's turnovers of a month from the journal into the session's TMP_NCONTRUL (subunits below 2: all).
CREATE OR REPLACE FUNCTION qlv_inchideri_rulaje_subunit(pan numeric, pluna numeric, psubunit numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ncontrul;
  INSERT INTO pg_temp.tmp_ncontrul (codcontrul, codcont, an, luna, rulajpd, rulajpc, rulajd, rulajc, rulajvpd, rulajvpc,
                                    rulajvd, rulajvc)
  SELECT row_number() OVER (ORDER BY t.codcont), t.codcont, pan, pluna, SUM(t.pd), SUM(t.pc), SUM(t.cd), SUM(t.cc),
         SUM(t.vpd), SUM(t.vpc), SUM(t.vcd), SUM(t.vcc)
    FROM qlv_inchideri_jurnal_rulaje(pan, pluna, psubunit) t
   GROUP BY t.codcont;
END $$;

CREATE OR REPLACE FUNCTION pkg_jurnal_make_rulaje_selectiv(pan numeric, pluna numeric, psubunit numeric,
                                                           plunainit numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  INSERT INTO rulaje_cereri (fel, an, luna, subunit, lunainit) VALUES ('SELECTIV', pan, pluna, psubunit, plunainit);
  PERFORM qlv_inchideri_rulaje_subunit(pan, pluna, psubunit);
END $$;
CREATE OR REPLACE FUNCTION pkg_jurnal_make_rulaje_selectiv_ext(pan numeric, pluna numeric, psubunit numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  INSERT INTO rulaje_cereri (fel, an, luna, subunit) VALUES ('SELECTIV_EXT', pan, pluna, psubunit);
  PERFORM qlv_inchideri_rulaje_subunit(pan, pluna, psubunit);
END $$;

-- The subunit's closing amounts (month layer in TMP_RULAJ, carried-in layer in TMP_RULAJ_PREC) join its turnovers.
CREATE OR REPLACE FUNCTION pkg_inchideri_make_inchidere_conturi_subunit() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  l record;
BEGIN
  l := qlv_inchideri_luna();
  INSERT INTO pg_temp.tmp_ncontrul (codcontrul, codcont, an, luna, rulajpd, rulajpc, rulajd, rulajc, rulajvpd,
                                    rulajvpc, rulajvd, rulajvc)
  SELECT (SELECT COALESCE(MAX(codcontrul), 0) FROM pg_temp.tmp_ncontrul) + row_number() OVER (ORDER BY x.cont),
         x.cont, l.pan, l.pluna, 0, 0, 0, 0, 0, 0, 0, 0
    FROM (SELECT cont FROM pg_temp.tmp_rulaj UNION SELECT cont FROM pg_temp.tmp_rulaj_prec) x
   WHERE NOT EXISTS (SELECT 1 FROM pg_temp.tmp_ncontrul t WHERE t.codcont = x.cont AND t.an = l.pan
                       AND t.luna = l.pluna);
  UPDATE pg_temp.tmp_ncontrul t SET
    rulajd = t.rulajd + COALESCE((SELECT SUM(valoare) FROM pg_temp.tmp_rulaj r WHERE r.cont = t.codcont AND r.dc = 'D'), 0),
    rulajc = t.rulajc + COALESCE((SELECT SUM(valoare) FROM pg_temp.tmp_rulaj r WHERE r.cont = t.codcont AND r.dc = 'C'), 0),
    rulajvd = t.rulajvd + COALESCE((SELECT SUM(valoarev) FROM pg_temp.tmp_rulaj r WHERE r.cont = t.codcont AND r.dc = 'D'), 0),
    rulajvc = t.rulajvc + COALESCE((SELECT SUM(valoarev) FROM pg_temp.tmp_rulaj r WHERE r.cont = t.codcont AND r.dc = 'C'), 0),
    rulajpd = t.rulajpd + COALESCE((SELECT SUM(valoare) FROM pg_temp.tmp_rulaj_prec r WHERE r.cont = t.codcont AND r.dc = 'D'), 0),
    rulajpc = t.rulajpc + COALESCE((SELECT SUM(valoare) FROM pg_temp.tmp_rulaj_prec r WHERE r.cont = t.codcont AND r.dc = 'C'), 0),
    rulajvpd = t.rulajvpd + COALESCE((SELECT SUM(valoarev) FROM pg_temp.tmp_rulaj_prec r WHERE r.cont = t.codcont AND r.dc = 'D'), 0),
    rulajvpc = t.rulajvpc + COALESCE((SELECT SUM(valoarev) FROM pg_temp.tmp_rulaj_prec r WHERE r.cont = t.codcont AND r.dc = 'C'), 0)
   WHERE t.an = l.pan AND t.luna = l.pluna;
END $$;
