-- What the shared lookup views read: projects, recipes, attributes, stock positions with serials, reservations,
-- inputs, outputs and deliveries, orders with their production needs, contracts, inventories, number books and
-- the document archive.

-- ---- columns the lookups read on tables that already exist ----
ALTER TABLE npart ADD COLUMN IF NOT EXISTS codextern varchar(30), ADD COLUMN IF NOT EXISTS codintern varchar(30),
  ADD COLUMN IF NOT EXISTS codmoneda numeric, ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS scadentac numeric, ADD COLUMN IF NOT EXISTS scadentav numeric,
  ADD COLUMN IF NOT EXISTS tippartener numeric, ADD COLUMN IF NOT EXISTS discount numeric,
  ADD COLUMN IF NOT EXISTS coldiscount numeric, ADD COLUMN IF NOT EXISTS infoblocat varchar(200),
  ADD COLUMN IF NOT EXISTS autorizatie varchar(50), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS codclasa numeric, ADD COLUMN IF NOT EXISTS strategic numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcategpret numeric, ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0;
ALTER TABLE npart1 ADD COLUMN IF NOT EXISTS scadentac numeric, ADD COLUMN IF NOT EXISTS scadentav numeric,
  ADD COLUMN IF NOT EXISTS discount numeric;
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS codagent numeric, ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS idsediu varchar(30),
  ADD COLUMN IF NOT EXISTS obs varchar(200);
ALTER TABLE npers ADD COLUMN IF NOT EXISTS marca varchar(20), ADD COLUMN IF NOT EXISTS accmas numeric,
  ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS orepezi numeric;
-- articles: the catalogue code and serial tracking; objects: hidden and remarks
ALTER TABLE nart ADD COLUMN IF NOT EXISTS tipserie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codexternart varchar(30);
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS obs varchar(200);
ALTER TABLE nmonede ADD COLUMN IF NOT EXISTS den_moneda varchar(50);
ALTER TABLE nclasea ADD COLUMN IF NOT EXISTS simbolclasastat varchar(30);
ALTER TABLE ioart1 ADD COLUMN IF NOT EXISTS cont numeric, ADD COLUMN IF NOT EXISTS difpret numeric;
ALTER TABLE nir ADD COLUMN IF NOT EXISTS datanir date;
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS codintr1 numeric, ADD COLUMN IF NOT EXISTS tipserie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codlocatie numeric, ADD COLUMN IF NOT EXISTS tipdocachiz numeric,
  ADD COLUMN IF NOT EXISTS codgestprod numeric, ADD COLUMN IF NOT EXISTS furn numeric,
  ADD COLUMN IF NOT EXISTS umsec numeric;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS prefixdoc varchar(10),
  ADD COLUMN IF NOT EXISTS seriadoc varchar(10), ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS initializari numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric, ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS codsubunit numeric, ADD COLUMN IF NOT EXISTS codcontract numeric,
  ADD COLUMN IF NOT EXISTS codfiscal numeric, ADD COLUMN IF NOT EXISTS codlocatie numeric,
  ADD COLUMN IF NOT EXISTS tipfactura numeric, ADD COLUMN IF NOT EXISTS codmonetar numeric,
  ADD COLUMN IF NOT EXISTS delegat numeric, ADD COLUMN IF NOT EXISTS codgestprod numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200);
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codcontract1 numeric;
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS seriadoc varchar(10),
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS subunitsursa numeric,
  ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS codformatie numeric,
  ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS inchisa numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS schimb numeric,
  ADD COLUMN IF NOT EXISTS nri varchar(30), ADD COLUMN IF NOT EXISTS obs varchar(200);
-- number books: what the lookups show of a book
ALTER TABLE doccarnete ADD COLUMN IF NOT EXISTS simbol varchar(20), ADD COLUMN IF NOT EXISTS denumire varchar(100),
  ADD COLUMN IF NOT EXISTS freenr numeric, ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS codpostretail numeric,
  ADD COLUMN IF NOT EXISTS dedicat numeric DEFAULT 0;

UPDATE qlv_temp_def SET coloane = 'codunic numeric, filtru varchar(100), valoare varchar(100), filtru1 varchar(100), '
                                  'valoare1 varchar(100)'
 WHERE nume = 'tmp_manevra_liste';

