-- Volume discounts of credit notes: the note's turnover totals per user (MANEVRA_NOTECREDIT, whose codobiect and
-- userid the order generator also uses) and the discount of one listed document or document line.
ALTER TABLE manevra_notecredit ADD COLUMN IF NOT EXISTS codcontract1 numeric, ADD COLUMN IF NOT EXISTS valoare numeric,
  ADD COLUMN IF NOT EXISTS valoare_b numeric, ADD COLUMN IF NOT EXISTS codncredit numeric;
CREATE INDEX IF NOT EXISTS manevra_notecredit_nota ON manevra_notecredit (userid, codncredit);

-- The credit notes' own discount articles of one side (1 outputs, 2 inputs): their lines never count as turnover.
CREATE OR REPLACE FUNCTION pkg_notecredit_art_disc(pparte numeric) RETURNS SETOF numeric LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT DISTINCT v.valoare::numeric FROM const1 c JOIN constluna l ON l.codconst1 = c.codconst1
    JOIN constval v ON v.codconstluna = l.codconstluna
   WHERE upper(c.simbol) = ANY (CASE WHEN pparte = 1
           THEN ARRAY['ARTDISCACTER', 'ARTDISCACVOL', 'ARTDISCACCANT', 'ARTPENACTER', 'ARTDISCOFFINVOICEC']
           ELSE ARRAY['ARTDISCPRIMTER', 'ARTDISCPRIMVOL', 'ARTDISCPRIMCANT', 'ARTPENPRIMTER', 'ARTDISCOFFINVOICEF'] END)
     AND v.valoare ~ '^[0-9]+$'
$$;

-- The VAT rate of a document line as the listing gives it: the legal rate its VAT matches, or its article's rate
-- when the line has no base.
CREATE OR REPLACE FUNCTION pkg_notecredit_proc_linie(pparte numeric, ptipdoc numeric, pcodobiect numeric, ppu numeric,
  pcant numeric, ptva numeric, pan numeric, pluna numeric) RETURNS numeric LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN b.baza = 0
              THEN (SELECT r.quelvar_result FROM pkg_list_base_utils_get_cota_tva_art(NULL, pcodobiect, pan, pluna) r)
              ELSE (SELECT r.quelvar_result FROM
                    pkg_list_base_utils_match_tva_proc(NULL, COALESCE(ptva, 0) / b.baza * 100, pan * 12 + pluna) r) END
    FROM (SELECT COALESCE(ppu, 0) * COALESCE(pcant, 0)
                 - CASE WHEN (pparte = 1 AND ptipdoc IN (16, 21)) OR (pparte <> 1 AND ptipdoc = 3)
                        THEN COALESCE(ptva, 0) ELSE 0 END baza) b
$$;

-- The percentage of the contract's volume step that the note's turnover reached, applied to the row's own value
-- (net, or gross when pbrut is 1). A document row counts its lines of the row's VAT rate (a document is listed once
-- per rate); on a per-article count the row is a line and
-- the turnover that of its article (and contract line). No contract, no discount.
CREATE OR REPLACE FUNCTION pkg_notecredit_disc_volum(pcoddoc numeric, pcodcontract numeric, ptippart numeric,
  pcodncredit numeric, pbrut numeric, pproctva numeric) RETURNS numeric LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  vuser numeric := COALESCE(NULLIF(current_setting('pkg_globals.userid', true), ''), '0')::numeric;
  vpelinie boolean;
  vobiect numeric;
  vcontract1 numeric;
  vtotal numeric;
  vval numeric;
