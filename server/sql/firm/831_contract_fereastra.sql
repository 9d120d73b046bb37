-- The contract window's take-over of an older contract (a contract made from an opportunity): the older contract's
-- lines, delivery rows, schedules, discount steps and extension rows become new rows of the contract being edited,
-- whose header stays as it is. The rows carry no invoice or document of the older contract, and the documents
-- issued from it stay with it.
CREATE OR REPLACE FUNCTION pkg_contract_preiadate_pe_temp(poldcontract numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
  c numeric;
BEGIN
  DROP TABLE IF EXISTS pg_temp.tmp_contract_pastrat;
  CREATE TEMP TABLE tmp_contract_pastrat AS SELECT * FROM pg_temp.tmp_contract;
  PERFORM pkg_contract_sp_gotorecord(poldcontract);
  DELETE FROM pg_temp.tmp_contract;
  INSERT INTO pg_temp.tmp_contract SELECT * FROM pg_temp.tmp_contract_pastrat;
  c := COALESCE((SELECT max(codcontract) FROM pg_temp.tmp_contract_pastrat), -1);
  DROP TABLE pg_temp.tmp_contract_pastrat;
  -- new keys are given on save to rows whose key is not positive; a line keeps its rows through its negated key
  UPDATE pg_temp.tmp_contract1 SET codcontract1 = -codcontract1, codcontract = c WHERE codcontract1 > 0;
  UPDATE pg_temp.tmp_contractl SET codcontract1 = -codcontract1, codcontract = c WHERE codcontract1 > 0;
  UPDATE pg_temp.tmp_contract1 SET codintr = NULL, codies = NULL, nrdocintr = NULL, nrdocies = NULL;
  FOREACH t IN ARRAY ARRAY['tmp_contractt', 'tmp_contractc', 'tmp_contractxx', 'tmp_contractx', 'tmp_contractc1',
                           'tmp_contractf1'] LOOP
    EXECUTE format('UPDATE pg_temp.%1$I SET codcontract1 = -codcontract1, %2$I = -%2$I WHERE codcontract1 > 0', t,
                   'cod' || substr(t, 5));
  END LOOP;
  FOREACH t IN ARRAY ARRAY['tmp_contract0', 'tmp_contract2', 'tmp_contractc0', 'tmp_contractv', 'tmp_contractext',
                           'tmp_contractf', 'tmp_rac_catpx'] LOOP
    EXECUTE format('UPDATE pg_temp.%1$I SET %2$I = -%2$I, codcontract = $1 WHERE %2$I > 0', t,
                   CASE t WHEN 'tmp_rac_catpx' THEN 'codrac_catpx' ELSE 'cod' || substr(t, 5) END) USING c;
  END LOOP;
  UPDATE pg_temp.tmp_contractv SET codcontract1 = -codcontract1 WHERE codcontract1 > 0;
  UPDATE pg_temp.tmp_contract2 SET coddoc = NULL, tipdoc = NULL, nrdoc = NULL, datadoc = NULL, facturat = 0,
    valdoc = NULL;
  UPDATE pg_temp.tmp_contract0 SET coddoc = NULL, tipdoc = NULL, nrdoc = NULL, datadoc = NULL, facturat = 0;
  FOREACH t IN ARRAY ARRAY['tmp_contractext_ini', 'tmp_contractc1_ini', 'tmp_contractf_ini', 'tmp_contractf1_ini',
                           'tmp_contractdc', 'tmp_contractdf'] LOOP
    EXECUTE format('DELETE FROM pg_temp.%I', t);
  END LOOP;
END $$;

-- The printout of a contract as a list (the contract SETPARAMS was given): one row per line, in line order, with its
-- article, unit, quantity in that unit, price, its discount (else its increase), remarks, payment days, the
-- partner's name and code of the article and the code printed (the partner's own code, else the article's).
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lst_ccdoc', NULL, 'globalid numeric, art varchar(100), um varchar(100), cant numeric, pret numeric, '
    'disc numeric, obs varchar(200), zilec numeric, denlacli varchar(200), codlacli varchar(100), '
    'codlistat varchar(100)')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_list_base_contractdoc_setparams(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_CONTRACTDOC.CODCONTRACT', COALESCE(pcod, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_contractdoc_processlist() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_CONTRACTDOC.CODCONTRACT', true), ''), '0')::numeric;
BEGIN
  CALL create_qlv_temp('tmp_lst_ccdoc');
  DELETE FROM pg_temp.tmp_lst_ccdoc;
  INSERT INTO pg_temp.tmp_lst_ccdoc (globalid, art, um, cant, pret, disc, obs, zilec, denlacli, codlacli, codlistat)
  SELECT row_number() OVER (ORDER BY c1.indexlocal, c1.codcontract1), o.denumire, u.den_um1,
         c1.cant / COALESCE(NULLIF(u.paritate, 0), 1), c1.pret * COALESCE(NULLIF(u.paritate, 0), 1),
         COALESCE(NULLIF(c1.procdisc, 0), c1.addim, 0), c1.obs, c1.zilec, a.denumire, a.codextern,
         COALESCE(NULLIF(a.codlaclient, ''), o.codextern)
    FROM contract1 c1 JOIN contract c ON c.codcontract = c1.codcontract
    JOIN nartobj o ON o.codobiect = c1.codobiect
    LEFT JOIN num1 u ON u.codum1 = c1.umsec
    LEFT JOIN nartcli a ON a.codnartcli = (SELECT min(x.codnartcli) FROM nartcli x WHERE x.codobiect = c1.codobiect
                                              AND x.codpart = c.partener)
   WHERE c1.codcontract = vcod;
END $$;

-- The keys of the contract lines' extension rows the export to the traceability service adds.
CREATE SEQUENCE IF NOT EXISTS seq_contractc1_codcontractc1;
