-- Partner locations with their routes and coordinates, the firm's localities, counties and countries as
-- edited nomenclatures, the zones, and the delivery and visiting routes with the package that saves a route's
-- stops (moving added locations off the route they were on). The location table's own shape belongs to the
-- location family; this file only adds the columns it reads.

ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS fax varchar(30), ADD COLUMN IF NOT EXISTS km numeric(10,2),
  ADD COLUMN IF NOT EXISTS codbankcont numeric, ADD COLUMN IF NOT EXISTS codgest numeric,
  ADD COLUMN IF NOT EXISTS codtipsediu numeric, ADD COLUMN IF NOT EXISTS codfiscal varchar(20),
  ADD COLUMN IF NOT EXISTS codagent numeric, ADD COLUMN IF NOT EXISTS codclient varchar(30),
  ADD COLUMN IF NOT EXISTS codcoresp numeric, ADD COLUMN IF NOT EXISTS codtraseu numeric,
  ADD COLUMN IF NOT EXISTS poztraseu numeric, ADD COLUMN IF NOT EXISTS codtraseu1 numeric,
  ADD COLUMN IF NOT EXISTS poztraseu1 numeric, ADD COLUMN IF NOT EXISTS latitudine varchar(30),
  ADD COLUMN IF NOT EXISTS longitudine varchar(30), ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS edi_exptip numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cod_codfiscal numeric,
  ADD COLUMN IF NOT EXISTS codpostal varchar(10), ADD COLUMN IF NOT EXISTS sediusocial numeric DEFAULT 0;
CREATE INDEX IF NOT EXISTS nagenda_codtraseu_ix ON nagenda (codtraseu);
CREATE INDEX IF NOT EXISTS nagenda_codtraseu1_ix ON nagenda (codtraseu1);

-- The location's row of user extension columns.
CREATE TABLE IF NOT EXISTS nagendaext (
  codnagendaext numeric PRIMARY KEY,
  codagenda numeric CONSTRAINT fk_nagendaext_nagenda REFERENCES nagenda ON DELETE CASCADE
);
CREATE SEQUENCE IF NOT EXISTS seq_nagendaext START 1000;

-- Contact persons as the contacts lookup shows them.
ALTER TABLE nperscontact ADD COLUMN IF NOT EXISTS codpart numeric, ADD COLUMN IF NOT EXISTS functie varchar(100),
  ADD COLUMN IF NOT EXISTS datanastere date, ADD COLUMN IF NOT EXISTS email varchar(200),
  ADD COLUMN IF NOT EXISTS telefon varchar(100);

-- Zones group localities; a zone may have a responsible person.
CREATE TABLE IF NOT EXISTS nzone (
  codzona numeric PRIMARY KEY,
  den_zona varchar(100)
);
ALTER TABLE nzone ADD COLUMN IF NOT EXISTS rzona varchar(100);

ALTER TABLE nlocalit ADD COLUMN IF NOT EXISTS densup varchar(100), ADD COLUMN IF NOT EXISTS tip varchar(30),
  ADD COLUMN IF NOT EXISTS codzona numeric, ADD COLUMN IF NOT EXISTS codpostal varchar(10),
  ADD COLUMN IF NOT EXISTS latitudine varchar(30), ADD COLUMN IF NOT EXISTS longitudine varchar(30),
  ADD COLUMN IF NOT EXISTS obs varchar(200);
ALTER TABLE ntari ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS codmoneda numeric,
  ADD COLUMN IF NOT EXISTS codlimba numeric, ADD COLUMN IF NOT EXISTS statcomunitar numeric DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_nlocalit START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_njudet START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ntari START 1000;

CREATE TABLE IF NOT EXISTS traseulivr (
  codtraseulivr numeric PRIMARY KEY,
  dentraseu varchar(100) NOT NULL,
  simboltraseu varchar(30),
  opriri numeric,
  ore numeric,
  minute numeric,
  tip numeric DEFAULT 0,
  lat numeric(14,8),
  lng numeric(14,8),
  adresa varchar(300),
  codlocalit numeric
);
CREATE SEQUENCE IF NOT EXISTS seq_traseulivr START 1;

