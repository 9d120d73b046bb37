-- Line sources: what the line queries of orders, offers, emulation receipts, inputs, customs imports and transfers
-- read; the discount criteria and links that returned lines carry; the last price modification of a stock
-- position; the mass, volume and pallets of articles.

-- Emulation receipt lines: the price sold at (with VAT), the article's price before discount, the discount and
-- the line's unit. Returns of retail receipts put their lines into a working table of the same shape.
ALTER TABLE emulare1 ADD COLUMN IF NOT EXISTS pret numeric(15,4), ADD COLUMN IF NOT EXISTS pretart numeric(15,4),
  ADD COLUMN IF NOT EXISTS discount numeric(15,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS umsec numeric;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_emulare1retail', NULL, 'codemulare1 numeric, codemulare numeric, codobiect numeric, codioart numeric, '
   'codgest numeric, cant numeric, pret numeric(15,4), pretart numeric(15,4), discount numeric(15,4) DEFAULT 0, '
   'umsec numeric')
ON CONFLICT (nume) DO NOTHING;

-- Transfer lines: their price, VAT and position in the document.
ALTER TABLE transf1 ADD COLUMN IF NOT EXISTS pu numeric(15,4), ADD COLUMN IF NOT EXISTS tva numeric(15,4),
  ADD COLUMN IF NOT EXISTS indexlocal numeric;

-- A stock position's quantity in the article's first unit as received.
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS cantum1 numeric(15,5);

-- The discount criterion of an output discount line; the delivery note's price and custody on an invoice's link.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codcriteriu numeric;
ALTER TABLE ieslink ADD COLUMN IF NOT EXISTS pretaviz numeric(15,6), ADD COLUMN IF NOT EXISTS custodie numeric;

-- The position a stock was moved into by its latest price modification (delivery kind 13: the modification
-- delivers the old position and receives the new one on that delivery row), with its serial row, price and
-- markup. A stock never modified answers itself. The chain is followed to its end, a cycle stopping it.
CREATE OR REPLACE FUNCTION pkg_globals_get_last_modi_pret(pcodnirstoc INOUT numeric, pcodnirser INOUT numeric,
                                                          pcodnirstoc_out INOUT numeric, pcodnirser_out INOUT numeric,
                                                          ppret INOUT numeric, padaos INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  ns numeric := COALESCE(pcodnirstoc, 0);
  nse numeric := COALESCE(pcodnirser, 0);
  urm numeric;
  serie numeric;
  pasi integer := 0;
BEGIN
  LOOP
    SELECT nn.codnirstoc INTO urm
      FROM livr1 l1
      JOIN livr l ON l.codlivr = l1.codlivr AND COALESCE(l.tiplivr, 0) = 13
      JOIN nirstoc nn ON nn.codlivr1 = l1.codlivr1
     WHERE l1.codnirstoc = ns AND (nse = 0 OR COALESCE(l1.codnirser, 0) = nse)
     ORDER BY nn.codnirstoc DESC
     LIMIT 1;
    EXIT WHEN urm IS NULL OR urm = ns;
    pasi := pasi + 1;
    EXIT WHEN pasi > 1000;
    IF nse > 0 THEN
      SELECT codserie INTO serie FROM nirser WHERE codnirser = nse;
      SELECT COALESCE(MAX(codnirser), 0) INTO nse FROM nirser WHERE codnirstoc = urm AND codserie = serie;
    END IF;
    ns := urm;
  END LOOP;
  pcodnirstoc_out := ns;
  pcodnirser_out := nse;
  SELECT ROUND(COALESCE(pret, 0), 4), ROUND(COALESCE(adaos, 0), 4) INTO ppret, padaos FROM nirstoc
   WHERE codnirstoc = ns;
  ppret := COALESCE(ppret, 0);
  padaos := COALESCE(padaos, 0);
END $$;
