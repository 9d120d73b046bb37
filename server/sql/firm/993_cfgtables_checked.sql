-- The structure check of an extension table runs again only when it may find something to add: every statement that
-- writes the definitions counts on qlv_cfgtables_schimbari, and a session remembers, per table and key, the count
-- and the table it last checked. Each module that opens its extension asks (16 times a document), and the check
-- reads the definitions and the catalogue each time. A writer of definitions still open during a check holds the
-- shared lock below: that check, which cannot see what the writer has not committed yet, is not remembered.
CREATE SEQUENCE IF NOT EXISTS qlv_cfgtables_schimbari;

CREATE OR REPLACE FUNCTION qlv_cfgtables_schimbate() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pg_advisory_xact_lock_shared(hashtext('cfgtables'), hashtext(current_schema()));
  PERFORM nextval('qlv_cfgtables_schimbari');
  RETURN NULL;
END $$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['cfgtables', 'cfgtables1'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS qlv_cfgtables ON %I', t);
    EXECUTE format('CREATE TRIGGER qlv_cfgtables AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %I '
                   'FOR EACH STATEMENT EXECUTE FUNCTION qlv_cfgtables_schimbate()', t);
  END LOOP;
END $$;

-- What a check found: the count of writes (pschimbari), the table (made again, it is another) with its columns and
-- its key's sequence; NULL while the table or the sequence is missing.
-- (plpgsql: its plan is kept for the session; every module opened asks it)
CREATE OR REPLACE FUNCTION qlv_cfgtables_stare(ptabela varchar, pschimbari bigint) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN (SELECT pschimbari || '/' || c.oid || '/' || (SELECT count(*) FROM pg_attribute a WHERE a.attrelid = c.oid
                                                          AND a.attnum > 0 AND NOT a.attisdropped)
            FROM pg_class c
           WHERE c.oid = to_regclass(format('%I', lower(trim(ptabela))))
             AND to_regclass(format('%I', 'seq_' || lower(trim(ptabela)) || '_' || pkg_cfgtables_cheie(ptabela)))
                 IS NOT NULL);
END $$;

DO $$
BEGIN
  IF to_regprocedure('pkg_cfgtables_check_struct_extensie_tot(varchar, varchar)') IS NULL THEN
    ALTER FUNCTION pkg_cfgtables_check_struct_extensie(varchar, varchar) RENAME TO pkg_cfgtables_check_struct_extensie_tot;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_cfgtables_check_struct_extensie(ptabela varchar, plinkkey varchar) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  -- read before anything else: a write after it counts past it
  schimbari bigint := (SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM qlv_cfgtables_schimbari);
  nume text := 'pkg_cfgtables.verificat_' || md5(lower(trim(COALESCE(ptabela, ''))) || '/' ||
                                                  lower(trim(COALESCE(plinkkey, ''))));
  gasit text;
  liber boolean;
BEGIN
  IF COALESCE(trim(ptabela), '') <> '' AND COALESCE(trim(plinkkey), '') <> '' THEN
    gasit := qlv_cfgtables_stare(ptabela, schimbari);
    IF gasit IS NOT NULL AND gasit = current_setting(nume, true) THEN
      RETURN;
    END IF;
  END IF;
  liber := pg_try_advisory_lock(hashtext('cfgtables'), hashtext(current_schema()));
  IF liber THEN
    PERFORM pg_advisory_unlock(hashtext('cfgtables'), hashtext(current_schema()));
  END IF;
  PERFORM pkg_cfgtables_check_struct_extensie_tot(ptabela, plinkkey);
  PERFORM set_config(nume, CASE WHEN liber THEN COALESCE(qlv_cfgtables_stare(ptabela, schimbari), '') ELSE '' END,
                     false);
END $$;
