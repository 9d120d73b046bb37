-- Subunits: the subunit in the column order the client addresses, its monthly settings, the working tables the
-- data module loads and saves, the browse view and the package behind them. Nothing here commits.

-- ---- the subunit --------------------------------------------------------------------------------------------------
-- 0 code, 1 name, 4 bank account, 6 satellite, 7 and 8 its start, 9 short name, 10 and 15 zero on a new subunit,
-- 14 treasury account, 16 and 17 bank and account number, 18 and 19 the treasury's.
SELECT qlv_reorder_columns_cu_rutine('nsubunit', ARRAY[
  'codsubunit', 'den_subunit', 'cif', 'regcom', 'codbankcont', 'codcatpret numeric', 'satelitqlv numeric DEFAULT 0',
  'anpornire numeric DEFAULT 0', 'lunapornire numeric DEFAULT 0', 'numepresc', 'rezervat10 numeric DEFAULT 0',
  'noeconomicactiv numeric DEFAULT 0', 'codsiui varchar(30)', 'efact', 'codbankconttrez',
  'rezervat15 numeric DEFAULT 0', 'codbanca numeric DEFAULT 0', 'nrcont varchar(34)',
  'codbancatrez numeric DEFAULT 0', 'nrconttrez varchar(34)', 'capital_social numeric(17,2)', 'codcasa numeric']);
CREATE SEQUENCE IF NOT EXISTS seq_nsubunit START 1000;

-- Monthly settings: 1 the subunit, 2 the accounting description, 3 copied with it, 4 and 5 the start, 6 zero on a
-- new description, 10 the declaration group.
SELECT qlv_reorder_columns_cu_rutine('nsubunit1', ARRAY[
  'codnsubunit1', 'codsubunit', 'codiofilial', 'isfirma', 'anstart', 'lunastart', 'rezervat6 numeric DEFAULT 0',
  'codtva', 'tvalaincasare', 'modeditarejurnal numeric DEFAULT 0', 'grdeclaratie varchar(10)', 'caen varchar(10)',
  'codcatpret numeric']);
CREATE SEQUENCE IF NOT EXISTS seq_nsubunit1 START 100000;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nsubunit', 'nsubunit', NULL),
  ('tmp_nsubunit1', 'nsubunit1', 'ansfarsit numeric, lunasfarsit numeric')
ON CONFLICT DO NOTHING;

-- A subunit's own address rows: those of no partner, management unit or person.
CREATE OR REPLACE FUNCTION qlv_agenda_subunit(pcod numeric) RETURNS SETOF numeric LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT codagenda FROM nagenda
   WHERE codsubunit = pcod AND codpart IS NULL AND codgest IS NULL AND codpers IS NULL AND codbankcont IS NULL
$$;

-- The browse of subunits with the locality and county of their address.
CREATE OR REPLACE VIEW v_nsubunit AS
  SELECT s.*, ag.codlocalit, l.den_localit, j.den_judet, j.simbauto
    FROM nsubunit s
    LEFT JOIN LATERAL (SELECT a.codlocalit FROM nagenda a
                        WHERE a.codsubunit = s.codsubunit AND a.codpart IS NULL AND a.codgest IS NULL
                          AND a.codpers IS NULL
                        ORDER BY a.codagenda LIMIT 1) ag ON true
    LEFT JOIN nlocalit l ON l.codlocalit = ag.codlocalit
    LEFT JOIN njudet j ON j.codjudet = l.codjudet;

