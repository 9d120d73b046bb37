-- The list object's firm side: the server instance number of each list object, the stamps of stored list
-- results, the parameters a list's run leaves for the client, and a grouped sample working table.
CREATE SEQUENCE IF NOT EXISTS seq_list_instance;

-- A new instance number per list object.
CREATE FUNCTION pkg_list_struct_list_counter(quelvar_result INOUT numeric)
LANGUAGE sql AS $$ SELECT nextval('seq_list_instance')::numeric $$;

-- Stored results of list jobs: the table that holds one and when it was made.
CREATE TABLE IF NOT EXISTS depozite_liste (
  numetabla varchar(100) PRIMARY KEY,
  datacreare timestamp NOT NULL DEFAULT localtimestamp
);
ALTER TABLE depozite_liste ADD COLUMN IF NOT EXISTS listid numeric, ADD COLUMN IF NOT EXISTS listver numeric,
  ADD COLUMN IF NOT EXISTS dataini date, ADD COLUMN IF NOT EXISTS datafin date,
  ADD COLUMN IF NOT EXISTS faratotal varchar(4000), ADD COLUMN IF NOT EXISTS ceamselectat varchar(4000),
  ADD COLUMN IF NOT EXISTS codjob1 varchar(50);

-- "DD.MM.YYYY HH24.MI.SS" of the stored result kept in the table, "X" when there is none.
CREATE FUNCTION pkg_list_struct_gettimestamp(quelvar_result INOUT varchar, ptabla INOUT varchar)
LANGUAGE sql STABLE AS $$
  SELECT COALESCE((SELECT to_char(d.datacreare, 'DD.MM.YYYY HH24.MI.SS') FROM depozite_liste d
                    WHERE upper(d.numetabla) = upper(ptabla)
                      AND to_regclass(lower(d.numetabla)) IS NOT NULL), 'X'), ptabla
$$;

-- The parameters of the session's last list run, in the order the client adds them.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_list_params', NULL, 'idx numeric, denumire varchar(200), valoare varchar(4000)');

-- The working table the list engine made for a list's run, checked; its name in lower case.
CREATE OR REPLACE FUNCTION qlv_list_tabla_lucru(ptabla varchar) RETURNS varchar
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := lower(trim(COALESCE(ptabla, '')));
BEGIN
  IF NOT qlv_identificator_valid(n) OR to_regclass(format('pg_temp.%I', n)) IS NULL THEN
    PERFORM qlv_eroare(format('Tabela de lucru %s nu exista', upper(COALESCE(ptabla, 'NULL'))));
  END IF;
  RETURN n;
END $$;

-- A list's step for trying the client's run paths: 0 writes its parameters, 1 fails, 2 reports a value too
-- long for a working-table column, 3 takes a while.
CREATE FUNCTION pkg_lista_proba_pas(pmod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pmod = 1 THEN
    PERFORM qlv_eroare('Pasul listei a esuat');
  ELSIF pmod = 2 THEN
    PERFORM qlvadmin.qlv_eroare_latime(current_schema()::varchar, 'TMP_LISTA_PROBA'::varchar, 'DENUMIRE'::varchar, 60, 50);
  ELSIF pmod = 3 THEN
    PERFORM pg_sleep(0.4);
  END IF;
  DELETE FROM pg_temp.tmp_list_params;
  INSERT INTO pg_temp.tmp_list_params (idx, denumire, valoare) VALUES (1, 'DATAI', '01.03.2024'), (2, 'MOD', pmod);
END $$;

-- A grouped list's working table: two groups (G = 2) of two and one detail rows, every header and footer,
-- the general total; GLOBALID is the display order.
CREATE TABLE IF NOT EXISTS lista_proba_grupata (
  globalid numeric PRIMARY KEY,
  nrcrt numeric NOT NULL,
  denumire varchar(100),
  valoare numeric
);
INSERT INTO lista_proba_grupata (globalid, nrcrt, denumire, valoare) VALUES
  (1, -201, 'Gestiunea 1', NULL),
  (2, -200, 'Grupa A', NULL),
  (3, 1, 'Articol 1', 10),
  (4, 2, 'Articol 2', 20),
  (5, 999999999, 'Total grupa A', 30),
  (6, -200, 'Grupa B', NULL),
  (7, 3, 'Articol 3', 5),
  (8, 999999999, 'Total grupa B', 5),
  (9, 1000000000, 'Total gestiunea 1', 35),
  (10, 1000000002, 'Total general', 35)
ON CONFLICT DO NOTHING;
