-- The distribution of a synthetic account's opening balance and cumulated turnovers over its analytics (one
-- record per account and month, its rows per analytic and their subunit splits), the chart's symbol and
-- use lookups.

ALTER TABLE ncont ADD COLUMN IF NOT EXISTS codparinte numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipcont numeric,
  ADD COLUMN IF NOT EXISTS aninactiv numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS lunainactiv numeric DEFAULT 0;
ALTER TABLE ncont1 ADD COLUMN IF NOT EXISTS contsecundar numeric DEFAULT 0;
ALTER TABLE nsubunit ADD COLUMN IF NOT EXISTS den_subunit varchar(100);

CREATE TABLE IF NOT EXISTS ncontrep (
  codcontrep numeric PRIMARY KEY,
  codcont numeric NOT NULL,
  an numeric NOT NULL, luna numeric NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS ux_ncontrep ON ncontrep (codcont, an, luna);
CREATE TABLE IF NOT EXISTS ncontrepsold (
  codcontrepsold numeric PRIMARY KEY,
  codcontrep numeric NOT NULL CONSTRAINT fk_ncontrepsold_ncontrep REFERENCES ncontrep ON DELETE CASCADE,
  codcont numeric NOT NULL, codparinte numeric NOT NULL,
  soldid numeric(17,2) DEFAULT 0, soldic numeric(17,2) DEFAULT 0, soldvid numeric(17,2) DEFAULT 0,
  soldvic numeric(17,2) DEFAULT 0, soldi_ifrs numeric(17,3) DEFAULT 0, soldvi_ifrs numeric(17,3) DEFAULT 0);
CREATE TABLE IF NOT EXISTS ncontreprul (
  codcontreprul numeric PRIMARY KEY,
  codcontrep numeric NOT NULL CONSTRAINT fk_ncontreprul_ncontrep REFERENCES ncontrep ON DELETE CASCADE,
  codcont numeric NOT NULL, codparinte numeric NOT NULL,
  rulajpd numeric(17,2) DEFAULT 0, rulajpc numeric(17,2) DEFAULT 0, rulajvpd numeric(17,2) DEFAULT 0,
  rulajvpc numeric(17,2) DEFAULT 0, rulajp_ifrs numeric(17,3) DEFAULT 0, rulajvp_ifrs numeric(17,3) DEFAULT 0);
CREATE TABLE IF NOT EXISTS ncontrepsoldsub (
  codcontrepsoldsub numeric PRIMARY KEY,
  codcontrepsold numeric NOT NULL CONSTRAINT fk_ncontrepsoldsub_sold REFERENCES ncontrepsold ON DELETE CASCADE,
  subunitatea numeric,
  soldid numeric(17,2) DEFAULT 0, soldic numeric(17,2) DEFAULT 0, soldvid numeric(17,2) DEFAULT 0,
  soldvic numeric(17,2) DEFAULT 0);
CREATE TABLE IF NOT EXISTS ncontreprulsub (
  codcontreprulsub numeric PRIMARY KEY,
  codcontreprul numeric NOT NULL CONSTRAINT fk_ncontreprulsub_rul REFERENCES ncontreprul ON DELETE CASCADE,
  subunitatea numeric,
  rulajpd numeric(17,2) DEFAULT 0, rulajpc numeric(17,2) DEFAULT 0, rulajvpd numeric(17,2) DEFAULT 0,
  rulajvpc numeric(17,2) DEFAULT 0);
CREATE SEQUENCE IF NOT EXISTS seq_ncontrep START 1000;

-- Working tables of one distribution, in the order the distribution module addresses them.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ncontrep', NULL, 'codcont numeric, simbol varchar(30), den_cont varchar(200), tip varchar(10), '
                         'codcontrep numeric'),
  ('tmp_ncontrepsold', NULL, 'codcontrepsold numeric, codcont numeric, simbol varchar(30), soldid numeric(17,2), '
                             'soldic numeric(17,2), soldvid numeric(17,2), soldvic numeric(17,2), '
                             'soldi_ifrs numeric(17,3), soldvi_ifrs numeric(17,3), activ numeric, codparinte numeric'),
  ('tmp_ncontreprul', NULL, 'codcontreprul numeric, codcont numeric, simbol varchar(30), rulajpd numeric(17,2), '
                            'rulajpc numeric(17,2), rulajvpd numeric(17,2), rulajvpc numeric(17,2), '
                            'rulajp_ifrs numeric(17,3), rulajvp_ifrs numeric(17,3), activ numeric, codparinte numeric'),
  ('tmp_ncontrepsoldsub', NULL, 'codcontrepsoldsub numeric, codcontrepsold numeric, subunitatea numeric, '
                                'densubunit varchar(100), soldid numeric(17,2), soldic numeric(17,2), '
                                'soldvid numeric(17,2), soldvic numeric(17,2)'),
  ('tmp_ncontreprulsub', NULL, 'codcontreprulsub numeric, codcontreprul numeric, subunitatea numeric, '
                               'densubunit varchar(100), rulajpd numeric(17,2), rulajpc numeric(17,2), '
                               'rulajvpd numeric(17,2), rulajvpc numeric(17,2)')
