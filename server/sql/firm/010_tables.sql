-- The firm schema: loaded once per firm with the search path "<firm>, qlvadmin", so every object
-- below lands in the firm's schema. Names of other schemas never appear here.
-- Foreign keys are named fk_<child>_<parent>: the client shows the name when a delete is refused.

-- Subunits, agenda, partners, banks, management units ------------------------------------------
CREATE TABLE nsubunit (
  codsubunit numeric PRIMARY KEY,
  den_subunit varchar(100) NOT NULL,
  cif varchar(20),
  regcom varchar(30),
  codbankcont numeric,
  codbankconttrez numeric,
  numepresc varchar(30),
  efact numeric DEFAULT 0
);

CREATE TABLE npart (
  codpart numeric PRIMARY KEY,
  den_part varchar(100) NOT NULL,
  regcom varchar(30),
  persoanafizica numeric DEFAULT 0,
  proccurstransf numeric(7,3),
  tipanalizapret numeric DEFAULT 0,
  splittva numeric DEFAULT 0
);

CREATE TABLE npartcodfisc (
  codpartcodfisc numeric PRIMARY KEY,
  codpart numeric NOT NULL CONSTRAINT fk_npartcodfisc_npart REFERENCES npart,
  codfiscal varchar(20),
  principal numeric DEFAULT 0
);

-- Address parts are text: a call cannot cast numeric to varchar on its own.
CREATE TABLE nagenda (
  codagenda numeric PRIMARY KEY,
  codsubunit numeric CONSTRAINT fk_nagenda_nsubunit REFERENCES nsubunit,
  codpart numeric CONSTRAINT fk_nagenda_npart REFERENCES npart,
  email varchar(100),
  sector varchar(5),
  strada varchar(100),
  nr1 varchar(10),
  nr2 varchar(10),
  bloc varchar(10),
  scara varchar(10),
  etaj varchar(10),
  apart varchar(10),
  codlocalit numeric,
  telefon varchar(30),
  sediusocial numeric DEFAULT 0,
  codpostal varchar(10)
);

CREATE TABLE nbank (
  codbank numeric PRIMARY KEY,
  simbol varchar(20),
  denumire varchar(100)
);

CREATE TABLE nbankcont (
  codbankcont numeric PRIMARY KEY,
  nrcont varchar(34) NOT NULL,
  codbank numeric CONSTRAINT fk_nbankcont_nbank REFERENCES nbank,
  moneda varchar(5) DEFAULT 'RON',
  codsubunit numeric CONSTRAINT fk_nbankcont_nsubunit REFERENCES nsubunit
);

CREATE TABLE postretail (
  cod numeric PRIMARY KEY,
  id varchar(30) NOT NULL UNIQUE,
  denumire varchar(100),
  numefirma varchar(30)
);

CREATE TABLE ngest (
  codgest numeric PRIMARY KEY,
  den_gest varchar(100) NOT NULL,
  codsubunit numeric CONSTRAINT fk_ngest_nsubunit REFERENCES nsubunit,
  gmaster numeric DEFAULT 0,
  codpostretail numeric CONSTRAINT fk_ngest_postretail REFERENCES postretail
);

-- Firm bookkeeping -------------------------------------------------------------------------------
CREATE TABLE version (
  version numeric(10,3) NOT NULL
);

-- Cached monthly records of each kind; 0 = must be rebuilt.
CREATE TABLE luna_records_flags (
  userid numeric,
  pretm_flg numeric DEFAULT 0,
  nart_flg numeric DEFAULT 0,
  nart_flg_conta numeric DEFAULT 0,
  nartobj_flg numeric DEFAULT 0,
  nartobj_flg_conta numeric DEFAULT 0,
  ioart_flg numeric DEFAULT 0,
  ioart_flg_conta numeric DEFAULT 0,
  ntva_flg numeric DEFAULT 0,
  ntva_flg_conta numeric DEFAULT 0,
  ntaxe_flg numeric DEFAULT 0,
  ntaxe_flg_conta numeric DEFAULT 0,
  iopart_flg numeric DEFAULT 0,
  iopart_flg_conta numeric DEFAULT 0,
  iopers_flg numeric DEFAULT 0,
  iopers_flg_conta numeric DEFAULT 0,
  iofilial_flg numeric DEFAULT 0,
  iofilial_flg_conta numeric DEFAULT 0,
  iobank_flg numeric DEFAULT 0,
  iobank_flg_conta numeric DEFAULT 0,
  tarife_flg numeric DEFAULT 0,
  npart1_flg numeric DEFAULT 0,
  nbank1_flg numeric DEFAULT 0,
  npers1_flg numeric DEFAULT 0,
  ngest1_flg numeric DEFAULT 0,
  ngest1_flg_conta numeric DEFAULT 0
);

