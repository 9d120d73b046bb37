-- Receipts taken into a cash-register summary: the restaurant notes and orders a receipt comes from (their closing
-- time bounds a listing), the restaurant's last stock balance interval, the working copy of the chosen receipt codes
-- kept while the article caches are loaded, and what a summary line and header carry from the receipts.
CREATE TABLE IF NOT EXISTS restnp (
  codrestnp numeric PRIMARY KEY,
  codrestcmd numeric
);
ALTER TABLE restcmd ADD COLUMN IF NOT EXISTS inchidere timestamp;
CREATE TABLE IF NOT EXISTS bal_stoc_rest (
  codgest numeric,
  datastart timestamp,
  dataend timestamp
);

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_manevra2', NULL, 'codunic numeric')
  ON CONFLICT DO NOTHING;
UPDATE qlv_temp_def SET coloane = coloane || ', codagentemulare numeric, codemulstingere numeric, '
                                             'codpartcomisemul numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%codagentemulare%';
UPDATE qlv_temp_def SET coloane = coloane || ', nrincasult numeric'
 WHERE nume = 'tmp_iesiri' AND coloane NOT LIKE '%nrincasult%';
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS nrincasult numeric;

-- The receipts are numbered from seq_emulare; the terminals' session number reads the same sequence under this
-- name.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_class c WHERE c.oid = to_regclass('seq_emulare_codemulare') AND c.relkind = 'S') THEN
    DROP SEQUENCE seq_emulare_codemulare;
  END IF;
END $$;
CREATE OR REPLACE VIEW seq_emulare_codemulare AS SELECT last_value, log_cnt, is_called FROM seq_emulare;

-- The model of a register (null for an unknown register).
CREATE OR REPLACE FUNCTION pkg_emulare_gettipcasamarcat(quelvar_result INOUT numeric, pcodcasa INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT tip FROM ncasemarcat WHERE codcasemarcat = pcodcasa), pcodcasa
$$;

-- The card types a receipt is paid with, and their totals on a summary.
CREATE TABLE IF NOT EXISTS carduri (
  codcard numeric PRIMARY KEY,
  denumire varchar(100),
  simbol varchar(30)
);
UPDATE qlv_temp_def SET coloane = coloane || ', codcard numeric, denumire varchar(100), simbol varchar(30)'
 WHERE nume = 'tmp_modplata2' AND coloane NOT LIKE '%codcard%';
