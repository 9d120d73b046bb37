-- Units of measure: a main unit (NUM) with its related units (NUM1; the row with SECUNDARA 0 stands for the
-- main unit itself), a physical kind with its coefficient, and the SAF-T unit each corresponds to. TMP_NUM and
-- TMP_NUM1 keep the shape of the stored tables (the retail sync copies them whole); PKG_UM writes a main unit
-- with its related ones back, PKG_UMSEC one related unit alone. Nothing here commits.

ALTER TABLE num ADD COLUMN IF NOT EXISTS tipum numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS coef numeric(15,6) DEFAULT 0;
ALTER TABLE num ADD COLUMN IF NOT EXISTS tip varchar(20), ADD COLUMN IF NOT EXISTS zecimale numeric DEFAULT 2,
  ADD COLUMN IF NOT EXISTS codumsaft numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS paritateumsaft numeric(15,6),
  ADD COLUMN IF NOT EXISTS actualizeazaarticole numeric DEFAULT 0;
ALTER TABLE num1 ADD COLUMN IF NOT EXISTS codumsaft numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS paritateumsaft numeric(15,6), ADD COLUMN IF NOT EXISTS obs varchar(100),
  ADD COLUMN IF NOT EXISTS codextern varchar(30), ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_num START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_num1 START 1000;

-- The related units of the session's main unit (the unit chooser sets it) with their parity; packaging
-- units are the secondary ones.
CREATE OR REPLACE VIEW v_umsec AS
  SELECT u.codum1, u.den_um1, u.raport AS paritate, u.zecimale, u.codum, COALESCE(u.secundara, 0) AS secundara, u.obs
  FROM num1 u
  WHERE u.codum = COALESCE(NULLIF(qlv_get_global('UMPRINCIPALA'), '')::numeric, 0);
CREATE OR REPLACE VIEW v_umambalare AS
  SELECT codum1, den_um1, paritate, zecimale, codum, secundara, obs FROM v_umsec WHERE secundara = 1;

-- The main unit with its related units.
CREATE FUNCTION pkg_um_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_num;
  DELETE FROM pg_temp.tmp_num1;
  INSERT INTO pg_temp.tmp_num SELECT * FROM num WHERE codum = pcod;
  INSERT INTO pg_temp.tmp_num1 SELECT * FROM num1 WHERE codum = pcod ORDER BY codum1;
END $$;

CREATE FUNCTION pkg_um_empty_um_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_num;
  DELETE FROM pg_temp.tmp_num1;
END $$;

CREATE FUNCTION pkg_um_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_num;
  DELETE FROM pg_temp.tmp_num1;
  INSERT INTO pg_temp.tmp_num (codum, tipum, codumsaft, actualizeazaarticole) VALUES (0, 0, 0, 0);
END $$;

-- A changed kind or coefficient recomputes, when asked, the mass or volume of the goods counted in the unit.
CREATE FUNCTION pkg_um_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_num;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Unitatea nu este incarcata (%s randuri in TMP_NUM)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_num;
  IF pnew = 1 OR COALESCE(m.codum, 0) <= 0 THEN
    id := nextval('seq_num');
    INSERT INTO num (codum, den_um) VALUES (id, m.den_um);
  ELSE
    id := m.codum;
  END IF;
  UPDATE num SET den_um = m.den_um, simbol = m.simbol, tip = m.tip, zecimale = m.zecimale,
                 tipum = COALESCE(m.tipum, 0), coef = m.coef, codumsaft = COALESCE(m.codumsaft, 0),
                 paritateumsaft = m.paritateumsaft, actualizeazaarticole = 0
   WHERE codum = id;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Unitatea %s nu mai exista', id));
  END IF;
  UPDATE pg_temp.tmp_num1 SET codum1 = nextval('seq_num1') WHERE COALESCE(codum1, 0) <= 0;
  DELETE FROM num1 d WHERE d.codum = id AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_num1 t WHERE t.codum1 = d.codum1);
  INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport, codumsaft, paritateumsaft, obs, codextern,
                    inactiv)
    SELECT t.codum1, id, t.den_um1, t.zecimale, COALESCE(t.secundara, 1), t.raport, COALESCE(t.codumsaft, 0),
           t.paritateumsaft, t.obs, t.codextern, COALESCE(t.inactiv, 0)
      FROM pg_temp.tmp_num1 t
  ON CONFLICT (codum1) DO UPDATE SET den_um1 = EXCLUDED.den_um1, zecimale = EXCLUDED.zecimale,
    secundara = EXCLUDED.secundara, raport = EXCLUDED.raport, codumsaft = EXCLUDED.codumsaft,
    paritateumsaft = EXCLUDED.paritateumsaft, obs = EXCLUDED.obs, codextern = EXCLUDED.codextern,
    inactiv = EXCLUDED.inactiv;
  -- the unit's own related row
  IF NOT EXISTS (SELECT 1 FROM num1 WHERE codum = id AND COALESCE(secundara, 0) = 0) THEN
    INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport)
      VALUES (nextval('seq_num1'), id, m.den_um, m.zecimale, 0, 1);
  END IF;
  IF COALESCE(m.actualizeazaarticole, 0) = 1 THEN
    UPDATE nartobj o SET masa = CASE WHEN m.tipum = 1 THEN m.coef ELSE o.masa END,
                         volum = CASE WHEN m.tipum = 2 THEN m.coef ELSE o.volum END
     WHERE o.codarticol IN (SELECT a.codarticol FROM nart a WHERE a.codum = id AND COALESCE(a.tipart, 0) = 0);
  END IF;
  precid := id;