-- Working tables: their column order is what the client reads by position. The localities' one is shaped
-- like the table (the retail synchronisation shares it), so its routines name their columns.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_njudet', NULL, 'codjudet numeric, den_judet varchar(100), simbauto varchar(5)'),
  ('tmp_ntari', NULL, 'codtara numeric, den_tara varchar(100), simbauto varchar(5), obs varchar(200), '
                      'codmoneda numeric, statcomunitar numeric, codlimba numeric'),
  ('tmp_traseulivr', NULL, 'codtraseulivr numeric, dentraseu varchar(100), simboltraseu varchar(30), opriri numeric, '
                           'ore numeric, minute numeric, tip numeric, lat numeric(14,8), lng numeric(14,8), '
                           'adresa varchar(300), codlocalit numeric'),
  ('tmp_nagenda_traseu', NULL, 'codagenda numeric, firma varchar(200), sediu varchar(200), ssoc numeric, '
                               'poztraseu numeric, lat numeric(14,8), lng numeric(14,8), zona varchar(100), '
                               'judet varchar(5), localitate varchar(100), adresa varchar(300), codpart numeric, '
                               'nou numeric, autonumbering numeric')
ON CONFLICT DO NOTHING;

-- Localities ----------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_localitati_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nlocalit;
  INSERT INTO pg_temp.tmp_nlocalit (codlocalit, den_localit, densup, tip, codjudet, codtara, codzona, siruta, codpostal,
                                    latitudine, longitudine, obs)
    SELECT codlocalit, den_localit, densup, tip, codjudet, codtara, codzona, siruta, codpostal, latitudine,
           longitudine, obs
      FROM nlocalit WHERE codlocalit = pcod;
END $$;
CREATE FUNCTION pkg_localitati_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nlocalit;
  INSERT INTO pg_temp.tmp_nlocalit (codlocalit) VALUES (0);
END $$;
CREATE FUNCTION pkg_localitati_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nlocalit;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Localitatea nu este incarcata (%s randuri in TMP_NLOCALIT)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_nlocalit;
  IF pnew = 1 OR COALESCE(m.codlocalit, 0) <= 0 THEN
    id := nextval('seq_nlocalit');
    INSERT INTO nlocalit (codlocalit, den_localit, densup, tip, codjudet, codtara, codzona, siruta, codpostal,
                          latitudine, longitudine, obs)
      VALUES (id, m.den_localit, m.densup, m.tip, NULLIF(m.codjudet, 0), NULLIF(m.codtara, 0), NULLIF(m.codzona, 0),
              m.siruta, m.codpostal, m.latitudine, m.longitudine, m.obs);
  ELSE
    id := m.codlocalit;
    UPDATE nlocalit SET den_localit = m.den_localit, densup = m.densup, tip = m.tip, codjudet = NULLIF(m.codjudet, 0),
                        codtara = NULLIF(m.codtara, 0), codzona = NULLIF(m.codzona, 0), siruta = m.siruta,
                        codpostal = m.codpostal, latitudine = m.latitudine, longitudine = m.longitudine, obs = m.obs
     WHERE codlocalit = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Localitatea %s nu mai exista', id));
    END IF;
  END IF;
  precid := id;
END $$;
CREATE FUNCTION pkg_localitati_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM nagenda WHERE codlocalit = pcod) THEN
    PERFORM qlv_eroare('Localitatea este folosita in adrese');
  END IF;
  DELETE FROM nlocalit WHERE codlocalit = pcod;
END $$;
CREATE FUNCTION pkg_localitati_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nlocalit WHERE codlocalit = pcod FOR UPDATE NOWAIT;
END $$;

-- Counties ------------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_judet_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_njudet;
  INSERT INTO pg_temp.tmp_njudet SELECT codjudet, den_judet, simbauto FROM njudet WHERE codjudet = pcod;
