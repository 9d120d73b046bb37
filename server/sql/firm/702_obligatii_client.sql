-- The open client obligations a collection may settle: the settlements made in counter-sale emulations not yet
-- taken over, the garnishment flag of a partner that blocks payments to it, and the line of an output document that
-- invoices the late-payment increases of an obligation.

CREATE TABLE IF NOT EXISTS emulstingeri (
  codemulstingere numeric PRIMARY KEY,
  codemulare numeric,
  codobligpif numeric,
  valoare numeric
);
CREATE INDEX IF NOT EXISTS emulstingeri_codobligpif ON emulstingeri (codobligpif);

ALTER TABLE npart ADD COLUMN IF NOT EXISTS poprire_anaf varchar(1);
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codobligmajorat numeric;

-- The day of a payment document: an approved payment line counts for an invoice paid on or after it.
ALTER TABLE plati ADD COLUMN IF NOT EXISTS data date;
