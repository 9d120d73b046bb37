-- Log-on of the desktop client: the user's dedicated warehouses, accounts and classes, the active firm and
-- the module the user works in; the columns of the received-messages window.
SET search_path TO qlvadmin;

CREATE TABLE IF NOT EXISTS restrictgest (
  coduser numeric NOT NULL,
  codfirma numeric NOT NULL,
  codgest numeric NOT NULL,
  PRIMARY KEY (coduser, codfirma, codgest)
);
CREATE TABLE IF NOT EXISTS restrictcont (
  coduser numeric NOT NULL,
  codfirma numeric NOT NULL,
  codcont numeric NOT NULL,
  PRIMARY KEY (coduser, codfirma, codcont)
);
CREATE TABLE IF NOT EXISTS restrictclase (
  coduser numeric NOT NULL,
  codfirma numeric NOT NULL,
  codclasea numeric NOT NULL,
  PRIMARY KEY (coduser, codfirma, codclasea)
);
ALTER TABLE utilizator ADD COLUMN IF NOT EXISTS modul numeric DEFAULT 0;
ALTER TABLE mesaje ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 2;
ALTER TABLE mesaje ADD COLUMN IF NOT EXISTS data timestamp DEFAULT now();
ALTER TABLE mesaje ADD COLUMN IF NOT EXISTS textlung text;

-- The schema of a firm, checked, for the routines that fill session tables of the firm.
CREATE FUNCTION qlv_skema_firma(pcodfirma numeric) RETURNS varchar LANGUAGE plpgsql AS $$
DECLARE
  skema varchar;
BEGIN
  SELECT lower(skemafirma) INTO skema FROM qlvadmin.firma WHERE codfirma = pcodfirma;
  IF skema IS NULL OR NOT qlv_identificator_valid(skema) THEN
    PERFORM qlv_eroare(format('Firma cu codul %s nu exista', COALESCE(pcodfirma::text, 'NULL')));
  END IF;
  RETURN skema;
END $$;

-- Fills the session table with the user's restricted codes for the firm (none: the table stays empty, and
-- the client then applies no restriction).
CREATE FUNCTION qlv_dedicate(ptabela varchar, prestrict varchar, pcamp varchar, puser numeric, pcodfirma numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  skema varchar := qlvadmin.qlv_skema_firma(pcodfirma);
BEGIN
  IF to_regclass(format('pg_temp.%I', ptabela)) IS NULL THEN
    EXECUTE format('CALL %I.create_qlv_temp(%L)', skema, ptabela);
  END IF;
  EXECUTE format('DELETE FROM pg_temp.%I', ptabela);
  EXECUTE format('INSERT INTO pg_temp.%I (%I) SELECT %I FROM qlvadmin.%I WHERE coduser = $1 AND codfirma = $2 ORDER BY 1',
                 ptabela, pcamp, pcamp, prestrict) USING puser, pcodfirma;
END $$;

CREATE FUNCTION pkg_userfirme_getgestiuni(puser numeric, pcodfirma numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM qlvadmin.qlv_dedicate('tmp_gestdedicate', 'restrictgest', 'codgest', puser, pcodfirma);
END $$;
CREATE FUNCTION pkg_userfirme_getconturi(puser numeric, pcodfirma numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM qlvadmin.qlv_dedicate('tmp_conturidedicate', 'restrictcont', 'codcont', puser, pcodfirma);
END $$;
-- The classes stay on the server: the firm's class filters read the session table.
CREATE FUNCTION pkg_userfirme_getclase(puser numeric, pcodfirma numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM qlvadmin.qlv_dedicate('tmp_claseadedicate', 'restrictclase', 'codclasea', puser, pcodfirma);
END $$;

-- The firm the user works in now, with the workstation of the session.
CREATE FUNCTION pkg_userfirme_setfirmaactiva(puser numeric, pcodfirma numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qlvadmin.utilizator
     SET firmaactiva = pcodfirma,
         compname = COALESCE((SELECT client_hostname FROM pg_stat_activity WHERE pid = pg_backend_pid()), compname),
         compip = COALESCE((SELECT host(client_addr) FROM pg_stat_activity WHERE pid = pg_backend_pid()), compip)
   WHERE codutilizator = puser;
END $$;

-- The module the user works in.
CREATE FUNCTION pkg_userfirme_setgenerat(pmodul numeric, puser numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qlvadmin.utilizator SET modul = pmodul WHERE codutilizator = puser;
END $$;

-- The user the messaging routines of this session work for.
CREATE FUNCTION pkg_mesaje_setusername(pusername varchar) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('PKG_MESAJE.USERNAME', COALESCE(pusername, ''), false);
END $$;
