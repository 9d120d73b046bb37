-- Trial balances for financial statements: each month's balance by chart, currency and subunit as the postings
-- leave it (816_tb.sql computes it), the session tables the statements read it from, the options of the two balance procedures, the
-- accounts without a correspondent in the chosen chart and the firm's choice of loading the previous year.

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


-- One month's balance by account into a session table, computed from the chart's opening balances and the
-- journal: the firm's, or per subunit those listed in TMP_MANEVRA.
DROP FUNCTION IF EXISTS qlv_balanta_sitfin(varchar, numeric, numeric, numeric, numeric, boolean, varchar);
CREATE OR REPLACE FUNCTION qlv_balanta_sitfin(ptabela varchar, pan numeric, pluna numeric, pplan numeric,
                                              pvaluta numeric, psubunitati boolean, pclase varchar, ptip numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF ptabela NOT IN ('tmp_list_balanta_sec', 'tmp_list_balanta_sec_prec') THEN
    PERFORM qlv_eroare(format('Tabela de rezultat necunoscuta: %s', ptabela));
  END IF;
  CALL create_qlv_temp(ptabela);
  EXECUTE format('DELETE FROM pg_temp.%I', ptabela);
  EXECUTE format('INSERT INTO pg_temp.%I (simbol, denumire, soldid, soldic, rulajpd, rulajpc, rulajd, rulajc, '
                 'rulajcd, rulajcc, totalcd, totalcc, soldfd, soldfc, soldigrup, rulajpgrup, rulajgrup, rulajcgrup, '
                 'soldfgrup, soldiifrsd, soldiifrsc, rulajpifrsd, rulajpifrsc, rulajifrsd, rulajifrsc, soldfifrsd, '
                 'soldfifrsc) '
                 'SELECT b.simbol, b.denumire, b.soldid, b.soldic, b.rulajpd, b.rulajpc, b.rulajd, b.rulajc, '
                 '       b.rulajpd + b.rulajd, b.rulajpc + b.rulajc, b.soldid + b.rulajpd + b.rulajd, '
                 '       b.soldic + b.rulajpc + b.rulajc, b.soldfd, b.soldfc, b.soldigrup, b.rulajpgrup, b.rulajgrup, '
                 '       b.rulajpgrup + b.rulajgrup, b.soldigrup + b.rulajpgrup + b.rulajgrup, b.soldiifrsd, '
                 '       b.soldiifrsc, b.rulajpifrsd, b.rulajpifrsc, b.rulajifrsd, b.rulajifrsc, b.soldfifrsd, '
                 '       b.soldfifrsc '
                 '  FROM qlv_tb_balanta($1, $2, $3, $4, qlv_tb_subunitati($5), $6, $7) b', ptabela)
    USING pan, pluna, COALESCE(pplan, 1), COALESCE(pvaluta, 0), COALESCE(psubunitati, false), COALESCE(pclase, ''),
          COALESCE(ptip, 0);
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
    -- list 130: the working month's analytic balance of the main chart in lei, the firm's; the month's own
    -- turnovers in RULAJCD/RULAJCC
    CALL create_qlv_temp('tmp_lst_balanta');
    DELETE FROM pg_temp.tmp_lst_balanta;
    INSERT INTO pg_temp.tmp_lst_balanta (globalid, simbol, denumire, frunza, soldid, soldic, rulajpd, rulajpc,
                                         rulajcd, rulajcc, soldfd, soldfc)
    SELECT row_number() OVER (ORDER BY b.simbol), b.simbol, b.denumire, b.frunza, b.soldid, b.soldic, b.rulajpd,
           b.rulajpc, b.rulajd, b.rulajc, b.soldfd, b.soldfc
      FROM qlv_tb_balanta(COALESCE(qlv_get_global('ANLUCRU')::numeric, 0),
                          COALESCE(qlv_get_global('LUNALUCRU')::numeric, 0), 1, 0, NULL, '', 0) b;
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
                                   qlv_get_global('BAL_CLASE'),
                                   COALESCE(qlv_get_global('BAL_TIP')::numeric, 0));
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
  PERFORM qlv_set_global('BALP_TIP', COALESCE(ptipbalanta, 0)::text);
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
                                   COALESCE(qlv_get_global('BALP_SUBUNITATI'), '0') = '1', NULL,
                                   COALESCE(qlv_get_global('BALP_TIP')::numeric, 0));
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
