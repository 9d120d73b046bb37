-- The documents issued from contracts, their deletion and the Trace2 clean-up: the firm constants they read, with
-- the values the program takes when they are missing (no contract reference on order remarks, the Trace2 service
-- off, no account for it, no rent article). The service's password is a hidden text: the constants window and the
-- trace never show it.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare)
SELECT c, 1, c, s, d, t FROM (VALUES
    (83150, 'PrelObsContract', 'Documente din contracte: referinta contractului in observatii (1 da)', 12),
    (83151, 'Trace2', 'Serviciul Trace2: liniile de contract exportate (1 da)', 12),
    (83152, 'Trace2_User', 'Serviciul Trace2: utilizator', 0),
    (83153, 'Trace2_Password', 'Serviciul Trace2: parola', 73),
    (83154, 'ArtArenda', 'Arenda: articolul chiriei', 12)) x (c, s, d, t)
 WHERE EXISTS (SELECT 1 FROM categconst WHERE codcateg = 1)
   AND NOT EXISTS (SELECT 1 FROM const1 WHERE upper(simbol) = upper(x.s))
ON CONFLICT DO NOTHING;
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis)
SELECT k.codconst1, k.codconst1, 2000, 1, 0, v.val
  FROM const1 k JOIN (VALUES (83150, '0'), (83151, '0'), (83152, ''), (83153, ''), (83154, '0')) v (cod, val)
    ON v.cod = k.codconst1
ON CONFLICT DO NOTHING;
INSERT INTO constval (valoare, codconstluna)
SELECT v.val, k.codconst1
  FROM const1 k JOIN (VALUES (83150, '0'), (83151, '0'), (83152, ''), (83153, ''), (83154, '0')) v (cod, val)
    ON v.cod = k.codconst1
 WHERE EXISTS (SELECT 1 FROM constluna WHERE codconstluna = k.codconst1)
   AND NOT EXISTS (SELECT 1 FROM constval WHERE codconstluna = k.codconst1);
