-- Administration schema: firms, users, rights, shared nomenclatures, messages.
CREATE SCHEMA IF NOT EXISTS qlvadmin;
GRANT USAGE ON SCHEMA qlvadmin TO qlv_users;
SET search_path TO qlvadmin;

CREATE TABLE ntari (
  codtara numeric PRIMARY KEY,
  den_tara varchar(100),
  simbauto varchar(5),
  statcomunitar numeric DEFAULT 0
);

CREATE TABLE njudet (
  codjudet numeric PRIMARY KEY,
  den_judet varchar(100),
  simbauto varchar(5)
);

CREATE TABLE nlocalit (
  codlocalit numeric PRIMARY KEY,
  den_localit varchar(100),
  codjudet numeric CONSTRAINT fk_nlocalit_njudet REFERENCES njudet,
  siruta varchar(10),
  codtara numeric CONSTRAINT fk_nlocalit_ntari REFERENCES ntari
);

-- Address parts are text: a call cannot cast numeric to varchar on its own.
CREATE TABLE firma (
  codfirma numeric PRIMARY KEY,
  denfirma varchar(100) NOT NULL,
  skemafirma varchar(30) NOT NULL,
  email varchar(100),
  numeadmin varchar(50),
  prenumeadmin varchar(50),
  codfiscal varchar(20),
  nrj varchar(30),
  sector varchar(5),
  strada varchar(100),
  nr1 varchar(10),
  nr2 varchar(10),
  bloc varchar(10),
  scara varchar(10),
  etaj varchar(10),
  ap varchar(10),
  codlocalit numeric CONSTRAINT fk_firma_nlocalit REFERENCES nlocalit,
  capitals numeric(17,2),
  telefon1 varchar(30),
  telefon2 varchar(30),
  fax varchar(30),
  idfirma varchar(30),
  version numeric(10,3),
  isqlvretail numeric DEFAULT 0,
  codpostal varchar(10),
  tipreprezentant numeric DEFAULT 0,
  codreprezentant numeric DEFAULT 0,
  blocat numeric DEFAULT 0,
  generat numeric DEFAULT 1
);
CREATE UNIQUE INDEX firma_skema_uk ON firma (upper(skemafirma));

CREATE TABLE grupuser (
  codgrupuser numeric PRIMARY KEY,
  dengrup varchar(100) NOT NULL
);

CREATE TABLE utilizator (
  codutilizator numeric PRIMARY KEY,
  username varchar(30) NOT NULL,
  nume varchar(100),
  inactiv numeric DEFAULT 0,
  mid numeric DEFAULT 0,
  zile_valab_pass numeric DEFAULT 0,
  data_parola date,
  firmaactiva numeric,
  codfirmadef numeric,
  codsetdef numeric,
  forceluna numeric DEFAULT 0,
  lasterr varchar(200),
  forced numeric DEFAULT 0,
  codgruputilizator numeric CONSTRAINT fk_utilizator_grupuser REFERENCES grupuser,
  codpers numeric,
  email varchar(100),
  compname varchar(100),
  compip varchar(50),
  anlucru numeric,
  lunalucru numeric,
  blocajmaster numeric DEFAULT 0,
  estemaster numeric DEFAULT 0
);
CREATE UNIQUE INDEX utilizator_username_uk ON utilizator (upper(username));

-- Rights: bits 1 access, 2 view, 4 add, 8 edit, 16 delete, 32 empty filter.
CREATE TABLE functie (
  codfunctie numeric PRIMARY KEY,
  codexternfunctie varchar(50),
  prot numeric DEFAULT 0,
  denfunctie varchar(200),
  ordine numeric,
  modul numeric,
  tipfunctie numeric,
  obs varchar(200),
  date_liste numeric DEFAULT 0
);

CREATE TABLE grupfunctie (
  codgrupuser numeric NOT NULL CONSTRAINT fk_grupfunctie_grupuser REFERENCES grupuser,
  codfunctie numeric NOT NULL CONSTRAINT fk_grupfunctie_functie REFERENCES functie,
  codexternfunctie varchar(50),
  acces numeric DEFAULT 0,
  PRIMARY KEY (codgrupuser, codfunctie)
);

