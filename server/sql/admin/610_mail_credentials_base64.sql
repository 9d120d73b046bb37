-- The credentials of a mail account travel base64-encoded (UTF-8): login, password and sender address.
CREATE OR REPLACE FUNCTION pkg_userfirme_get_user_credential_full(
  puserid INOUT numeric, pcodserver INOUT numeric, pcodfirma INOUT numeric,
  pusername INOUT varchar, ppassword INOUT varchar, pfromaddress INOUT varchar, psemnatura INOUT varchar,
  pport INOUT numeric, pservermail INOUT varchar, pdomain INOUT varchar, pauthtype INOUT numeric, pusetls INOUT numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = qlvadmin, pg_temp AS $$
DECLARE
  r qlvadmin.usermail%ROWTYPE;
  propriu numeric;
BEGIN
  SELECT codutilizator INTO propriu FROM qlvadmin.utilizator WHERE upper(username) = upper(session_user);
  IF puserid IS NULL OR (propriu IS DISTINCT FROM puserid
                         AND NOT (SELECT rolsuper FROM pg_roles WHERE rolname = session_user)) THEN
    PERFORM qlvadmin.qlv_eroare('Contul de mail al altui utilizator nu poate fi citit');
  END IF;
  SELECT * INTO r FROM qlvadmin.usermail
   WHERE coduser = puserid AND codserver = pcodserver AND codfirma = pcodfirma;
  pusername := translate(encode(convert_to(r.username, 'UTF8'), 'base64'), E'\n', '');
  ppassword := CASE WHEN r.parola IS NULL THEN NULL
                    ELSE translate(encode(convert_to(qlvcrypto.pgp_sym_decrypt(r.parola,
                           (SELECT valoare FROM qlvadmin.qlv_cheie WHERE nume = 'MAIL')), 'UTF8'), 'base64'), E'\n', '') END;
  pfromaddress := translate(encode(convert_to(r.fromaddress, 'UTF8'), 'base64'), E'\n', '');
  psemnatura := r.semnatura;
  pport := r.port;
  pservermail := r.servermail;
  pdomain := r.domain;
  pauthtype := r.authtype;
  pusetls := r.usetls;
END $$;
