-- The order window: the header and line columns its rules read or write that no other file has made, and the
-- car-service order's kind.

-- ---- header: carrying by the client, payment days, the partner's discount, advances, the location's delivery unit,
-- promotions applied, markup and minimum value, the delegate's name, the custody kind, the delivery condition, the
-- analysis, the receiver, the external application's operator, the source document, the discount value and the export
-- mark
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS faratransport numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS scadentav numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS discountpart numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coldiscpart numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS valoareavans numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gestlivraresediu numeric, ADD COLUMN IF NOT EXISTS pretpromoaplicat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valmin numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS valadaos numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS procadaos numeric(15,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS numedelegat varchar(100),
  ADD COLUMN IF NOT EXISTS tipcustodie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tiplivrare numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codanaliza numeric, ADD COLUMN IF NOT EXISTS insotitor numeric,
  ADD COLUMN IF NOT EXISTS codpers_apl_ext numeric, ADD COLUMN IF NOT EXISTS codies numeric,
  ADD COLUMN IF NOT EXISTS valdiscount numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS exportklg numeric DEFAULT 0;

-- ---- lines: where the line came from (50 a client offer, 51 a supplier offer), its launches (as an internal order,
-- as a client order, into internal orders), promotion, own product, fixed-asset improvement with its service account,
-- the price-rounding code, the tax flag, the real price, the returned quantity and the second unit's quantity
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS tipsursa numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS lansari numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cmdclilans numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cmdintlans numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS promotie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS produspropriu numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS esteimbmf numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS contserv numeric, ADD COLUMN IF NOT EXISTS rotunjire numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS taxa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS pureal numeric(15,6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantreturnat numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS cantum1 numeric(15,5) DEFAULT 0;

-- ---- the car-service order's vehicle row: the vehicle and the kind of service (4: internal)
ALTER TABLE nparcsa ADD COLUMN IF NOT EXISTS codnparcaut numeric, ADD COLUMN IF NOT EXISTS tipcomsa numeric DEFAULT 0;