ON CONFLICT DO NOTHING;

-- Above 0 when the account's balance is distributed on analytics in that month (its distribution record).
CREATE OR REPLACE FUNCTION pkg_planconturi_repartizare_sold_in_luna(quelvar_result INOUT numeric, pcod INOUT numeric,
                                                                    pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT codcontrep FROM ncontrep WHERE codcont = pcod AND an = pan AND luna = pluna), 0),
         pcod, pan, pluna
$$;

-- Journal lines of the account, debit or credit, between two month codes.
CREATE OR REPLACE FUNCTION pkg_jurnal_numaradocscont(quelvar_result INOUT numeric, pcont INOUT numeric,
                                                     pstart INOUT numeric, pfin INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT count(*) FROM jurnal j WHERE (j.contd = pcont OR j.contc = pcont)
             AND j.an * 12 + j.luna BETWEEN pstart AND pfin)::numeric, pcont, pstart, pfin
$$;

CREATE OR REPLACE VIEW v_ncontrep AS
  SELECT v.codcont, v.simbol, v.den_cont, v.tip, v.tipcont
    FROM v_ncont_ext v WHERE v.codcont = COALESCE(NULLIF(qlv_get_pkg('PKG_PLANCONTURI.CODCONTREP'), '')::numeric, 0);

CREATE OR REPLACE FUNCTION pkg_contrep_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ncontrep;
  DELETE FROM pg_temp.tmp_ncontsold;
  DELETE FROM pg_temp.tmp_ncontrul;
  DELETE FROM pg_temp.tmp_ncontrepsold;
  DELETE FROM pg_temp.tmp_ncontreprul;
  DELETE FROM pg_temp.tmp_ncontrepsoldsub;
  DELETE FROM pg_temp.tmp_ncontreprulsub;
END $$;

-- The parent's figures of the working year (balance of 1 January, turnovers before the working month) and one
-- row per analytic: its stored share, or zeros. Row keys are the analytics' codes until saved.
CREATE OR REPLACE FUNCTION pkg_contrep_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  an0 numeric := COALESCE(qlv_get_global('ANLUCRU')::numeric, 0);
  luna0 numeric := COALESCE(qlv_get_global('LUNALUCRU')::numeric, 0);
  rep numeric;
BEGIN
  PERFORM pkg_contrep_empty_temptables();
  SELECT codcontrep INTO rep FROM ncontrep WHERE codcont = pcod AND an = an0 AND luna = luna0;
  INSERT INTO pg_temp.tmp_ncontrep (codcont, simbol, den_cont, tip, codcontrep)
    SELECT codcont, simbol, den_cont, tip, rep FROM v_ncont_ext WHERE codcont = pcod;
  INSERT INTO pg_temp.tmp_ncontsold SELECT * FROM ncontsold WHERE codcont = pcod AND an = an0 AND luna = 1;
  INSERT INTO pg_temp.tmp_ncontrul SELECT * FROM ncontrul WHERE codcont = pcod AND an = an0 AND luna = luna0;
  INSERT INTO pg_temp.tmp_ncontrepsold
    SELECT COALESCE(r.codcontrepsold, -c.codcont), c.codcont, c.simbol, COALESCE(r.soldid, 0), COALESCE(r.soldic, 0),
           COALESCE(r.soldvid, 0), COALESCE(r.soldvic, 0), COALESCE(r.soldi_ifrs, 0), COALESCE(r.soldvi_ifrs, 0),
           c.activ, pcod
      FROM v_ncont_ext c LEFT JOIN ncontrepsold r ON r.codcontrep = rep AND r.codcont = c.codcont
     WHERE c.codparinte = pcod;
  INSERT INTO pg_temp.tmp_ncontreprul
    SELECT COALESCE(r.codcontreprul, -c.codcont), c.codcont, c.simbol, COALESCE(r.rulajpd, 0), COALESCE(r.rulajpc, 0),
           COALESCE(r.rulajvpd, 0), COALESCE(r.rulajvpc, 0), COALESCE(r.rulajp_ifrs, 0),
           COALESCE(r.rulajvp_ifrs, 0), c.activ, pcod
      FROM v_ncont_ext c LEFT JOIN ncontreprul r ON r.codcontrep = rep AND r.codcont = c.codcont
     WHERE c.codparinte = pcod;
  INSERT INTO pg_temp.tmp_ncontrepsoldsub
    SELECT x.codcontrepsoldsub, x.codcontrepsold, x.subunitatea, s.den_subunit, x.soldid, x.soldic, x.soldvid,
           x.soldvic
      FROM ncontrepsoldsub x JOIN ncontrepsold r ON r.codcontrepsold = x.codcontrepsold
      LEFT JOIN nsubunit s ON s.codsubunit = x.subunitatea WHERE r.codcontrep = rep;
  INSERT INTO pg_temp.tmp_ncontreprulsub
    SELECT x.codcontreprulsub, x.codcontreprul, x.subunitatea, s.den_subunit, x.rulajpd, x.rulajpc, x.rulajvpd,
           x.rulajvpc
      FROM ncontreprulsub x JOIN ncontreprul r ON r.codcontreprul = x.codcontreprul
      LEFT JOIN nsubunit s ON s.codsubunit = x.subunitatea WHERE r.codcontrep = rep;
