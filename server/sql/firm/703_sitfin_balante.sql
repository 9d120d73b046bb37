-- Trial balances for financial statements: each month's balance by chart, currency and subunit as the postings
-- leave it, the session tables the statements read it from, the options of the two balance procedures, the
-- accounts without a correspondent in the chosen chart and the firm's choice of loading the previous year.

CREATE TABLE IF NOT EXISTS balanta_sitfin (
  an numeric NOT NULL, luna numeric NOT NULL,
  plan numeric NOT NULL DEFAULT 1,        -- 1 main, 2 secondary, 3 tertiary chart
  valuta numeric NOT NULL DEFAULT 0,      -- 0 lei, 1 currency
  codsubunit numeric NOT NULL DEFAULT 1,
  simbol varchar(30) NOT NULL, denumire varchar(200),
  soldid numeric(18,2) DEFAULT 0, soldic numeric(18,2) DEFAULT 0, rulajpd numeric(18,2) DEFAULT 0,
  rulajpc numeric(18,2) DEFAULT 0, rulajd numeric(18,2) DEFAULT 0, rulajc numeric(18,2) DEFAULT 0,
  rulajcd numeric(18,2) DEFAULT 0, rulajcc numeric(18,2) DEFAULT 0, totalcd numeric(18,2) DEFAULT 0,
  totalcc numeric(18,2) DEFAULT 0, soldfd numeric(18,2) DEFAULT 0, soldfc numeric(18,2) DEFAULT 0,
  soldigrup numeric(18,2) DEFAULT 0, rulajpgrup numeric(18,2) DEFAULT 0, rulajgrup numeric(18,2) DEFAULT 0,
  rulajcgrup numeric(18,2) DEFAULT 0, soldfgrup numeric(18,2) DEFAULT 0,
  soldiifrsd numeric(18,2) DEFAULT 0, soldiifrsc numeric(18,2) DEFAULT 0, rulajpifrsd numeric(18,2) DEFAULT 0,
  rulajpifrsc numeric(18,2) DEFAULT 0, rulajifrsd numeric(18,2) DEFAULT 0, rulajifrsc numeric(18,2) DEFAULT 0,
  soldfifrsd numeric(18,2) DEFAULT 0, soldfifrsc numeric(18,2) DEFAULT 0,
  PRIMARY KEY (an, luna, plan, valuta, codsubunit, simbol)
);

INSERT INTO qlv_temp_def (nume, baza, coloane)
SELECT t, NULL,
       'simbol varchar(30), denumire varchar(200), soldid numeric(18,2), soldic numeric(18,2), rulajpd numeric(18,2), '
       'rulajpc numeric(18,2), rulajd numeric(18,2), rulajc numeric(18,2), rulajcd numeric(18,2), '
       'rulajcc numeric(18,2), totalcd numeric(18,2), totalcc numeric(18,2), soldfd numeric(18,2), '
       'soldfc numeric(18,2), soldigrup numeric(18,2), rulajpgrup numeric(18,2), rulajgrup numeric(18,2), '
       'rulajcgrup numeric(18,2), soldfgrup numeric(18,2), soldiifrsd numeric(18,2), soldiifrsc numeric(18,2), '
       'rulajpifrsd numeric(18,2), rulajpifrsc numeric(18,2), rulajifrsd numeric(18,2), rulajifrsc numeric(18,2), '
       'soldfifrsd numeric(18,2), soldfifrsc numeric(18,2)'
  FROM unnest(ARRAY['tmp_list_balanta_sec', 'tmp_list_balanta_sec_prec']) t
ON CONFLICT DO NOTHING;


-- One month's balance by account into a session table: summed over the firm's subunits, or over those listed in
-- TMP_MANEVRA.
CREATE OR REPLACE FUNCTION qlv_balanta_sitfin(ptabela varchar, pan numeric, pluna numeric, pplan numeric,
                                              pvaluta numeric, psubunitati boolean, pclase varchar)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := 'soldid, soldic, rulajpd, rulajpc, rulajd, rulajc, rulajcd, rulajcc, totalcd, totalcc, soldfd, soldfc, '
            'soldigrup, rulajpgrup, rulajgrup, rulajcgrup, soldfgrup, soldiifrsd, soldiifrsc, rulajpifrsd, '
            'rulajpifrsc, rulajifrsd, rulajifrsc, soldfifrsd, soldfifrsc';
