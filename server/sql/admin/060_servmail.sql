-- The outgoing mail servers of the installation and each firm's default one.
SET search_path TO qlvadmin;

CREATE TABLE servmail (
  codservmail numeric PRIMARY KEY,
  denumire varchar(100) NOT NULL,
  servermail varchar(200),
  portmail numeric,
  domeniumail varchar(100)
);
ALTER TABLE firma ADD COLUMN codserver numeric CONSTRAINT fk_firma_servmail REFERENCES servmail;

-- The login of the named user's own mail account on a server (of firm pcodfirma, any firm for 0); NULL when
-- there is none or the name is not the calling user's.
CREATE FUNCTION pkg_userfirme_getid1(quelvar_result INOUT varchar, pcodfirma INOUT numeric, pcodserver INOUT numeric,
                                     pusername INOUT varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = qlvadmin, pg_temp AS $$
BEGIN
  quelvar_result := NULL;
  IF upper(pusername) IS DISTINCT FROM upper(session_user)
     AND NOT (SELECT rolsuper FROM pg_roles WHERE rolname = session_user) THEN
    RETURN;
  END IF;
  SELECT m.username INTO quelvar_result
    FROM qlvadmin.usermail m JOIN qlvadmin.utilizator u ON u.codutilizator = m.coduser
   WHERE upper(u.username) = upper(pusername) AND m.codserver = pcodserver
     AND (COALESCE(pcodfirma, 0) = 0 OR m.codfirma = pcodfirma)
   ORDER BY m.codfirma
   LIMIT 1;
END $$;
