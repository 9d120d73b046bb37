-- Cost-distribution templates: the working tables of one template and its save routines. Nothing here commits.

CREATE SEQUENCE IF NOT EXISTS seq_splitchelt START 1000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_splitchelt', NULL, 'codsplitchelt numeric, tipdoc numeric, codobiect numeric, codgest numeric, '
   'codcentru numeric, obs varchar(200), an numeric, luna numeric, subunitate numeric, codutilizator numeric, '
   'datamodif timestamp, activ numeric, codcont numeric, faza numeric, codanaliza numeric, '
   'den_obiect varchar(200), den_analiza varchar(200)'),
  ('tmp_splitchelt1', NULL, 'codsplitchelt1 numeric, codsplitchelt numeric, indexlocal numeric, codgest numeric, '
   'codcentru numeric, codauto numeric, codsubunitate numeric, an numeric, luna numeric, procent numeric, '
   'codanalizanod numeric, codformatie numeric, puncte numeric, obs varchar(200), selectie numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_splitchelt_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_splitchelt');
  CALL create_qlv_temp('tmp_splitchelt1');
  DELETE FROM pg_temp.tmp_splitchelt;
  DELETE FROM pg_temp.tmp_splitchelt1;
END $$;

CREATE OR REPLACE FUNCTION pkg_splitchelt_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_splitchelt_empty_temptables();
  INSERT INTO pg_temp.tmp_splitchelt
    SELECT s.codsplitchelt, s.tipdoc, s.codobiect, s.codgest, s.codcentru, s.obs, s.an, s.luna, s.subunitate,
           s.codutilizator, s.datamodif, s.activ, s.codcont, s.faza, s.codanaliza, o.denumire, a.den_analiza
      FROM splitchelt s LEFT JOIN nartobj o ON o.codobiect = s.codobiect
           LEFT JOIN analiza a ON a.codanaliza = s.codanaliza
     WHERE s.codsplitchelt = pcod;
  INSERT INTO pg_temp.tmp_splitchelt1
    SELECT codsplitchelt1, codsplitchelt, indexlocal, codgest, codcentru, codauto, codsubunitate, an, luna, procent,
           codanalizanod, codformatie, puncte, obs, 0
      FROM splitchelt1 WHERE codsplitchelt = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_splitchelt_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_splitchelt_empty_temptables();
  INSERT INTO pg_temp.tmp_splitchelt (codsplitchelt, tipdoc, activ) VALUES (0, 0, 1);
END $$;

CREATE OR REPLACE FUNCTION pkg_splitchelt_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM splitchelt WHERE codsplitchelt = pcod FOR UPDATE NOWAIT;
END $$;

-- Lines keep their stored keys; lines made in the edit (keys below 1) get new ones.
CREATE OR REPLACE FUNCTION pkg_splitchelt_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric;
  id numeric;
BEGIN
  SELECT codsplitchelt INTO vechi FROM pg_temp.tmp_splitchelt LIMIT 1;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_splitchelt') ELSE vechi END;
  INSERT INTO splitchelt (codsplitchelt, tipdoc, codobiect, codgest, codcentru, obs, an, luna, subunitate,
                          codutilizator, datamodif, activ, codcont, faza, codanaliza)
    SELECT id, COALESCE(tipdoc, 0), codobiect, codgest, codcentru, obs, an, luna, subunitate, codutilizator,
           now(), COALESCE(activ, 1), codcont, COALESCE(faza, 0), codanaliza
      FROM pg_temp.tmp_splitchelt LIMIT 1
  ON CONFLICT (codsplitchelt) DO UPDATE SET tipdoc = EXCLUDED.tipdoc, codobiect = EXCLUDED.codobiect,
    codgest = EXCLUDED.codgest, codcentru = EXCLUDED.codcentru, obs = EXCLUDED.obs, an = EXCLUDED.an,
    luna = EXCLUDED.luna, subunitate = EXCLUDED.subunitate, codutilizator = EXCLUDED.codutilizator,
    datamodif = EXCLUDED.datamodif, activ = EXCLUDED.activ, codcont = EXCLUDED.codcont, faza = EXCLUDED.faza,
    codanaliza = EXCLUDED.codanaliza;
  DELETE FROM splitchelt1 WHERE codsplitchelt = id;
  INSERT INTO splitchelt1 (codsplitchelt1, codsplitchelt, indexlocal, codgest, codcentru, codauto, codsubunitate, an,
                           luna, procent, codanalizanod, codformatie, puncte, obs)
    SELECT CASE WHEN COALESCE(codsplitchelt1, 0) > 0 THEN codsplitchelt1 ELSE nextval('seq_splitchelt') END, id,
           indexlocal, COALESCE(codgest, 0), COALESCE(codcentru, 0), COALESCE(codauto, 0), codsubunitate, an, luna,
           COALESCE(procent, 0), COALESCE(codanalizanod, 0), COALESCE(codformatie, 0), COALESCE(puncte, 0), obs
      FROM pg_temp.tmp_splitchelt1;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_splitchelt_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM splitchelt WHERE codsplitchelt = pcod;
