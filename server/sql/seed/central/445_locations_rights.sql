-- Rights of the geography and route nomenclatures, and the right to see personal contact data in the
-- location lookups (granted to no group by default).
INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) VALUES
  (5500, 'PERSGDPR', 'Date personale ale contactelor', 5500, 0, 0),
  (5501, 'LOCALITATI', 'Localitati', 5501, 0, 0),
  (5502, 'JUDETE', 'Judete', 5502, 0, 0),
  (5503, 'TARI', 'Tari', 5503, 0, 0),
  (5504, 'TRASEELIVR', 'Trasee livrare', 5504, 0, 0)
ON CONFLICT DO NOTHING;
