-- The list window drops its working table with the table name, whether it is the session's own table (1) or a
-- depot's stored table (0), and three flags the client sends as 1. Callers that give only the name still work.
-- Only a session table is ever dropped: a depot's stored table stays for the lists that read it later.
DROP FUNCTION IF EXISTS pkg_list_struct_droptbl(varchar);

CREATE OR REPLACE FUNCTION pkg_list_struct_droptbl(pnume varchar, psesiune numeric DEFAULT 1,
                                                   pflag1 numeric DEFAULT 1, pflag2 numeric DEFAULT 1,
                                                   pflag3 numeric DEFAULT 1) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(pnume));
BEGIN
  IF NOT qlv_identificator_valid(n) THEN
    PERFORM qlv_eroare(format('Nume de tabela invalid: "%s"', COALESCE(pnume, 'NULL')));
  END IF;
  IF COALESCE(psesiune, 1) = 0 THEN
    RETURN;
  END IF;
  EXECUTE format('DROP TABLE IF EXISTS pg_temp.%I', n);
END $$;
