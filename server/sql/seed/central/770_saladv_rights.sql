-- The right of the OSS VAT rates nomenclature; the administrators' group holds it.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (77001, 'TVAOSS', 'TVA regim special - OSS', 77001, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie = 77001
ON CONFLICT DO NOTHING;
