-- What the article look-ups of the documents read: supply lead times, the monthly reference price of an
-- object, its estimated prices and the reference rate of a currency. Nothing here commits.

ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS durmaxaprov numeric;
ALTER TABLE nartobjimp ADD COLUMN IF NOT EXISTS durmaxaprov numeric;
ALTER TABLE nartobj1 ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pretreferinta numeric(15,4);
ALTER TABLE pretm ADD COLUMN IF NOT EXISTS lei numeric(15,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS valuta numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS implicit numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS moneda numeric DEFAULT 0;
ALTER TABLE nartcli ADD COLUMN IF NOT EXISTS implicit numeric DEFAULT 0;
ALTER TABLE npers ADD COLUMN IF NOT EXISTS codcatpret numeric;

-- The monthly object table of a session carries the object's reference price of the working month.
UPDATE qlv_temp_def SET coloane = coloane || ', codmoneda numeric, pretreferinta numeric(15,4)'
 WHERE nume = 'tmp_nartobj_luna' AND coloane NOT LIKE '%pretreferinta%';

-- The reference rate of a currency at a bank on a day: the latest rate not after it; 0 when none.
CREATE OR REPLACE FUNCTION pkg_list_base_utils_getcursreferinta(quelvar_result INOUT numeric, pcodmoneda INOUT numeric,
                                                                pcodbank INOUT numeric, pdata INOUT timestamp)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT valoare FROM nmonede1
                    WHERE codmoneda = pcodmoneda AND codbank = pcodbank
                      AND zile <= pdata::date - DATE '1899-12-30'
                    ORDER BY zile DESC LIMIT 1), 0),
         pcodmoneda, pcodbank, pdata
$$;

-- Estimated prices of an object for a partner (and its location) in a subunit on a day (DD.MM.YYYY).
-- Output: the object's default list price in the subunit, in national currency (its rate of the day when the
-- list price is in a currency); else the price of any subunit's default row; 0 when none.
CREATE OR REPLACE FUNCTION pkg_preturi_getpret_ies(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                   pcodpart INOUT numeric, pcodlocatie INOUT numeric,
                                                   psubunit INOUT numeric, pdata INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT round(CASE WHEN COALESCE(p.moneda, 0) > 0
                                     THEN p.valuta * COALESCE((SELECT r.valoare FROM nmonede1 r
                                                                WHERE r.codmoneda = p.moneda
                                                                  AND r.zile <= to_date(pdata, 'DD.MM.YYYY') - DATE '1899-12-30'
                                                                ORDER BY r.zile DESC LIMIT 1), 0)
                                     ELSE COALESCE(NULLIF(p.lei, 0), p.pret) END, 4)
                     FROM pretm p
                    WHERE p.codobiect = pcodobiect AND COALESCE(p.implicit, 0) = 1
                    ORDER BY (p.subunitatea = psubunit) DESC NULLS LAST, p.codpretm LIMIT 1), 0),
         pcodobiect, pcodpart, pcodlocatie, psubunit, pdata
$$;
-- Input: the partner's latest receipt price of the object in the subunit, else anyone's; 0 when none.
CREATE OR REPLACE FUNCTION pkg_preturi_getpret_intr(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                    pcodpart INOUT numeric, pcodlocatie INOUT numeric,
                                                    psubunit INOUT numeric, pdata INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT round(s.pretachiz, 4) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir
                    LEFT JOIN ngest g ON g.codgest = n.gest
                    WHERE s.codobiect = pcodobiect AND s.pretachiz IS NOT NULL
                      AND (COALESCE(psubunit, 0) < 2 OR g.codsubunit = psubunit)
                      AND n.datadoc <= to_date(pdata, 'DD.MM.YYYY')
                    ORDER BY (n.codpart = pcodpart) DESC NULLS LAST, n.datadoc DESC, s.codnirstoc DESC LIMIT 1), 0),
         pcodobiect, pcodpart, pcodlocatie, psubunit, pdata
$$;
