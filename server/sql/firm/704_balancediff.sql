-- Differences from the reference trial balance and journal: the reference journal kept with each month's reference
-- balance, the session's journal comparison, the print tables of the two comparisons and their list procedures
-- (lists 265 and 266).

-- The journal of a month as it was when its balance became the reference.
CREATE TABLE IF NOT EXISTS jurnetalon (
  an numeric NOT NULL, luna numeric NOT NULL, contd numeric, contc numeric, coddoc numeric, tipdoc numeric,
  indexlocal numeric, gest numeric, valoare numeric, valoarev numeric, valoaregrup numeric,
  obs varchar(200), subunitatea numeric, datadoc date, document varchar(100)
);
CREATE INDEX IF NOT EXISTS ix_jurnetalon_luna ON jurnetalon (an, luna);

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('diferente_jurnal', NULL, 'simbold varchar(30), simbolc varchar(30), coddoc numeric, tipdoc numeric, '
                             'indexlocal numeric, gest varchar(300), valoare numeric, valoarev numeric, '
                             'obs varchar(200), subunitatea varchar(300), datadoc date, document varchar(30), '
                             'valoaregrup numeric, nou numeric'),
  ('tmp_difb', NULL, 'simbol varchar(100), d_si_d numeric, d_si_c numeric, d_rp_d numeric, d_rp_c numeric, '
                     'd_rc_d numeric, d_rc_c numeric, d_sf_d numeric, d_sf_c numeric, v_si_d numeric, v_si_c numeric, '
                     'v_rp_d numeric, v_rp_c numeric, v_rc_d numeric, v_rc_c numeric, v_sf_d numeric, v_sf_c numeric, '
                     'n_si_d numeric, n_si_c numeric, n_rp_d numeric, n_rp_c numeric, n_rc_d numeric, n_rc_c numeric, '
                     'n_sf_d numeric, n_sf_c numeric'),
  ('tmp_difbj', NULL, 'simbold varchar(30), simbolc varchar(30), coddoc numeric, tipdoc numeric, '
                      'd_indexlocal numeric, d_gest varchar(300), d_valoare numeric, d_valoarev numeric, '
                      'd_obs varchar(30), d_subunitatea varchar(300), d_datadoc timestamp, d_document varchar(30), '
                      'v_indexlocal numeric, v_gest varchar(300), v_valoare numeric, v_valoarev numeric, '
                      'v_obs varchar(30), v_subunitatea varchar(300), v_datadoc timestamp, v_document varchar(30), '
                      'n_indexlocal numeric, n_gest varchar(300), n_valoare numeric, n_valoarev numeric, '
                      'n_obs varchar(30), n_subunitatea varchar(300), n_datadoc timestamp, n_document varchar(30)')
ON CONFLICT DO NOTHING;

-- The month's reference: who fixed it and a copy of its journal.
CREATE OR REPLACE FUNCTION pkg_jurnal_saveetalon(pan numeric, pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  INSERT INTO jurnal_etalon (an, luna, userid, datafixare)
  VALUES (pan, pluna, COALESCE(qlv_get_global('USERID')::numeric, 0), now())
  ON CONFLICT (an, luna) DO UPDATE SET userid = EXCLUDED.userid, datafixare = EXCLUDED.datafixare;
  DELETE FROM jurnetalon WHERE an = pan AND luna = pluna;
  INSERT INTO jurnetalon (an, luna, contd, contc, coddoc, tipdoc, indexlocal, gest, valoare, valoarev, valoaregrup,
                          obs, subunitatea, datadoc, document)
  SELECT an, luna, contd, contc, coddoc, tipdoc, indexlocal, gest, valoare, valoarev, valoaregrup, obs, subunitatea,
         datadoc, document
    FROM jurnal WHERE an = pan AND luna = pluna;
END $$;

-- The two lists take the rows the window has just written into its print tables (the list's columns first, then
-- the print table's that fill them).
CREATE OR REPLACE FUNCTION qlv_difb_copiaza(ptabla varchar, psursa varchar, pcoloane text, pdin text)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(COALESCE(ptabla, '')));
BEGIN
  IF NOT qlv_identificator_valid(n) OR to_regclass(format('pg_temp.%I', n)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu exista', upper(COALESCE(ptabla, 'NULL'))));
  END IF;
  CALL create_qlv_temp(psursa);
  EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM pg_temp.%I', n, pcoloane, pdin, psursa);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_difb_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := 'simbol, d_si_d, d_si_c, d_rp_d, d_rp_c, d_rc_d, d_rc_c, d_sf_d, d_sf_c, v_si_d, v_si_c, v_rp_d, '
            'v_rp_c, v_rc_d, v_rc_c, v_sf_d, v_sf_c, n_si_d, n_si_c, n_rp_d, n_rp_c, n_rc_d, n_rc_c, n_sf_d, n_sf_c';
BEGIN
  PERFORM qlv_difb_copiaza(ptabla, 'tmp_difb', c, c);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_difbj_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := 'd_indexlocal, d_gest, d_valoare, d_valoarev, d_obs, d_subunitatea, d_datadoc, d_document, '
            'v_indexlocal, v_gest, v_valoare, v_valoarev, v_obs, v_subunitatea, v_datadoc, v_document, '
            'n_indexlocal, n_gest, n_valoare, n_valoarev, n_obs, n_subunitatea, n_datadoc, n_document';
BEGIN
  PERFORM qlv_difb_copiaza(ptabla, 'tmp_difbj', 'simbold, simbolc, nav_coddoc, nav_tipdoc, ' || c,
                           'simbold, simbolc, coddoc, tipdoc, ' || c);
END $$;
