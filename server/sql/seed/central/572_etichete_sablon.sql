-- The shelf label of the price-change list (495, version 0): the article, the new price and its EAN-13, on
-- 50 x 30 mm labels in columns on A4. The article's name breaks between words over two lines, in a height
-- that holds both.
INSERT INTO qlvadmin.etichete (listid, listver, stanga, dreapta, sus, jos, latime, inaltime, portrait, chenar,
                               formatpagina, latimepagina, inaltimepagina, numecampexemplare) VALUES
  (495, 0, 5, 5, 5, 5, 50, 30, 0, NULL, 9, NULL, NULL, '1')
ON CONFLICT DO NOTHING;
INSERT INTO qlvadmin.etichete1 (listid, listver, indexlocal, tipelement, unghi, tipean, numecamp, text, stanga, sus,
                                latime, inaltime, inaltimebarcod, textprops, imagine, grosimelinie, nivel) VALUES
  (495, 0, 1, 3, 0, NULL, 'ART|', 'Articol', 4, 2, 180, 34, NULL,
   convert_to(E'Lb\nFont.Name=Tahoma\nFont.Size=9\nFont.Style=0\nFont.Color=0\nFont.Charset=1\nAlignment=0\nWordWrap=1',
              'UTF8'), NULL, NULL, 0),
  (495, 0, 2, 3, 0, NULL, 'PretNou|', '0', 4, 36, 90, 18, NULL, NULL, NULL, NULL, 0),
  (495, 0, 3, 4, 0, 14, 'CODEXTERN|', '000000000000', 4, 54, 150, 58, 32, NULL, NULL, 1, 0)
ON CONFLICT DO NOTHING;
