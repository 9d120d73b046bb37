-- What the second set of shared lookup views reads: client orders with their extensions, delivery scenarios,
-- launches and reservations, rent-a-car reservations, packages, contracts and credit notes, documents to link
-- to, disaggregations, weighing tickets, options, estimates, recipes and plans, supply needs, management units,
-- fixed assets and the vehicle fleet. Tables made by earlier files gain here only the columns read here.

-- ---- columns read on tables that already exist ----
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS valoare numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS carnetdoc numeric, ADD COLUMN IF NOT EXISTS displivrare numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS facturabil numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codlocatie numeric,
  ADD COLUMN IF NOT EXISTS delegat numeric, ADD COLUMN IF NOT EXISTS mijltransp numeric,
  ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS nri varchar(30);
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS termen date, ADD COLUMN IF NOT EXISTS cantacceptat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS restlansat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codproiect numeric,
  ADD COLUMN IF NOT EXISTS d1 numeric, ADD COLUMN IF NOT EXISTS d2 numeric, ADD COLUMN IF NOT EXISTS d3 numeric,
  ADD COLUMN IF NOT EXISTS pu numeric, ADD COLUMN IF NOT EXISTS culansare numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obs varchar(200);
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS simbol varchar(30), ADD COLUMN IF NOT EXISTS codactivit numeric,
  ADD COLUMN IF NOT EXISTS codcatpret numeric, ADD COLUMN IF NOT EXISTS oreschimb numeric,
  ADD COLUMN IF NOT EXISTS nrschimburi numeric;
-- the addresses of a management unit
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS codgest numeric;
ALTER TABLE rezervats ADD COLUMN IF NOT EXISTS codcmdprodmat numeric;
ALTER TABLE cmdlivrlink ADD COLUMN IF NOT EXISTS codcomanda1 numeric;
ALTER TABLE pacheteobjl ADD COLUMN IF NOT EXISTS codrezervats numeric;
ALTER TABLE contract ADD COLUMN IF NOT EXISTS seriadoc varchar(10), ADD COLUMN IF NOT EXISTS tiparticol numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nri varchar(30), ADD COLUMN IF NOT EXISTS explicatii varchar(200),
  ADD COLUMN IF NOT EXISTS moneda numeric, ADD COLUMN IF NOT EXISTS codgeneric numeric DEFAULT 0;
ALTER TABLE contract1 ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS cant numeric,
  ADD COLUMN IF NOT EXISTS pret numeric, ADD COLUMN IF NOT EXISTS datastart date, ADD COLUMN IF NOT EXISTS datastop date;
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS nri varchar(30), ADD COLUMN IF NOT EXISTS transportator numeric,
  ADD COLUMN IF NOT EXISTS valdoc numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS tvadoc numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS majorari numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS nraviz varchar(30),
  ADD COLUMN IF NOT EXISTS carnetdoc numeric, ADD COLUMN IF NOT EXISTS satelit numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS complex numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS moneda numeric,
  ADD COLUMN IF NOT EXISTS tiptranzactie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0;
-- the lines of a treasury document
ALTER TABLE trezor1 ADD COLUMN IF NOT EXISTS codtrezor numeric, ADD COLUMN IF NOT EXISTS doc varchar(20),
  ADD COLUMN IF NOT EXISTS seriedoc varchar(10), ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS nri varchar(30), ADD COLUMN IF NOT EXISTS obs varchar(200);
ALTER TABLE trezor ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS subunitatea numeric;
ALTER TABLE oportunitati ADD COLUMN IF NOT EXISTS seriadoc varchar(10);
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS nri varchar(30), ADD COLUMN IF NOT EXISTS agent numeric;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS pu numeric, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS garantie numeric, ADD COLUMN IF NOT EXISTS codutilaj numeric,
  ADD COLUMN IF NOT EXISTS codobiect numeric;
-- where a stock position came from besides an input line
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS coddvi1 numeric, ADD COLUMN IF NOT EXISTS codtransf1 numeric;
ALTER TABLE nir ADD COLUMN IF NOT EXISTS codintr numeric;
ALTER TABLE transf ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS valdoc numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tvadoc numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS nrae varchar(30);
ALTER TABLE prodcomp ADD COLUMN IF NOT EXISTS durata numeric, ADD COLUMN IF NOT EXISTS identificator varchar(50),
  ADD COLUMN IF NOT EXISTS datadocumentatie date, ADD COLUMN IF NOT EXISTS arhiva varchar(100),
  ADD COLUMN IF NOT EXISTS proiectant varchar(100), ADD COLUMN IF NOT EXISTS cantum1 numeric,
  ADD COLUMN IF NOT EXISTS codclaseprod numeric;