CREATE TABLE pass_modif (
  datamodif timestamp(0) DEFAULT localtimestamp(0),
  persmodif varchar(30),
  codmaster numeric,
  tablename varchar(30),
  fieldname varchar(30),
  oldvalue varchar(4000),
  newvalue varchar(4000),
  explic varchar(4000)
);

CREATE SEQUENCE seq_modificari_codmodificare;
CREATE TABLE modificari (
  codmodificare numeric PRIMARY KEY DEFAULT nextval('seq_modificari_codmodificare'),
  codmaster numeric,
  tablename varchar(100),
  datamodif timestamp(0),
  usermodif numeric,
  tipmodif varchar(30)
);
CREATE SEQUENCE seq_jobunic;

CREATE TABLE tipuriplati (
  tipcasa numeric NOT NULL,
  tipplata numeric NOT NULL,
  denplata varchar(50),
  PRIMARY KEY (tipcasa, tipplata)
);

-- The firm's months: INITIALA, CURENTA, MAXIMA, BLOCATA.
CREATE TABLE setluni (
  tip varchar(10) PRIMARY KEY CHECK (tip IN ('INITIALA', 'CURENTA', 'MAXIMA', 'BLOCATA')),
  an numeric NOT NULL,
  luna numeric NOT NULL CHECK (luna BETWEEN 1 AND 12)
);

-- Constants: categories G (general) and U (per user); a value holds from its start month on.
CREATE TABLE categconst (
  codcateg numeric PRIMARY KEY,
  indexlocal numeric,
  denumire varchar(100),
  tipcateg varchar(1) DEFAULT 'G' CHECK (tipcateg IN ('G', 'U'))
);
CREATE TABLE const1 (
  codconst1 numeric PRIMARY KEY,
  codcateg numeric NOT NULL CONSTRAINT fk_const1_categconst REFERENCES categconst,
  indexlocal numeric,
  simbol varchar(50) NOT NULL,
  denumire varchar(200),
  tipvaloare numeric DEFAULT 0,
  descriere varchar(1000)
);
CREATE UNIQUE INDEX const1_simbol_uk ON const1 (upper(simbol));
CREATE TABLE constluna (
  codconstluna numeric PRIMARY KEY,
  codconst1 numeric NOT NULL CONSTRAINT fk_constluna_const1 REFERENCES const1,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  userid numeric DEFAULT 0,
  rezervat1 numeric,
  rezervat2 numeric,
  valafis varchar(1000),
  ansfarsit numeric,
  lunasfarsit numeric
);
CREATE TABLE constval (
  valoare varchar(1000),
  codconstluna numeric NOT NULL CONSTRAINT fk_constval_constluna REFERENCES constluna ON DELETE CASCADE
);

-- Articles and prices ----------------------------------------------------------------------------
CREATE TABLE ntva (
  codtva numeric PRIMARY KEY,
  denumire varchar(50),
  procent numeric(5,2) NOT NULL
);
CREATE TABLE ntaxe (
  codtaxa numeric PRIMARY KEY,
  denumire varchar(100),
  valoare numeric(15,4) DEFAULT 0
);
CREATE TABLE num (
  codum numeric PRIMARY KEY,
  den_um varchar(30) NOT NULL,
  simbol varchar(10)
);
CREATE TABLE num1 (
  codum1 numeric PRIMARY KEY,
  codum numeric NOT NULL CONSTRAINT fk_num1_num REFERENCES num,
  den_um1 varchar(30),
  zecimale numeric DEFAULT 2,
  secundara numeric DEFAULT 0,
  raport numeric(15,6) DEFAULT 1
);
CREATE TABLE ncatpret (
  codcatpret numeric PRIMARY KEY,
  denumire varchar(100) NOT NULL,
  tip numeric NOT NULL DEFAULT 1,
  rotunjire numeric DEFAULT 5
);
CREATE TABLE nart (
  codarticol numeric PRIMARY KEY,
  den_articol varchar(200) NOT NULL,
  codintern varchar(30),
  codum numeric CONSTRAINT fk_nart_num REFERENCES num,
  codtva numeric CONSTRAINT fk_nart_ntva REFERENCES ntva,
  codtaxa numeric CONSTRAINT fk_nart_ntaxe REFERENCES ntaxe,
  casademarcat numeric DEFAULT 0,
  tipart numeric DEFAULT 0
);
-- Monthly records of an article.
CREATE TABLE nart1 (
  codnart1 numeric PRIMARY KEY,
  codarticol numeric NOT NULL CONSTRAINT fk_nart1_nart REFERENCES nart,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  codtva numeric,
  garantie numeric DEFAULT 0
);
CREATE TABLE nartobj (
  codobiect numeric PRIMARY KEY,
  codarticol numeric NOT NULL CONSTRAINT fk_nartobj_nart REFERENCES nart,
  denumire varchar(200) NOT NULL,
  codintern varchar(30),
  codextern varchar(30)
);
CREATE TABLE nartobj1 (
  codnartobj1 numeric PRIMARY KEY,
  codobiect numeric NOT NULL CONSTRAINT fk_nartobj1_nartobj REFERENCES nartobj,
  anstart numeric NOT NULL,
  lunastart numeric NOT NULL,
  greutate numeric(15,3)
);
CREATE SEQUENCE seq_pretm_codpretm START 1000;
CREATE TABLE pretm (
  codpretm numeric PRIMARY KEY DEFAULT nextval('seq_pretm_codpretm'),
  codobiect numeric NOT NULL CONSTRAINT fk_pretm_nartobj REFERENCES nartobj,
  codcatpret numeric NOT NULL CONSTRAINT fk_pretm_ncatpret REFERENCES ncatpret,
  pret numeric(15,4) NOT NULL,
  anstart numeric,
  lunastart numeric,
  datamodif timestamp(0)
);
CREATE TABLE pretmamb (
  codpretmamb numeric PRIMARY KEY,
  codobiect numeric NOT NULL CONSTRAINT fk_pretmamb_nartobj REFERENCES nartobj,
  codcatpret numeric CONSTRAINT fk_pretmamb_ncatpret REFERENCES ncatpret,
  pret numeric(15,4)
);
CREATE TABLE codextalt (
  codcodextalt numeric PRIMARY KEY,
  codobiect numeric NOT NULL CONSTRAINT fk_codextalt_nartobj REFERENCES nartobj,
  codextern varchar(30) NOT NULL
);