-- ---- the package --------------------------------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION pkg_nomsubunit_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nsubunit;
  DELETE FROM pg_temp.tmp_nagenda;
  DELETE FROM pg_temp.tmp_nsubunit1;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomsubunit_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomsubunit_empty_temptables();
  PERFORM qlv_cfg_citeste('nsubunit', 'tmp_nsubunit', 'codsubunit', pcod);
  INSERT INTO pg_temp.tmp_nagenda SELECT * FROM nagenda WHERE codagenda IN (SELECT qlv_agenda_subunit(pcod))
   ORDER BY codagenda;
  PERFORM qlv_cfg_citeste('nsubunit1', 'tmp_nsubunit1', 'codsubunit', pcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_nomsubunit_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomsubunit_empty_temptables();
  INSERT INTO pg_temp.tmp_nsubunit (codsubunit, den_subunit, satelitqlv, anpornire, lunapornire, efact)
    VALUES (0, '', 0, 0, 0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_nomsubunit_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nsubunit WHERE codsubunit = pcod FOR UPDATE NOWAIT;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomsubunit_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  cols text[];
  lst text;
  sel text;
BEGIN
  SELECT count(*), max(codsubunit) INTO n, vechi FROM pg_temp.tmp_nsubunit;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Subunitatea nu este incarcata (%s randuri in TMP_NSUBUNIT)', n));
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_nsubunit') ELSE vechi END;
  PERFORM qlv_scrie_master('nsubunit', 'tmp_nsubunit', 'codsubunit', id);
  -- the address rows: only the subunit's own ones are replaced, never a partner's or a unit's
  DELETE FROM nagenda WHERE codagenda IN (SELECT qlv_agenda_subunit(id))
     AND codagenda NOT IN (SELECT codagenda FROM pg_temp.tmp_nagenda WHERE codagenda > 0);
  UPDATE pg_temp.tmp_nagenda SET codsubunit = id, tip = 8, codpart = NULL, codgest = NULL, codpers = NULL,
         codbankcont = NULL,
         codagenda = CASE WHEN COALESCE(codagenda, 0) <= 0 OR NOT EXISTS (SELECT 1 FROM nagenda a
                                                                         WHERE a.codagenda = tmp_nagenda.codagenda
                                                                           AND a.codagenda IN (SELECT qlv_agenda_subunit(id)))
                          THEN nextval('seq_nagenda') ELSE codagenda END;
  cols := qlv_coloane_comune('nagenda', 'tmp_nagenda', ARRAY['codagenda']);
  lst := (SELECT string_agg(format('%I', x), ', ') FROM unnest(cols) x);
  sel := (SELECT string_agg(format('t.%I', x), ', ') FROM unnest(cols) x);
  EXECUTE format('UPDATE nagenda n SET (%s) = (SELECT %s FROM pg_temp.tmp_nagenda t WHERE t.codagenda = n.codagenda) '
                 'WHERE n.codagenda IN (SELECT codagenda FROM pg_temp.tmp_nagenda)', lst, sel);
  EXECUTE format('INSERT INTO nagenda (codagenda, %s) SELECT t.codagenda, %s FROM pg_temp.tmp_nagenda t '
                 'WHERE NOT EXISTS (SELECT 1 FROM nagenda n WHERE n.codagenda = t.codagenda)', lst, sel);
  PERFORM qlv_scrie_detaliu('nsubunit1', 'tmp_nsubunit1', 'codnsubunit1', 'codnsubunit1', 'codsubunit', id,
                            'seq_nsubunit1');
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomsubunit_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nagenda WHERE codagenda IN (SELECT qlv_agenda_subunit(pcod));
  DELETE FROM nsubunit1 WHERE codsubunit = pcod;
  DELETE FROM nsubunit WHERE codsubunit = pcod;
END $$;

-- How many number books the subunit has.
CREATE OR REPLACE FUNCTION pkg_nomsubunit_catecarnete(quelvar_result INOUT numeric, pcodsubunit INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodsubunit FROM doccarnete WHERE subunitatea = pcodsubunit
$$;

-- ---- work places, as the work-team card picks them ----------------------------------------------------------------
ALTER TABLE locmunca ADD COLUMN IF NOT EXISTS denumire varchar(100);

-- ---- a management unit's coefficients copied into its recipes -----------------------------------------------------
ALTER TABLE prodgest ADD COLUMN IF NOT EXISTS coefmat numeric(10,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS coefman numeric(10,4) DEFAULT 0;
