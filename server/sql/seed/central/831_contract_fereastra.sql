-- The contract window: the firm constants it reads, with the values the program takes when they are missing
-- (the number book of client contracts shown, no land-lease centralisation chosen, the details of a subscription
-- invoice's lines written and its instalment and rate texts left out).
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, 12 FROM (VALUES
    (83130, 'CarnetContrCli', 'Carnet de documente pe contracte clienti: 2 fara carnet'),
    (83131, 'PlataCenArenda', 'Arenda: plata centralizata (1 pe linii, 2 similare, 3 intreg contractul)'),
    (83132, 'FactAbObsDetalii', 'Facturare abonamente: detalii de pret si zile pe linii'),
    (83133, 'FactAbObsRata&Curs', 'Facturare abonamente: rata si cursul pe linii (1 da, 2 nu)')) x (c, s, d)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, v.val
  FROM const1 k JOIN (VALUES (83130, '0'), (83131, '0'), (83132, '1'), (83133, '2')) v (cod, val) ON v.cod = k.codconst1
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v.val, k.codconst1
  FROM const1 k JOIN (VALUES (83130, '0'), (83131, '0'), (83132, '1'), (83133, '2')) v (cod, val) ON v.cod = k.codconst1
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = k.codconst1)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = k.codconst1);

-- The demo firm keeps the traceability service's order of a contract line in the lines' extension table, beside its
-- order kind, delivery date and delivery rhythm.
INSERT INTO cfgtables (codcfgtable, numetabela)
SELECT 83140, 'CONTRACTC1' WHERE NOT EXISTS (SELECT 1 FROM cfgtables WHERE numetabela = 'CONTRACTC1');
INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, indexlocal)
SELECT v.cod, c.codcfgtable, v.camp, v.titlu, v.tip, v.marime, 0, v.idx
  FROM (SELECT codcfgtable FROM cfgtables WHERE numetabela = 'CONTRACTC1' ORDER BY codcfgtable LIMIT 1) c,
       (VALUES (83141, 'IDTRACE2', 'Id Trace2', 'N', 15, 1), (83142, 'ORDERTYPE', 'Tip comanda', 'N', 5, 2),
               (83143, 'DELIVERDATE', 'Data livrare', 'D', 10, 3), (83144, 'RHYTHMID', 'Ritm', 'N', 10, 4))
         v (cod, camp, titlu, tip, marime, idx)
ON CONFLICT DO NOTHING;
DO $$ BEGIN
  PERFORM pkg_cfgtables_check_struct_extensie('CONTRACTC1', 'CODCONTRACT1');
END $$;
