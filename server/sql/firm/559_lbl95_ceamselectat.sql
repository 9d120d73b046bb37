-- What a list's title says of the selection; 2: the parameters stand in for the selection text.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES
  (8706, 87, 6, 'CeAmSelectat', 'Ce am selectat, in titlul listelor', 0)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES
  (8706, 8706, 2000, 1, 0, '1')
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT '1', 8706 WHERE NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = 8706);
