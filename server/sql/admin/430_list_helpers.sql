-- The list catalogue as list callers read it: each version's display name, the server procedure that computes
-- the list, the row code that firm constants name a version by, and the display order of the versions.
ALTER TABLE lists ADD COLUMN IF NOT EXISTS name varchar(200);
ALTER TABLE lists ADD COLUMN IF NOT EXISTS storedprocname varchar(100);
CREATE SEQUENCE IF NOT EXISTS seq_lists_cod;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS codlists numeric DEFAULT nextval('qlvadmin.seq_lists_cod');
ALTER TABLE lists ADD COLUMN IF NOT EXISTS ordine numeric;
CREATE UNIQUE INDEX IF NOT EXISTS lists_codlists ON lists (codlists);

-- Older writers fill the name as "denumire": the two stay one value.
CREATE OR REPLACE FUNCTION lists_name_sync() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'UPDATE' AND NEW.denumire IS DISTINCT FROM OLD.denumire AND NEW.name IS NOT DISTINCT FROM OLD.name THEN
    NEW.name := NEW.denumire;
  ELSIF TG_OP = 'UPDATE' AND NEW.name IS DISTINCT FROM OLD.name AND NEW.denumire IS NOT DISTINCT FROM OLD.denumire THEN
    NEW.denumire := NEW.name;
  ELSE
    NEW.name := COALESCE(NEW.name, NEW.denumire);
    NEW.denumire := COALESCE(NEW.denumire, NEW.name);
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS lists_name_sync ON lists;
CREATE TRIGGER lists_name_sync BEFORE INSERT OR UPDATE ON lists FOR EACH ROW EXECUTE FUNCTION lists_name_sync();
UPDATE lists SET name = denumire WHERE name IS NULL;

-- The display order of a new version: after the list's last one.
CREATE OR REPLACE FUNCTION pkg_list_utils_nextordine(quelvar_result INOUT numeric, plistid INOUT numeric)
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(max(COALESCE(ordine, listver)), 0) + 1, plistid FROM qlvadmin.lists WHERE listid = plistid
$$;
