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
