-- A new output document starts from clean working tables: its module also holds the input documents an output
-- makes (TMP_INTRARI, TMP_INTRARI1), which an input document saved earlier in the session leaves filled.
ALTER FUNCTION pkg_iesiri_empty_iesiri_temptables() RENAME TO pkg_iesiri_empty_iesiri_temptables_fara_intrari;
CREATE FUNCTION pkg_iesiri_empty_iesiri_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  PERFORM pkg_iesiri_empty_iesiri_temptables_fara_intrari();
  FOREACH n IN ARRAY ARRAY['tmp_intrari', 'tmp_intrari1'] LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
END $$;

