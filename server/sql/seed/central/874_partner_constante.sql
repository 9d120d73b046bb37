-- The Partner 600 register: its amounts and quantities as whole hundredths and thousandths.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, k, c, s, d, t FROM (VALUES
    (37420, 1, 'PartnerDenominat', 'Sume in subunitati pe bon (Partner 600)', 30)) x (c, k, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = x.k)
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT c, c, 2000, 1, 0, v FROM (VALUES (37420, '0')) x (c, v)
 WHERE EXISTS (SELECT 1 FROM const1 WHERE codconst1 = x.c)
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v, c FROM (VALUES ('0', 37420)) x (v, c)
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = x.c)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = x.c);
