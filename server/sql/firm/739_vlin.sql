-- The sales window's lines: the columns its pricing, discount, delivery and line-editing rules read beside those
-- the module loads (price category, real price, hand-set discount, discount criterion and class, gift rule, the
-- contract number, the invoiced rest of a delivery-note line, the scale coefficient, full delivery, the cash
-- register's obligation, taken-over quantities, the partner account, the internal order and the original name);
-- the header's conversion rate, community partner, OSS rate code, receipt date and custody entry; the points of a
-- document and the VAT summary of a cash-register report. Appended after the positioned columns.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codcatpret numeric, ADD COLUMN IF NOT EXISTS pureal numeric(15,7),
  ADD COLUMN IF NOT EXISTS discmanual numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codcriteriu numeric,
  ADD COLUMN IF NOT EXISTS codclasa numeric, ADD COLUMN IF NOT EXISTS codcadou numeric,
  ADD COLUMN IF NOT EXISTS contract numeric, ADD COLUMN IF NOT EXISTS restfacturat numeric(15,5),
  ADD COLUMN IF NOT EXISTS coefum_cantar numeric, ADD COLUMN IF NOT EXISTS displivr numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codobligmonetar numeric, ADD COLUMN IF NOT EXISTS preluat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS icontpart numeric, ADD COLUMN IF NOT EXISTS simboliopart varchar(30),
  ADD COLUMN IF NOT EXISTS cmdint varchar(30), ADD COLUMN IF NOT EXISTS denobiectorig varchar(200),
  ADD COLUMN IF NOT EXISTS termencontract date;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS cursdoc numeric, ADD COLUMN IF NOT EXISTS partcomunitar numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codtvaserv numeric, ADD COLUMN IF NOT EXISTS datanir date,
  ADD COLUMN IF NOT EXISTS codaecustodie numeric;

DO $$
DECLARE
  d record;
  c text;
  t text;
  linii text[] := ARRAY['codcatpret numeric', 'pureal numeric(15,7)', 'discmanual numeric', 'codcriteriu numeric',
                        'codclasa numeric', 'codcadou numeric', 'contract numeric', 'restfacturat numeric(15,5)',
                        'coefum_cantar numeric', 'displivr numeric', 'codobligmonetar numeric', 'preluat numeric',
                        'icontpart numeric', 'simboliopart varchar(30)', 'cmdint varchar(30)',
                        'denobiectorig varchar(200)', 'termencontract date'];
BEGIN
  FOR d IN SELECT * FROM (VALUES
    ('tmp_iesiri1', 'iesiri1', linii),
    ('iesiri1_man', 'iesiri1', linii),
    ('tmp_iesiri', 'iesiri', ARRAY['cursdoc numeric', 'partcomunitar numeric', 'codtvaserv numeric', 'datanir date',
                                   'codaecustodie numeric']),
    ('tmp_iespuncte', NULL, ARRAY['punctedoc numeric', 'puncteanulate numeric', 'punctestinse numeric',
                                  'blocat numeric']),
    ('tmp_tvamonetar', NULL, ARRAY['codtvamonetar numeric', 'bonuri numeric', 'codtva numeric', 'procent numeric'])
  ) AS x(nume, firma, coloane) LOOP
    FOREACH c IN ARRAY d.coloane LOOP
      -- the working column takes the type the firm's table gives it (another file may have made it first)
      t := NULL;
      IF d.firma IS NOT NULL THEN
        SELECT format_type(a.atttypid, a.atttypmod) INTO t FROM pg_attribute a
         WHERE a.attrelid = to_regclass(current_schema() || '.' || d.firma) AND a.attname = split_part(c, ' ', 1)
           AND a.attnum > 0 AND NOT a.attisdropped;
      END IF;
      -- a column another file appended already stays once
      UPDATE qlv_temp_def SET coloane = coloane || ', ' || split_part(c, ' ', 1) || ' ' ||
                                        COALESCE(t, substr(c, length(split_part(c, ' ', 1)) + 2))
       WHERE nume = d.nume AND position(', ' || split_part(c, ' ', 1) || ' ' IN ', ' || coloane) = 0;
    END LOOP;
  END LOOP;
END $$;