END $$;
CREATE FUNCTION pkg_judet_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_njudet;
  INSERT INTO pg_temp.tmp_njudet (codjudet) VALUES (0);
END $$;
CREATE FUNCTION pkg_judet_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_njudet LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Judetul nu este incarcat');
  END IF;
  IF pnew = 1 OR COALESCE(m.codjudet, 0) <= 0 THEN
    id := nextval('seq_njudet');
    INSERT INTO njudet (codjudet, den_judet, simbauto) VALUES (id, m.den_judet, m.simbauto);
  ELSE
    id := m.codjudet;
    UPDATE njudet SET den_judet = m.den_judet, simbauto = m.simbauto WHERE codjudet = id;
  END IF;
  precid := id;
END $$;
CREATE FUNCTION pkg_judet_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM nlocalit WHERE codjudet = pcod) THEN
    PERFORM qlv_eroare('Judetul are localitati');
  END IF;
  DELETE FROM njudet WHERE codjudet = pcod;
END $$;
CREATE FUNCTION pkg_judet_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM njudet WHERE codjudet = pcod FOR UPDATE NOWAIT;
END $$;

-- Countries -----------------------------------------------------------------------------------------------
CREATE FUNCTION pkg_tari_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ntari;
  INSERT INTO pg_temp.tmp_ntari
    SELECT codtara, den_tara, simbauto, obs, codmoneda, statcomunitar, codlimba FROM ntari WHERE codtara = pcod;
END $$;
CREATE FUNCTION pkg_tari_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_ntari;
  INSERT INTO pg_temp.tmp_ntari (codtara, statcomunitar) VALUES (0, 0);
END $$;
CREATE FUNCTION pkg_tari_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_ntari LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Tara nu este incarcata');
  END IF;
  IF pnew = 1 OR COALESCE(m.codtara, 0) <= 0 THEN
    id := nextval('seq_ntari');
    INSERT INTO ntari (codtara, den_tara, simbauto, obs, codmoneda, statcomunitar, codlimba)
      VALUES (id, m.den_tara, m.simbauto, m.obs, m.codmoneda, COALESCE(m.statcomunitar, 0), m.codlimba);
  ELSE
    id := m.codtara;
    UPDATE ntari SET den_tara = m.den_tara, simbauto = m.simbauto, obs = m.obs, codmoneda = m.codmoneda,
                     statcomunitar = COALESCE(m.statcomunitar, 0), codlimba = m.codlimba
     WHERE codtara = id;
  END IF;
  precid := id;
END $$;
CREATE FUNCTION pkg_tari_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM nlocalit WHERE codtara = pcod) THEN
    PERFORM qlv_eroare('Tara are localitati');
  END IF;
  DELETE FROM ntari WHERE codtara = pcod;
END $$;
CREATE FUNCTION pkg_tari_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM ntari WHERE codtara = pcod FOR UPDATE NOWAIT;
END $$;

