-- Tax-declaration codes of document lines: the rows of TAXDECL the form shows and overrides, and the server side
-- that recomputes the computed ones. Nothing here commits.

ALTER TABLE taxdecl ADD COLUMN IF NOT EXISTS coddoc1 numeric, ADD COLUMN IF NOT EXISTS indexlocal numeric,
  ADD COLUMN IF NOT EXISTS codcont numeric, ADD COLUMN IF NOT EXISTS taxcode numeric,
  ADD COLUMN IF NOT EXISTS taxbase numeric, ADD COLUMN IF NOT EXISTS taxval numeric,
  ADD COLUMN IF NOT EXISTS manual numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS anluna numeric,
  ADD COLUMN IF NOT EXISTS cheia varchar(300);
CREATE INDEX IF NOT EXISTS taxdecl_doc ON taxdecl (tipdoc, coddoc, coddoc1);

CREATE SEQUENCE IF NOT EXISTS seq_taxdecl_codtaxdecl START 1000;

-- The VAT percent in force in month panluna (year * 12 + month) nearest to a computed percent: rounding errors of
-- the line values must not make a rate of their own.
CREATE OR REPLACE FUNCTION pkg_list_base_utils_match_tva_proc(quelvar_result INOUT numeric, pproc INOUT numeric,
                                                              panluna INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT t.procent INTO quelvar_result
    FROM (SELECT DISTINCT ON (codtva) procent FROM ntva1
           WHERE anstart * 12 + lunastart <= panluna ORDER BY codtva, anstart * 12 + lunastart DESC) t
   ORDER BY abs(t.procent - COALESCE(pproc, 0)), t.procent LIMIT 1;
  IF quelvar_result IS NULL OR abs(quelvar_result - COALESCE(pproc, 0)) > 0.5 THEN
    quelvar_result := COALESCE(pproc, 0);
  END IF;
END $$;

-- The account of VAT on collection a bank settlement of an advance goes to: the account the bank's obligations of
-- that meaning keep on that account column.
CREATE OR REPLACE FUNCTION pkg_trezor_codcontcec(quelvar_result INOUT numeric, pcodbanca INOUT numeric,
                                                 psemnificatie INOUT numeric, ptipcont INOUT numeric,
                                                 pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  SELECT * INTO r FROM pkg_globals_get_cont_contabil_oblig(0, psemnificatie, ptipcont, pcodbanca);
  quelvar_result := COALESCE(r.quelvar_result, 0);
END $$;

-- Recomputes the rows of one document (kind 0 inputs, 1 outputs, 2 outputs by VAT percent, 3 treasury): rows the
-- user did not set take the code of their key from the code table; lines without a row get one; rows of lines
-- gone are deleted unless set by hand.
CREATE OR REPLACE FUNCTION pkg_saft_updatetaxdecl(pkind numeric, pcoddoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vanluna numeric := COALESCE(qlv_get_global('ANLUCRU'), '0')::numeric * 12 + COALESCE(qlv_get_global('LUNALUCRU'), '0')::numeric;
BEGIN
  IF pkind = 0 THEN
    DELETE FROM taxdecl t WHERE t.coddoc = pcoddoc AND t.tipdoc BETWEEN 1 AND 9 AND COALESCE(t.manual, 0) = 0
       AND NOT EXISTS (SELECT 1 FROM intrari1 l WHERE l.codintr = pcoddoc AND l.codintr1 = abs(t.coddoc1));
    INSERT INTO taxdecl (codtaxdecl, tipdoc, coddoc, coddoc1, indexlocal, manual, anluna)
      SELECT nextval('seq_taxdecl_codtaxdecl'), i.tipdoc, i.codintr, l.codintr1, l.indexlocal, 0, vanluna
        FROM intrari i JOIN intrari1 l ON l.codintr = i.codintr
       WHERE i.codintr = pcoddoc AND COALESCE(l.tiplinie, '') NOT IN ('G', 'T')
         AND NOT EXISTS (SELECT 1 FROM taxdecl t WHERE t.tipdoc = i.tipdoc AND t.coddoc = i.codintr
                                                   AND abs(t.coddoc1) = l.codintr1);
    UPDATE taxdecl t SET taxcode = c.taxa FROM qlvadmin.taxcode_i c
     WHERE t.coddoc = pcoddoc AND t.tipdoc BETWEEN 1 AND 9 AND COALESCE(t.manual, 0) = 0 AND c.cod = t.cheia;
  ELSIF pkind IN (1, 2) THEN
    IF pkind = 1 THEN
      DELETE FROM taxdecl t WHERE t.coddoc = pcoddoc AND t.tipdoc IN (14, 19, 20, 21, 22, 23, 24, 25, 26)
         AND COALESCE(t.manual, 0) = 0
         AND NOT EXISTS (SELECT 1 FROM iesiri1 l WHERE l.codies = pcoddoc AND l.codies1 = t.coddoc1);
      INSERT INTO taxdecl (codtaxdecl, tipdoc, coddoc, coddoc1, indexlocal, manual, anluna)
        SELECT nextval('seq_taxdecl_codtaxdecl'), i.tipdoc, i.codies, l.codies1, l.indexlocal, 0, vanluna
          FROM iesiri i JOIN iesiri1 l ON l.codies = i.codies
         WHERE i.codies = pcoddoc AND i.tipdoc <> 16 AND COALESCE(l.tiplinie, '') NOT IN ('G', 'T')
           AND NOT EXISTS (SELECT 1 FROM taxdecl t WHERE t.tipdoc = i.tipdoc AND t.coddoc = i.codies
                                                     AND t.coddoc1 = l.codies1);
    END IF;
    UPDATE taxdecl t SET taxcode = c.taxa FROM qlvadmin.taxcode_e c
     WHERE t.coddoc = pcoddoc AND t.tipdoc IN (14, 16, 19, 20, 21, 22, 23, 24, 25, 26)
       AND COALESCE(t.manual, 0) = 0 AND c.cod = t.cheia;
  END IF;
  -- treasury rows are computed when the settlements are written; nothing to redo here
END $$;
