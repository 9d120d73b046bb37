-- Configuration files kept on the server, and the users' mail accounts.
SET search_path TO qlvadmin;

CREATE SEQUENCE seq_quelvarcfg_codcfg;
CREATE TABLE quelvarcfg (
  codcfg numeric PRIMARY KEY,
  modul integer,
  tip integer,
  fname varchar(255),
  doc bytea
);
-- The file each user works with, one per (kind, file name).
CREATE TABLE utilizator_cfg (
  coduser numeric NOT NULL CONSTRAINT fk_utilizator_cfg_utilizator REFERENCES utilizator,
  tip integer NOT NULL,
  fname varchar(255) NOT NULL,
  codcfg numeric NOT NULL CONSTRAINT fk_utilizator_cfg_quelvarcfg REFERENCES quelvarcfg ON DELETE CASCADE,
  PRIMARY KEY (coduser, tip, fname)
);

-- Makes file pcodcfg the current one of its kind and name for the user and for the users listed in the
-- session's TMP_UTILIZATOR.
CREATE FUNCTION pkg_userfirme_set_cfg_user(pcoduser numeric, pcodcfg numeric) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  f qlvadmin.quelvarcfg%ROWTYPE;
BEGIN
  SELECT * INTO f FROM qlvadmin.quelvarcfg WHERE codcfg = pcodcfg;
  IF NOT FOUND THEN
    PERFORM qlvadmin.qlv_eroare(format('Fisierul de configurare %s nu exista', COALESCE(pcodcfg::text, 'NULL')));
  END IF;
  IF f.fname IS NULL OR f.tip IS NULL THEN
    PERFORM qlvadmin.qlv_eroare(format('Fisierul de configurare %s nu are nume sau tip', pcodcfg));
  END IF;
  CREATE TEMP TABLE IF NOT EXISTS qlv_cfg_destinatari (coduser numeric) ON COMMIT DROP;
  DELETE FROM pg_temp.qlv_cfg_destinatari;
  INSERT INTO pg_temp.qlv_cfg_destinatari VALUES (pcoduser);
  IF to_regclass('pg_temp.tmp_utilizator') IS NOT NULL THEN
    INSERT INTO pg_temp.qlv_cfg_destinatari SELECT codutilizator FROM pg_temp.tmp_utilizator;
  END IF;
  INSERT INTO qlvadmin.utilizator_cfg (coduser, tip, fname, codcfg)
  SELECT DISTINCT d.coduser, f.tip, upper(f.fname), pcodcfg
    FROM pg_temp.qlv_cfg_destinatari d JOIN qlvadmin.utilizator u ON u.codutilizator = d.coduser
  ON CONFLICT (coduser, tip, fname) DO UPDATE SET codcfg = EXCLUDED.codcfg;
  DROP TABLE pg_temp.qlv_cfg_destinatari;
END $$;

-- Mail accounts. The password is kept encrypted with a key of this database that only the server's own
-- routines read; an account is read only by its own user.
CREATE SCHEMA IF NOT EXISTS qlvcrypto;
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA qlvcrypto;
CREATE TABLE qlv_cheie (
  nume varchar(30) PRIMARY KEY,
  valoare text NOT NULL
);
REVOKE ALL ON qlv_cheie FROM PUBLIC;
INSERT INTO qlv_cheie (nume, valoare)
VALUES ('MAIL', COALESCE(NULLIF(:'mail_key', ''), encode(qlvcrypto.gen_random_bytes(24), 'base64')));

CREATE TABLE usermail (
  coduser numeric NOT NULL CONSTRAINT fk_usermail_utilizator REFERENCES utilizator,
  codserver numeric NOT NULL,
  codfirma numeric NOT NULL,
  username varchar(100),
  parola bytea,
  fromaddress varchar(200),
  semnatura varchar(4000),
  port numeric,
  servermail varchar(200),
  domain varchar(100),
  authtype numeric,
  usetls numeric,
  PRIMARY KEY (coduser, codserver, codfirma)
);

CREATE FUNCTION qlv_cripteaza_parola_mail(pparola varchar) RETURNS bytea LANGUAGE sql SECURITY DEFINER
SET search_path = qlvadmin, pg_temp AS $$
  SELECT CASE WHEN pparola IS NULL THEN NULL
              ELSE qlvcrypto.pgp_sym_encrypt(pparola, (SELECT valoare FROM qlvadmin.qlv_cheie WHERE nume = 'MAIL')) END
$$;

-- The calling user's own mail account on a server of a firm; all outputs NULL when there is none.
CREATE FUNCTION pkg_userfirme_get_user_credential_full(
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
  pusername := r.username;
  ppassword := CASE WHEN r.parola IS NULL THEN NULL
                    ELSE qlvcrypto.pgp_sym_decrypt(r.parola, (SELECT valoare FROM qlvadmin.qlv_cheie WHERE nume = 'MAIL')) END;
  pfromaddress := r.fromaddress;
  psemnatura := r.semnatura;
  pport := r.port;
  pservermail := r.servermail;
  pdomain := r.domain;
  pauthtype := r.authtype;
  pusetls := r.usetls;
END $$;
REVOKE ALL ON FUNCTION qlv_cripteaza_parola_mail(varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION qlv_cripteaza_parola_mail(varchar) TO qlv_users;
