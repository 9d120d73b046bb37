-- Rights of the article-side nomenclatures: equivalence groups, quality certificates, serial masks,
-- supplementary characteristics, attributes and new attribute values. Administrators have them.
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (6100, 'GRUPEECHIV', 'Grupe de echivalente', 6100, 0, 0),
  (6101, 'QCERTIF', 'Certificate de calitate', 6101, 0, 0),
  (6102, 'MASTISERIIART', 'Masca serii articole', 6102, 0, 0),
  (6103, 'CARACTSUPLIM', 'Caracteristici suplimentare articole', 6103, 0, 0),
  (6104, 'VALATRIBNOU', 'Valori noi de atribute', 6104, 0, 0),
  (6105, 'ATRIBUTE', 'Atribute articole', 6105, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces)
SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE codfunctie BETWEEN 6100 AND 6105
ON CONFLICT DO NOTHING;