-- ---- new tables ----
CREATE TABLE IF NOT EXISTS proiect (
  codproiect numeric PRIMARY KEY, codversiune numeric, versiune numeric, dataproiect date, activ numeric,
  codutilizare numeric, finalizat numeric DEFAULT 0, blocat numeric DEFAULT 0, procesare numeric,
  codobiectprod numeric, masa numeric DEFAULT 0, ascuns numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS prodcomp (
  codprodcomp numeric PRIMARY KEY, codobiect numeric NOT NULL, obs varchar(200), data date, anulat numeric DEFAULT 0,
  blocat numeric DEFAULT 0, operat numeric DEFAULT 1, cant numeric, tipreteta numeric DEFAULT 1, pret numeric,
  coefindirecte numeric, implicit numeric DEFAULT 0, obs1 varchar(100), obs2 varchar(100), obs3 varchar(100),
  obs4 varchar(100), obs5 varchar(100), obs6 varchar(100), generic numeric DEFAULT 0, inactiv numeric DEFAULT 0,
  ascuns numeric DEFAULT 0, invizibila numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS natrib (codatribut numeric PRIMARY KEY, denumire varchar(100));
CREATE TABLE IF NOT EXISTS natrib1 (codvalatr numeric PRIMARY KEY, codatribut numeric NOT NULL, valoare varchar(100));
ALTER TABLE natrib1 ADD COLUMN IF NOT EXISTS codvalatr numeric, ADD COLUMN IF NOT EXISTS codatribut numeric,
  ADD COLUMN IF NOT EXISTS valoare varchar(100);
CREATE TABLE IF NOT EXISTS nartatr (
  codnartatr numeric PRIMARY KEY, codarticol numeric NOT NULL, codatribut numeric NOT NULL, activ numeric DEFAULT 1
);
ALTER TABLE nartatr ADD COLUMN IF NOT EXISTS codnartatr numeric, ADD COLUMN IF NOT EXISTS codarticol numeric,
  ADD COLUMN IF NOT EXISTS codatribut numeric, ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1;
CREATE TABLE IF NOT EXISTS nartobjimp (
  codobiect numeric NOT NULL, codsubunit numeric NOT NULL, gestimplicita numeric, contimplicit numeric,
  PRIMARY KEY (codobiect, codsubunit)
);
-- where another file created the table first, it gains the columns read here
ALTER TABLE nartobjimp ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS codsubunit numeric,
  ADD COLUMN IF NOT EXISTS gestimplicita numeric, ADD COLUMN IF NOT EXISTS contimplicit numeric;
CREATE TABLE IF NOT EXISTS nlocatii (codlocatie numeric PRIMARY KEY, denumire varchar(100));
ALTER TABLE nlocatii ADD COLUMN IF NOT EXISTS codlocatie numeric, ADD COLUMN IF NOT EXISTS denumire varchar(100);
CREATE TABLE IF NOT EXISTS nechiv (codgrupa numeric NOT NULL, codobiect numeric NOT NULL, paritate numeric DEFAULT 1,
  PRIMARY KEY (codgrupa, codobiect));
CREATE TABLE IF NOT EXISTS nserii (codserie numeric PRIMARY KEY, serie varchar(50));
CREATE TABLE IF NOT EXISTS nirser (
  codnirser numeric PRIMARY KEY, codnirstoc numeric NOT NULL, codserie numeric, rest numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS rezervats (
  codrezervare numeric PRIMARY KEY, codnirstoc numeric, codnirser numeric, codcomanda1 numeric,
  codcomanda1f numeric, rest numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS ioartlink (codioartlink numeric PRIMARY KEY, codioart numeric NOT NULL);
CREATE TABLE IF NOT EXISTS intrari (
  codintr numeric PRIMARY KEY, tipdoc numeric, prefixdoc varchar(10), seriadoc varchar(10), nrdoc numeric,
  datadoc date, partener numeric, codsubunit numeric, codgestprod numeric, subunitatea numeric, an numeric,
  luna numeric, anulat numeric DEFAULT 0, operat numeric DEFAULT 1, initializari numeric DEFAULT 0, obs varchar(200)
);
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS codintr numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS seriadoc varchar(10),
  ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS codsubunit numeric,
  ADD COLUMN IF NOT EXISTS codgestprod numeric, ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS initializari numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS obs varchar(200);
CREATE TABLE IF NOT EXISTS intrari1 (
  codintr1 numeric PRIMARY KEY, codintr numeric NOT NULL, codobiect numeric, cant numeric, pu numeric, tva numeric,
  obs varchar(200), termencontract date, codauto numeric
);
ALTER TABLE intrari1 ADD COLUMN IF NOT EXISTS codintr1 numeric, ADD COLUMN IF NOT EXISTS codintr numeric,
  ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS cant numeric,
  ADD COLUMN IF NOT EXISTS pu numeric, ADD COLUMN IF NOT EXISTS tva numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS termencontract date,
  ADD COLUMN IF NOT EXISTS codauto numeric;
CREATE TABLE IF NOT EXISTS intrprodlink (codintrprodlink numeric PRIMARY KEY, codintr1 numeric, codliniecomanda numeric);
CREATE TABLE IF NOT EXISTS livr1 (codlivr1 numeric PRIMARY KEY, codlivr numeric, codies1 numeric, codnirstoc numeric);
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS codlivr1 numeric, ADD COLUMN IF NOT EXISTS codlivr numeric,
  ADD COLUMN IF NOT EXISTS codies1 numeric, ADD COLUMN IF NOT EXISTS codnirstoc numeric;
CREATE TABLE IF NOT EXISTS ieslink (codieslink numeric PRIMARY KEY, codies1 numeric, codliniecomanda numeric);
ALTER TABLE ieslink ADD COLUMN IF NOT EXISTS codieslink numeric, ADD COLUMN IF NOT EXISTS codies1 numeric,
  ADD COLUMN IF NOT EXISTS codliniecomanda numeric;
CREATE TABLE IF NOT EXISTS pacheteobjl (codpacheteobjl numeric PRIMARY KEY, codlivr1 numeric, cant numeric);
CREATE TABLE IF NOT EXISTS transf (
  codtransf numeric PRIMARY KEY, tipdoc numeric, prefixdoc varchar(10), seriadoc varchar(10), carnetdoc numeric,
  nrdoc numeric, datadoc date, an numeric, luna numeric, subunitatea numeric, codgestcmd numeric,
  anulat numeric DEFAULT 0, operat numeric DEFAULT 1, obs varchar(200)
);
ALTER TABLE transf ADD COLUMN IF NOT EXISTS codtransf numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS seriadoc varchar(10),
  ADD COLUMN IF NOT EXISTS carnetdoc numeric, ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS codgestcmd numeric,
  ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS obs varchar(200);
CREATE TABLE IF NOT EXISTS transf1 (codtransf1 numeric PRIMARY KEY, codtransf numeric NOT NULL);
CREATE TABLE IF NOT EXISTS transflink (codtransflink numeric PRIMARY KEY, codtransf1 numeric, codliniecomanda numeric);
CREATE TABLE IF NOT EXISTS comanda1 (
  codcomanda1 numeric PRIMARY KEY, codcomanda numeric NOT NULL, codobiect numeric, nivel numeric,
  consum numeric DEFAULT 0, restacceptat numeric DEFAULT 0, gestact numeric, obs varchar(200)
);
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codcomanda1 numeric, ADD COLUMN IF NOT EXISTS codcomanda numeric,
  ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS nivel numeric,
  ADD COLUMN IF NOT EXISTS consum numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS restacceptat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gestact numeric, ADD COLUMN IF NOT EXISTS obs varchar(200);
CREATE TABLE IF NOT EXISTS cmdprodmat (
  codcmdprodmat numeric PRIMARY KEY, codcomanda1 numeric NOT NULL, codobiect numeric, tip numeric DEFAULT 0,
  rest numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS cmdlink (codcmdlink numeric PRIMARY KEY, codcomanda1 numeric, codliniecomanda numeric);
CREATE TABLE IF NOT EXISTS formatii (codformatie numeric PRIMARY KEY, den_formatie varchar(100));
ALTER TABLE formatii ADD COLUMN IF NOT EXISTS codformatie numeric, ADD COLUMN IF NOT EXISTS den_formatie varchar(100);
CREATE TABLE IF NOT EXISTS nperscontact (codpersc numeric PRIMARY KEY, nume varchar(50), prenume varchar(50));
ALTER TABLE nperscontact ADD COLUMN IF NOT EXISTS codpersc numeric, ADD COLUMN IF NOT EXISTS nume varchar(50),
  ADD COLUMN IF NOT EXISTS prenume varchar(50);
CREATE TABLE IF NOT EXISTS contract (
  codcontract numeric PRIMARY KEY, tipdoc numeric, anulat numeric DEFAULT 0, blocat numeric DEFAULT 0,
  operat numeric DEFAULT 1, activ numeric DEFAULT 1, nrdoc numeric, datadoc date, datastart date, datastop date,
  partener numeric, nri varchar(30), codlocatie numeric, codfiscal numeric, codpersc numeric, an numeric,
  luna numeric, obs varchar(200), moneda numeric, subunitatea numeric, userid numeric, datacreare date,
  tiptargetv numeric, explicatii varchar(200), codgeneric numeric DEFAULT 0
);
CREATE TABLE IF NOT EXISTS contract1 (codcontract1 numeric PRIMARY KEY, codcontract numeric NOT NULL);
CREATE TABLE IF NOT EXISTS inventar (
  codinventar numeric PRIMARY KEY, nrinventar varchar(20), datainventar date, gestiune numeric, subunitate numeric
);
CREATE TABLE IF NOT EXISTS dosare (codDosar numeric PRIMARY KEY, denumire varchar(100), dulap varchar(30), raft varchar(30));
CREATE TABLE IF NOT EXISTS documente (coddoc numeric NOT NULL, tipdoc numeric NOT NULL, coddosar numeric,
  PRIMARY KEY (coddoc, tipdoc));
ALTER TABLE documente ADD COLUMN IF NOT EXISTS coddoc numeric, ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS coddosar numeric;
-- the document families the archive lookup lists besides inputs, orders, contracts, transfers and outputs
CREATE TABLE IF NOT EXISTS compens (codcompens numeric PRIMARY KEY, nrdoc numeric, datadoc date, subunitatea numeric);
ALTER TABLE compens ADD COLUMN IF NOT EXISTS codcompens numeric, ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS subunitatea numeric;
CREATE TABLE IF NOT EXISTS trezor (
  codtrezor numeric PRIMARY KEY, tipdoc numeric, numedoc varchar(30), datadoc date, subunitatea numeric
);
CREATE TABLE IF NOT EXISTS nc (
  codnc numeric PRIMARY KEY, nrdoc numeric, datadoc date, part numeric, subunitatea numeric, obs varchar(200)
);
ALTER TABLE nc ADD COLUMN IF NOT EXISTS codnc numeric, ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date, ADD COLUMN IF NOT EXISTS part numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric, ADD COLUMN IF NOT EXISTS obs varchar(200);
CREATE TABLE IF NOT EXISTS oportunitati (
  codoportunitate numeric PRIMARY KEY, prefixdoc varchar(10), nrdoc numeric, datadoc date, codpartener numeric,
  codsubunitate numeric
);
CREATE TABLE IF NOT EXISTS faz (
  codfaz numeric PRIMARY KEY, prefixdoc varchar(10), nrdoc numeric, datadoc date, codpers numeric, subunitatea numeric
);
CREATE TABLE IF NOT EXISTS certif (
  codcertif numeric PRIMARY KEY, nrcertif varchar(30), dataprimire date, codpart numeric, subunitate numeric,
  obs varchar(200)
);
CREATE TABLE IF NOT EXISTS mifix (
  codmifix numeric PRIMARY KEY, tip varchar(10), nrinventar varchar(20), lunaintrare numeric, anintrare numeric,
  obs varchar(200)
);
ALTER TABLE mifix ADD COLUMN IF NOT EXISTS codmifix numeric, ADD COLUMN IF NOT EXISTS tip varchar(10),
  ADD COLUMN IF NOT EXISTS nrinventar varchar(20), ADD COLUMN IF NOT EXISTS lunaintrare numeric,
  ADD COLUMN IF NOT EXISTS anintrare numeric, ADD COLUMN IF NOT EXISTS obs varchar(200);
CREATE TABLE IF NOT EXISTS utilaje (
  codutilaj numeric PRIMARY KEY, nrinventar varchar(20), eticheta varchar(30), tiputilaj numeric, flota numeric,
  inactiv numeric DEFAULT 0, codobiect numeric
);
CREATE TABLE IF NOT EXISTS locmunca (codloc numeric PRIMARY KEY, tip numeric DEFAULT 0);
CREATE TABLE IF NOT EXISTS locmunca1 (codlocmunca1 numeric PRIMARY KEY, codloc numeric, codutilaj numeric);
CREATE TABLE IF NOT EXISTS nparc1 (
  codnparc1 numeric PRIMARY KEY, cod numeric, codnirstoc numeric, codnirser numeric, cant numeric, montat numeric
);
CREATE TABLE IF NOT EXISTS nautorizatiiauto (codserviciu numeric PRIMARY KEY, atentionare numeric);
CREATE TABLE IF NOT EXISTS criteriidisc (codcriteriu numeric PRIMARY KEY, dencriteriu varchar(100), tipdisc varchar(20));

CREATE OR REPLACE VIEW v_art_simplu AS
  SELECT a.codarticol, a.den_articol, a.codintern, a.codexternart, a.codum um, a.clasa FROM nart a;
CREATE OR REPLACE VIEW v_ioart AS
  SELECT i.codioart, i.den_ioart, i.codvanzare, ''::varchar simbolcont FROM ioart i;
CREATE OR REPLACE VIEW v_criteriidisc AS SELECT codcriteriu, dencriteriu, tipdisc FROM criteriidisc;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_livr1_initial', NULL, 'codlivr1 numeric, codnirstoc numeric, codnirser numeric, cant numeric'),
  ('tmp_cmdprodmat', NULL, 'codcmdprodmat numeric, codcomanda1 numeric, codobiect numeric, necesar numeric'),
  ('tmp_comanda1', NULL, 'codcomanda1 numeric, codobiect numeric, necesar numeric')
ON CONFLICT (nume) DO NOTHING;

-- ---- routines ----
-- The mass of a project: what its project record keeps.
CREATE OR REPLACE FUNCTION pkg_proiect_getmasa(quelvar_result INOUT numeric, pcodproiect INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE(masa, 0) INTO quelvar_result FROM proiect WHERE codproiect = pcodproiect;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;

-- The client-order line that an internal-order line serves (through the order links), 0 when none.
CREATE OR REPLACE FUNCTION pkg_comanda_dincmdcli(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT l.codliniecomanda INTO quelvar_result
    FROM cmdlink l JOIN comanda1 c1 ON c1.codcomanda1 = l.codliniecomanda JOIN comanda c ON c.codcomanda = c1.codcomanda
   WHERE l.codcomanda1 = pcodcomanda1 AND c.tipdoc = 11 ORDER BY l.codliniecomanda LIMIT 1;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_globals_getantemp(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(qlv_get_global('ANTEMP')::numeric, 0);
END $$;
CREATE OR REPLACE FUNCTION pkg_globals_getlunatemp(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(qlv_get_global('LUNATEMP')::numeric, 0);
END $$;

-- The symbol of an account of the chart of accounts ('' when there is none).
CREATE OR REPLACE FUNCTION pkg_planconturi_getsimbolcont(quelvar_result INOUT varchar, pcodcont INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT simbol INTO quelvar_result FROM ncont WHERE codcont = pcodcont;
  quelvar_result := COALESCE(quelvar_result, '');
END $$;

-- Accounts by category (CMIFIX: fixed assets), each from a month on.
CREATE TABLE IF NOT EXISTS categcont (
  categ varchar(20) NOT NULL, codcont numeric NOT NULL, anluna numeric DEFAULT 0, PRIMARY KEY (categ, codcont)
);
-- 1 when the account belongs to the category of accounts in that month.
CREATE OR REPLACE FUNCTION pkg_categconst_estecontpentru_anluna(quelvar_result INOUT numeric, pcont INOUT numeric,
  pcateg INOUT varchar, pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT CASE WHEN EXISTS (SELECT 1 FROM categcont c WHERE upper(c.categ) = upper(pcateg) AND c.codcont = pcont
                              AND c.anluna <= COALESCE(pan, 0) * 12 + COALESCE(pluna, 0))
              THEN 1 ELSE 0 END INTO quelvar_result;
END $$;

-- The object whose equivalents the server lists, and its equivalence group.
CREATE OR REPLACE FUNCTION pkg_selectarticole_set_obiect_echivalat(pcodobiect numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_SELECTARTICOLE.OBIECT_ECHIVALAT', COALESCE(pcodobiect, 0)::text, false);
END $$;
CREATE OR REPLACE FUNCTION pkg_selectarticole_get_obiect_echivalat(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(qlv_get_pkg('PKG_SELECTARTICOLE.OBIECT_ECHIVALAT')::numeric, 0);
END $$;
CREATE OR REPLACE FUNCTION pkg_selectarticole_get_grupa_obiect_echivalat(quelvar_result INOUT numeric,
  fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT min(codgrupa) INTO quelvar_result FROM nechiv
   WHERE codobiect = COALESCE(qlv_get_pkg('PKG_SELECTARTICOLE.OBIECT_ECHIVALAT')::numeric, 0);
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;
CREATE OR REPLACE FUNCTION pkg_selectarticole_getobiectanalizat(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(qlv_get_pkg('PKG_SELECTARTICOLE.OBIECTANALIZAT')::numeric, 0);
END $$;