-- Price changes for the retail workstations. Central: the queue (one row per change and workstation,
-- SINCRONIZAT null/0 = pending, 1 = taken over). Workstation: the changes applied, by take-over id.
CREATE SEQUENCE seq_syncpretretail_cod;
CREATE SEQUENCE seq_syncpretretail_idpreluare;
CREATE TABLE syncpretretail (
  codsyncpret numeric PRIMARY KEY DEFAULT nextval('seq_syncpretretail_cod'),
  codpostretail numeric NOT NULL CONSTRAINT fk_syncpretretail_postretail REFERENCES postretail,
  codobiect numeric NOT NULL CONSTRAINT fk_syncpretretail_nartobj REFERENCES nartobj,
  codcatpret numeric CONSTRAINT fk_syncpretretail_ncatpret REFERENCES ncatpret,
  pretvechi numeric(15,4),
  pretnou numeric(15,4),
  data timestamp(0) DEFAULT localtimestamp(0),
  sincronizat numeric DEFAULT 0,
  idpreluare numeric
);
CREATE INDEX syncpretretail_post ON syncpretretail (codpostretail, sincronizat);
CREATE INDEX syncpretretail_prel ON syncpretretail (idpreluare);
-- Workstation: the central queue rows applied here whose marking on the central side is not yet known to
-- have happened (the next take-over marks them instead of applying them again), as runs of consecutive codes
-- from codsyncpret to codsyncpretfinal.
CREATE TABLE syncpretpreluat (
  codsyncpret numeric PRIMARY KEY,
  codpostretail numeric NOT NULL,
  idpreluare numeric,
  codsyncpretfinal numeric
);
-- Workstation: the take-overs whose working tables one session stages while another applies them: per take-over
-- a row without a table (its tables exist; pid: the staging session) and one per table staged (stare 'gata', or
-- 'refuzat' when rows of it were refused).
CREATE TABLE syncpretetape (
  idpreluare numeric NOT NULL,
  tabela varchar(30),
  pid integer,
  stare varchar(10)
);
CREATE INDEX syncpretetape_prel ON syncpretetape (idpreluare);

