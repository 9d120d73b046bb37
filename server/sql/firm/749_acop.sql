-- The working month set on a generator's own session: the month alone, the master flag left as it was.
CREATE OR REPLACE FUNCTION pkg_globals_setlunalucru_simpla(pan numeric, pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_luna_valida(pan, pluna);
  PERFORM qlv_set_global('ANLUCRU', pan::text);
  PERFORM qlv_set_global('LUNALUCRU', pluna::text);
END $$;
