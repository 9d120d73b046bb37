-- The analysis node of the rows that can be analysed per node, and the nodes those rows use: a node used here
-- (or through a descendant) is deactivated rather than deleted. Tables not made on this server are left out.
DO $$
DECLARE
  t text;
  parti text[] := '{}';
BEGIN
  FOREACH t IN ARRAY ARRAY['expert1', 'iesiri1', 'transf1', 'intrari1', 'obligpif', 'nc1', 'reg1', 'regpers1',
                           'regtrezor1', 'comanda1', 'cheltavans1', 'difpretprod1', 'npers', 'mifix1', 'splitchelt1']
  LOOP
    IF to_regclass(t) IS NOT NULL AND (SELECT relkind FROM pg_class WHERE oid = to_regclass(t)) = 'r' THEN
      EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS codanalizanod numeric', t);
      parti := parti || format('SELECT codanalizanod FROM %I WHERE codanalizanod IS NOT NULL', t);
    END IF;
  END LOOP;
  EXECUTE 'CREATE OR REPLACE VIEW v_noduri_folosite AS ' ||
          COALESCE(NULLIF(array_to_string(parti, ' UNION '), ''), 'SELECT NULL::numeric AS codanalizanod WHERE false');
END $$;
