-- Extension tables: the rest of the field definitions, the key sequences, the session table of the built-in
-- catalogue and the checks the client runs before it uses an extension table and when it saves its rows.

ALTER TABLE cfgtables1 ADD COLUMN IF NOT EXISTS tip varchar(5);
ALTER TABLE cfgtables1 ADD COLUMN IF NOT EXISTS marime numeric DEFAULT 0;
ALTER TABLE cfgtables1 ADD COLUMN IF NOT EXISTS zecimale numeric DEFAULT 0;
ALTER TABLE cfgtables1 ADD COLUMN IF NOT EXISTS colwidth numeric DEFAULT 0;
ALTER TABLE cfgtables1 ADD COLUMN IF NOT EXISTS color numeric DEFAULT 0;
ALTER TABLE cfgtables1 ADD COLUMN IF NOT EXISTS hastotal numeric DEFAULT 0;
ALTER TABLE cfgtables1 ADD COLUMN IF NOT EXISTS tipfiltruafis numeric DEFAULT 0;
ALTER TABLE cfgtables1 ADD COLUMN IF NOT EXISTS filtruafis varchar(1000);

-- The built-in catalogue as the client publishes it at log-on (one row per entry).
UPDATE qlv_temp_def SET baza = NULL,
  coloane = 'cod_extcfgtable numeric, nume_tabela varchar(20), descriere varchar(80), master_table varchar(20), '
            'link_key varchar(50), state numeric, tip_doc numeric'
 WHERE nume = 'tmp_extcfgtable';

-- The key column of an extension table: "COD" + the table's name, two tables with a shorter one.
CREATE FUNCTION pkg_cfgtables_cheie(ptabela varchar) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE lower(trim(ptabela)) WHEN 'oportunitatiext' THEN 'codoext' WHEN 'reclamatiiext' THEN 'codrecl'
         ELSE 'cod' || lower(trim(ptabela)) END
$$;

-- The column type a field's kind asks for: A text of MARIME characters, M long text, D date, N number with
-- ZECIMALE decimals; another letter or none: a text of 100.
CREATE FUNCTION pkg_cfgtables_tip_coloana(ptip varchar, pmarime numeric, pzecimale numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE upper(trim(COALESCE(ptip, '')))
           WHEN 'A' THEN format('varchar(%s)', GREATEST(COALESCE(pmarime, 0), 1)::int)
           WHEN 'M' THEN 'varchar(4000)'
           WHEN 'D' THEN 'timestamp'
           WHEN 'N' THEN format('numeric(17,%s)', LEAST(GREATEST(COALESCE(pzecimale, 0), 0), 10)::int)
           ELSE 'varchar(100)' END
$$;

-- The extension table exists with its key, its link and every field configured for it (of the kind's type when
-- the field is added), and its key sequence SEQ_<table>_<key> exists, starting after the stored keys.
-- It runs as the schema's owner (the tables are the firm's, not the session user's); every name goes quoted.
CREATE OR REPLACE FUNCTION pkg_cfgtables_check_struct_extensie(ptabela varchar, plinkkey varchar) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  t text := lower(trim(ptabela));
  k text := lower(trim(plinkkey));
  cheie text := pkg_cfgtables_cheie(ptabela);
  secv text;
  maxim numeric;
  f record;
BEGIN
  IF COALESCE(t, '') = '' OR COALESCE(k, '') = '' THEN
    PERFORM qlv_eroare('Tabela de extensie sau cheia de legatura lipseste');
  END IF;
  IF to_regclass(format('%I', t)) IS NULL THEN
    EXECUTE format('CREATE TABLE %I (%I numeric PRIMARY KEY, %I numeric)', t, cheie, k);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %I TO qlv_users', t);
  END IF;
  -- only the columns missing are added: a table altered, even by nothing, stays locked against every other session
  -- until the caller's transaction ends (each module that opens its extension asks)
  IF NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(format('%I', t)) AND attname = k
                    AND attnum > 0 AND NOT attisdropped) THEN
    EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS %I numeric', t, k);
  END IF;
  FOR f IN SELECT lower(trim(c1.numecamp)) AS camp, max(c1.tip) AS tip, max(c1.marime) AS marime,
                  max(c1.zecimale) AS zecimale
             FROM cfgtables c JOIN cfgtables1 c1 ON c1.codcfgtable = c.codcfgtable
            WHERE upper(c.numetabela) = upper(t) AND trim(c1.numecamp) <> ''
            GROUP BY lower(trim(c1.numecamp)) ORDER BY min(c1.indexlocal), 1 LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(format('%I', t)) AND attname = f.camp
                      AND attnum > 0 AND NOT attisdropped) THEN
      EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS %I %s', t, f.camp,
                     pkg_cfgtables_tip_coloana(f.tip, f.marime, f.zecimale));
    END IF;
  END LOOP;
  secv := 'seq_' || t || '_' || cheie;
  IF to_regclass(format('%I', secv)) IS NULL THEN
    maxim := NULL;
    IF EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(format('%I', t)) AND attname = cheie
                  AND NOT attisdropped) THEN
      EXECUTE format('SELECT max(%I) FROM %I', cheie, t) INTO maxim;
    END IF;
    EXECUTE format('CREATE SEQUENCE %I START %s', secv, (COALESCE(maxim, 0) + 1)::bigint);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON SEQUENCE %I TO qlv_users', secv);
  END IF;
END $$;

-- The structure check of every extension table of the catalogue the session published that has definitions.
CREATE FUNCTION pkg_cfgtables_check_struct_ini_ext_all() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  IF to_regclass('pg_temp.tmp_extcfgtable') IS NULL THEN
    RETURN;
  END IF;
  FOR r IN SELECT e.nume_tabela, e.link_key FROM pg_temp.tmp_extcfgtable e
            WHERE EXISTS (SELECT 1 FROM cfgtables c WHERE upper(c.numetabela) = upper(e.nume_tabela))
            ORDER BY e.cod_extcfgtable LOOP
    PERFORM pkg_cfgtables_check_struct_extensie(r.nume_tabela, r.link_key);
  END LOOP;
END $$;

-- Called by the extension editor for the last row of a table it saves (key column, key, owner link): the rows
-- of the working month are the client's; nothing is kept for them on this server. The column is checked as a
-- name so that the call stays harmless.
CREATE FUNCTION pkg_cfgtables_checkmon(pcoloana varchar, pcod numeric, plink numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pcoloana, '') !~ '^[A-Za-z_][A-Za-z0-9_]*$' THEN
    PERFORM qlv_eroare(format('Coloana invalida: "%s"', COALESCE(pcoloana, '')));
  END IF;
END $$;

-- Tells the clients listening that a record of a table changed (kind, code, table).
CREATE FUNCTION notifymodif(ptip numeric, pcod numeric, ptabela varchar) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pg_notify('qlv_modif', COALESCE(ptip, 0) || ';' || COALESCE(pcod, 0) || ';' || upper(COALESCE(ptabela, '')));
END $$;
