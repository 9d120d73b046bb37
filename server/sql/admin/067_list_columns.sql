-- Saved configuration of the list columns: one row per column of a list version and one row per title level
-- of each column (PARENT is the column row).
CREATE SEQUENCE IF NOT EXISTS seq_listcols_codlistcols;
CREATE TABLE IF NOT EXISTS listcols (
  codlistcols numeric PRIMARY KEY DEFAULT nextval('seq_listcols_codlistcols'),
  listid numeric NOT NULL,
  listver numeric NOT NULL DEFAULT 0,
  fieldnr numeric,
  styles numeric,
  pivot numeric,
  visible boolean,
  soldcol numeric,
  fieldname varchar(100),
  total varchar(1),
  separator boolean,
  alignment numeric,
  color numeric,
  decimalplaces numeric,
  width numeric,
  rightline numeric,
  bottomline numeric,
  fontname varchar(100),
  fontstyle numeric,
  fontsize numeric,
  fontcolor numeric,
  numericfield boolean,
  calculata boolean,
  calcexpresie varchar(4000),
  calcfieldname varchar(100),
  usercolumn numeric,
  alias varchar(100),
  display varchar(250),
  obs varchar(2000),
  fieldsize numeric,
  fieldtype numeric,
  graficord numeric
);
CREATE INDEX IF NOT EXISTS listcols_list ON listcols (listid, listver);

CREATE SEQUENCE IF NOT EXISTS seq_listtits_codlisttits;
CREATE TABLE IF NOT EXISTS listtits (
  codlisttits numeric PRIMARY KEY DEFAULT nextval('seq_listtits_codlisttits'),
  listid numeric NOT NULL,
  listver numeric NOT NULL DEFAULT 0,
  titlenr numeric,
  parent numeric,
  pivot numeric,
  alignment numeric,
  caption varchar(250),
  caption1 varchar(250),
  color numeric,
  fontname varchar(100),
  fontstyle numeric,
  fontsize numeric,
  fontcolor numeric,
  rightline numeric,
  bottomline numeric
);
CREATE INDEX IF NOT EXISTS listtits_parent ON listtits (parent);
