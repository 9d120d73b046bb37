-- New versions of a list and the job columns of scheduled list jobs.

-- A scheduled job's columns: the rows of one job line, apart from the saved columns of a version.
ALTER TABLE listcols ADD COLUMN IF NOT EXISTS codjob1 numeric;
CREATE INDEX IF NOT EXISTS listcols_codjob1 ON listcols (codjob1);

-- The next version of a list: a catalogue row copied from its latest version (name, set, procedure), placed
-- after the others; the caller stores the configuration under it.
CREATE OR REPLACE FUNCTION pkg_list_utils_getnewver(quelvar_result INOUT numeric, plistid INOUT numeric)
LANGUAGE plpgsql AS $$
DECLARE
  v numeric;
BEGIN
  SELECT COALESCE(max(listver), -1) + 1 INTO v FROM qlvadmin.lists WHERE listid = plistid;
  INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, storedprocname, codlists, ordine)
  SELECT plistid, v, l.codset, l.denumire, l.name, l.storedprocname, nextval('qlvadmin.seq_lists_cod'),
         (SELECT COALESCE(max(COALESCE(ordine, listver)), 0) + 1 FROM qlvadmin.lists WHERE listid = plistid)
    FROM qlvadmin.lists l
   WHERE l.listid = plistid
   ORDER BY l.listver DESC
   LIMIT 1;
  IF NOT FOUND THEN
    INSERT INTO qlvadmin.lists (listid, listver, ordine) VALUES (plistid, v, v + 1);
  END IF;
  quelvar_result := v;
END $$;

-- Forgets what a version kept from an earlier use of its number: its saved columns and their titles and its
-- learnt widths (job columns stay with their job).
CREATE OR REPLACE FUNCTION pkg_list_utils_cleartempinfo(plistid numeric, plistver numeric)
RETURNS void LANGUAGE sql AS $$
  DELETE FROM qlvadmin.listtits WHERE listid = plistid AND listver = plistver;
  DELETE FROM qlvadmin.listcols WHERE listid = plistid AND listver = plistver AND codjob1 IS NULL;
  DELETE FROM qlvadmin.listusercols WHERE listid = plistid AND listver = plistver;
$$;
