-- The operation log of the firms: which modules are logged for which users, and the rows written.
CREATE TABLE IF NOT EXISTS logmodule (
  codmodul varchar(30) NOT NULL,
  codutilizator numeric NOT NULL,  -- 0: every user
  PRIMARY KEY (codmodul, codutilizator)
);
CREATE TABLE IF NOT EXISTS logoperatii (
  codlog bigserial PRIMARY KEY,
  tabela varchar(30),
  username varchar(30),
  operatie varchar(10),
  coddoc numeric,
  firma varchar(30),
  subunit numeric,
  data varchar(20),
  document varchar(200),
  obs varchar(2000),
  versiune varchar(30),
  moment timestamp DEFAULT now()
);
CREATE OR REPLACE FUNCTION pkg_userfirme_validpostlog(quelvar_result INOUT numeric, puser INOUT numeric,
                                                      pmodul INOUT varchar)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM qlvadmin.logmodule WHERE upper(codmodul) = upper(pmodul)
                                                            AND codutilizator IN (0, puser))
              THEN 1 ELSE 0 END::numeric, puser, pmodul
$$;
CREATE OR REPLACE FUNCTION pkg_userfirme_postlogcucommit(ptabela varchar, pusername varchar, poperatie varchar,
  pcoddoc numeric, pfirma varchar, psubunit numeric, pdata varchar, pdocument varchar, pobs varchar, pversiune varchar)
RETURNS void LANGUAGE sql AS $$
  INSERT INTO qlvadmin.logoperatii (tabela, username, operatie, coddoc, firma, subunit, data, document, obs, versiune)
  VALUES (ptabela, pusername, poperatie, pcoddoc, pfirma, psubunit, pdata, pdocument, pobs, pversiune)
$$;
