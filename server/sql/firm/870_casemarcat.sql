-- The cash-register nomenclature: each register's model, number, port and the working parameters the receipt
-- writers read, and its register VAT (department) code per VAT rate.
ALTER TABLE ncasemarcat ADD COLUMN IF NOT EXISTS numar numeric, ADD COLUMN IF NOT EXISTS port numeric,
  ADD COLUMN IF NOT EXISTS model numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS lungimetext numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipdriver numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS rata numeric,
  ADD COLUMN IF NOT EXISTS codfiscal varchar(30), ADD COLUMN IF NOT EXISTS tipinfoart numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS textpromo varchar(4000), ADD COLUMN IF NOT EXISTS nrmaxplu numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codbarecantar numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS plumaxcantar numeric,
  ADD COLUMN IF NOT EXISTS gestdesttransf numeric, ADD COLUMN IF NOT EXISTS codioartdesttransf numeric,
  ADD COLUMN IF NOT EXISTS codcarnettransf numeric;

CREATE SEQUENCE IF NOT EXISTS seq_ncasemarcat2 START 1;
-- Rows in the order they were saved: a repeated rate keeps its first code.
CREATE TABLE IF NOT EXISTS ncasemarcat2 (
  codcasemarcat2 numeric PRIMARY KEY DEFAULT nextval('seq_ncasemarcat2'),
  codcasemarcat numeric NOT NULL,
  procent_tva numeric,
  paramcasa varchar(10)
);
CREATE INDEX IF NOT EXISTS ncasemarcat2_codcasemarcat ON ncasemarcat2 (codcasemarcat);