END $$;

CREATE OR REPLACE FUNCTION pkg_contrep_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_eroare('Repartizarea se deschide numai pentru un cont existent');
END $$;

CREATE OR REPLACE FUNCTION pkg_contrep_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ncont WHERE codcont = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_contrep_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM ncontrep WHERE codcont = pcod AND an = COALESCE(qlv_get_global('ANLUCRU')::numeric, 0)
                         AND luna = COALESCE(qlv_get_global('LUNALUCRU')::numeric, 0);
END $$;

-- Writes the distribution of the working month as a whole: its record, one row per analytic and their splits
-- (subunit rows are tied to their analytic row through the row's working key).
CREATE OR REPLACE FUNCTION pkg_contrep_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  an0 numeric := COALESCE(qlv_get_global('ANLUCRU')::numeric, 0);
  luna0 numeric := COALESCE(qlv_get_global('LUNALUCRU')::numeric, 0);
  cod numeric;
  rep numeric;
  r record;
  k numeric;
BEGIN
  SELECT codcont INTO cod FROM pg_temp.tmp_ncontrep LIMIT 1;
  IF cod IS NULL THEN
    PERFORM qlv_eroare('Repartizarea nu este incarcata');
  END IF;
  SELECT codcontrep INTO rep FROM ncontrep WHERE codcont = cod AND an = an0 AND luna = luna0;
  IF rep IS NULL THEN
    rep := nextval('seq_ncontrep');
    INSERT INTO ncontrep (codcontrep, codcont, an, luna) VALUES (rep, cod, an0, luna0);
  END IF;
  DELETE FROM ncontrepsold WHERE codcontrep = rep;
  DELETE FROM ncontreprul WHERE codcontrep = rep;
  FOR r IN SELECT * FROM pg_temp.tmp_ncontrepsold LOOP
    k := nextval('seq_ncontrep');
    INSERT INTO ncontrepsold (codcontrepsold, codcontrep, codcont, codparinte, soldid, soldic, soldvid, soldvic,
                              soldi_ifrs, soldvi_ifrs)
      VALUES (k, rep, r.codcont, cod, COALESCE(r.soldid, 0), COALESCE(r.soldic, 0), COALESCE(r.soldvid, 0),
              COALESCE(r.soldvic, 0), COALESCE(r.soldi_ifrs, 0), COALESCE(r.soldvi_ifrs, 0));
    INSERT INTO ncontrepsoldsub (codcontrepsoldsub, codcontrepsold, subunitatea, soldid, soldic, soldvid, soldvic)
      SELECT nextval('seq_ncontrep'), k, s.subunitatea, COALESCE(s.soldid, 0), COALESCE(s.soldic, 0),
             COALESCE(s.soldvid, 0), COALESCE(s.soldvic, 0)
        FROM pg_temp.tmp_ncontrepsoldsub s WHERE s.codcontrepsold = r.codcontrepsold;
  END LOOP;
  FOR r IN SELECT * FROM pg_temp.tmp_ncontreprul LOOP
    k := nextval('seq_ncontrep');
    INSERT INTO ncontreprul (codcontreprul, codcontrep, codcont, codparinte, rulajpd, rulajpc, rulajvpd, rulajvpc,
                             rulajp_ifrs, rulajvp_ifrs)
      VALUES (k, rep, r.codcont, cod, COALESCE(r.rulajpd, 0), COALESCE(r.rulajpc, 0), COALESCE(r.rulajvpd, 0),
              COALESCE(r.rulajvpc, 0), COALESCE(r.rulajp_ifrs, 0), COALESCE(r.rulajvp_ifrs, 0));
    INSERT INTO ncontreprulsub (codcontreprulsub, codcontreprul, subunitatea, rulajpd, rulajpc, rulajvpd, rulajvpc)
      SELECT nextval('seq_ncontrep'), k, s.subunitatea, COALESCE(s.rulajpd, 0), COALESCE(s.rulajpc, 0),
             COALESCE(s.rulajvpd, 0), COALESCE(s.rulajvpc, 0)
        FROM pg_temp.tmp_ncontreprulsub s WHERE s.codcontreprul = r.codcontreprul;
  END LOOP;
  precid := cod;
END $$;

