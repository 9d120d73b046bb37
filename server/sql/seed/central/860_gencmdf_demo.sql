-- Demo rows of the supplier-order generator, under codes of their own so that what other families read of the demo
-- firm stays as it was: four suppliers, each with a registered office of another kind (4 the office alone, 5 also a
-- delivery point, 6 also the billing address, 7 all three); the supply days of two of them at the shop (Wednesday
-- and Tuesday); the supply duration of the decaffeinated coffee (5 days, 3 at the shop); and two reservations left
-- with a negative rest, which the generator clears when it opens.
INSERT INTO npart (codpart, den_part) VALUES
  (86100, 'FURNIZOR GAMMA SRL'),
  (86101, 'FURNIZOR DELTA SRL'),
  (86102, 'FURNIZOR EPSILON SRL'),
  (86103, 'FURNIZOR ZETA SRL');
INSERT INTO nagenda (codagenda, codpart, strada, codlocalit, sediusocial, tip) VALUES
  (86001, 86100, 'Str. Furnizorilor', 1, 5, 0),
  (86002, 86101, 'Str. Morii', 1, 4, 0),
  (86003, 86102, 'Str. Garii', 2, 6, 0),
  (86004, 86103, 'Bd. Industriei', 2, 7, 0);
INSERT INTO npartsubunit (codnpartsubunit, codpart, codsubunit, ziaproviz) VALUES
  (86001, 86100, 2, 3),
  (86002, 86101, 2, 2);
UPDATE nartobj SET durmaxaprov = 5 WHERE codobiect = 6;
INSERT INTO nartobjimp (codobjimp, codobiect, codsubunit, durmaxaprov) VALUES (86001, 6, 2, 3);
INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1, codcomanda1f, rest) VALUES
  (86001, NULL, NULL, NULL, -2),
  (86002, NULL, NULL, NULL, -0.5);
