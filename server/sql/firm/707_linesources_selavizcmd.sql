-- The chooser of source lines: what its views of client orders read besides the orders' own columns, the session's
-- copy of the orders a client may be invoiced for, the partner's own article row, the composite articles' materials
-- and the working tables of the taken quantities and of the links a document had when it was opened.

-- Order header and line columns the source views read.
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS verificat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS farafactura numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS stadiuwms numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS factura_apl_ext numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codcontract numeric,
  ADD COLUMN IF NOT EXISTS codpartcomis numeric, ADD COLUMN IF NOT EXISTS majorari numeric(15,4),
  ADD COLUMN IF NOT EXISTS gratie numeric, ADD COLUMN IF NOT EXISTS codpersc numeric,
  ADD COLUMN IF NOT EXISTS platforma_online numeric, ADD COLUMN IF NOT EXISTS nrmaxaprobari numeric;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS scadenta numeric,
  ADD COLUMN IF NOT EXISTS addim numeric(15,4), ADD COLUMN IF NOT EXISTS procdisc numeric(15,4),
  ADD COLUMN IF NOT EXISTS pretum1 numeric(15,6), ADD COLUMN IF NOT EXISTS codcentru numeric,
  ADD COLUMN IF NOT EXISTS termencontract date, ADD COLUMN IF NOT EXISTS codoferta1 numeric,
  ADD COLUMN IF NOT EXISTS codpromo1 numeric, ADD COLUMN IF NOT EXISTS codliniedocimp numeric,
  ADD COLUMN IF NOT EXISTS tipdocimp numeric, ADD COLUMN IF NOT EXISTS acceptum1 numeric(15,5),
  ADD COLUMN IF NOT EXISTS tipplata numeric, ADD COLUMN IF NOT EXISTS cadou numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pretpromo numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cadoulink numeric;
-- The bank and rate surcharge of a contract; the vehicle of a contract line.
ALTER TABLE contract ADD COLUMN IF NOT EXISTS codbanca numeric, ADD COLUMN IF NOT EXISTS procmaj numeric(15,4);
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS codauto numeric;
-- A car-service sub-order's own client and location; the driver of a rent-a-car reservation.
ALTER TABLE comanda2 ADD COLUMN IF NOT EXISTS codpart numeric, ADD COLUMN IF NOT EXISTS codlocatie numeric;
ALTER TABLE rac_rez ADD COLUMN IF NOT EXISTS codsofer numeric;
-- The recipe or production project of a delivered composite article.
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS codprodcomp numeric, ADD COLUMN IF NOT EXISTS codproiect numeric;

-- The vehicles of an order.
CREATE TABLE IF NOT EXISTS nparccom (codnparccom numeric PRIMARY KEY, codcomanda numeric, codnparcaut numeric);
-- The materials of a recipe (PRODCOMP), for the quantity the recipe produces.
CREATE TABLE IF NOT EXISTS prodmat (codprodmat numeric PRIMARY KEY, codprodcomp numeric, codobiect numeric,
  cant numeric(15,7) DEFAULT 0);
-- The nodes of a production project: type 3 a material; the root (no original node) carries the quantity produced.
CREATE TABLE IF NOT EXISTS proiectnod (codproiectnod numeric PRIMARY KEY, codproiect numeric, codobiect numeric,
  tip numeric, nodoriginal numeric, cant numeric(15,7) DEFAULT 0);

-- Session tables: the orders a client may take lines from, the taken quantities of composite lines, and the output
-- links of the document being edited as it was opened.
DELETE FROM qlv_temp_def WHERE nume IN ('man_comanda', 'tmp_manevra_consum', 'tmp_ieslink_initial');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('man_comanda', 'comanda', NULL),
  ('tmp_manevra_consum', NULL, 'codcomanda1 numeric, cant numeric'),
  ('tmp_ieslink_initial', 'ieslink', NULL);

-- The headers of the orders whose lines may be invoiced to the partner up to the month (year * 12 + month): the
-- partner's client orders and every car-service and rent-a-car order (their client is decided line by line).
CREATE OR REPLACE FUNCTION pkg_comanda_prepare_man_comenzi_clienti(ppartener numeric, panluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('man_comanda');
  DELETE FROM pg_temp.man_comanda;
  INSERT INTO pg_temp.man_comanda
  SELECT c.* FROM comanda c
   WHERE c.tipdoc IN (18, 92, 94) AND (c.tipdoc <> 18 OR c.partener = ppartener)
     AND c.an * 12 + c.luna <= panluna AND c.operat = 1 AND c.anulat = 0;
END $$;

-- The partner's own row of an article object: the partner's, else one of the partner's class; the default first.
CREATE OR REPLACE FUNCTION pkg_list_base_utils_getcodartcli(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                             pcodpart INOUT numeric, pcodclasa INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT a.codnartcli FROM nartcli a
           WHERE a.codobiect = pcodobiect
             AND (a.codpart = pcodpart OR (a.codpart IS NULL AND pcodclasa IS NOT NULL AND a.codclasep = pcodclasa))
           ORDER BY CASE WHEN a.codpart = pcodpart THEN 0 ELSE 1 END, COALESCE(a.implicit, 0) DESC, a.codnartcli
           LIMIT 1), pcodobiect, pcodpart, pcodclasa
$$;
