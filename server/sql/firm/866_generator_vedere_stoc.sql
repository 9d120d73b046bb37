-- The batch generator's close: the session's stock view of the generator goes with the window.
CREATE OR REPLACE FUNCTION pkg_stoc_generare_facturi_dropviewstoc() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  EXECUTE format('DROP VIEW IF EXISTS pg_temp.%I', 'v_stoc_gen_fact_' || COALESCE(qlv_userid(), 0)::text);
END $$;
