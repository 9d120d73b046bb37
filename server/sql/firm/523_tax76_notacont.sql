-- The accounting note of a document as a list: its journal entries with the account symbols, numbered in the
-- order the list reads them (GLOBALID). The document is the one the printout names
-- (PKG_GLOBALS.RECID_DOC_LISTARE), of the type SETPARAMS was given. Nothing here commits.

ALTER TABLE jurnal ADD COLUMN IF NOT EXISTS valoare numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ordine numeric, ADD COLUMN IF NOT EXISTS codcentru numeric;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lst_ncdoc', NULL, 'globalid numeric, debit varchar(100), credit varchar(100), valoare numeric, obs varchar(100), '
    'doc varchar(100), ordine numeric, centrucost varchar(100), subunitatea varchar(100)')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_list_base_notacont_setparams(ptipdoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_NOTACONT.TIPDOC', COALESCE(ptipdoc, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_notacont_processlist() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vtip numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_NOTACONT.TIPDOC', true), ''), '0')::numeric;
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_GLOBALS.RECID_DOC_LISTARE', true), ''), '0')::numeric;
BEGIN
  DELETE FROM pg_temp.tmp_lst_ncdoc;
  INSERT INTO pg_temp.tmp_lst_ncdoc (globalid, debit, credit, valoare, obs, doc, ordine, centrucost, subunitatea)
  SELECT row_number() OVER (ORDER BY j.ordine, j.contd, j.contc), cd.simbol, cc.simbol, j.valoare, left(j.obs, 100), j.document,
         COALESCE(j.ordine, row_number() OVER (ORDER BY j.ordine, j.contd, j.contc)), cs.denumire, s.den_subunit
    FROM jurnal j
    LEFT JOIN ncont cd ON cd.codcont = j.contd
    LEFT JOIN ncont cc ON cc.codcont = j.contc
    LEFT JOIN centrecost cs ON cs.codcentru = j.codcentru
    LEFT JOIN nsubunit s ON s.codsubunit = j.subunitatea
   WHERE j.tipdoc = vtip AND j.coddoc = vcod;
END $$;
