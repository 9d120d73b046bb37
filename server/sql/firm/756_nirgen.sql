-- Receipts made by program code for deliveries stock could not supply (the inputs package keeps the reception
-- notes of a document through the routines every owner of such notes shares).

-- The groups a stock increase or a generated transfer looks for stock positions of (article object, unit,
-- accounting type), filled by the client one autonomous insert at a time.
INSERT INTO qlv_temp_def (nume, baza, coloane)
VALUES ('tmp_mariri_stoc', NULL, 'codobiect numeric, codgest numeric, codioart numeric')
ON CONFLICT (nume) DO NOTHING;
-- The management unit and accounting type a value-only delivery row is kept under.
ALTER TABLE livrval ADD COLUMN IF NOT EXISTS codgestval numeric, ADD COLUMN IF NOT EXISTS codioartval numeric;