BEGIN
  IF COALESCE(pcodcontract, 0) < 1 THEN
    RETURN 0;
  END IF;
  vpelinie := EXISTS (SELECT 1 FROM manevra_notecredit m WHERE m.userid = vuser AND m.codncredit = pcodncredit
                         AND COALESCE(m.codobiect, 0) <> 0);
  IF ptippart = 1 THEN
    SELECT SUM(CASE WHEN i.tipdoc = 21 THEN i1.cant * i1.pretorig - COALESCE(i1.tva, 0) ELSE i1.cant * i1.pretorig END
               * CASE WHEN pbrut = 1 THEN 1 ELSE COALESCE(i1.coefdiscmaj, 1) END), MAX(i1.codobiect)
      INTO vval, vobiect
      FROM iesiri1 i1 JOIN iesiri i ON i.codies = i1.codies
     WHERE i1.codobiect > 0 AND i1.codobiect NOT IN (SELECT pkg_notecredit_art_disc(1))
       AND (pproctva IS NULL OR pkg_notecredit_proc_linie(1, i.tipdoc, i1.codobiect, i1.pu, i1.cant, i1.tva, i.an,
                                                           i.luna) = pproctva)
       AND CASE WHEN vpelinie THEN i1.codies1 = pcoddoc ELSE i1.codies = pcoddoc END;
    IF vpelinie THEN
      SELECT r.quelvar_result INTO vcontract1 FROM iesiri1 i1 JOIN iesiri i ON i.codies = i1.codies,
             pkg_notecredit_getcodcontract1(NULL, i1.codobiect, i.datadoc, pcodcontract, i1.codies1) r
       WHERE i1.codies1 = pcoddoc;
    END IF;
  ELSE
    SELECT SUM(i1.cant * i1.pretorig * CASE WHEN pbrut = 1 THEN 1 ELSE COALESCE(i1.coefdiscmaj, 1) END),
           MAX(i1.codobiect)
      INTO vval, vobiect
      FROM intrari1 i1 JOIN intrari i ON i.codintr = i1.codintr
     WHERE i1.codobiect > 0 AND i1.codobiect NOT IN (SELECT pkg_notecredit_art_disc(2))
       AND (pproctva IS NULL OR pkg_notecredit_proc_linie(2, i.tipdoc, i1.codobiect, i1.pu, i1.cant, i1.tva, i.an,
                                                           i.luna) = pproctva)
       AND CASE WHEN vpelinie THEN i1.codintr1 = pcoddoc ELSE i1.codintr = pcoddoc END;
    IF vpelinie THEN
      SELECT r.quelvar_result INTO vcontract1 FROM intrari1 i1 JOIN intrari i ON i.codintr = i1.codintr,
             pkg_notecredit_getcodcontract1(NULL, i1.codobiect, i.datadoc, pcodcontract) r
       WHERE i1.codintr1 = pcoddoc;
    END IF;
  END IF;
  SELECT SUM(CASE WHEN pbrut = 1 THEN m.valoare_b ELSE m.valoare END) INTO vtotal FROM manevra_notecredit m
   WHERE m.userid = vuser AND m.codncredit = pcodncredit
     AND (NOT vpelinie OR (m.codobiect = vobiect AND (m.codcontract1 IS NULL OR m.codcontract1 = vcontract1)));
  RETURN COALESCE(vval, 0) * (SELECT r.quelvar_result FROM
                              pkg_notecredit_getproccontractvolum(NULL, COALESCE(vtotal, 0), pcodcontract) r) / 100;
END $$;

CREATE OR REPLACE FUNCTION pkg_notecredit_getdiscvolum(quelvar_result INOUT numeric, pcoddoc INOUT numeric,
  pcodcontract INOUT numeric, ptippart INOUT numeric, pcodncredit INOUT numeric, pbrut INOUT numeric,
  pcurs INOUT numeric, pproctva INOUT numeric DEFAULT NULL)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT pkg_notecredit_disc_volum(pcoddoc, pcodcontract, ptippart, pcodncredit, pbrut, pproctva), pcoddoc,
         pcodcontract, ptippart, pcodncredit, pbrut, pcurs, pproctva
$$;

-- A quarterly note's totals are those of its period, which the client counted: the same step, the quarter named.
CREATE OR REPLACE FUNCTION pkg_notecredit_getdiscvolumtrim(quelvar_result INOUT numeric, pcoddoc INOUT numeric,
  pcodcontract INOUT numeric, ptippart INOUT numeric, pcodncredit INOUT numeric, ptrimestru INOUT numeric,
  pbrut INOUT numeric, pcurs INOUT numeric, pproctva INOUT numeric DEFAULT NULL)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT pkg_notecredit_disc_volum(pcoddoc, pcodcontract, ptippart, pcodncredit, pbrut, pproctva), pcoddoc,
         pcodcontract, ptippart, pcodncredit, ptrimestru, pbrut, pcurs, pproctva
$$;
