-- The touch point of sale: the retail invoice's number, date and kind its receipts' browse view shows.
ALTER TABLE iesiriretail ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS tipdoc numeric;

-- The free stock of an article position summed over its purchase prices: what the stock holds past its
-- reservations, less every live session's locks and the lines of saved receipts neither taken over, invoiced nor
-- being edited; negative when overdrawn.
CREATE OR REPLACE FUNCTION pkg_globals_get_stoc_real_emul_cumulat(quelvar_result INOUT numeric,
    pcodobiect INOUT numeric, pcodgest INOUT numeric, pcodioart INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE((SELECT sum(s.rest - COALESCE((SELECT sum(r.rest) FROM rezervats r
                                                  WHERE r.codnirstoc = s.codnirstoc), 0))
                     FROM nirstoc s LEFT JOIN nir n ON n.codnir = s.codnir
                    WHERE s.codobiect = pcodobiect AND COALESCE(n.gest, s.codgest) = pcodgest
                      AND s.codioart IS NOT DISTINCT FROM pcodioart AND s.rest > 0), 0)
       - COALESCE((SELECT sum(cant) FROM stoclockemul WHERE codobiect = pcodobiect AND codgest = pcodgest
                                                        AND codioart IS NOT DISTINCT FROM pcodioart
                                                        AND editat = 0 AND qlv_sesiune_vie(pid)), 0)
       - COALESCE((SELECT sum(l.cant) FROM emulare1 l JOIN emulare e ON e.codemulare = l.codemulare
                    WHERE l.codobiect = pcodobiect AND l.codgest = pcodgest
                      AND l.codioart IS NOT DISTINCT FROM pcodioart
                      AND COALESCE(e.preluat, 0) = 0 AND COALESCE(l.farastoc, 0) = 0
                      AND COALESCE(e.codies, 0) = 0 AND COALESCE(e.codiesretail, 0) = 0
                      AND NOT EXISTS (SELECT 1 FROM emuleditat d WHERE d.codemulare = e.codemulare)), 0)
    INTO quelvar_result;
END $$;
