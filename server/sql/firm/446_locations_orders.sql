-- What the route editor reads of the client orders (their delivery location), and the structure check of an
-- extension table against its configured fields.
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS inchisa numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codlocatie numeric;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codcomanda numeric, ADD COLUMN IF NOT EXISTS restacceptat numeric DEFAULT 0;
CREATE TABLE IF NOT EXISTS ieslink (codieslink numeric PRIMARY KEY);
ALTER TABLE ieslink ADD COLUMN IF NOT EXISTS codliniecomanda numeric;

-- The extension table exists with its key and link columns and every field configured for it (as text when
-- it is missing; the administrator's tools give the kinds).
-- It runs as the schema's owner (the tables are the firm's, not the session user's); names go quoted.
CREATE FUNCTION pkg_cfgtables_check_struct_extensie(ptabela varchar, plinkkey varchar) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  t text := lower(trim(ptabela));
  k text := lower(trim(plinkkey));
  f record;
BEGIN
  IF COALESCE(t, '') = '' OR COALESCE(k, '') = '' THEN
    PERFORM qlv_eroare('Tabela de extensie sau cheia de legatura lipseste');
  END IF;
  IF to_regclass(format('%I', t)) IS NULL THEN
    EXECUTE format('CREATE TABLE %I (%I numeric PRIMARY KEY, %I numeric)', t, 'cod' || t, k);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %I TO qlv_users', t);
  END IF;
  EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS %I numeric', t, k);
  FOR f IN SELECT DISTINCT lower(trim(c1.numecamp)) AS camp FROM cfgtables c JOIN cfgtables1 c1
             ON c1.codcfgtable = c.codcfgtable WHERE upper(c.numetabela) = upper(t) AND trim(c1.numecamp) <> '' LOOP
    EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS %I varchar(100)', t, f.camp);
  END LOOP;
END $$;
