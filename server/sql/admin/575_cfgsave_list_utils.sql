-- Saving a list configuration: the layouts of the label-printer designer that a new version copies, the
-- selection a scheduled job records instead of running it, and the reset of a list version's pivot.

CREATE TABLE IF NOT EXISTS lbzpl (
  listid numeric NOT NULL,
  listver numeric NOT NULL,
  format numeric,
  campexemplare varchar(100),
  PRIMARY KEY (listid, listver)
);
-- LISTID = LISTVER = -1: the users' own label formats, shared by every list.
CREATE TABLE IF NOT EXISTS lbzpl1 (
  listid numeric NOT NULL,
  listver numeric NOT NULL,
  indexlocal numeric NOT NULL,
  tipelement numeric,
  unghi numeric,
  tipfont numeric,
  aliniere numeric,
  tipean numeric,
  numecamp varchar(1000),
  text varchar(1000),
  stanga numeric,
  sus numeric,
  latime numeric,
  inaltime numeric,
  inaltimebarcod numeric,
  factor numeric,
  PRIMARY KEY (listid, listver, indexlocal)
);

-- The final selection of a job's list, kept by version for the job to run later: the eighteen texts of the
-- client's call in their order.
CREATE TABLE IF NOT EXISTS listclientselect (
  listid numeric NOT NULL,
  listver numeric NOT NULL,
  argumente text[] NOT NULL,
  PRIMARY KEY (listid, listver)
);

CREATE OR REPLACE FUNCTION pkg_list_utils_clientselectsave(
  p1 varchar, p2 varchar, p3 varchar, p4 varchar, p5 varchar, p6 varchar, p7 varchar, p8 varchar, p9 varchar,
  p10 varchar, p11 varchar, p12 varchar, p13 varchar, p14 varchar, p15 varchar, p16 varchar, p17 varchar,
  p18 varchar, plistid numeric, plistver numeric) RETURNS void LANGUAGE sql AS $$
  INSERT INTO qlvadmin.listclientselect (listid, listver, argumente)
  VALUES (plistid, plistver, ARRAY[p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18])
  ON CONFLICT (listid, listver) DO UPDATE SET argumente = EXCLUDED.argumente;
$$;

-- 0: the version stops being a pivot and forgets its pivot definition and pivot columns; 1: it is a pivot.
CREATE OR REPLACE FUNCTION pkg_list_utils_resetpivotdata(ppiv numeric, plistid numeric, plistver numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF COALESCE(ppiv, 0) = 0 THEN
    DELETE FROM qlvadmin.listtits WHERE listid = plistid AND listver = plistver AND pivot = 1;
    DELETE FROM qlvadmin.listcols WHERE listid = plistid AND listver = plistver AND usercolumn = 2;
    DELETE FROM qlvadmin.listpivot1 WHERE listid = plistid AND listver = plistver;
    DELETE FROM qlvadmin.listpivot WHERE listid = plistid AND listver = plistver;
    UPDATE qlvadmin.lists SET pivot = 0 WHERE listid = plistid AND listver = plistver;
  ELSE
    UPDATE qlvadmin.lists SET pivot = 1 WHERE listid = plistid AND listver = plistver;
  END IF;
END $$;
