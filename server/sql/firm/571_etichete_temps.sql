-- The session's working tables of a label template: shaped like the stored tables of the administration schema.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_etichete', NULL, 'listid numeric, listver numeric, stanga numeric, dreapta numeric, sus numeric, jos numeric, '
   'latime numeric, inaltime numeric, portrait numeric, chenar numeric, formatpagina numeric, latimepagina numeric, '
   'inaltimepagina numeric, numecampexemplare varchar(100)'),
  ('tmp_etichete1', NULL, 'listid numeric, listver numeric, indexlocal numeric, tipelement numeric, unghi numeric, '
   'tipean numeric, numecamp varchar(1000), text varchar(1000), stanga numeric, sus numeric, latime numeric, '
   'inaltime numeric, inaltimebarcod numeric, textprops bytea, imagine bytea, grosimelinie numeric, nivel numeric')
ON CONFLICT DO NOTHING;
