-- What the line sources read of earlier documents: the output columns a returned or copied line carries, the
-- delivery batches with their secondary quantities, outputs kept from the older storage format, the offer and
-- emulation receipt columns the candidate lists show, and the VAT percent of the working month.

ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS custodie numeric, ADD COLUMN IF NOT EXISTS codauto numeric,
  ADD COLUMN IF NOT EXISTS carnetae varchar(20), ADD COLUMN IF NOT EXISTS accize numeric(15,2);
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS restfact numeric(15,4), ADD COLUMN IF NOT EXISTS mifix numeric,
  ADD COLUMN IF NOT EXISTS addim numeric(15,4), ADD COLUMN IF NOT EXISTS codioartcust numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS codauto numeric,
  ADD COLUMN IF NOT EXISTS codliniedocimp numeric, ADD COLUMN IF NOT EXISTS tipdocimp numeric;
CREATE INDEX IF NOT EXISTS iesiri1_codliniedocimp ON iesiri1 (codliniedocimp);
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS cantrezervat numeric(15,4), ADD COLUMN IF NOT EXISTS cantum1 numeric(15,4),
  ADD COLUMN IF NOT EXISTS cantum2 numeric(15,4), ADD COLUMN IF NOT EXISTS contintermed numeric;
ALTER TABLE livrval ADD COLUMN IF NOT EXISTS pretinreg numeric(15,4), ADD COLUMN IF NOT EXISTS pretachiz numeric(15,4);
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS provizion numeric(15,4);
ALTER TABLE oferta ADD COLUMN IF NOT EXISTS blocat numeric, ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS nri numeric;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS codpers numeric, ADD COLUMN IF NOT EXISTS codies numeric,
  ADD COLUMN IF NOT EXISTS listat numeric, ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS nrbon numeric, ADD COLUMN IF NOT EXISTS valoarediscount numeric(15,2),
  ADD COLUMN IF NOT EXISTS idbon varchar(50), ADD COLUMN IF NOT EXISTS obs varchar(200);

-- Outputs taken over from the older storage format: one row per line, the header repeated on each.
CREATE TABLE IF NOT EXISTS iesiri_pdx (
  codies numeric NOT NULL,
  tipdoc numeric,
  nrdoc numeric,
  datadoc date,
  part_quelvar numeric,
  valdoc numeric(15,2),
  tvadoc numeric(15,2),
  custodie numeric,
  indexlocal numeric,
  codobiect numeric,
  tiplinie varchar(2),
  pret numeric(15,4),
  canties1 numeric(15,4),
  cantlivr numeric(15,4),
  codnirstoc numeric
);
CREATE INDEX IF NOT EXISTS iesiri_pdx_codies ON iesiri_pdx (codies);

-- The receipts of a retail return, filled by the caller before the list opens.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_emulareretail', NULL, 'codemulare numeric, databon date, nrbon numeric, valoare numeric(15,2), '
     'valoarediscount numeric(15,2), displaypreluat varchar(1), displaylistat varchar(1), dencasa varchar(100), '
     'infofact varchar(50), operator varchar(100), idbon varchar(50), obs varchar(200), codpart numeric, '
     'codpartretail numeric, codagent numeric')
ON CONFLICT DO NOTHING;

-- The VAT percent of an article in the session's working month (-1 when the article has none then).
CREATE OR REPLACE FUNCTION pkg_selectarticole_getproctvalunalucru(quelvar_result INOUT numeric, part INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (pkg_selectarticole_getprocenttva(NULL, part, (pkg_globals_getanlucru(0, 0)).quelvar_result,
                                            (pkg_globals_getlunalucru(0, 0)).quelvar_result)).quelvar_result, part
$$;
