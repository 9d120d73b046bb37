-- Categories of articles to which reverse charge applies (the article card's lookup). Nothing here commits.

CREATE TABLE IF NOT EXISTS categartti (
  codcategartti numeric PRIMARY KEY,
  denumire varchar(200) NOT NULL,
  cod varchar(30)
);

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_categartti', NULL, 'codcategartti numeric, denumire varchar(200), cod varchar(30)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_categartti_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_categartti');
  DELETE FROM pg_temp.tmp_categartti;
  INSERT INTO pg_temp.tmp_categartti SELECT codcategartti, denumire, cod FROM categartti WHERE codcategartti = pcod;
END $$;
