-- The cash-register nomenclature edited the nomenclature way: the client loads one register with the units it
-- serves, its VAT codes and the payment names of its model into TMP_NCASEMARCAT and its three detail tables, edits
-- them there and PKG_NOMCASEMARCAT writes them back. The client reads the working tables by column name.
-- Nothing here commits.

CREATE SEQUENCE IF NOT EXISTS seq_ncasemarcat START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ncasemarcat1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_tipuriplati START 1000;

-- The payment names get a leading key of their own; a model's mode stays unique.
DO $$
BEGIN
  IF (SELECT attname FROM pg_attribute WHERE attrelid = 'tipuriplati'::regclass AND attnum > 0 AND NOT attisdropped
       ORDER BY attnum LIMIT 1) <> 'codtipuriplati' THEN
    CREATE TABLE tipuriplati_nou (
      codtipuriplati numeric PRIMARY KEY DEFAULT nextval('seq_tipuriplati'),
      tipcasa numeric NOT NULL,
      tipplata numeric NOT NULL,
      denplata varchar(50),
      invizibil numeric DEFAULT 0,
      CONSTRAINT tipuriplati_tipcasa_tipplata UNIQUE (tipcasa, tipplata)
    );
    INSERT INTO tipuriplati_nou (tipcasa, tipplata, denplata, invizibil)
      SELECT tipcasa, tipplata, denplata, COALESCE(invizibil, 0) FROM tipuriplati ORDER BY tipcasa, tipplata;
    DROP TABLE tipuriplati;
    ALTER TABLE tipuriplati_nou RENAME TO tipuriplati;
  END IF;
END $$;

ALTER TABLE ncasemarcat1 ALTER COLUMN codcasemarcat1 SET DEFAULT nextval('seq_ncasemarcat1');
-- the unit's name as the register's grid shows it; loaded again from the unit, so a renamed unit shows its new name
ALTER TABLE ncasemarcat1 ADD COLUMN IF NOT EXISTS dengestiune varchar(100);

DELETE FROM qlv_temp_def WHERE nume IN ('tmp_ncasemarcat', 'tmp_ncasemarcat1', 'tmp_ncasemarcat2', 'tmp_tipuriplati');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ncasemarcat', NULL, 'codcasemarcat numeric, denumire varchar(100), numar numeric, port numeric, tip numeric, '
                            'model numeric, lungimetext numeric, tipdriver numeric, rata numeric, '
                            'codfiscal varchar(30), tipinfoart numeric, textpromo varchar(4000), subunitatea numeric, '
                            'nrmaxplu numeric, codbarecantar numeric, plumaxcantar numeric, gestdesttransf numeric, '
                            'codioartdesttransf numeric, codcarnettransf numeric'),
  ('tmp_ncasemarcat1', NULL, 'codcasemarcat1 numeric, codcasemarcat numeric, codgestiune numeric, '
                             'dengestiune varchar(100)'),
  ('tmp_ncasemarcat2', NULL, 'codcasemarcat2 numeric, codcasemarcat numeric, procent_tva numeric, paramcasa varchar(10)'),
  ('tmp_tipuriplati', NULL, 'codtipuriplati numeric, tipcasa numeric, tipplata numeric, denplata varchar(50), '
                            'invizibil numeric');

CREATE FUNCTION pkg_nomcasemarcat_empty_casemarcat_temptables() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ncasemarcat;
  DELETE FROM pg_temp.tmp_ncasemarcat1;
  DELETE FROM pg_temp.tmp_ncasemarcat2;
  DELETE FROM pg_temp.tmp_tipuriplati;
END $$;

-- One VAT row for every rate of the firm the register has no row for yet, highest rate first. Each gets its key
-- now: the client writes its edits of a loaded row back by that key.
CREATE FUNCTION pkg_nomcasemarcat_cote_lipsa(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT DISTINCT procent FROM ntva
            WHERE procent IS NOT NULL
              AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_ncasemarcat2 t WHERE t.procent_tva = ntva.procent)
            ORDER BY procent DESC LOOP
    INSERT INTO pg_temp.tmp_ncasemarcat2 (codcasemarcat2, codcasemarcat, procent_tva, paramcasa)
      VALUES (nextval('seq_ncasemarcat2'), pcod, r.procent, NULL);
  END LOOP;
END $$;