-- Promotions and their queue ----------------------------------------------------------------------
CREATE TABLE promo (
  codpromo numeric PRIMARY KEY,
  denumire varchar(100) NOT NULL,
  datastart date,
  datastop date,
  tippromo numeric DEFAULT 0,
  activ numeric DEFAULT 1
);
CREATE TABLE promopart (
  codpromopart numeric PRIMARY KEY,
  codpromo numeric NOT NULL CONSTRAINT fk_promopart_promo REFERENCES promo,
  codpart numeric
);
CREATE TABLE promo1 (
  codpromo1 numeric PRIMARY KEY,
  codpromo numeric NOT NULL CONSTRAINT fk_promo1_promo REFERENCES promo,
  codobiect numeric,
  cantmin numeric(15,3) DEFAULT 1,
  discount numeric(7,3) DEFAULT 0,
  pretpromo numeric(15,4)
);
CREATE TABLE promo1ser (
  codpromo1ser numeric PRIMARY KEY,
  codpromo1 numeric NOT NULL CONSTRAINT fk_promo1ser_promo1 REFERENCES promo1,
  serie varchar(50)
);
CREATE TABLE promo1cadou (
  codcadou numeric PRIMARY KEY,
  codpromo1 numeric CONSTRAINT fk_promo1cadou_promo1 REFERENCES promo1,
  codpromo numeric CONSTRAINT fk_promo1cadou_promo REFERENCES promo,
  codobiect numeric,
  cantitate numeric(15,3) DEFAULT 1
);
CREATE TABLE promo1cadouser (
  codpromo1cadouser numeric PRIMARY KEY,
  codcadou numeric NOT NULL CONSTRAINT fk_promo1cadouser_promo1cadou REFERENCES promo1cadou,
  serie varchar(50)
);
CREATE TABLE promosub (
  codpromosub numeric PRIMARY KEY,
  codpromo numeric NOT NULL CONSTRAINT fk_promosub_promo REFERENCES promo,
  codsubunit numeric
);
CREATE TABLE promoprag (
  codpromoprag numeric PRIMARY KEY,
  codpromo numeric NOT NULL CONSTRAINT fk_promoprag_promo REFERENCES promo,
  prag numeric(15,2),
  discount numeric(7,3)
);
CREATE SEQUENCE seq_syncpromoretail_cod;
CREATE TABLE syncpromoretail (
  codsyncpromo numeric PRIMARY KEY DEFAULT nextval('seq_syncpromoretail_cod'),
  codpostretail numeric NOT NULL CONSTRAINT fk_syncpromoretail_postretail REFERENCES postretail,
  sincronizat numeric DEFAULT 0,
  data timestamp(0) DEFAULT localtimestamp(0),
  tipmodif numeric DEFAULT 0,
  codpromo numeric NOT NULL
);

-- Stock ------------------------------------------------------------------------------------------
CREATE TABLE nir (
  codnir numeric PRIMARY KEY,
  nrdoc varchar(20),
  datadoc date,
  gest numeric CONSTRAINT fk_nir_ngest REFERENCES ngest,
  operat numeric DEFAULT 0,
  codpart numeric CONSTRAINT fk_nir_npart REFERENCES npart
);
-- Monthly article records; ALSTART..ALSTOP are month codes (year * 12 + month).
CREATE TABLE ioart1 (
  codioart1 numeric PRIMARY KEY,
  codioart numeric NOT NULL,
  codarticol numeric CONSTRAINT fk_ioart1_nart REFERENCES nart,
  alstart numeric NOT NULL,
  alstop numeric NOT NULL,
  mg numeric DEFAULT 0
);
CREATE INDEX ioart1_codioart ON ioart1 (codioart);
-- Stock lines. A line without a receipt (CODNIR null) is a stock summary taken over from the central firm.
CREATE SEQUENCE seq_nirstoc_codnirstoc START 1000;
CREATE TABLE nirstoc (
  codnirstoc numeric PRIMARY KEY DEFAULT nextval('seq_nirstoc_codnirstoc'),
  codnir numeric CONSTRAINT fk_nirstoc_nir REFERENCES nir,
  codgest numeric,
  codobiect numeric NOT NULL,
  codioart numeric,
  cantitate numeric(15,3),
  rest numeric(15,3) NOT NULL DEFAULT 0
);

-- Documents being edited (one live session holds each).
CREATE TABLE doceditat (
  tabela varchar(30) NOT NULL,
  coddoc numeric NOT NULL,
  userid numeric,
  pid integer NOT NULL,
  data timestamp(0) DEFAULT localtimestamp(0),
  PRIMARY KEY (tabela, coddoc)
);

-- The session working tables: TMP_<X> shaped like table <X> (BAZA) with extra display columns
-- appended (COLOANE), or, without a base table, made of COLOANE alone.
CREATE TABLE qlv_temp_def (
  nume varchar(30) PRIMARY KEY CHECK (nume = lower(nume)),
  baza varchar(30),
  coloane text,
  -- rows kept apart per open data module of the session (see create_qlv_temp)
  per_instanta boolean NOT NULL DEFAULT false,
  -- which open module's rows: each group follows the module last served of its kind (see qlv_instanta_modul)
  grup_instanta varchar(20) NOT NULL DEFAULT 'MODUL' CHECK (grup_instanta IN ('MODUL', 'DOCUMENT')),
  CHECK (baza IS NOT NULL OR coloane IS NOT NULL)
);

-- The firm's own copies of the places (same keys as the administration schema's).
CREATE TABLE ntari (LIKE qlvadmin.ntari INCLUDING ALL);
CREATE TABLE njudet (LIKE qlvadmin.njudet INCLUDING ALL);
CREATE TABLE nlocalit (LIKE qlvadmin.nlocalit INCLUDING ALL);
