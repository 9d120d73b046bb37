-- The keys a document's lines, reception notes, stock positions and deliveries are read, written and checked by.
-- Without them every load, save and stock check of one document read these tables whole, and a document took
-- longer with every document the firm had saved.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES
      ('intrari1', 'codintr'), ('intrlink', 'codintr1'), ('intrprodlink', 'codintr1'),
      ('intrasteptlink', 'codintr1'), ('fisamas', 'codintr1'), ('fisamas1', 'codfisamas'), ('dvi', 'codintr'),
      ('dvi1', 'coddvi'), ('iesiri1', 'codies'), ('iesdisc', 'codies'), ('ieslink', 'codies1'),
      ('iesprodlink', 'codies1'), ('iesvallink', 'codies1'), ('iesvallink', 'codlivr1'),
      ('nir', 'codintr'), ('nir', 'codies'), ('nir', 'codtransf'), ('nirstoc', 'codnir'), ('nirstoc', 'codobiect'),
      ('nirser', 'codnirstoc'), ('livr', 'codintr'), ('livr', 'codies'), ('livr', 'codtransf'),
      ('livrtot', 'codlivr'), ('livrtot', 'codiesint1'), ('livr1', 'codlivr'), ('livr1', 'codnirstoc'),
      ('livr1', 'codlivrtot'), ('livr1', 'codies1'), ('dezasamblari', 'codlivr1'), ('dezasamblari1', 'codlivr1'),
      ('dezasamblari1', 'codintrlink'), ('transf1', 'codtransf'), ('obligpif', 'codgeneral')) v(tabela, coloana)
  LOOP
    IF EXISTS (SELECT 1 FROM information_schema.columns c
                WHERE c.table_schema = current_schema() AND c.table_name = r.tabela AND c.column_name = r.coloana) THEN
      EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %I (%I)', 'ix_' || r.tabela || '_' || r.coloana, r.tabela,
                     r.coloana);
    END IF;
  END LOOP;
END $$;