ALTER TABLE mifix1 ADD COLUMN IF NOT EXISTS anstart numeric, ADD COLUMN IF NOT EXISTS lunastart numeric,
  ADD COLUMN IF NOT EXISTS pret numeric(15,2), ADD COLUMN IF NOT EXISTS stare numeric DEFAULT 1;
ALTER TABLE locmunca1 ADD COLUMN IF NOT EXISTS codmifix numeric;
-- kind of an extension column: "A" for text
ALTER TABLE cfgtables1 ADD COLUMN IF NOT EXISTS tip varchar(5);

-- ---- new tables ----
-- delivery scenarios of client-order lines
CREATE TABLE IF NOT EXISTS scenariilivr (codscenariu numeric PRIMARY KEY, denumire varchar(100), definitiv numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS scenariilivr1 (
  codscenariilivr1 numeric PRIMARY KEY,
  codscenariu numeric NOT NULL CONSTRAINT fk_scenariilivr1_scenariilivr REFERENCES scenariilivr ON DELETE CASCADE,
  codcomanda1 numeric NOT NULL, lans numeric DEFAULT 0
);
-- internal orders launched from client-order lines
CREATE TABLE IF NOT EXISTS lansare0 (codlansare0 numeric PRIMARY KEY, codcmd1 numeric, codscenariu numeric);
CREATE TABLE IF NOT EXISTS lansare1 (
  codlansare1 numeric PRIMARY KEY,
  codlansare0 numeric NOT NULL CONSTRAINT fk_lansare1_lansare0 REFERENCES lansare0 ON DELETE CASCADE,
  codcomanda1 numeric
);
-- the firm's first month
CREATE TABLE IF NOT EXISTS firmaluni (aninitial numeric NOT NULL, lunainitiala numeric NOT NULL);
INSERT INTO firmaluni (aninitial, lunainitiala) SELECT 2000, 1 WHERE NOT EXISTS (SELECT 1 FROM firmaluni);
-- rent-a-car reservations of orders
CREATE TABLE IF NOT EXISTS rac_rez (
  codrac_rez numeric PRIMARY KEY, codcomanda numeric NOT NULL, tiprezervare numeric DEFAULT 0,
  codgestsursa numeric, datastart date, datastop date
);
CREATE TABLE IF NOT EXISTS comanda2 (codcomanda2 numeric PRIMARY KEY, codrezervare numeric);
-- packed quantities of package lines
CREATE TABLE IF NOT EXISTS pacheteobjlink (
  codpacheteobjlink numeric PRIMARY KEY, codpacheteobjl numeric NOT NULL, cant numeric DEFAULT 0
);
-- client credit notes and their summary lines
CREATE TABLE IF NOT EXISTS ncredit (
  codncredit numeric PRIMARY KEY, tipdoc numeric, nrdoc numeric, seriadoc varchar(10), codpart numeric,
  codcontract2 numeric, datastart date, datastop date, corectie numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS centralizarenc (
  codcentralizare numeric PRIMARY KEY,
  codncredit numeric NOT NULL CONSTRAINT fk_centralizarenc_ncredit REFERENCES ncredit ON DELETE CASCADE,
  codobiect numeric, codobiectasoc numeric, codobiectasocsec numeric, codcentru numeric, proctva numeric,
  diferente numeric(15,2) DEFAULT 0
);
CREATE TABLE IF NOT EXISTS reclamatii (
  codreclamatie numeric PRIMARY KEY, seriadoc varchar(10), nrdoc numeric, datadoc date, codpart numeric,
  codsubunit numeric
);
-- tasks as documents to link to
ALTER TABLE settask ADD COLUMN IF NOT EXISTS seriadoc varchar(10), ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datatask date, ADD COLUMN IF NOT EXISTS codpart numeric,
  ADD COLUMN IF NOT EXISTS username varchar(30), ADD COLUMN IF NOT EXISTS subunitatea numeric;
-- transport documents linked to inputs
CREATE TABLE IF NOT EXISTS intrdoctransp (codintrdoctransp numeric PRIMARY KEY, codintr numeric, codintrlink numeric);
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_intrdoctransp', NULL, 'codintrdoctransp numeric, codintr numeric, codintrlink numeric')
ON CONFLICT (nume) DO NOTHING;
-- customs imports
CREATE TABLE IF NOT EXISTS dvi (coddvi numeric PRIMARY KEY, codintr numeric);
CREATE TABLE IF NOT EXISTS dvi1 (
  coddvi1 numeric PRIMARY KEY, coddvi numeric NOT NULL CONSTRAINT fk_dvi1_dvi REFERENCES dvi ON DELETE CASCADE
);
-- disaggregated delivery lines and the values taken in by inputs
CREATE TABLE IF NOT EXISTS dezasamblari (
  coddezasamblare numeric PRIMARY KEY, codlivr1 numeric NOT NULL, codnirstoc numeric, valoare numeric(15,2),
  inchisa numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS dezasamblari1 (
  coddezasamblari1 numeric PRIMARY KEY, codlivr1 numeric NOT NULL, valoare numeric(15,2), codintrlink numeric DEFAULT 0
);
-- weighing and analysis tickets (kind 0, 2: partner; 1: management unit; 3, 4: subunit)
CREATE TABLE IF NOT EXISTS bcar (
  codbcar numeric PRIMARY KEY, tipbcar numeric DEFAULT 0, codpartener numeric, nrdoc numeric, datadoc date,
  codsubunitate numeric
);
CREATE TABLE IF NOT EXISTS qlvadmin.nptf (codnptf numeric PRIMARY KEY, denumire varchar(100));
CREATE TABLE IF NOT EXISTS qlvadmin.nbv (codnbv numeric PRIMARY KEY, denumire varchar(100));
-- objects that are options
CREATE TABLE IF NOT EXISTS nartopt (codnartopt numeric PRIMARY KEY, codobiect numeric NOT NULL);
-- objects already in an estimate state
CREATE TABLE IF NOT EXISTS stareestimari1 (codstareestimari1 numeric PRIMARY KEY, codobiect numeric, codstare numeric);
-- per management unit data of an object
CREATE TABLE IF NOT EXISTS nartobjgest (
  codobiect numeric NOT NULL, codgest numeric NOT NULL, d1 numeric, d2 numeric, d3 numeric, d4 numeric,
  d5 numeric, d6 numeric, d7 numeric, PRIMARY KEY (codobiect, codgest)
);
CREATE TABLE IF NOT EXISTS raportp2 (codraportp2 numeric PRIMARY KEY, codies1 numeric);
-- recipes: norms, sections, classes; the production plan of a week
CREATE TABLE IF NOT EXISTS prodnorme (codnorma numeric PRIMARY KEY, codprodcomp numeric, implicit numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS prodgest (
  codprodgest numeric PRIMARY KEY, codprodcomp numeric NOT NULL, codgest numeric, timpest numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS nclaseprod (codclaseprod numeric PRIMARY KEY, den_claseprod varchar(100));
-- statistical classes, named by the symbol an article class carries
CREATE TABLE IF NOT EXISTS nclaseas (codclaseas numeric PRIMARY KEY, simbol varchar(30), den_claseas varchar(100));
CREATE TABLE IF NOT EXISTS planifstruct (
  codplanifstruct numeric PRIMARY KEY, an numeric, saptamana numeric, codobiect numeric, codreteta numeric
);
CREATE TABLE IF NOT EXISTS necesar (
  codnecesar numeric PRIMARY KEY, nrdoc numeric, seriadoc varchar(10), datadoc date, obs varchar(200),
  valpmp numeric(15,2), supliment numeric DEFAULT 0, saptamana numeric, subunitatea numeric
);
CREATE TABLE IF NOT EXISTS nactivit (codactivit numeric PRIMARY KEY, den_activit varchar(100));
-- the vehicle fleet
CREATE TABLE IF NOT EXISTS nparcaut (
  codnparcaut numeric PRIMARY KEY, nrinmatriculare varchar(20), codobiect numeric, inactiv numeric DEFAULT 0
);
CREATE OR REPLACE VIEW v_nparcaut AS
  SELECT a.codnparcaut, a.nrinmatriculare, a.codobiect, o.denumire, coalesce(a.inactiv, 0) inactiv
    FROM nparcaut a LEFT JOIN nartobj o ON o.codobiect = a.codobiect;

-- Credit notes that have at least one summary line with a difference, with the sum of their differences.
CREATE OR REPLACE VIEW v_lista_notecredit_cu_dif AS
  SELECT n.codncredit, n.nrdoc, n.seriadoc, n.codcontract2, n.codpart, n.tipdoc, p.den_part, n.datastart, n.datastop,
         (c.nrdoc || '/' || to_char(c.datadoc, 'DD.MM.YYYY'))::varchar contract, d.diferente, n.corectie
    FROM ncredit n
    JOIN (SELECT codncredit, SUM(diferente) diferente FROM centralizarenc GROUP BY codncredit
           HAVING bool_or(diferente <> 0)) d ON d.codncredit = n.codncredit
    LEFT JOIN npart p ON p.codpart = n.codpart
    LEFT JOIN contract c ON c.codcontract = n.codcontract2;

-- ---- routines ----
-- pkg_nomgest_gestiune_dedicata and pkg_globals_subunitatedoc_valida: with the management units (432).
