-- The folder of the registers' driver programs (the user's own, else the firm's), the Sapel registers through
-- ASID and its waits, the resident Aclas driver, the one register of the lookups and merged receipt lines.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, k, c, s, d, t FROM (VALUES
    (37401, 2, 'DirExportPosUsr', 'Director driver casa de marcat (utilizator)', 17),
    (37402, 1, 'DirExportPos', 'Director driver casa de marcat', 17),
    (37403, 1, 'DriverAclasRezident', 'Driver Aclas rezident', 12),
    (37404, 1, 'ListarePrinASID', 'Listare bonuri Sapel prin ASID', 12),
    (37405, 1, 'TimeOutAsid', 'Asteptare raspuns ASID setata', 12),
    (37406, 1, 'TimerAsid', 'Asteptare raspuns ASID (secunde)', 12),
    (37407, 1, 'DoarCasaMarcat', 'Doar casa de marcat', 12),
    (37408, 1, 'ListareCumulata', 'Listare cumulata pe bon', 12)) x (c, k, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = x.k)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37401, ''), (37402, ''), (37403, '0'), (37404, '0'), (37405, '0'),
    (37406, '120'), (37407, '0'), (37408, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('', 37401), ('', 37402), ('0', 37403), ('0', 37404), ('0', 37405), ('120', 37406),
    ('0', 37407), ('0', 37408)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);
