-- The document registry's and state rules' reads: document kinds on the headers, the line links the change and
-- delete rules count, the fixed-asset improvement links, the weighing-ticket locks and the removal of an output's
-- cash and bank settlements.

ALTER TABLE intrari ADD COLUMN IF NOT EXISTS tipfactura numeric DEFAULT 0;
ALTER TABLE intrari1 ADD COLUMN IF NOT EXISTS codliniedocimp numeric, ADD COLUMN IF NOT EXISTS codcmdint1 numeric;
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS tiptranzactie numeric DEFAULT 0;
ALTER TABLE contract ADD COLUMN IF NOT EXISTS tipcontract numeric DEFAULT 0;
ALTER TABLE rac_rez ADD COLUMN IF NOT EXISTS codgestdest numeric;
ALTER TABLE general ADD COLUMN IF NOT EXISTS semnificatie numeric;
ALTER TABLE transf1 ADD COLUMN IF NOT EXISTS codcomanda1 numeric;

-- Fixed-asset improvements carried by input or output lines.
CREATE TABLE IF NOT EXISTS imbmifixlink (
  codimbmifixlink numeric PRIMARY KEY,
  codmifix numeric,
  codintr1 numeric,
  codies1 numeric,
  valoare numeric(15,2) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS imbmifixlink_intr1 ON imbmifixlink (codintr1);
CREATE INDEX IF NOT EXISTS imbmifixlink_ies1 ON imbmifixlink (codies1);

-- The settlements of the output's obligations made by cash and bank documents (29, 30, 31) go; the settled
-- obligations get their remainders back through the settlements' own rule (the rest follows the settlements).
-- The caller's transaction is the output's deletion.
CREATE OR REPLACE FUNCTION pkg_iesiri_sterge_stingeri_trezor(pcodies IN numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM stingere s
   USING general g, obligpif o, obligpif os, general gs
   WHERE o.codgeneral = g.codgeneral AND s.codstinspif = o.codobligpif AND os.codobligpif = s.codstingatorpif
     AND gs.codgeneral = os.codgeneral
     AND g.coddoc = pcodies AND g.tipdoc IN (19, 26) AND gs.tipdoc IN (29, 30, 31);
END $$;
