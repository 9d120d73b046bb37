-- The unit card's remarks, external code, EANCOM and Intrastat names of a unit and of its secondary units, kept
-- at the end of the stored tables (their working copies take the same shape), and the unit's save writing them.
-- Nothing here commits.
ALTER TABLE num ADD COLUMN IF NOT EXISTS obs varchar(100), ADD COLUMN IF NOT EXISTS codextern varchar(30),
  ADD COLUMN IF NOT EXISTS den_eancom varchar(30), ADD COLUMN IF NOT EXISTS den_intrastat varchar(20);
ALTER TABLE num1 ADD COLUMN IF NOT EXISTS den_eancom varchar(30), ADD COLUMN IF NOT EXISTS den_intrastat varchar(20);

CREATE OR REPLACE FUNCTION pkg_um_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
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
                 paritateumsaft = m.paritateumsaft, actualizeazaarticole = 0, obs = m.obs,
                 codextern = m.codextern, den_eancom = m.den_eancom, den_intrastat = m.den_intrastat
   WHERE codum = id;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Unitatea %s nu mai exista', id));
  END IF;
  UPDATE pg_temp.tmp_num1 SET codum1 = nextval('seq_num1') WHERE COALESCE(codum1, 0) <= 0;
  DELETE FROM num1 d WHERE d.codum = id AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_num1 t WHERE t.codum1 = d.codum1);
  INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport, codumsaft, paritateumsaft, obs, codextern,
                    inactiv, den_eancom, den_intrastat)
    SELECT t.codum1, id, t.den_um1, t.zecimale, COALESCE(t.secundara, 1), t.raport, COALESCE(t.codumsaft, 0),
           t.paritateumsaft, t.obs, t.codextern, COALESCE(t.inactiv, 0), t.den_eancom, t.den_intrastat
      FROM pg_temp.tmp_num1 t
  ON CONFLICT (codum1) DO UPDATE SET den_um1 = EXCLUDED.den_um1, zecimale = EXCLUDED.zecimale,
    secundara = EXCLUDED.secundara, raport = EXCLUDED.raport, codumsaft = EXCLUDED.codumsaft,
    paritateumsaft = EXCLUDED.paritateumsaft, obs = EXCLUDED.obs, codextern = EXCLUDED.codextern,
    inactiv = EXCLUDED.inactiv, den_eancom = EXCLUDED.den_eancom, den_intrastat = EXCLUDED.den_intrastat;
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
