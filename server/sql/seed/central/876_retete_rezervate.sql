-- The two reserved recipes every recipe view lists beside the real ones (whose codes are above 100): 0 the new,
-- undefined recipe and 1 the line produced without a recipe. Code that picks a recipe skips both; they hang on the
-- service object so that no product counts them among its own recipes.
INSERT INTO prodcomp (codprodcomp, codobiect, obs, cant, tipreteta, operat, anulat, blocat, implicit, generic,
                      inactiv, invizibila, ascuns)
SELECT c, 3, d, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0 FROM (VALUES (0, 'Reteta noua'), (1, 'Fara reteta')) x (c, d)
 WHERE EXISTS (SELECT 1 FROM nartobj WHERE codobiect = 3)
ON CONFLICT DO NOTHING;
