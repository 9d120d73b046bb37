-- What the stock-and-partner posting engine reads: the working month's copies of the accounting configurations in
-- the positions of their monthly tables (VAT 3 deductible, 4 collected, 5 non-chargeable; partners, subsidiaries,
-- banks and persons as their monthly records), the subunits kept without accounting and the expense types.
-- Nothing here commits.

-- A subunit whose journal is not kept (its documents post nothing).
ALTER TABLE nsubunit1 ADD COLUMN IF NOT EXISTS faraconta numeric DEFAULT 0;

-- Expense types of output documents and their accounts.
CREATE TABLE IF NOT EXISTS tipchelt (
  codtipchelt numeric PRIMARY KEY,
  den_tipchelt varchar(100),
  codcont numeric
);

-- The month's copies are shaped like the monthly records: the engine reads an account by its position there.
UPDATE qlv_temp_def SET baza = 'ntva1', coloane = NULL WHERE nume = 'tmp_ntva_luna';
UPDATE qlv_temp_def SET baza = 'iopart1', coloane = NULL WHERE nume = 'tmp_iopart_cfgluna';
-- Banks and subunits keep the positions of the treasury posting's account indexes (704_posting_trezor.sql); the
-- monthly record's other columns follow them.
SELECT qlv_temp_adauga_coloane('tmp_iofilial_luna', ARRAY['codiofilial1 numeric', 'anstart numeric', 'lunastart numeric']);
SELECT qlv_temp_adauga_coloane('tmp_iobank_luna', ARRAY['codiobank1 numeric', 'anstart numeric', 'lunastart numeric']);
UPDATE qlv_temp_def SET baza = 'iopers1', coloane = NULL WHERE nume = 'tmp_iopers_cfgluna';

-- The records valid in month m of VAT codes, partner, subsidiary, bank and person configurations, added to the
-- session's copies where missing (a rebuild for another month empties them first). A monthly table written since
-- this session last made its copy (by any session: what it held then is kept as a fingerprint) gives the copy its
-- records again, so that a partner type edited during a session does not post on its old accounts.
CREATE OR REPLACE FUNCTION qlv_make_config_conta_luna(m numeric, golire boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t record;
  lista text;
  amprenta text;
  setare text;
BEGIN
  FOR t IN SELECT * FROM (VALUES ('tmp_ntva_luna', 'ntva1', 'codtva'), ('tmp_iopart_cfgluna', 'iopart1', 'codiopart'),
                                 ('tmp_iofilial_luna', 'iofilial1', 'codiofilial'),
                                 ('tmp_iobank_luna', 'iobank1', 'codiobank'),
                                 ('tmp_iopers_cfgluna', 'iopers1', 'codiopers')) AS v(tmp, baza, cheie) LOOP
    IF to_regclass('pg_temp.' || t.tmp) IS NULL THEN
      CONTINUE;
    END IF;
    setare := 'PKG_STOC_GENERARE_FACTURI.AMPRENTA_' || upper(t.tmp);
    EXECUTE format('SELECT md5(COALESCE(string_agg(v::text, %L ORDER BY v::text), %L)) FROM %I v', ',', '', t.baza)
      INTO amprenta;
    IF golire THEN
      EXECUTE format('DELETE FROM pg_temp.%I', t.tmp);
    ELSIF qlv_get_pkg(setare) IS DISTINCT FROM amprenta AND qlv_get_pkg(setare) IS NOT NULL THEN
      -- the keys the monthly table holds take its records again; rows of other keys stay
      EXECUTE format('DELETE FROM pg_temp.%1$I x WHERE EXISTS (SELECT 1 FROM %2$I v WHERE v.%3$I = x.%3$I)',
                     t.tmp, t.baza, t.cheie);
    END IF;
    -- by name: a copy may keep its own positions (banks and subunits)
    SELECT string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum) INTO lista
      FROM pg_attribute a
      JOIN pg_attribute b ON b.attrelid = to_regclass(current_schema() || '.' || t.baza) AND b.attname = a.attname
                         AND b.attnum > 0 AND NOT b.attisdropped
     WHERE a.attrelid = to_regclass('pg_temp.' || t.tmp) AND a.attnum > 0 AND NOT a.attisdropped;
    EXECUTE format('INSERT INTO pg_temp.%1$I (%4$s) SELECT DISTINCT ON (v.%3$I) %5$s FROM %2$I v '
                   'WHERE v.anstart * 12 + v.lunastart <= $1 '
                   'AND NOT EXISTS (SELECT 1 FROM pg_temp.%1$I x WHERE x.%3$I = v.%3$I) '
                   'ORDER BY v.%3$I, v.anstart * 12 + v.lunastart DESC', t.tmp, t.baza, t.cheie, lista,
                   (SELECT string_agg('v.' || trim(x), ', ') FROM unnest(string_to_array(lista, ',')) x)) USING m;
    PERFORM qlv_set_pkg(setare, amprenta);
  END LOOP;
END $$;
