-- What the contract window's export to a word-processor template reads beyond the stored contract: the places a
-- warehouse's article holds in contracts and a partner account's branch; and the equipment text of a contract line,
-- kept with the line.

-- The places of a line's warehouse that the contracts of its article hold over the line's period (the line's own
-- interval, else its contract's): the quantities of the lines of that article on that warehouse in the contracts
-- not cancelled whose period overlaps it, the line's own contract included. A line without warehouse holds none.
CREATE OR REPLACE FUNCTION pkg_contract_getnrcontrgestart(quelvar_result INOUT numeric, pcodcontract1 INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT COALESCE(sum(x.cant), 0)
            FROM contract1 l JOIN contract c ON c.codcontract = l.codcontract
            JOIN contract1 x ON x.codobiect = l.codobiect AND x.gestact = l.gestact
            JOIN contract cx ON cx.codcontract = x.codcontract
           WHERE l.codcontract1 = pcodcontract1 AND COALESCE(l.gestact, 0) <> 0 AND COALESCE(cx.anulat, 0) = 0
             AND COALESCE(x.datastart, cx.datastart) <= COALESCE(l.datastop, c.datastop)
             AND COALESCE(x.datastop, cx.datastop) >= COALESCE(l.datastart, c.datastart)),
         pcodcontract1
$$;

ALTER TABLE npartb ADD COLUMN IF NOT EXISTS sucursala varchar(100);

-- the equipment's text ("name;model;series", with the meter for a subscription) as the line had it chosen
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS utilaj varchar(100);

-- The article's attributes of a month the template's line tags name (grain quality among them), and each monthly
-- record's interval as month codes (year * 12 + month): from its start to the month before the object's next
-- record, 99999 for the last one.
ALTER TABLE nartobj1 ADD COLUMN IF NOT EXISTS procadaosmaximal numeric(15,4),
  ADD COLUMN IF NOT EXISTS adaosla numeric(15,4), ADD COLUMN IF NOT EXISTS puncte numeric,
  ADD COLUMN IF NOT EXISTS umiditate numeric(15,4), ADD COLUMN IF NOT EXISTS corpuri_straine numeric(15,4),
  ADD COLUMN IF NOT EXISTS incoltit numeric(15,4), ADD COLUMN IF NOT EXISTS hectolitrica numeric(15,4),
  ADD COLUMN IF NOT EXISTS gluten numeric(15,4), ADD COLUMN IF NOT EXISTS fuzaritate numeric(15,4),
  ADD COLUMN IF NOT EXISTS cadere numeric(15,4), ADD COLUMN IF NOT EXISTS deformare numeric(15,4),
  ADD COLUMN IF NOT EXISTS sticlozitate numeric(15,4), ADD COLUMN IF NOT EXISTS sparturi numeric(15,4),
  ADD COLUMN IF NOT EXISTS proteina numeric(15,4), ADD COLUMN IF NOT EXISTS aflatoxina numeric(15,4),
  ADD COLUMN IF NOT EXISTS atac_plosnita numeric(15,4), ADD COLUMN IF NOT EXISTS continut_ulei numeric(15,4),
  ADD COLUMN IF NOT EXISTS aciditate numeric(15,4), ADD COLUMN IF NOT EXISTS sistave numeric(15,4),
  ADD COLUMN IF NOT EXISTS refractie numeric(15,4), ADD COLUMN IF NOT EXISTS indice_w numeric(15,4),
  ADD COLUMN IF NOT EXISTS toxina_don numeric(15,4), ADD COLUMN IF NOT EXISTS boabe_toxice numeric(15,4),
  ADD COLUMN IF NOT EXISTS alstart numeric, ADD COLUMN IF NOT EXISTS alstop numeric;

-- The intervals of the objects a statement touched, made again whoever writes the records (the article's save
-- writes its working copy back whole, stale intervals included; a workstation copies the rows as they come).
CREATE OR REPLACE FUNCTION qlv_nartobj1_intervale() RETURNS trigger LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  obiecte numeric[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(DISTINCT codobiect) INTO obiecte FROM nartobj1_noi;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(DISTINCT codobiect) INTO obiecte FROM nartobj1_vechi;
  ELSE
    SELECT array_agg(DISTINCT o) INTO obiecte
      FROM (SELECT codobiect o FROM nartobj1_noi UNION SELECT codobiect FROM nartobj1_vechi) x;
  END IF;
  -- the update below fires this again over the rows it changed, and then over none
  IF obiecte IS NULL THEN
    RETURN NULL;
  END IF;
  UPDATE nartobj1 r SET alstart = x.s, alstop = x.e
    FROM (SELECT codnartobj1, anstart * 12 + lunastart s,
                 COALESCE(lead(anstart * 12 + lunastart) OVER (PARTITION BY codobiect
                                                               ORDER BY anstart * 12 + lunastart, codnartobj1) - 1,
                          99999) e
            FROM nartobj1 WHERE codobiect = ANY (obiecte)) x
   WHERE x.codnartobj1 = r.codnartobj1 AND (r.alstart IS DISTINCT FROM x.s OR r.alstop IS DISTINCT FROM x.e);
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS nartobj1_intervale_ins ON nartobj1;
DROP TRIGGER IF EXISTS nartobj1_intervale_upd ON nartobj1;
DROP TRIGGER IF EXISTS nartobj1_intervale_del ON nartobj1;
CREATE TRIGGER nartobj1_intervale_ins AFTER INSERT ON nartobj1 REFERENCING NEW TABLE AS nartobj1_noi
  FOR EACH STATEMENT EXECUTE FUNCTION qlv_nartobj1_intervale();
CREATE TRIGGER nartobj1_intervale_upd AFTER UPDATE ON nartobj1
  REFERENCING NEW TABLE AS nartobj1_noi OLD TABLE AS nartobj1_vechi
  FOR EACH STATEMENT EXECUTE FUNCTION qlv_nartobj1_intervale();
CREATE TRIGGER nartobj1_intervale_del AFTER DELETE ON nartobj1 REFERENCING OLD TABLE AS nartobj1_vechi
  FOR EACH STATEMENT EXECUTE FUNCTION qlv_nartobj1_intervale();
-- the records already there
UPDATE nartobj1 SET alstart = NULL;
