-- The debts situation of a partner: the columns its unbilled orders and delivery notes read, the print table its
-- window fills and the list procedures of its printout (list 455).
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS procdisc numeric(15,6) DEFAULT 0;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codies1storno numeric, ADD COLUMN IF NOT EXISTS custodieintrare numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS restfact numeric(15,5) DEFAULT 0;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lst_sitdatorii', NULL, 'tab numeric, codobligpif numeric, doc varchar(30), nrdoc numeric, datadoc timestamp, '
                               'valoare numeric, rest numeric, termen timestamp, zilescadente numeric, '
                               'simbolcont varchar(100), subunitatea numeric, den_subunit varchar(100), '
                               'codlocatie numeric, sediu varchar(300), cecneincasat numeric, obs varchar(500), '
                               'agent varchar(200)')
ON CONFLICT DO NOTHING;

-- The partner, location and currency of the printed situation, kept for the session's list run.
CREATE OR REPLACE FUNCTION pkg_list_base_sitdatorii_setparams(ppart numeric, plocatie numeric, pmoneda numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('quelvar.sitdatorii_part', COALESCE(ppart, 0)::text, false);
  PERFORM set_config('quelvar.sitdatorii_locatie', COALESCE(plocatie, 0)::text, false);
  PERFORM set_config('quelvar.sitdatorii_moneda', COALESCE(pmoneda, 0)::text, false);
END $$;

-- The list takes the rows the window has just written, page by page in the window's order.
CREATE OR REPLACE FUNCTION pkg_list_base_sitdatorii_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(COALESCE(ptabla, '')));
BEGIN
  IF NOT qlv_identificator_valid(n) OR to_regclass(format('pg_temp.%I', n)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu exista', upper(COALESCE(ptabla, 'NULL'))));
  END IF;
  CALL create_qlv_temp('tmp_lst_sitdatorii');
  EXECUTE format('INSERT INTO pg_temp.%I (tab, doc, nrdoc, datadoc, valoare, rest, termen, zilescadente, simbolcont, '
                 'den_subunit, sediu, cecneincasat, obs, agent) '
                 'SELECT tab::text, doc, nrdoc, datadoc, valoare, rest, termen, zilescadente, simbolcont, den_subunit, '
                 'sediu, cecneincasat::text, obs, agent FROM pg_temp.tmp_lst_sitdatorii ORDER BY tab', n);
END $$;
