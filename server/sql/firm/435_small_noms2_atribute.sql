-- Article attributes: each attribute with its possible values; a value may mark up the price of chosen
-- articles, be forbidden for others and carry translations. Edited through TMP_NATRIB and its details (read by
-- position) and written back by PKG_NOMATRIBUTE. Nothing here commits.

CREATE TABLE IF NOT EXISTS natrib (codatribut numeric PRIMARY KEY, denumire varchar(100));
ALTER TABLE natrib ADD COLUMN IF NOT EXISTS prefix varchar(20), ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS colsuplim varchar(30);
ALTER TABLE natrib1 ADD COLUMN IF NOT EXISTS codatribut numeric, ADD COLUMN IF NOT EXISTS valoare varchar(100),
  ADD COLUMN IF NOT EXISTS codextern varchar(30), ADD COLUMN IF NOT EXISTS grupa varchar(30),
  ADD COLUMN IF NOT EXISTS codobiectasoc numeric, ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS procmajpu numeric(9,4), ADD COLUMN IF NOT EXISTS inactivcmdonline numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mesajinactiv varchar(200);
CREATE TABLE IF NOT EXISTS natrib2 (codnatrib2 numeric PRIMARY KEY, codvalatr numeric NOT NULL, codobiect numeric,
                                    procmaj numeric(9,4), nrcrt numeric);
-- the prohibitions name the article (CODARTICOL), as the document checks read them
CREATE TABLE IF NOT EXISTS valatrexceptii (codarticol numeric NOT NULL, codvalatr numeric NOT NULL);
ALTER TABLE valatrexceptii ADD COLUMN IF NOT EXISTS codvalatrexceptii numeric, ADD COLUMN IF NOT EXISTS nrcrt numeric;
CREATE TABLE IF NOT EXISTS natrib1trad (codnatrib1trad numeric PRIMARY KEY, codvalatr numeric NOT NULL,
                                        codlimba numeric, valoare varchar(100));
CREATE SEQUENCE IF NOT EXISTS seq_natrib START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_natrib1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_natribdet START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_natrib', NULL, 'codatribut numeric, denumire varchar(100), prefix varchar(20), tip numeric, colsuplim varchar(30)'),
  ('tmp_natrib1', NULL, 'codvalatr numeric, codatribut numeric, valoare varchar(100), codextern varchar(30), '
                        'grupa varchar(30), denobiectasoc varchar(200), inactiv numeric, procmajpu numeric(9,4), '
                        'inactivcmdonline numeric, mesajinactiv varchar(200), codobiectasoc numeric'),
  ('tmp_natrib2', NULL, 'codnatrib2 numeric, codvalatr numeric, codobiect numeric, procmaj numeric(9,4), nrcrt numeric'),
  ('tmp_valatrexceptii', NULL, 'codvalatrexceptii numeric, codvalatr numeric, codarticol numeric, nrcrt numeric'),
  ('tmp_natrib1trad', NULL, 'codnatrib1trad numeric, codvalatr numeric, codlimba numeric, valoare varchar(100)')
ON CONFLICT DO NOTHING;

CREATE FUNCTION pkg_nomatribute_empty_atribute_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_natrib;
  DELETE FROM pg_temp.tmp_natrib1;
  DELETE FROM pg_temp.tmp_natrib2;
  DELETE FROM pg_temp.tmp_valatrexceptii;
  DELETE FROM pg_temp.tmp_natrib1trad;
END $$;

CREATE FUNCTION pkg_nomatribute_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomatribute_empty_atribute_temptables();
  INSERT INTO pg_temp.tmp_natrib SELECT codatribut, denumire, prefix, tip, colsuplim FROM natrib WHERE codatribut = pcod;
  INSERT INTO pg_temp.tmp_natrib1
    SELECT v.codvalatr, v.codatribut, v.valoare, v.codextern, v.grupa, o.denumire, v.inactiv, v.procmajpu,
           v.inactivcmdonline, v.mesajinactiv, v.codobiectasoc
      FROM natrib1 v LEFT JOIN nartobj o ON o.codobiect = v.codobiectasoc WHERE v.codatribut = pcod ORDER BY v.codvalatr;
  INSERT INTO pg_temp.tmp_natrib2
    SELECT d.codnatrib2, d.codvalatr, d.codobiect, d.procmaj, d.nrcrt FROM natrib2 d WHERE d.codvalatr IN (SELECT codvalatr FROM natrib1 WHERE codatribut = pcod);
  INSERT INTO pg_temp.tmp_valatrexceptii
    SELECT d.codvalatrexceptii, d.codvalatr, d.codarticol, d.nrcrt FROM valatrexceptii d WHERE d.codvalatr IN (SELECT codvalatr FROM natrib1 WHERE codatribut = pcod);
  INSERT INTO pg_temp.tmp_natrib1trad
    SELECT d.codnatrib1trad, d.codvalatr, d.codlimba, d.valoare FROM natrib1trad d WHERE d.codvalatr IN (SELECT codvalatr FROM natrib1 WHERE codatribut = pcod);
