-- Receipt prices into the article price list: the queue of price changes for the retail workstations and
-- the log of changed prices; what the price change of a receipt reads of the stock.

-- One row per price change of an article in a subunit, kept when the firm asks for it ("MemoModiPret").
CREATE SEQUENCE IF NOT EXISTS seq_memomodifpret_cod;
CREATE TABLE IF NOT EXISTS memomodifpret (
  codmemo numeric PRIMARY KEY DEFAULT nextval('seq_memomodifpret_cod'),
  codobiect numeric NOT NULL,
  subunitatea numeric,
  userid numeric,
  data timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS memomodifpret_obiect ON memomodifpret (codobiect, subunitatea);

-- Queues the article's prices for every workstation of the subunit (its own subunit, or one of the subunit's
-- management units sells through it). No category: the take-over brings all the article's categories. A change
-- already pending for the workstation is not queued twice.
CREATE OR REPLACE FUNCTION pkg_postretail_memo_modif_pret_retail(pcodobiect numeric, pcodsubunit numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pcodobiect IS NULL THEN
    PERFORM qlv_eroare('Lipseste codul articolului');
  END IF;
  INSERT INTO syncpretretail (codpostretail, codobiect, codcatpret)
  SELECT p.cod, pcodobiect, NULL
    FROM postretail p
   WHERE (p.subunitatea = pcodsubunit
          OR EXISTS (SELECT 1 FROM ngest g WHERE g.codpostretail = p.cod AND g.codsubunit = pcodsubunit))
     AND NOT EXISTS (SELECT 1 FROM syncpretretail s
                      WHERE s.codpostretail = p.cod AND s.codobiect = pcodobiect AND s.codcatpret IS NULL
                        AND COALESCE(s.sincronizat, 0) = 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_globals_memo_modificare_pret(pcodobiect numeric, pcodsubunit numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pcodobiect IS NULL THEN
    PERFORM qlv_eroare('Lipseste codul articolului');
  END IF;
  INSERT INTO memomodifpret (codobiect, subunitatea, userid)
  VALUES (pcodobiect, pcodsubunit, COALESCE(qlv_get_global('USERID')::numeric, 0));
END $$;

-- What the price change of a receipt reads of the stock: the receipt's transfer, the stock line's second-unit
-- remainder and standard price, the serial rows' details.
ALTER TABLE nir ADD COLUMN IF NOT EXISTS codtransf numeric, ADD COLUMN IF NOT EXISTS codintr numeric,
  ADD COLUMN IF NOT EXISTS datanir date, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0;
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS restum1 numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS restum2 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pustandard numeric(15,4), ADD COLUMN IF NOT EXISTS pret numeric(15,4),
  ADD COLUMN IF NOT EXISTS adaos numeric(15,4), ADD COLUMN IF NOT EXISTS tva numeric(15,4),
  ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS tipserie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pumaximal numeric(15,4), ADD COLUMN IF NOT EXISTS furn numeric,
  ADD COLUMN IF NOT EXISTS dataachiz date, ADD COLUMN IF NOT EXISTS tipdocachiz numeric,
  ADD COLUMN IF NOT EXISTS codlocatie numeric, ADD COLUMN IF NOT EXISTS tg date;
ALTER TABLE nirser ADD COLUMN IF NOT EXISTS codserie numeric, ADD COLUMN IF NOT EXISTS codcertif numeric,
  ADD COLUMN IF NOT EXISTS stare numeric, ADD COLUMN IF NOT EXISTS dataprod date, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS tg date;
