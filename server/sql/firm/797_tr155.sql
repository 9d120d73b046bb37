-- The vehicle a transfer line concerns ("Auto" of the lines): a column of the lines' working table and of the
-- stored lines, which the note's load and post copy by name.
SELECT qlv_temp_adauga_coloane('tmp_transf1', ARRAY['codauto numeric']);
ALTER TABLE transf1 ADD COLUMN IF NOT EXISTS codauto numeric;