BEGIN
  IF ptabela NOT IN ('tmp_list_balanta_sec', 'tmp_list_balanta_sec_prec') THEN
    PERFORM qlv_eroare(format('Tabela de rezultat necunoscuta: %s', ptabela));
  END IF;
  CALL create_qlv_temp('tmp_manevra');
  CALL create_qlv_temp(ptabela);
  EXECUTE format('DELETE FROM pg_temp.%I', ptabela);
  EXECUTE format('INSERT INTO pg_temp.%I (simbol, denumire, %s) '
                 'SELECT b.simbol, max(b.denumire), %s FROM balanta_sitfin b '
                 'WHERE b.an = $1 AND b.luna = $2 AND b.plan = $3 AND b.valuta = $4 '
                 '  AND (NOT $5 OR b.codsubunit IN (SELECT m.codunic FROM pg_temp.tmp_manevra m)) '
                 '  AND ($6 = '''' OR left(b.simbol, 1) = ANY (string_to_array(replace($6, '' '', ''''), '',''))) '
                 'GROUP BY b.simbol',
                 ptabela, c, (SELECT string_agg('sum(' || x || ')', ', ') FROM unnest(string_to_array(c, ', ')) x))
    USING pan, pluna, COALESCE(pplan, 1), COALESCE(pvaluta, 0), COALESCE(psubunitati, false), COALESCE(pclase, '');
END $$;

