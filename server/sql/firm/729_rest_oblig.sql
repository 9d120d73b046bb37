-- The open rest of an obligation as stored (OBLIGPIF.REST, and RESTTVA on the VAT side) follows its settlements:
-- whichever document writes, changes or removes a STINGERE row, the settled obligation's rest is its value less
-- what all its settlements hold (the plain amounts for REST, the VAT amounts of split-VAT settlements for RESTTVA).
-- The rest is worked out again from the settlements, never moved by a difference: a save that writes its rows anew
-- (the obligation with the rest it loaded, then its settlements again) or a document settling its own obligation
-- leaves the same rest however often its rows are written.

-- One obligation's rest again from its settlements; the VAT rest only where VAT is involved (the obligation holds
-- VAT, a settlement holds VAT, or the settlement just changed did), so that an obligation without VAT keeps its
-- VAT rest as written.
CREATE OR REPLACE FUNCTION qlv_oblig_rest_din_stingeri(pcodobligpif numeric, pcutva boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pcodobligpif IS NULL THEN
    RETURN;
  END IF;
  UPDATE obligpif o
     SET rest = COALESCE(o.valoare, 0) - s.stins,
         resttva = CASE WHEN pcutva OR COALESCE(o.dincaretva, 0) <> 0 OR s.tvastins <> 0
                        THEN COALESCE(o.dincaretva, 0) - s.tvastins ELSE o.resttva END
    FROM (SELECT COALESCE(sum(x.valoare), 0) AS stins, COALESCE(sum(x.dincaretva), 0) AS tvastins
            FROM stingere x WHERE x.codstinspif = pcodobligpif) s
   WHERE o.codobligpif = pcodobligpif;
END $$;

-- After a document's save wrote its obligations with the rests it loaded: each one that settles nothing gets its rest
-- again from the settlements stored now (another document may have settled it meanwhile). An obligation that settles
-- others keeps the rest its document wrote.
CREATE OR REPLACE FUNCTION qlv_oblig_rest_dupa_scriere(pcoduri numeric[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_oblig_rest_din_stingeri(c, false)
     FROM unnest(pcoduri) c
    WHERE NOT EXISTS (SELECT 1 FROM stingere s WHERE s.codstingatorpif = c);
END $$;

CREATE OR REPLACE FUNCTION qlv_stingere_rest_oblig() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    PERFORM qlv_oblig_rest_din_stingeri(OLD.codstinspif, COALESCE(OLD.dincaretva, 0) <> 0);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') AND (TG_OP = 'INSERT' OR NEW.codstinspif IS DISTINCT FROM OLD.codstinspif) THEN
    PERFORM qlv_oblig_rest_din_stingeri(NEW.codstinspif, COALESCE(NEW.dincaretva, 0) <> 0);
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS stingere_rest_oblig ON stingere;
CREATE TRIGGER stingere_rest_oblig AFTER INSERT OR UPDATE OF codstinspif, valoare, dincaretva OR DELETE ON stingere
  FOR EACH ROW EXECUTE FUNCTION qlv_stingere_rest_oblig();
