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
