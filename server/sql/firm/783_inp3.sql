-- The extension tables of input documents, one header table and one line table per document kind: the key and
-- the link to the document (CODINTR) or to its line (CODINTR1), with their key sequences. The firm's own fields
-- are added by the structure check when it defines them; until then a table holds only these two columns and
-- the editor leaves it out.
DO $$
DECLARE
  t record;
BEGIN
  FOR t IN SELECT * FROM (VALUES ('INTRARIF', 'CODINTR'), ('INTRARIF1', 'CODINTR1'), ('INTRFAST', 'CODINTR'),
                                 ('INTR1FAST', 'CODINTR1'), ('INTRARIAE', 'CODINTR'), ('INTRARIAE1', 'CODINTR1'),
                                 ('INTRARICF', 'CODINTR'), ('INTRARICF1', 'CODINTR1'), ('INTRPF', 'CODINTR'),
                                 ('INTR1PF', 'CODINTR1'), ('INTRSUB', 'CODINTR'), ('INTR1SUB', 'CODINTR1'),
                                 ('INTRARIP', 'CODINTR'), ('INTRARIP1', 'CODINTR1'), ('INTRAST', 'CODINTR'),
                                 ('INTR1AST', 'CODINTR1'), ('INTRARIFA', 'CODINTR'), ('INTRARIFA1', 'CODINTR1'))
                         AS x (tabela, cheie) LOOP
    PERFORM pkg_cfgtables_check_struct_extensie(t.tabela, t.cheie);
  END LOOP;
END $$;
