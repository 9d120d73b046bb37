-- Rights of the cost centres, location types, Intrastat codes, trades, analysis descriptors and the training
-- nomenclatures. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (6200, 'CENTRECOST', 'Centre de cost', 6200, 0, 0),
  (6201, 'SEDIIPART', 'Tipuri de sedii parteneri', 6201, 0, 0),
  (6202, 'DINTRASTAT', 'Nomenclatoare Intrastat', 6202, 0, 0),
  (6203, 'MESERII', 'Meserii', 6203, 0, 0),
  (6204, 'DESCRIPT', 'Descriptori de analiza', 6204, 0, 0),
  (6205, 'FORMATORI', 'Formatori', 6205, 0, 0),
  (6206, 'TEMECURS', 'Teme de curs', 6206, 0, 0),
  (6207, 'CURSURI', 'Cursuri', 6207, 0, 0),
  (6208, 'FUNCTII', 'Functii', 6208, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 6200 AND 6208
ON CONFLICT DO NOTHING;
