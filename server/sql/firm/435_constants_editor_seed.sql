-- A section of constants of the kinds the editor offers, with their records from January 2024.
INSERT INTO categconst (codcateg, indexlocal, denumire, tipcateg) VALUES (43, 43, 'Editare constante', 'G');
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES
  (4300, 43, 1, '', 'Optiuni si numere', 0),
  (4301, 43, 1.1, 'OptiuneEditor', 'Mod de lucru al editorului', 3),
  (4302, 43, 1.2, 'ZileEditor', 'Numar de zile', 12),
  (4303, 43, 1.3, 'ProcentEditor', 'Procent', 30),
  (4304, 43, 2, '', 'Cai si liste', 0),
  (4305, 43, 2.1, 'DirExportEditor', 'Director de export', 17),
  (4306, 43, 2.2, 'TexteEditor', 'Lista de texte', 72),
  (4307, 43, 2.3, 'ParolaEditor', 'Parola ascunsa', 73);
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES
  (4301, 4301, 2024, 1, 0, 'NU'),
  (4302, 4302, 2024, 1, 0, '30'),
  (4303, 4303, 2024, 1, 0, '0'),
  (4305, 4305, 2024, 1, 0, 'C:\Export\'),
  (4306, 4306, 2024, 1, 0, 'unu;doi'),
  (4307, 4307, 2024, 1, 0, '*****');
INSERT INTO constval (valoare, codconstluna) VALUES
  ('0', 4301), ('30', 4302), ('0', 4303), ('C:\Export\', 4305), ('unu', 4306), ('doi', 4306), ('c2VjcmV0', 4307);
INSERT INTO constvalpos (cod, idx, valposibile, codconstluna) VALUES
  (4301, 0, 'NU', 4301), (4302, 1, 'DA', 4301), (4303, 2, 'PARTIAL', 4301);
