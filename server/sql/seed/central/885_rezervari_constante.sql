-- The firm constants the stock-position resolver and the reservations window read, at their neutral values: later
-- receipts not taken, the inventory in the request's unit, positions without stock kept, no other locations, no
-- last-in reservations on the stock button, reservations by hand on products only, the first unit recomputed.
WITH c (cod, simbol, denumire) AS (VALUES
  (88501, 'LivrUlterioare', 'Livrari din stoc sosit ulterior datei documentului (in aceeasi luna)'),
  (88502, 'UMInventar', 'Inventar in unitatea de masura principala'),
  (88503, 'ExcludRestZero', 'Exclude pozitiile fara stoc'),
  (88504, 'RezInvAlteLoc', 'Inventar: pozitii din alte locatii'),
  (88505, 'InvRezPlusLIFO', 'Rezervare pe ultima intrare'),
  (88506, 'CmdRezProd', 'Rezervare manuala pe materiale de comanda'),
  (88507, 'SkipValidareUM1', 'Fara recalcularea cantitatii in UM1'))
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c.cod, 1, c.cod, c.simbol, c.denumire, 12 FROM c
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 k WHERE upper(k.simbol) = upper(c.simbol))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, '0' FROM const1 k WHERE k.codconst1 BETWEEN 88501 AND 88507
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '0', l.codconstluna FROM constluna l
 WHERE l.codconstluna BETWEEN 88501 AND 88507
   AND NOT EXISTS (SELECT 1 FROM constval v WHERE v.codconstluna = l.codconstluna);
