-- The project card: a node knows its level and whether it is inactive; the working tables carry the level's
-- descriptor name and the text a node shows in the tree (the project's name for the root, the descriptor
-- value for a node of a level, "symbol = name" for a free node). Saving gives new levels their keys and
-- carries them into the nodes that stand on them. Nothing here commits.
ALTER TABLE analizanod ADD COLUMN IF NOT EXISTS codanaliza1 numeric, ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0;

UPDATE qlv_temp_def SET coloane = 'den_descriptor varchar(100)'
 WHERE nume = 'tmp_analiza1' AND coloane IS NULL;
UPDATE qlv_temp_def SET coloane = 'den_descriptor varchar(100), val_descriptor1 varchar(250), denasociat varchar(100)'
 WHERE nume = 'tmp_analizanod' AND coloane IS NULL;

CREATE OR REPLACE FUNCTION pkg_analiza_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_analiza_empty_analiza_temptables();
  INSERT INTO pg_temp.tmp_analiza SELECT * FROM analiza WHERE codanaliza = pcod;
  INSERT INTO pg_temp.tmp_analiza1 (codanaliza1, codanaliza, coddescriptor, indexlocal, den_descriptor)
    SELECT a.codanaliza1, a.codanaliza, a.coddescriptor, a.indexlocal, d.den_descriptor
      FROM analiza1 a LEFT JOIN descriptori d ON d.coddescriptor = a.coddescriptor
     WHERE a.codanaliza = pcod ORDER BY a.indexlocal;
  INSERT INTO pg_temp.tmp_analizanod (codanalizanod, codanaliza, nodparinte, coddescriptor1, dennod, nivelnod, tip,
                                      simbolnod, codasociat, stare, indexlocal, obs, marcaj, codanaliza1, inactiv,
                                      den_descriptor, val_descriptor1, denasociat)
    SELECT n.codanalizanod, n.codanaliza, n.nodparinte, n.coddescriptor1, n.dennod, n.nivelnod, n.tip, n.simbolnod,
           n.codasociat, n.stare, n.indexlocal, n.obs, n.marcaj, n.codanaliza1, COALESCE(n.inactiv, 0),
           d.den_descriptor,
           CASE WHEN COALESCE(n.nodparinte, 0) = 0 THEN a.den_analiza
                WHEN v.coddescriptor1 IS NOT NULL THEN v.valoare
                ELSE COALESCE(n.simbolnod, '') || ' = ' || COALESCE(n.dennod, '') END,
           v.denasociat
      FROM analizanod n JOIN analiza a ON a.codanaliza = n.codanaliza
      LEFT JOIN descriptori1 v ON v.coddescriptor1 = n.coddescriptor1
      LEFT JOIN analiza1 l ON l.codanaliza1 = n.codanaliza1
      LEFT JOIN descriptori d ON d.coddescriptor = l.coddescriptor
     WHERE n.codanaliza = pcod ORDER BY n.indexlocal;
END $$;

CREATE OR REPLACE FUNCTION pkg_analiza_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
  r record;
  nou numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_analiza;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Proiectul nu este incarcat (%s randuri in TMP_ANALIZA)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_analiza;
  IF pnew = 1 OR COALESCE(m.codanaliza, 0) <= 0 THEN
    id := nextval('seq_analiza');
    INSERT INTO analiza (codanaliza) VALUES (id);
  ELSE
    id := m.codanaliza;
  END IF;
  UPDATE analiza SET den_analiza = m.den_analiza, nrnivele = m.nrnivele, tipcod = m.tipcod, blocat = m.blocat,
                     inactiv = COALESCE(m.inactiv, 0), tip = m.tip, idcentru = m.idcentru, idelement = m.idelement
   WHERE codanaliza = id;
  FOR r IN SELECT codanalizanod FROM pg_temp.tmp_analizanod WHERE COALESCE(codanalizanod, 0) <= 0 LOOP
    nou := nextval('seq_analizanod');
    UPDATE pg_temp.tmp_analizanod SET nodparinte = nou WHERE nodparinte = r.codanalizanod AND r.codanalizanod <> 0;
    UPDATE pg_temp.tmp_analizanod SET codanalizanod = nou WHERE codanalizanod = r.codanalizanod;
  END LOOP;
  -- a new level's nodes point at its provisional key
  FOR r IN SELECT codanaliza1 FROM pg_temp.tmp_analiza1 WHERE COALESCE(codanaliza1, 0) <= 0 LOOP
    nou := nextval('seq_analiza1');
    UPDATE pg_temp.tmp_analizanod SET codanaliza1 = nou WHERE codanaliza1 = r.codanaliza1;
    UPDATE pg_temp.tmp_analiza1 SET codanaliza1 = nou WHERE codanaliza1 IS NOT DISTINCT FROM r.codanaliza1;
  END LOOP;
  DELETE FROM analiza1 WHERE codanaliza = id;
  INSERT INTO analiza1 (codanaliza1, codanaliza, coddescriptor, indexlocal)
    SELECT codanaliza1, id, coddescriptor, indexlocal FROM pg_temp.tmp_analiza1;
  DELETE FROM analizanod d WHERE d.codanaliza = id
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_analizanod t WHERE t.codanalizanod = d.codanalizanod);
  INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, coddescriptor1, dennod, nivelnod, tip, simbolnod,
                          codasociat, stare, indexlocal, obs, marcaj, codanaliza1, inactiv)
    SELECT t.codanalizanod, id, t.nodparinte, t.coddescriptor1, t.dennod, t.nivelnod, t.tip, t.simbolnod,
           t.codasociat, t.stare, t.indexlocal, t.obs, t.marcaj, t.codanaliza1, COALESCE(t.inactiv, 0)
      FROM pg_temp.tmp_analizanod t
  ON CONFLICT (codanalizanod) DO UPDATE SET nodparinte = EXCLUDED.nodparinte, coddescriptor1 = EXCLUDED.coddescriptor1,
    dennod = EXCLUDED.dennod, nivelnod = EXCLUDED.nivelnod, tip = EXCLUDED.tip, simbolnod = EXCLUDED.simbolnod,
    codasociat = EXCLUDED.codasociat, stare = EXCLUDED.stare, indexlocal = EXCLUDED.indexlocal, obs = EXCLUDED.obs,
    marcaj = EXCLUDED.marcaj, codanaliza1 = EXCLUDED.codanaliza1, inactiv = EXCLUDED.inactiv;
  precid := id;
END $$;
