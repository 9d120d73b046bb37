-- The printout of a user-defined document type: the list its template names, computed into the list's working
-- table; the list's own columns come from its definition, the row carries the list id.

CREATE OR REPLACE FUNCTION pkg_list_base_custom_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(COALESCE(ptabla, '')));
BEGIN
  IF NOT qlv_identificator_valid(n) OR to_regclass(format('pg_temp.%I', n)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu exista', upper(COALESCE(ptabla, 'NULL'))));
  END IF;
  IF COALESCE(pid, 0) <= 0 THEN
    PERFORM qlv_eroare('Macheta documentului nu are lista de tiparire');
  END IF;
  EXECUTE format('INSERT INTO pg_temp.%I (cust_listid) VALUES ($1)', n) USING pid;
END $$;
