-- Where a list's results are saved and how lists are opened and exported: "?" leaves a folder unset,
-- TipListare 1 opens a freshly computed list, an empty separator means a comma.
INSERT INTO categconst (codcateg, indexlocal, denumire, tipcateg) VALUES (87, 87, 'Liste salvate si exporturi', 'G');
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES
  (8701, 87, 1, 'CaleListeLocale', 'Directorul local al listelor salvate', 0),
  (8702, 87, 2, 'CaleListeComune', 'Directorul comun al listelor salvate', 0),
  (8703, 87, 3, 'TipListare', 'Ce se deschide la pornirea unei liste', 0),
  (8704, 87, 4, 'SeparatorExportListe', 'Separatorul campurilor la export', 0),
  (8705, 87, 5, 'ExportHeaderFooter', 'Exportul include antetul si subsolul', 0);
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES
  (8701, 8701, 2000, 1, 0, '?'),
  (8702, 8702, 2000, 1, 0, '?'),
  (8703, 8703, 2000, 1, 0, '1'),
  (8704, 8704, 2000, 1, 0, ''),
  (8705, 8705, 2000, 1, 0, '0');
INSERT INTO constval (valoare, codconstluna) VALUES
  ('?', 8701), ('?', 8702), ('1', 8703), ('', 8704), ('0', 8705);
