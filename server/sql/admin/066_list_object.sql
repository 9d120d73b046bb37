-- The list object's administration side: the string widths learnt per list column (LISTVER -1), and the
-- configuration statements recorded while a scheduled job's list is opened only to record them.
CREATE SEQUENCE IF NOT EXISTS seq_listusercols_cod;
CREATE TABLE IF NOT EXISTS listusercols (
  codlistusercols numeric PRIMARY KEY,
  listid numeric NOT NULL,
  listver numeric NOT NULL,
  columnname varchar(100) NOT NULL,
  fieldsize numeric
);
CREATE INDEX IF NOT EXISTS listusercols_list ON listusercols (listid, listver);

CREATE TABLE IF NOT EXISTS listconfigexec (
  idx numeric NOT NULL,
  listid numeric NOT NULL,
  listver numeric NOT NULL,
  sqltext text,
  PRIMARY KEY (listid, listver, idx)
);

-- Records (replaces) one configuration statement of a list under its index; it is replayed by the job.
CREATE FUNCTION pkg_list_utils_exec4listconfig(pidx numeric, pid numeric, pver numeric, psql varchar)
RETURNS void LANGUAGE sql AS $$
  DELETE FROM qlvadmin.listconfigexec WHERE listid = pid AND listver = pver AND idx = pidx;
  INSERT INTO qlvadmin.listconfigexec (idx, listid, listver, sqltext) VALUES (pidx, pid, pver, psql);
$$;

-- The message form the list object learns column widths from, for a value too long for a working-table
-- column: the schema, table and column quoted, the real and the largest width, and the raising routine.
CREATE FUNCTION qlv_eroare_latime(pschema varchar, ptabla varchar, pcoloana varchar, preal numeric,
                                  pmaxim numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION USING ERRCODE = '22001', MESSAGE = format(
    'ORA-12899: valoare prea mare pentru coloana "%s"."%s"."%s" (real: %s, maxim: %s)' || chr(10) ||
    'ORA-06512: la linia 1', upper(pschema), upper(ptabla), upper(pcoloana), preal, pmaxim);
END $$;
