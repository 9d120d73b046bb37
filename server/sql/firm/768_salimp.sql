-- The sales window's imports and delivery commands: the session's copy of the last point-of-sale import (product
-- code, section, price, summed quantity) and the unresolved delivery groups a deletion removed, for their list.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_import_pos', NULL, 'codprodus varchar(50), codsectie varchar(50), pret numeric, cantitate numeric'),
  ('tmp_livr_nerezolvate', NULL, 'seriefactura varchar(30), nrfactura numeric, denobiect varchar(250), cant numeric, '
                                 'denum varchar(60), client varchar(250), comanda varchar(250), codpart numeric, '
                                 'codobiect numeric, codum1 numeric')
ON CONFLICT DO NOTHING;
-- the discount a cash-register summary's imported rows carry, and the VAT it holds
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS valdiscount numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tvadiscount numeric(15,4) DEFAULT 0;
UPDATE qlv_temp_def SET coloane = coloane || ', valdiscount numeric(15,4), tvadiscount numeric(15,4)'
 WHERE nume = 'tmp_iesiri' AND position(', valdiscount ' IN ', ' || coloane) = 0;
