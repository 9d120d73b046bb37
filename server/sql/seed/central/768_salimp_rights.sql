-- The rights the sales window's commands on unresolved deliveries ask: an accounting type for the unresolved groups
-- (also value honouring) and an intermediate accounting type; the administrators' group holds them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (76801, 'TIPCONTNEDESC', 'Setare tip contabil la articolele nerezolvate', 76801, 0, 0),
  (76802, 'TIPCONTINTERM', 'Setare tip contabil intermediar la articolele nevalorice', 76802, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie IN (76801, 76802)
ON CONFLICT DO NOTHING;
