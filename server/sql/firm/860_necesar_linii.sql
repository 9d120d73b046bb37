-- Need documents of the supplier-order generator: one line per article of a document, with the quantities the
-- generator computed and the user accepted; the generator writes each line through pkg_necesar_updatelinieobj.
CREATE SEQUENCE IF NOT EXISTS seq_necesarobj START 1;
CREATE TABLE IF NOT EXISTS necesarobj (
  codnecesarobj numeric PRIMARY KEY DEFAULT nextval('seq_necesarobj'),
  codnecesar numeric NOT NULL,
  codobiect numeric NOT NULL CONSTRAINT fk_necesarobj_nartobj REFERENCES nartobj,
  acceptat numeric, acceptatum1 numeric, detper numeric, detperprec numeric, stoc numeric, stocmin numeric,
  stocoptim numeric, stocmax numeric, rezervat numeric, cmdcli numeric, cmdfurn numeric, dispprod numeric,
  cmdclipanala numeric, dispprodpanala numeric, pmp numeric, valpmp numeric, cmdfurnper numeric, teoretic numeric,
  cmdfurnnext numeric, planif numeric, consum numeric, consumprec numeric,
  CONSTRAINT uq_necesarobj_linie UNIQUE (codnecesar, codobiect)
);

-- The suppliers' supply days per subunit are read under the subunit's name of the generator.
ALTER TABLE npartsubunit ADD COLUMN IF NOT EXISTS subunitatea numeric;
UPDATE npartsubunit SET subunitatea = codsubunit WHERE subunitatea IS NULL;
CREATE OR REPLACE FUNCTION qlv_npartsubunit_subunitatea() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  -- the two names stay one value: the one that changed wins
  IF TG_OP = 'UPDATE' AND NEW.codsubunit IS DISTINCT FROM OLD.codsubunit THEN
    NEW.subunitatea := NEW.codsubunit;
  ELSIF TG_OP = 'UPDATE' AND NEW.subunitatea IS DISTINCT FROM OLD.subunitatea THEN
    NEW.codsubunit := NEW.subunitatea;
  ELSE
    NEW.subunitatea := COALESCE(NEW.codsubunit, NEW.subunitatea);
    NEW.codsubunit := COALESCE(NEW.codsubunit, NEW.subunitatea);
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS npartsubunit_subunitatea ON npartsubunit;
CREATE TRIGGER npartsubunit_subunitatea BEFORE INSERT OR UPDATE ON npartsubunit
  FOR EACH ROW EXECUTE FUNCTION qlv_npartsubunit_subunitatea();

-- Writes the line of one article of a need document, or rewrites it when the document already has one.
CREATE OR REPLACE FUNCTION pkg_necesar_updatelinieobj(
  pcodnecesar numeric, pcodobiect numeric, pacceptat numeric, pacceptatum1 numeric, pdetper numeric,
  pdetperprec numeric, pstoc numeric, pstocmin numeric, pstocoptim numeric, pstocmax numeric, prezervat numeric,
  pcmdcli numeric, pcmdfurn numeric, pdispprod numeric, pcmdclipanala numeric, pdispprodpanala numeric,
  ppmp numeric, pvalpmp numeric, pcmdfurnper numeric, pteoretic numeric, pcmdfurnnext numeric, pplanif numeric,
  pconsum numeric, pconsumprec numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pcodnecesar, 0) <= 0 THEN
    RAISE EXCEPTION 'Documentul de necesar nu este salvat !' USING ERRCODE = 'P0001';
  END IF;
  INSERT INTO necesarobj (codnecesar, codobiect, acceptat, acceptatum1, detper, detperprec, stoc, stocmin,
                          stocoptim, stocmax, rezervat, cmdcli, cmdfurn, dispprod, cmdclipanala, dispprodpanala, pmp,
                          valpmp, cmdfurnper, teoretic, cmdfurnnext, planif, consum, consumprec)
  VALUES (pcodnecesar, pcodobiect, pacceptat, pacceptatum1, pdetper, pdetperprec, pstoc, pstocmin, pstocoptim,
          pstocmax, prezervat, pcmdcli, pcmdfurn, pdispprod, pcmdclipanala, pdispprodpanala, ppmp, pvalpmp,
          pcmdfurnper, pteoretic, pcmdfurnnext, pplanif, pconsum, pconsumprec)
  ON CONFLICT (codnecesar, codobiect) DO UPDATE SET
    acceptat = EXCLUDED.acceptat, acceptatum1 = EXCLUDED.acceptatum1, detper = EXCLUDED.detper,
    detperprec = EXCLUDED.detperprec, stoc = EXCLUDED.stoc, stocmin = EXCLUDED.stocmin,
    stocoptim = EXCLUDED.stocoptim, stocmax = EXCLUDED.stocmax, rezervat = EXCLUDED.rezervat,
    cmdcli = EXCLUDED.cmdcli, cmdfurn = EXCLUDED.cmdfurn, dispprod = EXCLUDED.dispprod,
    cmdclipanala = EXCLUDED.cmdclipanala, dispprodpanala = EXCLUDED.dispprodpanala, pmp = EXCLUDED.pmp,
    valpmp = EXCLUDED.valpmp, cmdfurnper = EXCLUDED.cmdfurnper, teoretic = EXCLUDED.teoretic,
    cmdfurnnext = EXCLUDED.cmdfurnnext, planif = EXCLUDED.planif, consum = EXCLUDED.consum,
    consumprec = EXCLUDED.consumprec;
END $$;
