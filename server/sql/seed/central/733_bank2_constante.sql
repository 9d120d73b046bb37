-- The bank interface's firm constants. Its client secrets are hidden texts (kind 73):
-- the constants editor shows a mask and the trace of a read writes no value; they stay readable in clear
-- because the bank wants them back to issue its token.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (37307, 'TipMediuLibra', 'Mediul interfetei bancare (2 = productie)', 12),
    (37308, 'UserLibraProductie', 'Client interfata bancara - productie', 40),
    (37309, 'ParolaLibraProductie', 'Secret interfata bancara - productie', 73),
    (37310, 'UserLibraTestare', 'Client interfata bancara - testare', 40),
    (37311, 'ParolaLibraTestare', 'Secret interfata bancara - testare', 73)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37307, '1'), (37308, ''), (37309, '*****'), (37310, ''), (37311, '*****')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('1', 37307)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);