END $$;

CREATE FUNCTION pkg_nomatribute_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomatribute_empty_atribute_temptables();
  INSERT INTO pg_temp.tmp_natrib (codatribut, tip) VALUES (0, 0);
END $$;

-- New values carry temporary (negative) codes, and so do their mark-ups, prohibitions and translations.
CREATE FUNCTION pkg_nomatribute_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  r record;
  id numeric;
  nou numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_natrib LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Atributul nu este incarcat');
  END IF;
  IF pnew = 1 OR COALESCE(m.codatribut, 0) <= 0 THEN
    id := nextval('seq_natrib');
    INSERT INTO natrib (codatribut) VALUES (id);
  ELSE
    id := m.codatribut;
  END IF;
  UPDATE natrib SET denumire = m.denumire, prefix = m.prefix, tip = m.tip, colsuplim = m.colsuplim WHERE codatribut = id;
  FOR r IN SELECT codvalatr FROM pg_temp.tmp_natrib1 WHERE COALESCE(codvalatr, 0) <= 0 LOOP
    nou := nextval('seq_natrib1');
    UPDATE pg_temp.tmp_natrib2 SET codvalatr = nou WHERE codvalatr = r.codvalatr;
    UPDATE pg_temp.tmp_valatrexceptii SET codvalatr = nou WHERE codvalatr = r.codvalatr;
    UPDATE pg_temp.tmp_natrib1trad SET codvalatr = nou WHERE codvalatr = r.codvalatr;
    UPDATE pg_temp.tmp_natrib1 SET codvalatr = nou WHERE codvalatr = r.codvalatr;
  END LOOP;
  DELETE FROM natrib2 WHERE codvalatr IN (SELECT codvalatr FROM natrib1 WHERE codatribut = id);
  DELETE FROM valatrexceptii WHERE codvalatr IN (SELECT codvalatr FROM natrib1 WHERE codatribut = id);
  DELETE FROM natrib1trad WHERE codvalatr IN (SELECT codvalatr FROM natrib1 WHERE codatribut = id);
  DELETE FROM natrib1 d WHERE d.codatribut = id
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_natrib1 t WHERE t.codvalatr = d.codvalatr);
  INSERT INTO natrib1 (codvalatr, codatribut, valoare, codextern, grupa, codobiectasoc, inactiv, procmajpu,
                       inactivcmdonline, mesajinactiv)
    SELECT t.codvalatr, id, t.valoare, t.codextern, t.grupa, t.codobiectasoc, COALESCE(t.inactiv, 0), t.procmajpu,
           COALESCE(t.inactivcmdonline, 0), t.mesajinactiv
      FROM pg_temp.tmp_natrib1 t
  ON CONFLICT (codvalatr) DO UPDATE SET valoare = EXCLUDED.valoare, codextern = EXCLUDED.codextern,
    grupa = EXCLUDED.grupa, codobiectasoc = EXCLUDED.codobiectasoc, inactiv = EXCLUDED.inactiv,
    procmajpu = EXCLUDED.procmajpu, inactivcmdonline = EXCLUDED.inactivcmdonline, mesajinactiv = EXCLUDED.mesajinactiv;
  INSERT INTO natrib2 (codnatrib2, codvalatr, codobiect, procmaj, nrcrt)
    SELECT nextval('seq_natribdet'), codvalatr, codobiect, procmaj, nrcrt FROM pg_temp.tmp_natrib2;
  INSERT INTO valatrexceptii (codvalatrexceptii, codvalatr, codarticol, nrcrt)
    SELECT nextval('seq_natribdet'), codvalatr, codarticol, nrcrt FROM pg_temp.tmp_valatrexceptii
     WHERE codarticol IS NOT NULL;
  INSERT INTO natrib1trad (codnatrib1trad, codvalatr, codlimba, valoare)
    SELECT nextval('seq_natribdet'), codvalatr, codlimba, valoare FROM pg_temp.tmp_natrib1trad;
  precid := id;
END $$;

CREATE FUNCTION pkg_nomatribute_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM natrib2 WHERE codvalatr IN (SELECT codvalatr FROM natrib1 WHERE codatribut = pcod);
  DELETE FROM valatrexceptii WHERE codvalatr IN (SELECT codvalatr FROM natrib1 WHERE codatribut = pcod);
  DELETE FROM natrib1trad WHERE codvalatr IN (SELECT codvalatr FROM natrib1 WHERE codatribut = pcod);
  DELETE FROM natrib1 WHERE codatribut = pcod;
  DELETE FROM natrib WHERE codatribut = pcod;
END $$;

CREATE FUNCTION pkg_nomatribute_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM natrib WHERE codatribut = pcod FOR UPDATE NOWAIT;
END $$;
