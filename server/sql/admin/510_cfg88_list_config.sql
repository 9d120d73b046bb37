-- The stored configuration of a list version: its header row (texts, print settings), columns and titles
-- (067), grouping levels, expressions, extra SQL and pivot definition; and the cloning of an expert list from
-- its template.
ALTER TABLE lists ADD COLUMN IF NOT EXISTS name1 varchar(200);
ALTER TABLE lists ADD COLUMN IF NOT EXISTS borderstyle numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS bordercolor numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS fixedcols numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS isdocument numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS packetrecords numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS listheader text;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS pageheader text;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS pagefooter text;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS listfooter text;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS save_name text;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS email_subject text;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS sms text;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS email_message text;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS headerdoch numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS headerpaginah numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS footerpaginah numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS footerdoch numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS pflast numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS lfbreak numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS printer varchar(250);
ALTER TABLE lists ADD COLUMN IF NOT EXISTS whereclause text;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS leftmargin numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS rightmargin numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS topmargin numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS bottommargin numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS copies numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS papersize numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS papertray numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS textmode numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS portret numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS filteractive numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS filterwarn numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS centralizat numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS condensed numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS eightlines numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS quality numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS pivot numeric;
ALTER TABLE lists ADD COLUMN IF NOT EXISTS grafic numeric;
-- The row key's sequence by its configuration name; it goes on from the one the column defaults to, and the
-- default follows it, so the two never hand out the same key.
CREATE SEQUENCE IF NOT EXISTS seq_lists_codlists;
SELECT setval('seq_lists_codlists', GREATEST((SELECT last_value FROM seq_lists_cod),
                                             (SELECT COALESCE(max(codlists), 0) FROM lists), 1)::bigint);
ALTER TABLE lists ALTER COLUMN codlists SET DEFAULT nextval('qlvadmin.seq_lists_codlists');

CREATE SEQUENCE IF NOT EXISTS seq_listgroups_codlistgroups;
CREATE TABLE IF NOT EXISTS listgroups (
  codlistgroups numeric PRIMARY KEY DEFAULT nextval('seq_listgroups_codlistgroups'),
  listid numeric NOT NULL,
  listver numeric NOT NULL DEFAULT 0,
  fieldnr numeric,
  hasnrcol boolean,
  color numeric,
  topstyle numeric,
  bottomstyle numeric,
  topcolor numeric,
  bottomcolor numeric,
  hasheader boolean,
  hasfooter boolean,
  pagebreak boolean,
  skipinitsold boolean,
  header varchar(2000),
  footer varchar(2000),
  header1 varchar(2000),
  footer1 varchar(2000),
  fieldname varchar(100),
  grup boolean,
  descresc boolean,
  fontname varchar(100),
  fontstyle numeric,
  fontsize numeric,
  fontcolor numeric,
  grafic numeric
);
CREATE INDEX IF NOT EXISTS listgroups_list ON listgroups (listid, listver);

CREATE SEQUENCE IF NOT EXISTS seq_listcalc_codlistcalc;
CREATE TABLE IF NOT EXISTS listcalc (
  codlistcalc numeric PRIMARY KEY DEFAULT nextval('seq_listcalc_codlistcalc'),
  listid numeric NOT NULL,
  listver numeric NOT NULL DEFAULT 0,
  tip numeric,
  fieldname varchar(100),
  expresie varchar(4000)
);
CREATE INDEX IF NOT EXISTS listcalc_list ON listcalc (listid, listver);

CREATE SEQUENCE IF NOT EXISTS seq_listsql_codlistsql;
CREATE TABLE IF NOT EXISTS listsql (
  codlistsql numeric PRIMARY KEY DEFAULT nextval('seq_listsql_codlistsql'),
  listid numeric NOT NULL,
  listver numeric NOT NULL DEFAULT 0,
  tip numeric,
  fieldname varchar(100),
  tablename varchar(100),
  joincond varchar(4000),
  sql text
);
CREATE INDEX IF NOT EXISTS listsql_list ON listsql (listid, listver);

