-- The off-invoice discounts of a sales invoice, as the discount engine fills them and the posting reads them by
-- position: the discount, its kind, its percent, the article, the value, the criterion, the article's name and
-- whether it is cumulated. The earlier shape (by account and VAT rate) is replaced while it holds no rows.
DO $$
BEGIN
  IF to_regclass(current_schema() || '.iesdisc') IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns
                      WHERE table_schema = current_schema() AND table_name = 'iesdisc' AND column_name = 'coddiscount') THEN
    IF EXISTS (SELECT 1 FROM iesdisc) THEN
      RAISE NOTICE 'iesdisc holds rows of its earlier shape; left as it is';
    ELSE
      DROP TABLE iesdisc;
    END IF;
  END IF;
END $$;

CREATE TABLE IF NOT EXISTS iesdisc (
  codiesdisc numeric PRIMARY KEY,
  codies numeric NOT NULL CONSTRAINT fk_iesdisc_iesiri REFERENCES iesiri ON UPDATE CASCADE ON DELETE CASCADE,
  coddiscount numeric,
  offinvoice numeric,
  procent numeric,
  codobiect numeric,
  valoare numeric(15,2) DEFAULT 0,
  codcategdisc numeric,
  denobiect varchar(200),
  cumulat numeric
);

-- The off-invoice discounts are saved and loaded with their document; deleting the document drops them (cascade).
CREATE SEQUENCE IF NOT EXISTS seq_iesdisc;

ALTER FUNCTION pkg_iesiri_sp_gotorecord(numeric) RENAME TO pkg_iesiri_sp_gotorecord_disc;
CREATE FUNCTION pkg_iesiri_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_iesiri_sp_gotorecord_disc(pcod);
  PERFORM pkg_intrari_incarca('tmp_iesdisc', 'iesdisc', 'f.codies = $1', pcod);
END $$;

ALTER FUNCTION pkg_iesiri_sp_postrecords(numeric, numeric) RENAME TO pkg_iesiri_sp_postrecords_disc;
CREATE FUNCTION pkg_iesiri_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_iesiri_sp_postrecords_disc(pnew, precid) r;
  DELETE FROM iesdisc WHERE codies = precid;
  UPDATE pg_temp.tmp_iesdisc SET codies = precid;
  UPDATE pg_temp.tmp_iesdisc SET codiesdisc = nextval('seq_iesdisc') WHERE COALESCE(codiesdisc, 0) <= 0;
  c := pkg_intrari_coloane_comune('tmp_iesdisc', 'iesdisc');
  EXECUTE format('INSERT INTO iesdisc (%s) SELECT %s FROM pg_temp.tmp_iesdisc', c, c);
END $$;
