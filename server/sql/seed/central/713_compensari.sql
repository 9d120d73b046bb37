-- The firm constants of compensation documents: no management-unit check and a same-account pair posted.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES
  (13850, 1, 13850, 'GestServValidare', 'GestServValidare', 0),
  (13851, 1, 13851, 'ContaEgalCOMP', 'ContaEgalCOMP', 0)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES
  (13850, 13850, 2000, 1, 0),
  (13851, 13851, 2000, 1, 0)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna) VALUES ('0', 13850), ('0', 13851);
