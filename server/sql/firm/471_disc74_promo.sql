-- Promotions as the automatic discounts read them: the header's kinds, period, service mode and thresholds, the
-- condition lines' percent, value and class, the partners' classes and priority, the subunits and thresholds.
-- The workstation's take-over copies these tables whole, so both servers load the same shape. The older columns
-- the workstation and the stock panel read (activ, datastop, discount, codpart, codsubunit) stay as they are.
ALTER TABLE promo ADD COLUMN IF NOT EXISTS tipdoc numeric DEFAULT 56, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS carnetdoc numeric, ADD COLUMN IF NOT EXISTS prefixdoc varchar(10),
  ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS dataend date,
  ADD COLUMN IF NOT EXISTS orastart varchar(5) DEFAULT '00:00', ADD COLUMN IF NOT EXISTS orastop varchar(5) DEFAULT '23:59',
  ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS codlocatie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codfiscal numeric, ADD COLUMN IF NOT EXISTS codpersc numeric,
  ADD COLUMN IF NOT EXISTS moneda numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tippromotie numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipconditie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS demana numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS praguri numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tipclasep numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipservire numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS exclaltepromo numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pretcuamanunt numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS conf_active numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valmin numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS cantmin numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS datacreare date;
ALTER TABLE promo1 ADD COLUMN IF NOT EXISTS codclasea numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS umsec numeric,
  ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS cant_max numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantoptim numeric(15,5), ADD COLUMN IF NOT EXISTS pret numeric(15,4),
  ADD COLUMN IF NOT EXISTS procdisc numeric(9,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS valdisc numeric(15,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valmin numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS zilec numeric,
  ADD COLUMN IF NOT EXISTS grupapret varchar(5), ADD COLUMN IF NOT EXISTS tiplimita numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tg_max date, ADD COLUMN IF NOT EXISTS zile_exp numeric,
  ADD COLUMN IF NOT EXISTS cuechivalente numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS selectie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pearticol numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codarticol numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS modaplic numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codexternart varchar(30),
  ADD COLUMN IF NOT EXISTS indexlocal numeric;
-- a gift of the whole promotion belongs to no condition line (CODPROMO1 = 0)
ALTER TABLE promo1cadou DROP CONSTRAINT IF EXISTS fk_promo1cadou_promo1;
ALTER TABLE promo1cadou ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valmin numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS cantmin numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tiplimita numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS tg_max date,
  ADD COLUMN IF NOT EXISTS zile_exp numeric, ADD COLUMN IF NOT EXISTS indexlocal numeric;
ALTER TABLE promo1ser ADD COLUMN IF NOT EXISTS indexlocal numeric;
ALTER TABLE promo1cadouser ADD COLUMN IF NOT EXISTS indexlocal numeric;
ALTER TABLE promopart ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS codlocatie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codfiscal numeric, ADD COLUMN IF NOT EXISTS codpersc numeric,
  ADD COLUMN IF NOT EXISTS codclasep numeric, ADD COLUMN IF NOT EXISTS prioritar numeric DEFAULT 0;
ALTER TABLE promosub ADD COLUMN IF NOT EXISTS subunitatea numeric;
ALTER TABLE promoprag ADD COLUMN IF NOT EXISTS valmin numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantmin numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS procdisc numeric(9,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valdisc numeric(15,4) DEFAULT 0;

-- The promotion card's working tables: the stored columns, then the names the card shows.
CREATE SEQUENCE IF NOT EXISTS seq_promo START 100000;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_promo', 'promo', NULL),
  ('tmp_promo1', 'promo1', 'paritate numeric DEFAULT 1, denobiect varchar(200), denum varchar(30), '
    'auxlimita varchar(50), objcuatrib numeric, proctva numeric, codextern varchar(30), codintern varchar(30)'),
  ('tmp_promo1cadou', 'promo1cadou', 'paritate numeric DEFAULT 1, denobiect varchar(200), denum varchar(30), '
    'auxlimita varchar(50)'),
  ('tmp_promo1ser', 'promo1ser', NULL),
  ('tmp_promo1cadouser', 'promo1cadouser', NULL),
  ('tmp_promopart', 'promopart', 'denumire varchar(200), den_sediu varchar(200), den_codfiscal varchar(50), '
    'den_persc varchar(100)'),
  ('tmp_promosub', 'promosub', 'denumire varchar(100), indexlocal numeric'),
  ('tmp_promoprag', 'promoprag', 'indexlocal numeric')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_promo_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t varchar;
BEGIN
  FOREACH t IN ARRAY ARRAY['tmp_promo', 'tmp_promo1', 'tmp_promo1cadou', 'tmp_promo1ser', 'tmp_promo1cadouser',
                           'tmp_promopart', 'tmp_promosub', 'tmp_promoprag'] LOOP
    CALL create_qlv_temp(t);
    EXECUTE format('DELETE FROM pg_temp.%I', t);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_promo_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_promo_empty_temptables();
  INSERT INTO pg_temp.tmp_promo SELECT * FROM promo WHERE codpromo = pcod;
  INSERT INTO pg_temp.tmp_promo1 SELECT l.*, 1, o.denumire FROM promo1 l LEFT JOIN nartobj o ON o.codobiect = l.codobiect
   WHERE l.codpromo = pcod;
  INSERT INTO pg_temp.tmp_promo1cadou SELECT c.*, 1, o.denumire FROM promo1cadou c
    LEFT JOIN nartobj o ON o.codobiect = c.codobiect WHERE c.codpromo = pcod;
  INSERT INTO pg_temp.tmp_promo1ser SELECT s.* FROM promo1ser s JOIN promo1 l ON l.codpromo1 = s.codpromo1
   WHERE l.codpromo = pcod;
  INSERT INTO pg_temp.tmp_promo1cadouser SELECT s.* FROM promo1cadouser s JOIN promo1cadou c ON c.codcadou = s.codcadou
   WHERE c.codpromo = pcod;
  INSERT INTO pg_temp.tmp_promopart SELECT p.*, n.den_part FROM promopart p LEFT JOIN npart n ON n.codpart = p.partener
   WHERE p.codpromo = pcod;
  INSERT INTO pg_temp.tmp_promosub SELECT s.*, n.den_subunit FROM promosub s
    LEFT JOIN nsubunit n ON n.codsubunit = s.subunitatea WHERE s.codpromo = pcod;
  INSERT INTO pg_temp.tmp_promoprag SELECT * FROM promoprag WHERE codpromo = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_promo_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_promo_empty_temptables();
  INSERT INTO pg_temp.tmp_promo (codpromo, denumire) VALUES (0, '');
END $$;

CREATE OR REPLACE FUNCTION pkg_promo_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM promo WHERE codpromo = pcod FOR UPDATE NOWAIT;
END $$;

-- The promotion written whole. Lines the card numbered itself get codes of their own and the rows that point at
-- them follow; a gift of the whole promotion keeps CODPROMO1 = 0.
CREATE OR REPLACE FUNCTION pkg_promo_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vechi numeric;
  id numeric;
  c text;
BEGIN
  SELECT codpromo INTO vechi FROM pg_temp.tmp_promo LIMIT 1;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_promo') ELSE vechi END;
  -- the older columns the workstation and the stock panel read follow the new ones
  UPDATE pg_temp.tmp_promo SET codpromo = id, denumire = COALESCE(NULLIF(denumire, ''), 'Promotie ' || id),
         activ = COALESCE(operat, 1), datastop = dataend;
  CREATE TEMP TABLE IF NOT EXISTS tmp_promo_map (vechi numeric, nou numeric, tip numeric);
  DELETE FROM pg_temp.tmp_promo_map;
  INSERT INTO pg_temp.tmp_promo_map
    SELECT codpromo1, CASE WHEN codpromo1 IN (SELECT codpromo1 FROM promo1 WHERE codpromo = id) THEN codpromo1
                           ELSE nextval('seq_promo') END, 1 FROM pg_temp.tmp_promo1;
  INSERT INTO pg_temp.tmp_promo_map
    SELECT codcadou, CASE WHEN codcadou IN (SELECT codcadou FROM promo1cadou WHERE codpromo = id) THEN codcadou
                          ELSE nextval('seq_promo') END, 2 FROM pg_temp.tmp_promo1cadou;
  DELETE FROM promo1cadouser WHERE codcadou IN (SELECT codcadou FROM promo1cadou WHERE codpromo = id);
  DELETE FROM promo1cadou WHERE codpromo = id;
  DELETE FROM promo1ser WHERE codpromo1 IN (SELECT codpromo1 FROM promo1 WHERE codpromo = id);
  DELETE FROM promo1 WHERE codpromo = id;
  DELETE FROM promopart WHERE codpromo = id;
  DELETE FROM promosub WHERE codpromo = id;
  DELETE FROM promoprag WHERE codpromo = id;
  SELECT string_agg(quote_ident(column_name), ', ' ORDER BY ordinal_position) INTO c
    FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = 'promo';
  EXECUTE format('INSERT INTO promo (%s) SELECT %s FROM pg_temp.tmp_promo LIMIT 1 '
                 'ON CONFLICT (codpromo) DO NOTHING', c, c);
  EXECUTE format('UPDATE promo p SET (%s) = (SELECT %s FROM pg_temp.tmp_promo LIMIT 1) WHERE p.codpromo = $1', c, c)
    USING id;
  UPDATE pg_temp.tmp_promo1 t SET codpromo1 = m.nou, codpromo = id FROM pg_temp.tmp_promo_map m
   WHERE m.tip = 1 AND m.vechi = t.codpromo1;
  UPDATE pg_temp.tmp_promo1ser t SET codpromo1 = m.nou FROM pg_temp.tmp_promo_map m
   WHERE m.tip = 1 AND m.vechi = t.codpromo1;
  UPDATE pg_temp.tmp_promo1cadou t SET codpromo1 = COALESCE((SELECT m.nou FROM pg_temp.tmp_promo_map m
                                                             WHERE m.tip = 1 AND m.vechi = t.codpromo1), 0);
  UPDATE pg_temp.tmp_promo1cadou t SET codcadou = m.nou, codpromo = id FROM pg_temp.tmp_promo_map m
   WHERE m.tip = 2 AND m.vechi = t.codcadou;
  UPDATE pg_temp.tmp_promo1cadouser t SET codcadou = m.nou FROM pg_temp.tmp_promo_map m
   WHERE m.tip = 2 AND m.vechi = t.codcadou;
  PERFORM pkg_promo_copiaza('promo1', 'WHERE codobiect IS NOT NULL OR codclasea IS NOT NULL');
  PERFORM pkg_promo_copiaza('promo1ser', '');
  PERFORM pkg_promo_copiaza('promo1cadou', '');
  PERFORM pkg_promo_copiaza('promo1cadouser', '');
  UPDATE pg_temp.tmp_promopart SET codpromo = id, codpromopart = CASE WHEN codpromopart > 0 THEN codpromopart ELSE nextval('seq_promo') END;
  UPDATE pg_temp.tmp_promosub SET codpromo = id, codsubunit = subunitatea, codpromosub = CASE WHEN codpromosub > 0 THEN codpromosub ELSE nextval('seq_promo') END;
  UPDATE pg_temp.tmp_promoprag SET codpromo = id, codpromoprag = CASE WHEN codpromoprag > 0 THEN codpromoprag ELSE nextval('seq_promo') END;
  PERFORM pkg_promo_copiaza('promopart', '');
  PERFORM pkg_promo_copiaza('promosub', '');
  PERFORM pkg_promo_copiaza('promoprag', '');
  precid := id;
END $$;

-- The rows of a working table into its stored table, column by column of the stored one.
CREATE OR REPLACE FUNCTION pkg_promo_copiaza(ptabela text, pfiltru text) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  SELECT string_agg(quote_ident(column_name), ', ' ORDER BY ordinal_position) INTO c
    FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = ptabela;
  EXECUTE format('INSERT INTO %I (%s) SELECT %s FROM pg_temp.%I %s', ptabela, c, c, 'tmp_' || ptabela, pfiltru);
END $$;

CREATE OR REPLACE FUNCTION pkg_promo_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM promo1cadouser WHERE codcadou IN (SELECT codcadou FROM promo1cadou WHERE codpromo = pcod);
  DELETE FROM promo1cadou WHERE codpromo = pcod;
  DELETE FROM promo1ser WHERE codpromo1 IN (SELECT codpromo1 FROM promo1 WHERE codpromo = pcod);
  DELETE FROM promo1 WHERE codpromo = pcod;
  DELETE FROM promopart WHERE codpromo = pcod;
  DELETE FROM promosub WHERE codpromo = pcod;
  DELETE FROM promoprag WHERE codpromo = pcod;
  DELETE FROM promo WHERE codpromo = pcod;
END $$;

CREATE OR REPLACE VIEW v_lista_promo AS
  SELECT p.codpromo, p.tipdoc, p.nrdoc, p.datastart, p.dataend, p.demana, p.tippromotie, p.tipconditie, p.operat,
         p.anulat, p.obs
    FROM promo p;
