-- Chart settings of the lists: one row per list version, and per user the default row (listid 0, listver = the
-- user's id, or 0 for everybody). TeeCfg keeps the whole chart definition as saved by the chart window.
CREATE SEQUENCE seq_listgraf_codlistgraf;
CREATE TABLE listgraf (
  codlistgraf numeric PRIMARY KEY DEFAULT nextval('seq_listgraf_codlistgraf'),
  listid numeric NOT NULL,
  listver numeric NOT NULL DEFAULT 0,
  tip numeric, is3d numeric, inversat numeric, procalte numeric, roundpie numeric, barwidth numeric,
  areeticheta numeric, tipeticheta numeric, aliniamentleg numeric, tipmultibar numeric, tipbar numeric,
  tipround numeric, transparenta numeric, vertical numeric, eaxvert numeric, chartcolor numeric,
  paletaculori numeric, chart3dpercent numeric, deep3d numeric, orthoangle numeric, angle3d numeric,
  perspective numeric, tilt numeric, issmooth numeric, bevelpercent numeric, rotationangle numeric,
  explodebiggest numeric, checkboxes numeric, seriecurenta varchar(100), raza numeric, linepen numeric,
  eonbar numeric, etransp numeric, ebold numeric, ealb numeric, evert numeric, bgradient numeric,
  bstartcolor numeric, bmidcolor numeric, bendcolor numeric,
  teecfg bytea
);
CREATE INDEX listgraf_list ON listgraf (listid, listver);