CREATE FUNCTION pkg_nomcasemarcat_sp_gotorecord(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomcasemarcat_empty_casemarcat_temptables();
  INSERT INTO pg_temp.tmp_ncasemarcat (codcasemarcat, denumire, numar, port, tip, model, lungimetext, tipdriver, rata,
                                       codfiscal, tipinfoart, textpromo, subunitatea, nrmaxplu, codbarecantar,
                                       plumaxcantar, gestdesttransf, codioartdesttransf, codcarnettransf)
    SELECT codcasemarcat, denumire, numar, port, tip, model, lungimetext, tipdriver, rata, codfiscal, tipinfoart,
           textpromo, subunitatea, nrmaxplu, codbarecantar, plumaxcantar, gestdesttransf, codioartdesttransf,
           codcarnettransf
      FROM ncasemarcat WHERE codcasemarcat = pcod;
  INSERT INTO pg_temp.tmp_ncasemarcat1 (codcasemarcat1, codcasemarcat, codgestiune, dengestiune)
    SELECT c.codcasemarcat1, c.codcasemarcat, c.codgestiune, COALESCE(g.den_gest, c.dengestiune)
      FROM ncasemarcat1 c LEFT JOIN ngest g ON g.codgest = c.codgestiune
     WHERE c.codcasemarcat = pcod ORDER BY c.codcasemarcat1;
  INSERT INTO pg_temp.tmp_ncasemarcat2 (codcasemarcat2, codcasemarcat, procent_tva, paramcasa)
    SELECT codcasemarcat2, codcasemarcat, procent_tva, paramcasa FROM ncasemarcat2
     WHERE codcasemarcat = pcod ORDER BY codcasemarcat2;
  IF EXISTS (SELECT 1 FROM pg_temp.tmp_ncasemarcat) THEN
    PERFORM pkg_nomcasemarcat_cote_lipsa(pcod);
  END IF;
  INSERT INTO pg_temp.tmp_tipuriplati (codtipuriplati, tipcasa, tipplata, denplata, invizibil)
    SELECT p.codtipuriplati, p.tipcasa, p.tipplata, p.denplata, COALESCE(p.invizibil, 0)
      FROM tipuriplati p JOIN ncasemarcat c ON COALESCE(c.tip, 0) = p.tipcasa
     WHERE c.codcasemarcat = pcod AND p.tipplata > 0 ORDER BY p.tipplata;
END $$;

CREATE FUNCTION pkg_nomcasemarcat_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_nomcasemarcat_empty_casemarcat_temptables();
  INSERT INTO pg_temp.tmp_ncasemarcat (codcasemarcat, tip, model, lungimetext, tipdriver, tipinfoart, nrmaxplu,
                                       codbarecantar)
    VALUES (0, 0, 0, 0, 0, 0, 0, 0);
  PERFORM pkg_nomcasemarcat_cote_lipsa(0);
END $$;

CREATE FUNCTION pkg_nomcasemarcat_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_ncasemarcat;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Casa de marcat nu este incarcata (%s randuri in TMP_NCASEMARCAT)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_ncasemarcat;
  IF pnew = 1 OR COALESCE(m.codcasemarcat, 0) <= 0 THEN
    id := nextval('seq_ncasemarcat');
    INSERT INTO ncasemarcat (codcasemarcat) VALUES (id);
  ELSE
    id := m.codcasemarcat;
  END IF;
  UPDATE ncasemarcat SET denumire = m.denumire, numar = m.numar, port = m.port, tip = COALESCE(m.tip, 0),
                         model = m.model, lungimetext = m.lungimetext, tipdriver = m.tipdriver, rata = m.rata,
                         codfiscal = m.codfiscal, tipinfoart = m.tipinfoart, textpromo = m.textpromo,
                         subunitatea = m.subunitatea, nrmaxplu = m.nrmaxplu, codbarecantar = m.codbarecantar,
                         plumaxcantar = m.plumaxcantar, gestdesttransf = m.gestdesttransf,
                         codioartdesttransf = m.codioartdesttransf, codcarnettransf = m.codcarnettransf
   WHERE codcasemarcat = id;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Casa de marcat %s nu mai exista', id));
  END IF;
  -- The details are written whole: the rows loaded first, in their order, then those added (no key yet).
  DELETE FROM ncasemarcat1 WHERE codcasemarcat = id;
  INSERT INTO ncasemarcat1 (codcasemarcat1, codcasemarcat, codgestiune, dengestiune)
    SELECT CASE WHEN COALESCE(t.codcasemarcat1, 0) > 0 THEN t.codcasemarcat1 ELSE nextval('seq_ncasemarcat1') END,
           id, t.codgestiune, COALESCE(g.den_gest, t.dengestiune)
      FROM pg_temp.tmp_ncasemarcat1 t LEFT JOIN ngest g ON g.codgest = t.codgestiune
     WHERE COALESCE(t.codgestiune, 0) <> 0
     ORDER BY COALESCE(t.codcasemarcat1, 0) <= 0, t.codcasemarcat1;
  DELETE FROM ncasemarcat2 WHERE codcasemarcat = id;
  INSERT INTO ncasemarcat2 (codcasemarcat2, codcasemarcat, procent_tva, paramcasa)
    SELECT CASE WHEN COALESCE(t.codcasemarcat2, 0) > 0 THEN t.codcasemarcat2 ELSE nextval('seq_ncasemarcat2') END,
           id, t.procent_tva, NULLIF(t.paramcasa, '')
      FROM pg_temp.tmp_ncasemarcat2 t
     ORDER BY COALESCE(t.codcasemarcat2, 0) <= 0, t.codcasemarcat2, t.procent_tva DESC;
  -- The payment names belong to the model: those of the register's model (and of a model the rows were laid
  -- out for) are replaced by the edited rows.
  DELETE FROM tipuriplati
   WHERE tipcasa = COALESCE(m.tip, 0) OR tipcasa IN (SELECT COALESCE(t.tipcasa, 0) FROM pg_temp.tmp_tipuriplati t);
  INSERT INTO tipuriplati (codtipuriplati, tipcasa, tipplata, denplata, invizibil)
    SELECT nextval('seq_tipuriplati'), COALESCE(t.tipcasa, 0), t.tipplata, t.denplata, COALESCE(t.invizibil, 0)
      FROM pg_temp.tmp_tipuriplati t WHERE t.tipplata > 0 ORDER BY t.tipcasa, t.tipplata;
  precid := id;
END $$;

CREATE FUNCTION pkg_nomcasemarcat_sp_deleterecord(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM ncasemarcat1 WHERE codcasemarcat = pcod;
  DELETE FROM ncasemarcat2 WHERE codcasemarcat = pcod;
  DELETE FROM ncasemarcat WHERE codcasemarcat = pcod;
END $$;

CREATE FUNCTION pkg_nomcasemarcat_sp_lockrecord(pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ncasemarcat WHERE codcasemarcat = pcod FOR UPDATE NOWAIT;
END $$;