-- Routes --------------------------------------------------------------------------------------------------
-- A route's stops: the start row (code 0, the route's own address and position) and then every location on
-- the route, in route order; listed locations without a position come last.
CREATE FUNCTION pkg_traseulivr_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t record;
BEGIN
  DELETE FROM pg_temp.tmp_traseulivr;
  DELETE FROM pg_temp.tmp_nagenda_traseu;
  INSERT INTO pg_temp.tmp_traseulivr
    SELECT codtraseulivr, dentraseu, simboltraseu, opriri, ore, minute, tip, lat, lng, adresa, codlocalit
      FROM traseulivr WHERE codtraseulivr = pcod;
  SELECT * INTO t FROM traseulivr WHERE codtraseulivr = pcod;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  INSERT INTO pg_temp.tmp_nagenda_traseu (codagenda, firma, sediu, ssoc, poztraseu, lat, lng, zona, judet, localitate,
                                          adresa, codpart, nou, autonumbering)
    SELECT 0, 'START', t.dentraseu, 0, 0, t.lat, t.lng, z.den_zona, j.simbauto, l.den_localit, t.adresa, 0, 0, 0
      FROM (SELECT 1) x LEFT JOIN nlocalit l ON l.codlocalit = t.codlocalit
           LEFT JOIN njudet j ON j.codjudet = l.codjudet LEFT JOIN nzone z ON z.codzona = l.codzona;
  INSERT INTO pg_temp.tmp_nagenda_traseu (codagenda, firma, sediu, ssoc, poztraseu, lat, lng, zona, judet, localitate,
                                          adresa, codpart, nou, autonumbering)
    SELECT a.codagenda, p.den_part, a.obs, CASE WHEN COALESCE(a.sediusocial, 0) BETWEEN 4 AND 7 THEN 1 ELSE 0 END,
           CASE WHEN t.tip = 1 THEN a.poztraseu1 ELSE a.poztraseu END,
           CAST(NULLIF(replace(a.latitudine, ',', '.'), '') AS numeric),
           CAST(NULLIF(replace(a.longitudine, ',', '.'), '') AS numeric),
           z.den_zona, j.simbauto, l.den_localit,
           (getadresa(NULL, a.sector, a.strada, a.nr1, a.nr2, a.bloc, a.scara, a.etaj, a.apart, a.codpostal)).quelvar_result,
           a.codpart, 0, row_number() OVER (ORDER BY CASE WHEN t.tip = 1 THEN a.poztraseu1 ELSE a.poztraseu END NULLS LAST, a.codagenda)
      FROM nagenda a LEFT JOIN npart p ON p.codpart = a.codpart
           LEFT JOIN nlocalit l ON l.codlocalit = a.codlocalit LEFT JOIN njudet j ON j.codjudet = l.codjudet
           LEFT JOIN nzone z ON z.codzona = l.codzona
     WHERE (COALESCE(t.tip, 0) = 0 AND a.codtraseu = pcod) OR (t.tip = 1 AND a.codtraseu1 = pcod);
END $$;
CREATE FUNCTION pkg_traseulivr_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_traseulivr;
  DELETE FROM pg_temp.tmp_nagenda_traseu;
  INSERT INTO pg_temp.tmp_traseulivr (codtraseulivr, tip, ore, minute, opriri) VALUES (0, 0, 0, 0, 0);
  INSERT INTO pg_temp.tmp_nagenda_traseu (codagenda, firma, ssoc, poztraseu, codpart, nou, autonumbering)
    VALUES (0, 'START', 0, 0, 0, 0, 0);
END $$;
-- Saves the header and the stops: every listed location is put on this route at its position (which takes
-- it off the route it was on); locations of this route no longer listed leave it.
CREATE FUNCTION pkg_traseulivr_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
  vizitare boolean;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_traseulivr LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Traseul nu este incarcat');
  END IF;
  IF COALESCE(trim(m.dentraseu), '') = '' THEN
    PERFORM qlv_eroare('Introdu denumire traseu');
  END IF;
  IF pnew = 1 OR COALESCE(m.codtraseulivr, 0) <= 0 THEN
    id := nextval('seq_traseulivr');
    INSERT INTO traseulivr (codtraseulivr, dentraseu, simboltraseu, opriri, ore, minute, tip, lat, lng, adresa, codlocalit)
      VALUES (id, m.dentraseu, m.simboltraseu, m.opriri, m.ore, m.minute, COALESCE(m.tip, 0), m.lat, m.lng, m.adresa,
              NULLIF(m.codlocalit, 0));
  ELSE
    id := m.codtraseulivr;
    UPDATE traseulivr SET dentraseu = m.dentraseu, simboltraseu = m.simboltraseu, opriri = m.opriri, ore = m.ore,
                          minute = m.minute, tip = COALESCE(m.tip, 0), lat = m.lat, lng = m.lng, adresa = m.adresa,
                          codlocalit = NULLIF(m.codlocalit, 0)
     WHERE codtraseulivr = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Traseul %s nu mai exista', id));
    END IF;
  END IF;
  vizitare := COALESCE(m.tip, 0) = 1;
  IF vizitare THEN
    UPDATE nagenda a SET codtraseu1 = NULL, poztraseu1 = NULL
     WHERE a.codtraseu1 = id AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_nagenda_traseu s WHERE s.codagenda = a.codagenda);
    UPDATE nagenda a SET codtraseu1 = id, poztraseu1 = s.poztraseu
      FROM pg_temp.tmp_nagenda_traseu s WHERE s.codagenda = a.codagenda AND s.codagenda > 0;
  ELSE
    UPDATE nagenda a SET codtraseu = NULL, poztraseu = NULL
     WHERE a.codtraseu = id AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_nagenda_traseu s WHERE s.codagenda = a.codagenda);
    UPDATE nagenda a SET codtraseu = id, poztraseu = s.poztraseu
      FROM pg_temp.tmp_nagenda_traseu s WHERE s.codagenda = a.codagenda AND s.codagenda > 0;
  END IF;
  precid := id;