CREATE SEQUENCE IF NOT EXISTS seq_listpivot_codlistpivot;
CREATE TABLE IF NOT EXISTS listpivot (
  codlistpivot numeric PRIMARY KEY DEFAULT nextval('seq_listpivot_codlistpivot'),
  fieldname varchar(100),
  tip numeric,
  aggfunct varchar(30),
  presc varchar(30),
  tipcol numeric,
  listid numeric NOT NULL,
  listver numeric NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS listpivot_list ON listpivot (listid, listver);

CREATE SEQUENCE IF NOT EXISTS seq_listpivot1_codlistpivot1;
CREATE TABLE IF NOT EXISTS listpivot1 (
  codlistpivot1 numeric PRIMARY KEY DEFAULT nextval('seq_listpivot1_codlistpivot1'),
  codlistpivot numeric,
  valoare varchar(250),
  firma varchar(30),
  ordine numeric,
  listid numeric NOT NULL,
  listver numeric NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS listpivot1_list ON listpivot1 (listid, listver);

-- An expert list is made from its template's base version: the header row (under the expert list's name),
-- columns with their titles, groups, expressions and extra SQL. A list that already has a header is left alone.
CREATE OR REPLACE FUNCTION pkg_list_utils_clonareexpert(ptemplate numeric, pnewid numeric, pname varchar)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  c record;
  newcod numeric;
BEGIN
  IF EXISTS (SELECT 1 FROM qlvadmin.lists WHERE listid = pnewid AND listver = 0)
     OR NOT EXISTS (SELECT 1 FROM qlvadmin.lists WHERE listid = ptemplate AND listver = 0) THEN
    RETURN;
  END IF;
  INSERT INTO qlvadmin.lists SELECT (jsonb_populate_record(l, jsonb_build_object(
                                       'listid', pnewid, 'codlists', nextval('qlvadmin.seq_lists_codlists'),
                                       'name', COALESCE(NULLIF(pname, ''), l.name),
                                       'denumire', COALESCE(NULLIF(pname, ''), l.denumire)))).*
    FROM qlvadmin.lists l WHERE l.listid = ptemplate AND l.listver = 0;
  FOR c IN SELECT * FROM qlvadmin.listcols WHERE listid = ptemplate AND listver = 0 ORDER BY codlistcols LOOP
    newcod := nextval('qlvadmin.seq_listcols_codlistcols');
    INSERT INTO qlvadmin.listcols SELECT (jsonb_populate_record(l, jsonb_build_object('codlistcols', newcod,
                                                                                   'listid', pnewid))).*
      FROM qlvadmin.listcols l WHERE l.codlistcols = c.codlistcols;
    INSERT INTO qlvadmin.listtits SELECT (jsonb_populate_record(t, jsonb_build_object(
                                            'codlisttits', nextval('qlvadmin.seq_listtits_codlisttits'),
                                            'listid', pnewid, 'parent', newcod))).*
      FROM qlvadmin.listtits t WHERE t.parent = c.codlistcols;
  END LOOP;
  INSERT INTO qlvadmin.listgroups SELECT (jsonb_populate_record(g, jsonb_build_object(
                                            'codlistgroups', nextval('qlvadmin.seq_listgroups_codlistgroups'),
                                            'listid', pnewid))).*
    FROM qlvadmin.listgroups g WHERE g.listid = ptemplate AND g.listver = 0;
  INSERT INTO qlvadmin.listcalc SELECT (jsonb_populate_record(x, jsonb_build_object(
                                          'codlistcalc', nextval('qlvadmin.seq_listcalc_codlistcalc'),
                                          'listid', pnewid))).*
    FROM qlvadmin.listcalc x WHERE x.listid = ptemplate AND x.listver = 0 ORDER BY x.codlistcalc;
  INSERT INTO qlvadmin.listsql SELECT (jsonb_populate_record(x, jsonb_build_object(
                                         'codlistsql', nextval('qlvadmin.seq_listsql_codlistsql'),
                                         'listid', pnewid))).*
    FROM qlvadmin.listsql x WHERE x.listid = ptemplate AND x.listver = 0 ORDER BY x.codlistsql;
END $$;
