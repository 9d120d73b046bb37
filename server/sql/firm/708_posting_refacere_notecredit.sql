-- The month's journal rebuild of credit notes for commercial discounts: the notes (58 a client's, 59 a supplier's)
-- and their term, volume, quantity, penalty and provision lines, as far as the posting reads them, and the rebuild's
-- count and packets over them.

-- The note by position: 0 the code, 1 the contract row, 2 the partner, 3 the document type, 4 the subunit, 5 and 6
-- the period, 11 and 12 the month; the rest by name.
CREATE TABLE IF NOT EXISTS notecredit (codncredit numeric PRIMARY KEY);
ALTER TABLE notecredit ADD COLUMN IF NOT EXISTS codcontract2 numeric, ADD COLUMN IF NOT EXISTS codpart numeric,
  ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS datastart date, ADD COLUMN IF NOT EXISTS datastop date,
  ADD COLUMN IF NOT EXISTS serie varchar(20), ADD COLUMN IF NOT EXISTS nrdoc varchar(20),
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS codcontv numeric, ADD COLUMN IF NOT EXISTS codcontt numeric,
  ADD COLUMN IF NOT EXISTS codcontc numeric, ADD COLUMN IF NOT EXISTS codcontp numeric,
  ADD COLUMN IF NOT EXISTS codcontz numeric, ADD COLUMN IF NOT EXISTS corectie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codmoneda numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS curs numeric(15,6) DEFAULT 1;
CREATE INDEX IF NOT EXISTS notecredit_anluna ON notecredit (an, luna);

-- The lines of each kind: 2 the value (what the note grants now), then the value already posted.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['notecreditt', 'notecreditv', 'notecreditc', 'notecreditp', 'notecreditz'] LOOP
    EXECUTE format('CREATE TABLE IF NOT EXISTS %I (%I numeric PRIMARY KEY)', t, 'codn' || substr(t, 5));
    EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS codncredit numeric, '
                   'ADD COLUMN IF NOT EXISTS valoare numeric(17,6) DEFAULT 0, '
                   'ADD COLUMN IF NOT EXISTS valoareold numeric(17,6) DEFAULT 0, '
                   'ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS codanalizanod numeric, '
                   'ADD COLUMN IF NOT EXISTS coddoc numeric', t);
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %I (codncredit)', t || '_codncredit', t);
  END LOOP;
END $$;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_notecredit', 'notecredit', NULL), ('tmp_notecreditt', 'notecreditt', NULL),
  ('tmp_notecreditv', 'notecreditv', NULL), ('tmp_notecreditc', 'notecreditc', NULL),
  ('tmp_notecreditp', 'notecreditp', NULL), ('tmp_notecreditz', 'notecreditz', NULL)
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_service_get_notecredit_recordcount(quelvar_result INOUT numeric,
                                                                  fakeparam INOUT numeric)
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, fakeparam FROM pkg_service_docs_refacere_luna('notecredit', 'codncredit', '{58,59}')
$$;

-- Notes pstart to pend (1-based, inclusive) of the working month with all their lines, the notes in date order.
CREATE OR REPLACE FUNCTION pkg_service_get_notecredit_for_jurnal(pstart numeric, pend numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  PERFORM pkg_service_pachet_refacere_luna('notecredit', 'codncredit', '{58,59}', pstart, pend,
    ARRAY['tmp_notecredit', 'tmp_notecreditt', 'tmp_notecreditv', 'tmp_notecreditc', 'tmp_notecreditp',
          'tmp_notecreditz']);
  -- the working table has the note's shape
  INSERT INTO pg_temp.tmp_notecredit
  SELECT x.* FROM notecredit x JOIN pg_temp.tmp_refacere_pachet p ON p.coddoc = x.codncredit ORDER BY p.nr;
  FOREACH n IN ARRAY ARRAY['notecreditt', 'notecreditv', 'notecreditc', 'notecreditp', 'notecreditz'] LOOP
    PERFORM qlv_trezor_citeste(n, 'tmp_' || n, 'x.codncredit IN (SELECT coddoc FROM pg_temp.tmp_refacere_pachet)',
                               NULL);
  END LOOP;
END $$;