END $$;

-- The version of a person's characteristics in force in a month (IOPERS1), -1 when none.
CREATE OR REPLACE FUNCTION pkg_nompers_get_pers_cod_caract_luna(quelvar_result INOUT numeric, pcodpers INOUT numeric,
                                                                pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT i.codiopers1 FROM npers1 n JOIN iopers1 i ON i.codiopers = n.codiopers
                    WHERE n.codpers = pcodpers
                      AND n.anstart * 12 + n.lunastart <= pan * 12 + pluna
                      AND i.anstart * 12 + i.lunastart <= pan * 12 + pluna
                    ORDER BY n.anstart * 12 + n.lunastart DESC, i.anstart * 12 + i.lunastart DESC LIMIT 1), -1),
         pcodpers, pan, pluna
$$;


-- The printout of an accounting note (list 112): one row per line, with the note's data; a note without lines
-- still gives one row of its data.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_list_ncdoc', NULL, 'globalid numeric, observatii varchar(100), moneda varchar(5), curs numeric, '
   'nrlinie numeric, tipltva varchar(50), simbcontdebit varchar(100), simbcontcredit varchar(100), valoare numeric, '
   'gestiune varchar(100), observatiilinie varchar(250), dencontdebit varchar(250), dencontcredit varchar(250), '
   'centrucost varchar(100)')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_list_base_ncdoc_setparams(pcodnc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_NCDOC.CODNC', COALESCE(pcodnc, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_ncdoc_processlist() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_NCDOC.CODNC', true), ''), '0')::numeric;
BEGIN
  CALL create_qlv_temp('tmp_list_ncdoc');
  DELETE FROM pg_temp.tmp_list_ncdoc;
  INSERT INTO pg_temp.tmp_list_ncdoc (globalid, observatii, moneda, curs, nrlinie, tipltva, simbcontdebit,
                                      simbcontcredit, valoare, gestiune, observatiilinie, dencontdebit, dencontcredit,
                                      centrucost)
  SELECT row_number() OVER (ORDER BY l.indexlocal NULLS FIRST, l.codnc1), n.obs, m.simbol, n.curs,
         CASE WHEN l.codnc1 IS NOT NULL THEN row_number() OVER (ORDER BY l.indexlocal, l.codnc1) END,
         CASE COALESCE(l.tiplinietva, 1) WHEN 2 THEN 'BazaTVA stocuri' WHEN 3 THEN 'Val.  TVA stocuri'
           WHEN 4 THEN 'BazaTVA servicii' WHEN 5 THEN 'Val.  TVA servicii'
           WHEN 6 THEN 'Scutit fara drept de deducere' ELSE '-' END,
         COALESCE(l.simbolcontd, cd.simbol), COALESCE(l.simbolcontc, cc.simbol), l.valoare, g.den_gest, l.obs,
         cd.denumire, cc.denumire, cen.denumire
    FROM nc n LEFT JOIN nc1 l ON l.codnc = n.codnc
         LEFT JOIN nmonede m ON m.codmoneda = n.moneda
         LEFT JOIN ncont cd ON cd.codcont = l.contd
         LEFT JOIN ncont cc ON cc.codcont = l.contc
         LEFT JOIN ngest g ON g.codgest = l.codgest
         LEFT JOIN centrecost cen ON cen.codcentru = l.codcentru
   WHERE n.codnc = vcod;
END $$;
