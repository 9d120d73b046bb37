-- Orders: the extension fields of billable supplier and client orders; the administrators' group holds them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie)
SELECT v.cod, v.ext, v.den, v.cod, 0, 0
  FROM (VALUES (78801, 'COMFURNFACTEXTENSII', 'Informatii suplimentare comenzi furnizori facturabile'),
               (78802, 'COMCLIFACTEXTENSII', 'Informatii suplimentare comenzi clienti facturabile')) v (cod, ext, den)
 WHERE NOT EXISTS (SELECT 1 FROM qlvadmin.functie f WHERE upper(f.codexternfunctie) = v.ext)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie
 WHERE codexternfunctie IN ('COMFURNFACTEXTENSII', 'COMCLIFACTEXTENSII')
ON CONFLICT DO NOTHING;
