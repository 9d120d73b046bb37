-- What the posting and the journal rebuild read of the currency regularisations: the header's rates, the partner
-- lines' obligation and regularised balance, the provision rate of an obligation and the month's check of the
-- partner regularisations whose balance changed since they were made.

-- The header holds the regularisation rate (CURS) and, for partners, the IFRS rate; a partner line names the
-- obligation it regularised and the balance in currency it found.
ALTER TABLE reg ADD COLUMN IF NOT EXISTS curs_ifrs numeric(15,6) DEFAULT 0, ADD COLUMN IF NOT EXISTS datadoc date;
ALTER TABLE reg1 ADD COLUMN IF NOT EXISTS codobligpif numeric, ADD COLUMN IF NOT EXISTS solddoc numeric(17,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS curs numeric(15,6), ADD COLUMN IF NOT EXISTS coefprovizion numeric DEFAULT 0;
CREATE INDEX IF NOT EXISTS reg1_codobligpif ON reg1 (codobligpif);
CREATE INDEX IF NOT EXISTS reg1_codreg ON reg1 (codreg);

-- The rate at which the obligation's provision stands in month pan/pluna: the regularisation rate of the latest
-- partner regularisation (type 46) of an earlier month that regularised it (the greatest rate when that month has
-- several), else the rate of its document's general record; 0 for an unknown obligation. A regularisation of the
-- month itself is left out: it is what revalues the provision at the month's end.
CREATE OR REPLACE FUNCTION pkg_regpart_get_curs_reg_provizion(quelvar_result INOUT numeric, pcodobligpif INOUT numeric,
  pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  luna_reg numeric;
BEGIN
  SELECT max(r.an * 12 + r.luna) INTO luna_reg
    FROM reg r JOIN reg1 r1 ON r1.codreg = r.codreg
   WHERE r1.codobligpif = pcodobligpif AND r.tipreg = 46 AND r.an * 12 + r.luna < pan * 12 + pluna;
  IF luna_reg IS NOT NULL THEN
    SELECT max(r.curs) INTO quelvar_result
      FROM reg r JOIN reg1 r1 ON r1.codreg = r.codreg
     WHERE r1.codobligpif = pcodobligpif AND r.tipreg = 46 AND r.an * 12 + r.luna = luna_reg;
  ELSE
    SELECT g.curs INTO quelvar_result
      FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral
     WHERE o.codobligpif = pcodobligpif;
  END IF;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;

-- The partner regularisations of the working month whose regularised balance changed: a line whose obligation is
-- gone, or whose month's rest (OBLIGPIFLUNA) differs from the balance the line found, at 2 decimals and whatever
-- the sign the line keeps it with. Their unmarked journal lines are marked DIRTY 1 (a mark 2 stays); a line whose
-- obligation has no rest of the month yet is not judged.
CREATE OR REPLACE FUNCTION pkg_service_check_regul_luna() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_luna_lucru_cod();
BEGIN
  UPDATE jurnal1 j SET dirty = 1
   WHERE j.tipdoc = 46 AND j.an * 12 + j.luna = m AND COALESCE(j.dirty, 0) = 0
     AND j.coddoc IN (
       SELECT r.codreg FROM reg r JOIN reg1 r1 ON r1.codreg = r.codreg
        WHERE r.tipreg = 46 AND r.an * 12 + r.luna = m AND r1.codobligpif IS NOT NULL
          AND (NOT EXISTS (SELECT 1 FROM obligpif o WHERE o.codobligpif = r1.codobligpif)
               OR EXISTS (SELECT 1 FROM obligpifluna ol
                           WHERE ol.codobligpif = r1.codobligpif AND ol.an = r.an AND ol.luna = r.luna
                             AND round(abs(COALESCE(ol.rest, 0)), 2) <> round(abs(COALESCE(r1.solddoc, 0)), 2))));
END $$;

-- The same check of the cash and bank, personnel and OSS regularisations is made by 713_posting_regl.sql.
