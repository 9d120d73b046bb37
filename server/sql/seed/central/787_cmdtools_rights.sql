-- Orders: prices of all client-order lines at once, merging equal articles, and changing the launch flag of many
-- lines; the administrators' group holds them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (78701, 'BPRETCMD', 'Preturi pe toate liniile comenzii', 78701, 0, 0),
  (78702, 'TOTALIZART', 'Totalizare articole pe comanda', 78702, 0, 0),
  (78703, 'MODIFLANSCC', 'Modificare lansare pe liniile comenzilor clienti', 78703, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 78701 AND 78703
ON CONFLICT DO NOTHING;
