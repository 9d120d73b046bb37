-- The printout of a user-defined document type: the list its template names, computed into the list's working
-- table; the list's own columns come from its definition, the row carries the list id.

CREATE OR REPLACE FUNCTION pkg_list_base_custom_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  IF COALESCE(pid, 0) <= 0 THEN
    PERFORM qlv_eroare('Macheta documentului nu are lista de tiparire');
  END IF;
  EXECUTE format('INSERT INTO pg_temp.%I (cust_listid) VALUES ($1)', n) USING pid;
END $$;
