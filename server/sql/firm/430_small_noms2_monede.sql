-- Currencies and their rates per bank and day, edited the nomenclature way: the client loads one currency with
-- all its rates into TMP_NMONEDE / TMP_NMONEDE1, edits them there and PKG_MONEDE writes them back. The stored
-- rates keep their day as ZILE (days since 30.12.1899), the way the rate readers expect it; the working table
-- shows it as a date. Nothing here commits.

ALTER TABLE nmonede ADD COLUMN IF NOT EXISTS den_moneda varchar(50);
ALTER TABLE nmonede ADD COLUMN IF NOT EXISTS zecimale numeric DEFAULT 2;
ALTER TABLE nmonede ADD COLUMN IF NOT EXISTS sdenumire varchar(50);
ALTER TABLE nmonede ADD COLUMN IF NOT EXISTS ssimbol varchar(5);
CREATE SEQUENCE IF NOT EXISTS seq_nmonede START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_nmonede1 START 1000;
ALTER TABLE nmonede1 ADD COLUMN IF NOT EXISTS codmoneda1 numeric DEFAULT nextval('seq_nmonede1');

-- The module reads these by position: code, name, symbol; the rate's own code, currency, bank, day, value.
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_nmonede', 'tmp_nmonede1');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_nmonede', NULL, 'codmoneda numeric, den_moneda varchar(50), simbol varchar(5), zecimale numeric, '
                        'sdenumire varchar(50), ssimbol varchar(5)'),
  ('tmp_nmonede1', NULL, 'codmoneda1 numeric, codmoneda numeric, codbanca numeric, data date, valoare numeric(15,6)');

CREATE FUNCTION pkg_monede_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nmonede;
  DELETE FROM pg_temp.tmp_nmonede1;
  INSERT INTO pg_temp.tmp_nmonede
    SELECT codmoneda, den_moneda, simbol, zecimale, sdenumire, ssimbol FROM nmonede WHERE codmoneda = pcod;
  INSERT INTO pg_temp.tmp_nmonede1
    SELECT codmoneda1, codmoneda, codbank, DATE '1899-12-30' + zile::integer, valoare
      FROM nmonede1 WHERE codmoneda = pcod ORDER BY codbank, zile;
END $$;

CREATE FUNCTION pkg_monede_empty_monede_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nmonede;
  DELETE FROM pg_temp.tmp_nmonede1;
END $$;

CREATE FUNCTION pkg_monede_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nmonede;
  DELETE FROM pg_temp.tmp_nmonede1;
  INSERT INTO pg_temp.tmp_nmonede (codmoneda, zecimale) VALUES (0, 2);
END $$;

CREATE FUNCTION pkg_monede_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nmonede;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Moneda nu este incarcata (%s randuri in TMP_NMONEDE)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_nmonede;
  IF pnew = 1 OR COALESCE(m.codmoneda, 0) <= 0 THEN
    id := nextval('seq_nmonede');
    INSERT INTO nmonede (codmoneda, den_moneda, simbol, zecimale, sdenumire, ssimbol)
      VALUES (id, m.den_moneda, m.simbol, COALESCE(m.zecimale, 2), m.sdenumire, m.ssimbol);
  ELSE
    id := m.codmoneda;
    UPDATE nmonede SET den_moneda = m.den_moneda, simbol = m.simbol, zecimale = COALESCE(m.zecimale, 2),
                       sdenumire = m.sdenumire, ssimbol = m.ssimbol
     WHERE codmoneda = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Moneda %s nu mai exista', id));
    END IF;
  END IF;
  -- The rates are written whole: a date moved from one row to another must not collide with itself.
  DELETE FROM nmonede1 WHERE codmoneda = id;
  INSERT INTO nmonede1 (codmoneda1, codmoneda, codbank, zile, valoare)
    SELECT CASE WHEN COALESCE(t.codmoneda1, 0) > 0 THEN t.codmoneda1 ELSE nextval('seq_nmonede1') END,
           id, COALESCE(t.codbanca, 0), t.data - DATE '1899-12-30', t.valoare
      FROM pg_temp.tmp_nmonede1 t WHERE t.data IS NOT NULL AND t.valoare IS NOT NULL;
  precid := id;
END $$;

CREATE FUNCTION pkg_monede_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM nmonede1 WHERE codmoneda = pcod;
  DELETE FROM nmonede WHERE codmoneda = pcod;
END $$;

CREATE FUNCTION pkg_monede_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nmonede WHERE codmoneda = pcod FOR UPDATE NOWAIT;
END $$;

CREATE FUNCTION pkg_monede_get_simbol_moneda(quelvar_result INOUT varchar, pcod INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT simbol FROM nmonede WHERE codmoneda = pcod)::varchar, pcod
$$;

-- How many other currencies carry the symbol.
CREATE FUNCTION pkg_monede_testunicitatesimbol(quelvar_result INOUT numeric, psimbol INOUT varchar, pcod INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT count(*) FROM nmonede WHERE upper(simbol) = upper(psimbol) AND codmoneda <> COALESCE(pcod, 0))::numeric,
         psimbol, pcod
$$;