CREATE TABLE restrictuser (
  coduser numeric NOT NULL CONSTRAINT fk_restrictuser_utilizator REFERENCES utilizator,
  codfirma numeric NOT NULL CONSTRAINT fk_restrictuser_firma REFERENCES firma,
  codsubunit numeric NOT NULL,
  generat numeric DEFAULT 0,
  PRIMARY KEY (coduser, codfirma, codsubunit)
);

CREATE TABLE subunitdef (
  codfirma numeric NOT NULL,
  codutilizator numeric NOT NULL,
  codsubunit numeric,
  anlucru numeric,
  lunalucru numeric,
  PRIMARY KEY (codfirma, codutilizator)
);

CREATE TABLE setliste (
  codset numeric PRIMARY KEY,
  denumire varchar(100)
);

CREATE SEQUENCE seq_mesaje_codmesaj;
CREATE TABLE mesaje (
  codmesaj numeric PRIMARY KEY DEFAULT nextval('seq_mesaje_codmesaj'),
  text varchar(4000),
  msg varchar(4000),
  from_user varchar(30),
  skemafirma varchar(30),
  dataafis varchar(20),
  tip_mesaj numeric
);
CREATE SEQUENCE seq_mesaje1_codmesaj1;
CREATE TABLE mesaje1 (
  codmesaj1 numeric PRIMARY KEY DEFAULT nextval('seq_mesaje1_codmesaj1'),
  codmesaj numeric NOT NULL CONSTRAINT fk_mesaje1_mesaje REFERENCES mesaje ON DELETE CASCADE,
  to_user varchar(30),
  sters numeric DEFAULT 0,
  citit numeric DEFAULT 0
);

-- Outgoing messages, shared by every session; the hidden column keeps each session's rows apart.
CREATE TABLE tmp_mesaje (
  codmesaj numeric,
  text varchar(4000),
  msg varchar(4000),
  from_user varchar(30),
  skemafirma varchar(30),
  dataafis varchar(20),
  tip_mesaj numeric,
  sesiune integer
);
CREATE TABLE tmp_mesaje1 (
  codmesaj numeric,
  to_user varchar(30),
  sters numeric,
  citit numeric,
  sesiune integer
);

CREATE FUNCTION tmp_mesaje_sesiune() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.sesiune := pg_backend_pid();
  IF TG_TABLE_NAME = 'tmp_mesaje' AND NEW.codmesaj IS NULL THEN
    NEW.codmesaj := nextval('qlvadmin.seq_mesaje_codmesaj');
  ELSIF TG_TABLE_NAME = 'tmp_mesaje1' AND NEW.codmesaj IS NULL THEN
    -- an addressee written without its message belongs to this session's latest message
    SELECT max(m.codmesaj) INTO NEW.codmesaj FROM qlvadmin.tmp_mesaje m WHERE m.sesiune = pg_backend_pid();
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER tmp_mesaje_sesiune BEFORE INSERT ON tmp_mesaje FOR EACH ROW EXECUTE FUNCTION tmp_mesaje_sesiune();
CREATE TRIGGER tmp_mesaje1_sesiune BEFORE INSERT ON tmp_mesaje1 FOR EACH ROW EXECUTE FUNCTION tmp_mesaje_sesiune();
-- A session sees, changes and deletes only its own outgoing rows (clearing the table before writing a
-- message must not take other sessions' messages with it).
ALTER TABLE tmp_mesaje ENABLE ROW LEVEL SECURITY;
ALTER TABLE tmp_mesaje1 ENABLE ROW LEVEL SECURITY;
CREATE POLICY sesiune_proprie ON tmp_mesaje USING (sesiune = pg_backend_pid()) WITH CHECK (sesiune = pg_backend_pid());
CREATE POLICY sesiune_proprie ON tmp_mesaje1 USING (sesiune = pg_backend_pid()) WITH CHECK (sesiune = pg_backend_pid());