END $$;

CREATE FUNCTION pkg_um_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM nart WHERE codum = pcod) THEN
    PERFORM qlv_eroare('Unitatea de masura este folosita la articole');
  END IF;
  DELETE FROM num1 WHERE codum = pcod;
  DELETE FROM num WHERE codum = pcod;
END $$;

CREATE FUNCTION pkg_um_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM num WHERE codum = pcod FOR UPDATE NOWAIT;
END $$;

-- One related unit alone.
CREATE FUNCTION pkg_umsec_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_num1;
  INSERT INTO pg_temp.tmp_num1 SELECT * FROM num1 WHERE codum1 = pcod;
END $$;

CREATE FUNCTION pkg_umsec_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_num1;
  INSERT INTO pg_temp.tmp_num1 (codum1, secundara, raport, zecimale) VALUES (0, 1, 1, 2);
END $$;

CREATE FUNCTION pkg_umsec_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_num1;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Unitatea nu este incarcata (%s randuri in TMP_NUM1)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_num1;
  IF NOT EXISTS (SELECT 1 FROM num WHERE codum = m.codum) THEN
    PERFORM qlv_eroare(format('Unitatea principala %s nu exista', COALESCE(m.codum::text, 'NULL')));
  END IF;
  IF pnew = 1 OR COALESCE(m.codum1, 0) <= 0 THEN
    id := nextval('seq_num1');
    INSERT INTO num1 (codum1, codum) VALUES (id, m.codum);
  ELSE
    id := m.codum1;
  END IF;
  UPDATE num1 SET codum = m.codum, den_um1 = m.den_um1, zecimale = m.zecimale, secundara = COALESCE(m.secundara, 1),
                  raport = m.raport, codumsaft = COALESCE(m.codumsaft, 0), paritateumsaft = m.paritateumsaft,
                  obs = m.obs, codextern = m.codextern, inactiv = COALESCE(m.inactiv, 0)
   WHERE codum1 = id;
  precid := id;
END $$;

CREATE FUNCTION pkg_umsec_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM num1 WHERE codum1 = pcod;
END $$;

CREATE FUNCTION pkg_umsec_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM num1 WHERE codum1 = pcod FOR UPDATE NOWAIT;
END $$;

CREATE FUNCTION pkg_umsec_getdenum(quelvar_result INOUT varchar, pcod INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT den_um FROM num WHERE codum = pcod)::varchar, pcod
$$;

CREATE FUNCTION pkg_umsec_getcodumprincipala(quelvar_result INOUT numeric, pcod INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT codum FROM num1 WHERE codum1 = pcod), pcod
$$;

CREATE FUNCTION pkg_umsec_getinfoumsec(pcod INOUT numeric, pden INOUT varchar, pparitate INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT pcod, (SELECT den_um1 FROM num1 WHERE codum1 = pcod)::varchar, (SELECT raport FROM num1 WHERE codum1 = pcod)
$$;

-- The default related unit of a main unit: its own row.
CREATE FUNCTION pkg_umsec_getinfoumimplicita(pcodum INOUT numeric, pcodum1 INOUT numeric, pden INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT pcodum, u.codum1, u.den_um1::varchar
    FROM (SELECT NULL) x
    LEFT JOIN LATERAL (SELECT codum1, den_um1 FROM num1 WHERE codum = pcodum ORDER BY COALESCE(secundara, 0), codum1
                        LIMIT 1) u ON true
$$;
