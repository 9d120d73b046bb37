-- The user's dedicated cash and bank accounts land in the session table under the account's own key.
SET search_path TO qlvadmin;

CREATE OR REPLACE FUNCTION pkg_userfirme_getconturi(puser numeric, pcodfirma numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  skema varchar := qlvadmin.qlv_skema_firma(pcodfirma);
BEGIN
  IF to_regclass('pg_temp.tmp_conturidedicate') IS NULL THEN
    EXECUTE format('CALL %I.create_qlv_temp(%L)', skema, 'tmp_conturidedicate');
  END IF;
  DELETE FROM pg_temp.tmp_conturidedicate;
  INSERT INTO pg_temp.tmp_conturidedicate (codbankcont)
    SELECT codcont FROM qlvadmin.restrictcont WHERE coduser = puser AND codfirma = pcodfirma ORDER BY 1;
END $$;
