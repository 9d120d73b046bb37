-- Promotions as the automatic discounts read them: the header's kinds, period, service mode and thresholds, the
-- condition lines' percent, value and class, the partners' classes and priority, the subunits and thresholds.
-- The workstation's take-over copies these tables whole, so both servers load the same shape. The older columns
-- the workstation and the stock panel read (activ, datastop, discount, codpart, codsubunit) stay as they are.
ALTER TABLE promo ADD COLUMN IF NOT EXISTS tipdoc numeric DEFAULT 56, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS carnetdoc numeric, ADD COLUMN IF NOT EXISTS prefixdoc varchar(10),
  ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS dataend date,
  ADD COLUMN IF NOT EXISTS orastart varchar(5) DEFAULT '00:00', ADD COLUMN IF NOT EXISTS orastop varchar(5) DEFAULT '23:59',
  ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS codlocatie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codfiscal numeric, ADD COLUMN IF NOT EXISTS codpersc numeric,
  ADD COLUMN IF NOT EXISTS moneda numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tippromotie numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipconditie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS demana numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS praguri numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipclasep numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipservire numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS exclaltepromo numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pretcuamanunt numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS conf_active numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valmin numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS cantmin numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS datacreare date;
ALTER TABLE promo1 ADD COLUMN IF NOT EXISTS codclasea numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS umsec numeric,
  ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS cant_max numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantoptim numeric(15,5), ADD COLUMN IF NOT EXISTS pret numeric(15,4),
  ADD COLUMN IF NOT EXISTS procdisc numeric(9,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS valdisc numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valmin numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS zilec numeric,
  ADD COLUMN IF NOT EXISTS grupapret varchar(5), ADD COLUMN IF NOT EXISTS tiplimita numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tg_max date, ADD COLUMN IF NOT EXISTS zile_exp numeric,
  ADD COLUMN IF NOT EXISTS cuechivalente numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS selectie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pearticol numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codarticol numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS modaplic numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codexternart varchar(30),
  ADD COLUMN IF NOT EXISTS indexlocal numeric;
-- a gift of the whole promotion belongs to no condition line (CODPROMO1 = 0)
ALTER TABLE promo1cadou DROP CONSTRAINT IF EXISTS fk_promo1cadou_promo1;
ALTER TABLE promo1cadou ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valmin numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS cantmin numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tiplimita numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tg_max date,
  ADD COLUMN IF NOT EXISTS zile_exp numeric, ADD COLUMN IF NOT EXISTS indexlocal numeric;
ALTER TABLE promo1ser ADD COLUMN IF NOT EXISTS indexlocal numeric;
ALTER TABLE promo1cadouser ADD COLUMN IF NOT EXISTS indexlocal numeric;
ALTER TABLE promopart ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS codlocatie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codfiscal numeric, ADD COLUMN IF NOT EXISTS codpersc numeric,
  ADD COLUMN IF NOT EXISTS codclasep numeric, ADD COLUMN IF NOT EXISTS prioritar numeric DEFAULT 0;
ALTER TABLE promosub ADD COLUMN IF NOT EXISTS subunitatea numeric;
ALTER TABLE promoprag ADD COLUMN IF NOT EXISTS valmin numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantmin numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS procdisc numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valdisc numeric(15,4) DEFAULT 0;