END $$;
CREATE FUNCTION pkg_traseulivr_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE nagenda SET codtraseu = NULL, poztraseu = NULL WHERE codtraseu = pcod;
  UPDATE nagenda SET codtraseu1 = NULL, poztraseu1 = NULL WHERE codtraseu1 = pcod;
  DELETE FROM traseulivr WHERE codtraseulivr = pcod;
END $$;
CREATE FUNCTION pkg_traseulivr_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM traseulivr WHERE codtraseulivr = pcod FOR UPDATE NOWAIT;
END $$;

-- The locations of the partner made current by the locations setter, and every partner with its locations.
CREATE OR REPLACE VIEW v_locatiipart AS
  SELECT a.codagenda, a.codpart, a.obs, a.sediusocial,
         CAST(CASE a.sediusocial WHEN 1 THEN 'L' WHEN 2 THEN 'F' WHEN 3 THEN 'L+F' WHEN 4 THEN 'SS' WHEN 5 THEN 'SS+L'
              WHEN 6 THEN 'SS+F' WHEN 7 THEN 'SS+L+F' WHEN 9 THEN 'Livrare la beneficiar' ELSE '' END AS varchar) AS ssoc,
         l.den_localit,
         (getadresa(NULL, a.sector, a.strada, a.nr1, a.nr2, a.bloc, a.scara, a.etaj, a.apart, a.codpostal)).quelvar_result AS adresalocatie,
         CAST(trim(COALESCE(g.nume, '') || ' ' || COALESCE(g.prenume, '')) AS varchar) AS agentimplicit,
         a.codclient, a.codagent, a.codtraseu, a.poztraseu
    FROM nagenda a LEFT JOIN nlocalit l ON l.codlocalit = a.codlocalit LEFT JOIN npers g ON g.codpers = a.codagent
   WHERE COALESCE(a.tip, 0) = 0 AND COALESCE(a.inactiv, 0) = 0
     AND a.codpart = CAST(COALESCE(qlv_get_pkg('PKG_NOMPART.PART_CURENT_LOCATII'), '0') AS numeric);
CREATE OR REPLACE VIEW v_lst_locatiipart AS
  SELECT a.codagenda, a.codpart, p.den_part, a.obs
    FROM nagenda a JOIN npart p ON p.codpart = a.codpart
   WHERE COALESCE(a.tip, 0) = 0;

-- What the location lookups show of partners and persons.
ALTER TABLE npart ADD COLUMN IF NOT EXISTS codextern varchar(30), ADD COLUMN IF NOT EXISTS codintern varchar(30),
  ADD COLUMN IF NOT EXISTS tippartener numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS autorizatie varchar(50),
  ADD COLUMN IF NOT EXISTS expirareautoriz date, ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS infoblocat varchar(200), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS codclasa numeric;
ALTER TABLE npers ADD COLUMN IF NOT EXISTS codagenda numeric, ADD COLUMN IF NOT EXISTS marca varchar(20),
  ADD COLUMN IF NOT EXISTS email varchar(100), ADD COLUMN IF NOT EXISTS telefon varchar(30),
  ADD COLUMN IF NOT EXISTS delegat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS agent numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS codsetprivilegiat numeric;
