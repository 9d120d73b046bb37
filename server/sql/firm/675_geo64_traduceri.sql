-- Translations of a language: each translated article carries a description and a warning, and the language's
-- working rows show the article's name and the attribute with its value.
ALTER TABLE nartobjtrad ADD COLUMN IF NOT EXISTS descriere text;
ALTER TABLE nartobjtrad ADD COLUMN IF NOT EXISTS avertizare text;

-- shaped like the table (the article module copies rows whole), the article's name appended
UPDATE qlv_temp_def SET baza = 'nartobjtrad', coloane = 'denobiect varchar(200)' WHERE nume = 'tmp_nartobjtrad';
-- the attribute and its value shown beside their translation
UPDATE qlv_temp_def SET baza = 'natrtrad', coloane = 'denatrib varchar(100), valatr varchar(100)'
 WHERE nume = 'tmp_natrtrad';

CREATE OR REPLACE FUNCTION pkg_limba_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nlimba;
  DELETE FROM pg_temp.tmp_nartobjtrad;
  DELETE FROM pg_temp.tmp_natrtrad;
  INSERT INTO pg_temp.tmp_nlimba SELECT * FROM nlimba WHERE codlimba = pcod;
  INSERT INTO pg_temp.tmp_nartobjtrad (codnartobjtrad, codobiect, codlimba, denumire, descriere, avertizare, denobiect)
    SELECT t.codnartobjtrad, t.codobiect, t.codlimba, t.denumire, t.descriere, t.avertizare,
           COALESCE(o.denumire, a.den_articol)
      FROM nartobjtrad t
      LEFT JOIN nartobj o ON o.codobiect = t.codobiect
      LEFT JOIN nart a ON a.codarticol = o.codarticol
     WHERE t.codlimba = pcod
     ORDER BY t.codnartobjtrad;
  INSERT INTO pg_temp.tmp_natrtrad (codnatrtrad, codlimba, codvalatr, valoare, denatrib, valatr)
    SELECT t.codnatrtrad, t.codlimba, t.codvalatr, t.valoare, a.denumire, v.valoare
      FROM natrtrad t
      LEFT JOIN natrib1 v ON v.codvalatr = t.codvalatr
      LEFT JOIN natrib a ON a.codatribut = v.codatribut
     WHERE t.codlimba = pcod
     ORDER BY t.codnatrtrad;
END $$;

CREATE OR REPLACE FUNCTION pkg_limba_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_nlimba LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Limba nu este incarcata');
  END IF;
  IF pnew = 1 OR COALESCE(m.codlimba, 0) <= 0 THEN
    id := nextval('seq_nlimba');
    INSERT INTO nlimba (codlimba, denlimba) VALUES (id, m.denlimba);
  ELSE
    id := m.codlimba;
    UPDATE nlimba SET denlimba = m.denlimba WHERE codlimba = id;
  END IF;
  DELETE FROM nartobjtrad WHERE codlimba = id;
  INSERT INTO nartobjtrad (codnartobjtrad, codobiect, codlimba, denumire, descriere, avertizare)
    SELECT CASE WHEN COALESCE(t.codnartobjtrad, 0) > 0 THEN t.codnartobjtrad ELSE nextval('seq_nartobjtrad') END,
           t.codobiect, id, t.denumire, t.descriere, t.avertizare
      FROM pg_temp.tmp_nartobjtrad t;
  DELETE FROM natrtrad WHERE codlimba = id;
  INSERT INTO natrtrad (codnatrtrad, codlimba, codvalatr, valoare)
    SELECT CASE WHEN COALESCE(t.codnatrtrad, 0) > 0 THEN t.codnatrtrad ELSE nextval('seq_natrtrad') END, id,
           t.codvalatr, t.valoare
      FROM pg_temp.tmp_natrtrad t;
  precid := id;
END $$;