-- The options of the trial-balance list, kept for the session's next PROCESSLIST.
CREATE OR REPLACE FUNCTION pkg_list_base_balanta_setparams(pclase varchar, ptipbalanta numeric, pplan numeric,
                                                           pvaluta numeric, pcurs numeric, psubunitati boolean,
                                                           ptipperioada numeric, pcodjob numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- 0: the common chart of coupled firms (the cumulated balance)
  IF COALESCE(pplan, 1) NOT IN (0, 1, 2, 3) THEN
    PERFORM qlv_eroare(format('Plan de conturi necunoscut: %s', pplan));
  END IF;
  PERFORM qlv_set_global('BAL_CLASE', pclase);
  PERFORM qlv_set_global('BAL_TIP', COALESCE(ptipbalanta, 0)::text);
  PERFORM qlv_set_global('BAL_PLAN', COALESCE(pplan, 1)::text);
  PERFORM qlv_set_global('BAL_VALUTA', COALESCE(pvaluta, 0)::text);
  PERFORM qlv_set_global('BAL_CURS', COALESCE(pcurs, 1)::text);
  PERFORM qlv_set_global('BAL_SUBUNITATI', CASE WHEN COALESCE(psubunitati, false) THEN '1' ELSE '0' END);
  PERFORM qlv_set_global('BAL_PERIOADA', COALESCE(ptipperioada, 1)::text);
  PERFORM qlv_set_global('BAL_JOB', COALESCE(pcodjob, 0)::text);
END $$;

-- The trial balance list: without a table name the working month's list 130 into TMP_LST_BALANTA; named
-- TMP_LIST_BALANTA_SEC, the balance of the working month with the options of SETPARAMS.
CREATE OR REPLACE FUNCTION pkg_list_base_balanta_processlist(ptabela varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t varchar := lower(trim(COALESCE(ptabela, '')));
BEGIN
  IF t IN ('', 'tmp_lst_balanta') THEN
    DELETE FROM tmp_lst_balanta;
    INSERT INTO tmp_lst_balanta (globalid, simbol, denumire, frunza, soldid, soldic, rulajpd, rulajpc, rulajcd,
                                 rulajcc, soldfd, soldfc)
    SELECT row_number() OVER (ORDER BY simbol), simbol, denumire, frunza, soldid, soldic, rulajpd, rulajpc, rulajcd,
           rulajcc, soldfd, soldfc
      FROM balanta_luna
     WHERE an = COALESCE(qlv_get_global('ANLUCRU')::numeric, 0)
       AND luna = COALESCE(qlv_get_global('LUNALUCRU')::numeric, 0);
    RETURN;
  END IF;
  IF t <> 'tmp_list_balanta_sec' THEN
    PERFORM qlv_eroare(format('Tabela de rezultat necunoscuta: %s', ptabela));
  END IF;
  PERFORM qlv_balanta_sitfin(t,
                                   COALESCE(qlv_get_global('ANLUCRU')::numeric, 0),
                                   COALESCE(qlv_get_global('LUNALUCRU')::numeric, 0),
                                   COALESCE(qlv_get_global('BAL_PLAN')::numeric, 1),
                                   COALESCE(qlv_get_global('BAL_VALUTA')::numeric, 0),
                                   COALESCE(qlv_get_global('BAL_SUBUNITATI'), '0') = '1',
                                   qlv_get_global('BAL_CLASE'));
END $$;

-- The previous year's balance of a month (positions 7 and 8: month and year), for the statements.
CREATE OR REPLACE FUNCTION pkg_list_base_bal_ifrs_setparams(pclase numeric, ptipbalanta numeric, pplan numeric,
                                                            pvaluta numeric, psubunitati numeric,
                                                            ptipperioada numeric, pluna numeric, pan numeric,
                                                            pcodjob numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pplan, 1) NOT IN (1, 2, 3) THEN
    PERFORM qlv_eroare(format('Plan de conturi necunoscut: %s', pplan));
  END IF;
  PERFORM qlv_set_global('BALP_PLAN', COALESCE(pplan, 1)::text);
  PERFORM qlv_set_global('BALP_VALUTA', COALESCE(pvaluta, 0)::text);
  PERFORM qlv_set_global('BALP_SUBUNITATI', CASE WHEN COALESCE(psubunitati, 0) <> 0 THEN '1' ELSE '0' END);
  PERFORM qlv_set_global('BALP_LUNA', COALESCE(pluna, 0)::text);
  PERFORM qlv_set_global('BALP_AN', COALESCE(pan, 0)::text);
  PERFORM qlv_set_global('BALP_JOB', COALESCE(pcodjob, 0)::text);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_bal_ifrs_processlist(ptabela varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF lower(trim(COALESCE(ptabela, ''))) <> 'tmp_list_balanta_sec_prec' THEN
    PERFORM qlv_eroare(format('Tabela de rezultat necunoscuta: %s', ptabela));
  END IF;
  PERFORM qlv_balanta_sitfin('tmp_list_balanta_sec_prec',
                                   COALESCE(qlv_get_global('BALP_AN')::numeric, 0),
                                   COALESCE(qlv_get_global('BALP_LUNA')::numeric, 0),
                                   COALESCE(qlv_get_global('BALP_PLAN')::numeric, 1),
                                   COALESCE(qlv_get_global('BALP_VALUTA')::numeric, 0),
                                   COALESCE(qlv_get_global('BALP_SUBUNITATI'), '0') = '1', NULL);
END $$;

-- Accounts with amounts in the balance just computed that the chart of that balance does not hold.
CREATE OR REPLACE FUNCTION pkg_list_base_utils_list_simbol_lipsa(quelvar_result INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p numeric := COALESCE(qlv_get_global('BAL_PLAN')::numeric, 1);
BEGIN
  CALL create_qlv_temp('tmp_list_balanta_sec');
  SELECT COALESCE(string_agg(trim(b.simbol), ', ' ORDER BY trim(b.simbol)), '') INTO quelvar_result
    FROM pg_temp.tmp_list_balanta_sec b
   WHERE (COALESCE(b.soldid, 0) <> 0 OR COALESCE(b.soldic, 0) <> 0 OR COALESCE(b.rulajd, 0) <> 0
          OR COALESCE(b.rulajc, 0) <> 0 OR COALESCE(b.rulajcd, 0) <> 0 OR COALESCE(b.rulajcc, 0) <> 0
          OR COALESCE(b.soldfd, 0) <> 0 OR COALESCE(b.soldfc, 0) <> 0)
     AND NOT CASE p WHEN 2 THEN EXISTS (SELECT 1 FROM nconts s WHERE upper(trim(s.simbol)) = upper(trim(b.simbol)))
                    WHEN 3 THEN EXISTS (SELECT 1 FROM ncontt s WHERE upper(trim(s.simbol)) = upper(trim(b.simbol)))
                    ELSE EXISTS (SELECT 1 FROM ncont s WHERE upper(trim(s.simbol)) = upper(trim(b.simbol))) END;
END $$;
