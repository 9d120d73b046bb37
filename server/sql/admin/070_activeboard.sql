-- The activity board kept on the server: one row per object, per user group and program module.
SET search_path TO qlvadmin;

CREATE TABLE activeboard (
  codgrup numeric NOT NULL,
  modul numeric NOT NULL,
  indexlocal integer NOT NULL,
  actionname varchar(150),
  text varchar(150),
  command varchar(150),
  "left" integer,
  color integer,
  top integer,
  width integer,
  height integer,
  fontname varchar(150),
  fontstyle integer,
  fontsize integer,
  fontcolor integer,
  is3d integer,
  shape integer,
  txtshadow integer,
  istxtbottom integer,
  istxttop integer,
  CONSTRAINT pk_activeboard PRIMARY KEY (codgrup, modul, indexlocal)
);

-- The board of the user's group for a module, the 18 board columns in their order
CREATE FUNCTION pkg_userfirme_get_abo_user(puser numeric, pmodul numeric)
RETURNS TABLE (indexlocal integer, actionname varchar, text varchar, command varchar, "left" integer,
               color integer, top integer, width integer, height integer, fontname varchar, fontstyle integer,
               fontsize integer, fontcolor integer, is3d integer, shape integer, txtshadow integer,
               istxtbottom integer, istxttop integer)
LANGUAGE sql STABLE AS $$
  SELECT a.indexlocal, a.actionname, a.text, a.command, a."left", a.color, a.top, a.width, a.height, a.fontname,
         a.fontstyle, a.fontsize, a.fontcolor, a.is3d, a.shape, a.txtshadow, a.istxtbottom, a.istxttop
    FROM qlvadmin.activeboard a
    JOIN qlvadmin.utilizator u ON u.codgruputilizator = a.codgrup
   WHERE u.codutilizator = puser AND a.modul = pmodul
   ORDER BY a.indexlocal
$$;
