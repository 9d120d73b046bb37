-- The working tables of the multi-selection grid: classes, statistical classes, producers and accounting types
-- picked for an operation, the agents with their e-mail address, and the fuel input lines of a daily vehicle sheet.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_inventclase', NULL, 'codclasea numeric, den_clasea varchar(200)'),
  ('tmp_inventclases', NULL, 'codclaseas numeric, den_claseas varchar(200)'),
  ('tmp_inventprod', NULL, 'codpart numeric, den_part varchar(200)'),
  ('tmp_inventcont', NULL, 'codtipcont numeric, den_tipcont varchar(200), selectat numeric DEFAULT 0'),
  ('tmp_fazintr', NULL, 'codfazintr numeric, indexlocal numeric, codfaz numeric, coddoc numeric, tipdoc numeric, '
     'doc varchar(100), articol varchar(200), cantintr numeric(18,6), rest numeric(18,6), altefaz numeric(18,6), '
     'cantcomb numeric(18,6)')
ON CONFLICT (nume) DO NOTHING;
-- the agents picked for a mail carry their address
UPDATE qlv_temp_def SET coloane = coloane || ', email varchar(200)'
 WHERE nume = 'tmp_npers_manevra' AND coloane NOT LIKE '%email%';
