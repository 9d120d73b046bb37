-- The article name translations form: the session's copy of the firm's translations (the translated name under
-- DENUMIRETRAD, kept in NARTOBJTRAD.DENUMIRE), the copy as loaded, so that a save writes back only what this
-- session changed since, and the automatic translation of an object's name from the names already translated.
INSERT INTO qlv_temp_def (nume, baza, coloane)
SELECT x.nume, NULL, 'codnartobjtrad numeric, codobiect numeric, codlimba numeric, denumiretrad varchar(200), '
                     'descriere text, avertizare text'
  FROM (VALUES ('tmp_objtrad'), ('tmp_objtrad_initial')) x (nume)
 WHERE NOT EXISTS (SELECT 1 FROM qlv_temp_def d WHERE d.nume = x.nume);

-- The firm's translations into the session's copy; the copy as loaded is kept beside it.
CREATE OR REPLACE FUNCTION pkg_limba_load_objtrad() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_objtrad;
  DELETE FROM pg_temp.tmp_objtrad_initial;
  INSERT INTO pg_temp.tmp_objtrad (codnartobjtrad, codobiect, codlimba, denumiretrad, descriere, avertizare)
    SELECT t.codnartobjtrad, t.codobiect, t.codlimba, t.denumire, t.descriere, t.avertizare
      FROM nartobjtrad t
     ORDER BY t.codobiect, t.codlimba, t.codnartobjtrad;
  INSERT INTO pg_temp.tmp_objtrad_initial SELECT * FROM pg_temp.tmp_objtrad;
END $$;

-- Writes back the session's changes since its load: rows deleted, rows changed, rows added (a language that
-- another session gave the same object meanwhile takes this session's texts). Translations other sessions saved
-- meanwhile for other rows stay. The copy is then loaded again.
CREATE OR REPLACE FUNCTION pkg_limba_save_objtrad() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  DELETE FROM nartobjtrad t
   USING pg_temp.tmp_objtrad_initial i
   WHERE t.codnartobjtrad = i.codnartobjtrad
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_objtrad w WHERE w.codnartobjtrad = i.codnartobjtrad);
  UPDATE nartobjtrad t
     SET codobiect = w.codobiect, codlimba = w.codlimba, denumire = w.denumiretrad, descriere = w.descriere,
         avertizare = w.avertizare
    FROM pg_temp.tmp_objtrad w
    JOIN pg_temp.tmp_objtrad_initial i ON i.codnartobjtrad = w.codnartobjtrad
   WHERE t.codnartobjtrad = w.codnartobjtrad
     AND (w.codobiect, w.codlimba, w.denumiretrad, w.descriere, w.avertizare)
         IS DISTINCT FROM (i.codobiect, i.codlimba, i.denumiretrad, i.descriere, i.avertizare);
  FOR r IN SELECT w.* FROM pg_temp.tmp_objtrad w
            WHERE NOT EXISTS (SELECT 1 FROM pg_temp.tmp_objtrad_initial i WHERE i.codnartobjtrad = w.codnartobjtrad)
            ORDER BY w.codobiect, w.codlimba LOOP
    IF COALESCE(r.codobiect, 0) = 0 OR COALESCE(r.codlimba, 0) = 0 THEN
      CONTINUE;
    END IF;
    UPDATE nartobjtrad t
       SET denumire = r.denumiretrad, descriere = r.descriere, avertizare = r.avertizare
     WHERE t.codobiect = r.codobiect AND t.codlimba = r.codlimba;
    IF NOT FOUND THEN
      INSERT INTO nartobjtrad (codnartobjtrad, codobiect, codlimba, denumire, descriere, avertizare)
        VALUES (nextval('seq_nartobjtrad'), r.codobiect, r.codlimba, r.denumiretrad, r.descriere, r.avertizare);
    END IF;
  END LOOP;
  PERFORM pkg_limba_load_objtrad();
END $$;

-- The automatic translation of an object's name into the session's copy: in every language, the translation that
-- the same name (case and surrounding blanks aside) already has for another object. Languages the object has
-- no translation in get a new row (a temporary negative key); with poverwrite 1 its existing translations take
-- the found name too. A language without such a name is left alone.
CREATE OR REPLACE FUNCTION pkg_limba_traducere(pcodobiect numeric, poverwrite numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vnume varchar;
  r record;
  vcheie numeric;
BEGIN
  SELECT upper(trim(o.denumire)) INTO vnume FROM nartobj o WHERE o.codobiect = pcodobiect;
  IF vnume IS NULL OR vnume = '' THEN
    RETURN;
  END IF;
  FOR r IN SELECT DISTINCT ON (w.codlimba) w.codlimba, w.denumiretrad
             FROM pg_temp.tmp_objtrad w
             JOIN nartobj o ON o.codobiect = w.codobiect
            WHERE w.codobiect <> pcodobiect AND upper(trim(o.denumire)) = vnume
              AND COALESCE(trim(w.denumiretrad), '') <> ''
            ORDER BY w.codlimba, w.codnartobjtrad LOOP
    IF EXISTS (SELECT 1 FROM pg_temp.tmp_objtrad w WHERE w.codobiect = pcodobiect AND w.codlimba = r.codlimba) THEN
      IF COALESCE(poverwrite, 0) = 1 THEN
        UPDATE pg_temp.tmp_objtrad w SET denumiretrad = r.denumiretrad
         WHERE w.codobiect = pcodobiect AND w.codlimba = r.codlimba;
      END IF;
    ELSE
      SELECT LEAST(0, COALESCE(min(codnartobjtrad), 0)) - 1 INTO vcheie FROM pg_temp.tmp_objtrad;
      INSERT INTO pg_temp.tmp_objtrad (codnartobjtrad, codobiect, codlimba, denumiretrad, descriere, avertizare)
        VALUES (vcheie, pcodobiect, r.codlimba, r.denumiretrad, NULL, NULL);
    END IF;
  END LOOP;
END $$;

-- List 901: every translation with its article and language (it takes no parameters).
CREATE OR REPLACE FUNCTION pkg_list_base_traduceri_setparams() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  NULL;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_traduceri_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (denumire, denumiretrad, limba, codobiect, codlimba, descriere, avertizare) '
    'SELECT o.denumire, t.denumire, l.denlimba, t.codobiect::varchar, t.codlimba::varchar, t.descriere, t.avertizare '
    'FROM nartobjtrad t JOIN nartobj o ON o.codobiect = t.codobiect LEFT JOIN nlimba l ON l.codlimba = t.codlimba '
    'ORDER BY o.denumire, t.codobiect, l.denlimba', n);
END $$;
