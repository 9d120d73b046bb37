-- Lists: each version of a list with its settings set, and the menu of lists of every program (prog 0: the main one).
CREATE TABLE lists (
  listid numeric NOT NULL,
  listver numeric NOT NULL DEFAULT 0,
  codset numeric,
  denumire varchar(200),
  PRIMARY KEY (listid, listver)
);
CREATE TABLE menuliste (
  codmenu numeric PRIMARY KEY,
  caption varchar(200),
  modul numeric,
  menu varchar(100),
  listid numeric,
  ordine numeric,
  dialog numeric,
  prog numeric DEFAULT 0,
  uni numeric DEFAULT 0
);

-- A user's log-on name by code.
CREATE FUNCTION pkg_userfirme_getusername(quelvar_result INOUT varchar, puser INOUT numeric)
LANGUAGE sql STABLE AS $$
  SELECT (SELECT username FROM qlvadmin.utilizator WHERE codutilizator = puser), puser
$$;
