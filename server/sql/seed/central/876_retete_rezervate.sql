-- The two reserved recipes every recipe view lists beside the real ones (whose codes are above 100): 0 the new,
-- undefined recipe and 1 the line produced without a recipe. Code that picks a recipe skips both; they hang on the
-- service object so that no product counts them among its own recipes, and carry no name, so that a line without a
-- recipe shows none.
INSERT INTO prodcomp (codprodcomp, codobiect, cant, tipreteta, operat, anulat, blocat, implicit, generic, inactiv,
                      invizibila, ascuns)
SELECT c, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0 FROM (VALUES (0), (1)) x (c)
 WHERE EXISTS (SELECT 1 FROM nartobj WHERE codobiect = 3)
ON CONFLICT DO NOTHING;
