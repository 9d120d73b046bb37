-- The session's working tables of a label-printer layout: the columns of the stored tables of the
-- administration schema, in their order.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lbzpl', NULL, 'listid numeric, listver numeric, format numeric, campexemplare varchar(100)'),
  ('tmp_lbzpl1', NULL, 'listid numeric, listver numeric, indexlocal numeric, tipelement numeric, unghi numeric, '
   'tipfont numeric, aliniere numeric, tipean numeric, numecamp varchar(1000), text varchar(1000), stanga numeric, '
   'sus numeric, latime numeric, inaltime numeric, inaltimebarcod numeric, factor numeric')
ON CONFLICT DO NOTHING;
