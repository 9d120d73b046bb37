-- The demo firm keeps the traceability service's id of an article object in the objects' extension table.
INSERT INTO cfgtables (codcfgtable, numetabela)
SELECT 626, 'NARTOBJEXT' WHERE NOT EXISTS (SELECT 1 FROM cfgtables WHERE numetabela = 'NARTOBJEXT');
INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, indexlocal)
SELECT 626, c.codcfgtable, 'IDTRACE2', 'Id Trace2', 'N', 15, 0, 1 FROM cfgtables c
 WHERE c.numetabela = 'NARTOBJEXT' ORDER BY c.codcfgtable LIMIT 1
ON CONFLICT DO NOTHING;
DO $$ BEGIN
  PERFORM pkg_cfgtables_check_struct_extensie('NARTOBJEXT', 'CODOBIECT');
END $$;
