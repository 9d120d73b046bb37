-- Input documents (supplier invoices, delivery notes, receipts, purchases from persons, inputs from subunits,
-- production hand-overs, invoices for earlier delivery notes): the firm's tables, the session working tables in
-- the column order the client addresses them by, and the package that loads and saves one document.

CREATE TABLE IF NOT EXISTS intrari (codintr numeric PRIMARY KEY);
ALTER TABLE intrari
  ADD COLUMN IF NOT EXISTS tipdoc numeric,
  ADD COLUMN IF NOT EXISTS anulat numeric,
  ADD COLUMN IF NOT EXISTS blocat numeric,
  ADD COLUMN IF NOT EXISTS operat numeric,
  ADD COLUMN IF NOT EXISTS prefixdoc varchar(10),
  ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS partener numeric,
  ADD COLUMN IF NOT EXISTS nraviz varchar(30),
  ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS valdoc numeric,
  ADD COLUMN IF NOT EXISTS tvadoc numeric,
  ADD COLUMN IF NOT EXISTS majorari numeric,
  ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(250),
  ADD COLUMN IF NOT EXISTS satelit numeric,
  ADD COLUMN IF NOT EXISTS complex numeric,
  ADD COLUMN IF NOT EXISTS initializari numeric,
  ADD COLUMN IF NOT EXISTS codsubunit numeric,
  ADD COLUMN IF NOT EXISTS codfiscal varchar(30),
  ADD COLUMN IF NOT EXISTS seriadoc varchar(20),
  ADD COLUMN IF NOT EXISTS bugetare numeric,
  ADD COLUMN IF NOT EXISTS valsuplim numeric,
  ADD COLUMN IF NOT EXISTS contsuplim numeric,
  ADD COLUMN IF NOT EXISTS tiprepsuplim numeric,
  ADD COLUMN IF NOT EXISTS codlocatie numeric,
  ADD COLUMN IF NOT EXISTS tipfactura numeric,
  ADD COLUMN IF NOT EXISTS codgestprod numeric,
  ADD COLUMN IF NOT EXISTS subunitate numeric,
  ADD COLUMN IF NOT EXISTS tiptva numeric,
  ADD COLUMN IF NOT EXISTS moneda numeric,
  ADD COLUMN IF NOT EXISTS curs numeric,
  ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS datacreare timestamp,
  ADD COLUMN IF NOT EXISTS tiptranzactie numeric,
  ADD COLUMN IF NOT EXISTS discvol numeric,
  ADD COLUMN IF NOT EXISTS discter numeric,
  ADD COLUMN IF NOT EXISTS nri numeric,
  ADD COLUMN IF NOT EXISTS schimb numeric,
  ADD COLUMN IF NOT EXISTS codformatie numeric,
  ADD COLUMN IF NOT EXISTS idimport varchar(50),
  ADD COLUMN IF NOT EXISTS delegat varchar(100),
  ADD COLUMN IF NOT EXISTS mijltransp varchar(50),
  ADD COLUMN IF NOT EXISTS nrtransp varchar(30),
  ADD COLUMN IF NOT EXISTS farareg numeric,
  ADD COLUMN IF NOT EXISTS exclusplata numeric,
  ADD COLUMN IF NOT EXISTS codauto numeric,
  ADD COLUMN IF NOT EXISTS prorata numeric,
  ADD COLUMN IF NOT EXISTS codcontract numeric,
  ADD COLUMN IF NOT EXISTS codanaliza numeric,
  ADD COLUMN IF NOT EXISTS tvaincasare numeric,
  ADD COLUMN IF NOT EXISTS tvaincasare_f numeric,
  ADD COLUMN IF NOT EXISTS cursdoc numeric,
  ADD COLUMN IF NOT EXISTS transportator numeric,
  ADD COLUMN IF NOT EXISTS valtransport numeric,
  ADD COLUMN IF NOT EXISTS custodie numeric,
  ADD COLUMN IF NOT EXISTS factsimplif numeric,
  ADD COLUMN IF NOT EXISTS agent numeric,
  ADD COLUMN IF NOT EXISTS cursnir numeric,
  ADD COLUMN IF NOT EXISTS stadiuwms numeric,
  ADD COLUMN IF NOT EXISTS datarefscad date,
  ADD COLUMN IF NOT EXISTS autofacturare numeric,
  ADD COLUMN IF NOT EXISTS tiplivrare numeric,
  ADD COLUMN IF NOT EXISTS naturatranz numeric,
  ADD COLUMN IF NOT EXISTS modtransp numeric,
  ADD COLUMN IF NOT EXISTS splittva numeric,
  ADD COLUMN IF NOT EXISTS ordonantat numeric,
  ADD COLUMN IF NOT EXISTS exportvuz numeric,
  ADD COLUMN IF NOT EXISTS exportatvuz numeric,
  ADD COLUMN IF NOT EXISTS procstopaj numeric,
  ADD COLUMN IF NOT EXISTS tipsaft numeric,
  ADD COLUMN IF NOT EXISTS tipet numeric,
  ADD COLUMN IF NOT EXISTS is_etransp numeric,
  ADD COLUMN IF NOT EXISTS soldpart numeric,
  ADD COLUMN IF NOT EXISTS scadentac numeric,
  ADD COLUMN IF NOT EXISTS scadentesetatemanual numeric,
  ADD COLUMN IF NOT EXISTS numedelegat varchar(100),
  ADD COLUMN IF NOT EXISTS partcomunitar numeric,
  ADD COLUMN IF NOT EXISTS simbautotara varchar(10),
  ADD COLUMN IF NOT EXISTS dezagregare numeric,
  ADD COLUMN IF NOT EXISTS uit varchar(30),
  ADD COLUMN IF NOT EXISTS et_idincarcare varchar(30),
  ADD COLUMN IF NOT EXISTS et_iddescarcare varchar(30),
  ADD COLUMN IF NOT EXISTS et_tipmediu numeric,
  ADD COLUMN IF NOT EXISTS et_status numeric;
CREATE TABLE IF NOT EXISTS intrari1 (codintr1 numeric PRIMARY KEY);
ALTER TABLE intrari1
  ADD COLUMN IF NOT EXISTS codintr numeric,
  ADD COLUMN IF NOT EXISTS indexlocal numeric,
  ADD COLUMN IF NOT EXISTS tiplinie varchar(1),
  ADD COLUMN IF NOT EXISTS umsec numeric,
  ADD COLUMN IF NOT EXISTS an numeric,
  ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS contserv numeric,
  ADD COLUMN IF NOT EXISTS gestact numeric,
  ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS pretorig numeric,
  ADD COLUMN IF NOT EXISTS pu numeric,
  ADD COLUMN IF NOT EXISTS cant numeric,
  ADD COLUMN IF NOT EXISTS tva numeric,
  ADD COLUMN IF NOT EXISTS addim numeric,
  ADD COLUMN IF NOT EXISTS restfact numeric,
  ADD COLUMN IF NOT EXISTS nrcertif varchar(50),
  ADD COLUMN IF NOT EXISTS tg date,
  ADD COLUMN IF NOT EXISTS pumaximal numeric,
  ADD COLUMN IF NOT EXISTS puridicata numeric,
  ADD COLUMN IF NOT EXISTS procadaos numeric,
  ADD COLUMN IF NOT EXISTS furnavizsub numeric,
  ADD COLUMN IF NOT EXISTS dataachizavizsub date,
  ADD COLUMN IF NOT EXISTS codobligstorno numeric,
  ADD COLUMN IF NOT EXISTS cursfacturaavans numeric,
  ADD COLUMN IF NOT EXISTS mifix numeric,
  ADD COLUMN IF NOT EXISTS coefdiscmaj numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(250),
  ADD COLUMN IF NOT EXISTS codobiectorig numeric,
  ADD COLUMN IF NOT EXISTS paritateorig numeric,
  ADD COLUMN IF NOT EXISTS contdiscount numeric,
  ADD COLUMN IF NOT EXISTS zile numeric,
  ADD COLUMN IF NOT EXISTS codcmd1ae numeric,
  ADD COLUMN IF NOT EXISTS zilecmd numeric,
  ADD COLUMN IF NOT EXISTS codmifix numeric,
  ADD COLUMN IF NOT EXISTS restimbmf numeric,
  ADD COLUMN IF NOT EXISTS codintr1storno numeric,
  ADD COLUMN IF NOT EXISTS codoferta1 numeric,
  ADD COLUMN IF NOT EXISTS codcentru numeric,
  ADD COLUMN IF NOT EXISTS custodie numeric,
  ADD COLUMN IF NOT EXISTS restasteptare numeric,
  ADD COLUMN IF NOT EXISTS contasteptare numeric,
  ADD COLUMN IF NOT EXISTS codauto numeric,
  ADD COLUMN IF NOT EXISTS tvaneded numeric,
  ADD COLUMN IF NOT EXISTS codcmdint1 numeric,
  ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS codcontract1 numeric,
  ADD COLUMN IF NOT EXISTS taxa numeric,
  ADD COLUMN IF NOT EXISTS preluat numeric,
  ADD COLUMN IF NOT EXISTS termencontract date,
  ADD COLUMN IF NOT EXISTS pretum1 numeric,
  ADD COLUMN IF NOT EXISTS icontpart numeric,
  ADD COLUMN IF NOT EXISTS rotvaltaxa numeric,
  ADD COLUMN IF NOT EXISTS codintr1link numeric,
  ADD COLUMN IF NOT EXISTS codnimob numeric,
  ADD COLUMN IF NOT EXISTS gestprodavizsub numeric,
  ADD COLUMN IF NOT EXISTS codliniedocimp numeric,
  ADD COLUMN IF NOT EXISTS impozabil numeric,
  ADD COLUMN IF NOT EXISTS tipdocimp numeric;
CREATE TABLE IF NOT EXISTS intrlink (codintrlink numeric PRIMARY KEY);
ALTER TABLE intrlink
  ADD COLUMN IF NOT EXISTS codintr1 numeric,
  ADD COLUMN IF NOT EXISTS codliniecomanda numeric,
  ADD COLUMN IF NOT EXISTS codlinieaviz numeric,
  ADD COLUMN IF NOT EXISTS cant numeric,
  ADD COLUMN IF NOT EXISTS monedaaviz numeric,
  ADD COLUMN IF NOT EXISTS cursaviz numeric,
  ADD COLUMN IF NOT EXISTS pretaviz numeric,
  ADD COLUMN IF NOT EXISTS tvaaviz numeric,
  ADD COLUMN IF NOT EXISTS cantaviz numeric,
  ADD COLUMN IF NOT EXISTS dataaviz date,
  ADD COLUMN IF NOT EXISTS datacomanda date,
  ADD COLUMN IF NOT EXISTS actualizpret numeric,
  ADD COLUMN IF NOT EXISTS subunitaviz numeric;
CREATE TABLE IF NOT EXISTS intrprodlink (codintrprodlink numeric PRIMARY KEY);
ALTER TABLE intrprodlink
  ADD COLUMN IF NOT EXISTS codintr1 numeric,
  ADD COLUMN IF NOT EXISTS codliniecomanda numeric,
  ADD COLUMN IF NOT EXISTS codlinieaviz numeric,
  ADD COLUMN IF NOT EXISTS cant numeric,
  ADD COLUMN IF NOT EXISTS codprogramf1 numeric,
  ADD COLUMN IF NOT EXISTS monedaaviz numeric,
  ADD COLUMN IF NOT EXISTS cursaviz numeric,
  ADD COLUMN IF NOT EXISTS pretaviz numeric,
  ADD COLUMN IF NOT EXISTS tvaaviz numeric,
  ADD COLUMN IF NOT EXISTS cantaviz numeric,
  ADD COLUMN IF NOT EXISTS dataaviz date,
  ADD COLUMN IF NOT EXISTS datacomanda date,
  ADD COLUMN IF NOT EXISTS codcomanda1 numeric;
CREATE TABLE IF NOT EXISTS intrasteptlink (codintrasteptlink numeric PRIMARY KEY);
ALTER TABLE intrasteptlink
  ADD COLUMN IF NOT EXISTS codintr1 numeric,
  ADD COLUMN IF NOT EXISTS codliniefactura numeric,
  ADD COLUMN IF NOT EXISTS cant numeric,
  ADD COLUMN IF NOT EXISTS monedafact numeric,
  ADD COLUMN IF NOT EXISTS cursfact numeric,
  ADD COLUMN IF NOT EXISTS pretfact numeric,
  ADD COLUMN IF NOT EXISTS tvafact numeric,
  ADD COLUMN IF NOT EXISTS datafact date,
  ADD COLUMN IF NOT EXISTS contfact varchar(30);
CREATE TABLE IF NOT EXISTS fisamas (codfisamas numeric PRIMARY KEY);
ALTER TABLE fisamas
  ADD COLUMN IF NOT EXISTS codintr1 numeric,
  ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS codresponsabil numeric,
  ADD COLUMN IF NOT EXISTS codinspector numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(250),
  ADD COLUMN IF NOT EXISTS aprobat numeric,
  ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS seriadoc varchar(20),
  ADD COLUMN IF NOT EXISTS hfactor numeric,
  ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS codprodcomp numeric,
  ADD COLUMN IF NOT EXISTS carnetdoc_i numeric,
  ADD COLUMN IF NOT EXISTS nrdoc_i numeric;
CREATE TABLE IF NOT EXISTS fisamas1 (codfisamas1 numeric PRIMARY KEY);
ALTER TABLE fisamas1
  ADD COLUMN IF NOT EXISTS codfisamas numeric,
  ADD COLUMN IF NOT EXISTS codprodmas numeric,
  ADD COLUMN IF NOT EXISTS valoare numeric,
  ADD COLUMN IF NOT EXISTS stare numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(250),
  ADD COLUMN IF NOT EXISTS descriere varchar(200),
  ADD COLUMN IF NOT EXISTS frecventa varchar(50),
  ADD COLUMN IF NOT EXISTS metoda varchar(100),
  ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS indexlocal numeric;
CREATE TABLE IF NOT EXISTS dvi (coddvi numeric PRIMARY KEY);
ALTER TABLE dvi
  ADD COLUMN IF NOT EXISTS codintr numeric,
  ADD COLUMN IF NOT EXISTS codvama numeric,
  ADD COLUMN IF NOT EXISTS nrdoc numeric,
  ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS contchelt numeric,
  ADD COLUMN IF NOT EXISTS conttva numeric,
  ADD COLUMN IF NOT EXISTS taxeincluse numeric,
  ADD COLUMN IF NOT EXISTS fisavama numeric,
  ADD COLUMN IF NOT EXISTS taxepechelt numeric,
  ADD COLUMN IF NOT EXISTS tiprepsuplim numeric,
  ADD COLUMN IF NOT EXISTS valsuplim numeric,
  ADD COLUMN IF NOT EXISTS contsuplim numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(250),
  ADD COLUMN IF NOT EXISTS tipimport numeric,
  ADD COLUMN IF NOT EXISTS valdocvama numeric,
  ADD COLUMN IF NOT EXISTS tvadocvama numeric,
  ADD COLUMN IF NOT EXISTS farareg numeric,
  ADD COLUMN IF NOT EXISTS exclusplata numeric,
  ADD COLUMN IF NOT EXISTS tvaincasare numeric,
  ADD COLUMN IF NOT EXISTS scadentac numeric;
-- The reception notes of a document (the transfers family shares the table).
ALTER TABLE nir
  ADD COLUMN IF NOT EXISTS codintr numeric,
  ADD COLUMN IF NOT EXISTS codtransf numeric,
  ADD COLUMN IF NOT EXISTS codies numeric,
  ADD COLUMN IF NOT EXISTS carnetnir numeric,
  ADD COLUMN IF NOT EXISTS nrnir numeric,
  ADD COLUMN IF NOT EXISTS datanir timestamp,
  ADD COLUMN IF NOT EXISTS gest numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(250),
  ADD COLUMN IF NOT EXISTS tipnir numeric,
  ADD COLUMN IF NOT EXISTS anulat numeric,
  ADD COLUMN IF NOT EXISTS blocat numeric,
  ADD COLUMN IF NOT EXISTS operat numeric,
  ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS datacreare timestamp,
  ADD COLUMN IF NOT EXISTS valoare numeric,
  ADD COLUMN IF NOT EXISTS codioartimplicit numeric;
CREATE INDEX IF NOT EXISTS nir_tipnir_nrnir ON nir (tipnir, nrnir);
-- Improvements of fixed assets brought by input lines, and the fuel quantities daily vehicle sheets took from them.
CREATE TABLE IF NOT EXISTS imbmifixlink (
  codimbmifixlink numeric PRIMARY KEY, codintr1 numeric, codmifix numeric, valoare numeric(15,2)
);
CREATE TABLE IF NOT EXISTS fazintr (
  codfazintr numeric PRIMARY KEY, codfaz numeric, codintr1 numeric, tipdoc numeric, cantcomb numeric(15,3)
);
CREATE SEQUENCE IF NOT EXISTS seq_intrari START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_intrari1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_intrlink START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_intrprodlink START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_intrasteptlink START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_fisamas START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_dvi START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_dezasamblari1 START 1000;

-- Working tables: named column by column, since the client reads and writes them by position; a column the firm
-- table has takes the firm's type and default.
DO $$
DECLARE
  d record;
  c text;
  cols text;
  t text;
BEGIN
  FOR d IN SELECT * FROM (VALUES
    ('tmp_intrari', 'intrari', 'codintr numeric, tipdoc numeric, anulat numeric, blocat numeric, operat numeric, prefixdoc varchar(10), nrdoc numeric, datadoc date, partener numeric, nraviz varchar(30), carnetdoc numeric, valdoc numeric, tvadoc numeric, majorari numeric, an numeric, luna numeric, obs varchar(250), satelit numeric, complex numeric, initializari numeric, codsubunit numeric, codfiscal varchar(30), seriadoc varchar(20), bugetare numeric, valsuplim numeric, contsuplim numeric, tiprepsuplim numeric, codlocatie numeric, tipfactura numeric, codgestprod numeric, subunitate numeric, tiptva numeric, moneda numeric, curs numeric, userid numeric, datacreare timestamp, tiptranzactie numeric, discvol numeric, discter numeric, nri numeric, schimb numeric, codformatie numeric, idimport varchar(50), delegat varchar(100), mijltransp varchar(50), nrtransp varchar(30), farareg numeric, exclusplata numeric, codauto numeric, prorata numeric, codcontract numeric, codanaliza numeric, tvaincasare numeric, tvaincasare_f numeric, cursdoc numeric, transportator numeric, valtransport numeric, custodie numeric, factsimplif numeric, agent numeric, cursnir numeric, stadiuwms numeric, datarefscad date, autofacturare numeric, tiplivrare numeric, naturatranz numeric, modtransp numeric, splittva numeric, ordonantat numeric, exportvuz numeric, exportatvuz numeric, procstopaj numeric, tipsaft numeric, tipet numeric, is_etransp numeric, soldpart numeric, scadentac numeric, scadentesetatemanual numeric, numedelegat varchar(100), partcomunitar numeric, simbautotara varchar(10), dezagregare numeric, uit varchar(30), et_idincarcare varchar(30), et_iddescarcare varchar(30), et_tipmediu numeric, et_status numeric'),
    ('tmp_intrari1', 'intrari1', 'codintr1 numeric, codintr numeric, indexlocal numeric, tiplinie varchar(1), umsec numeric, an numeric, luna numeric, contserv numeric, gestact numeric, codobiect numeric, pretorig numeric, pu numeric, cant numeric, tva numeric, addim numeric, restfact numeric, nrcertif varchar(50), tg date, pumaximal numeric, puridicata numeric, procadaos numeric, furnavizsub numeric, dataachizavizsub date, codobligstorno numeric, cursfacturaavans numeric, mifix numeric, coefdiscmaj numeric, obs varchar(250), codobiectorig numeric, paritateorig numeric, contdiscount numeric, zile numeric, codcmd1ae numeric, zilecmd numeric, codmifix numeric, restimbmf numeric, codintr1storno numeric, codoferta1 numeric, codcentru numeric, custodie numeric, restasteptare numeric, contasteptare numeric, codauto numeric, tvaneded numeric, codcmdint1 numeric, codanalizanod numeric, codcontract1 numeric, taxa numeric, preluat numeric, termencontract date, pretum1 numeric, icontpart numeric, rotvaltaxa numeric, codintr1link numeric, codnimob numeric, gestprodavizsub numeric, codliniedocimp numeric, impozabil numeric, tipdocimp numeric, denobiect varchar(200), denum varchar(20), valoare numeric, paritate numeric, proctva numeric, nrdoclink varchar(30), simbolcontserv varchar(30), gestimplicita numeric, codtva numeric, codaccize numeric, codtaxa1 numeric, codtaxa2 numeric, sel numeric, certificat numeric, aretg numeric, codgeneral numeric, tippretmax numeric, d1 numeric, d2 numeric, d3 numeric, esteimbmf numeric, infomf varchar(200), coefum_cantar numeric, tipserie numeric, fisamasuratori numeric, cmdint numeric, contract numeric, indexinterventie numeric, indexeditabil numeric, utilaj numeric, datastarts date, dataends date, datastart date, dataend date, codextern varchar(50), codintern varchar(50), cantum2 numeric, infobcar varchar(200), locatieimplicita numeric, um1 varchar(20), cantum1 numeric, relatieum1 numeric, simboliopart varchar(30), codvamal varchar(30), codaccizedvi varchar(30), taxcode varchar(30), codcpv varchar(30), riscfiscal numeric, codcentralizare numeric'),
    ('intrari1_man', 'intrari1', 'codintr1 numeric, codintr numeric, indexlocal numeric, tiplinie varchar(1), umsec numeric, an numeric, luna numeric, contserv numeric, gestact numeric, codobiect numeric, pretorig numeric, pu numeric, cant numeric, tva numeric, addim numeric, restfact numeric, nrcertif varchar(50), tg date, pumaximal numeric, puridicata numeric, procadaos numeric, furnavizsub numeric, dataachizavizsub date, codobligstorno numeric, cursfacturaavans numeric, mifix numeric, coefdiscmaj numeric, obs varchar(250), codobiectorig numeric, paritateorig numeric, contdiscount numeric, zile numeric, codcmd1ae numeric, zilecmd numeric, codmifix numeric, restimbmf numeric, codintr1storno numeric, codoferta1 numeric, codcentru numeric, custodie numeric, restasteptare numeric, contasteptare numeric, codauto numeric, tvaneded numeric, codcmdint1 numeric, codanalizanod numeric, codcontract1 numeric, taxa numeric, preluat numeric, termencontract date, pretum1 numeric, icontpart numeric, rotvaltaxa numeric, codintr1link numeric, codnimob numeric, gestprodavizsub numeric, codliniedocimp numeric, impozabil numeric, tipdocimp numeric, denobiect varchar(200), denum varchar(20), valoare numeric, paritate numeric, proctva numeric, nrdoclink varchar(30), simbolcontserv varchar(30), gestimplicita numeric, codtva numeric, codaccize numeric, codtaxa1 numeric, codtaxa2 numeric, sel numeric, certificat numeric, aretg numeric, codgeneral numeric, tippretmax numeric, d1 numeric, d2 numeric, d3 numeric, esteimbmf numeric, infomf varchar(200), coefum_cantar numeric, tipserie numeric, fisamasuratori numeric, cmdint numeric, contract numeric, indexinterventie numeric, indexeditabil numeric, utilaj numeric, datastarts date, dataends date, datastart date, dataend date, codextern varchar(50), codintern varchar(50), cantum2 numeric, infobcar varchar(200), locatieimplicita numeric, um1 varchar(20), cantum1 numeric, relatieum1 numeric, simboliopart varchar(30), codvamal varchar(30), codaccizedvi varchar(30), taxcode varchar(30), codcpv varchar(30), riscfiscal numeric, codcentralizare numeric'),
    ('tmp_intrlink', 'intrlink', 'codintr1 numeric, codliniecomanda numeric, codlinieaviz numeric, cant numeric, monedaaviz numeric, cursaviz numeric, pretaviz numeric, tvaaviz numeric, cantaviz numeric, dataaviz date, datacomanda date, actualizpret numeric, subunitaviz numeric'),
    ('tmp_intrlink_initial', 'intrlink', 'codintr1 numeric, codliniecomanda numeric, codlinieaviz numeric, cant numeric, monedaaviz numeric, cursaviz numeric, pretaviz numeric, tvaaviz numeric, cantaviz numeric, dataaviz date, datacomanda date, actualizpret numeric, subunitaviz numeric'),
    ('tmp_intrprodlink', 'intrprodlink', 'codintr1 numeric, codliniecomanda numeric, codlinieaviz numeric, cant numeric, codprogramf1 numeric, monedaaviz numeric, cursaviz numeric, pretaviz numeric, tvaaviz numeric, cantaviz numeric, dataaviz date, datacomanda date, codcomanda1 numeric'),
    ('tmp_intrprodlink_initial', 'intrprodlink', 'codintr1 numeric, codliniecomanda numeric, codlinieaviz numeric, cant numeric, codprogramf1 numeric, monedaaviz numeric, cursaviz numeric, pretaviz numeric, tvaaviz numeric, cantaviz numeric, dataaviz date, datacomanda date, codcomanda1 numeric'),
    ('tmp_intrasteptlink', 'intrasteptlink', 'codintr1 numeric, codliniefactura numeric, cant numeric, monedafact numeric, cursfact numeric, pretfact numeric, tvafact numeric, datafact date, contfact varchar(30)'),
    ('tmp_intrasteptlink_initial', 'intrasteptlink', 'codintr1 numeric, codliniefactura numeric, cant numeric, monedafact numeric, cursfact numeric, pretfact numeric, tvafact numeric, datafact date, contfact varchar(30)'),
    ('tmp_fisamas', 'fisamas', 'codfisamas numeric, codintr1 numeric, nrdoc numeric, datadoc date, codresponsabil numeric, codinspector numeric, obs varchar(250), aprobat numeric, carnetdoc numeric, seriadoc varchar(20), hfactor numeric, codobiect numeric, codprodcomp numeric, carnetdoc_i numeric, nrdoc_i numeric'),
    ('tmp_fisamas1', 'fisamas1', 'codfisamas1 numeric, codfisamas numeric, codprodmas numeric, valoare numeric, stare numeric, obs varchar(250), descriere varchar(200), frecventa varchar(50), metoda varchar(100), codobiect numeric, indexlocal numeric, denumire varchar(200)'),
    ('tmp_dvi', 'dvi', 'coddvi numeric, codintr numeric, codvama numeric, nrdoc numeric, datadoc date, contchelt numeric, conttva numeric, taxeincluse numeric, fisavama numeric, taxepechelt numeric, tiprepsuplim numeric, valsuplim numeric, contsuplim numeric, obs varchar(250), tipimport numeric, valdocvama numeric, tvadocvama numeric, farareg numeric, exclusplata numeric, tvaincasare numeric, scadentac numeric, valtotala numeric'),
    ('tmp_nir', 'nir', 'codnir numeric, codintr numeric, codtransf numeric, codies numeric, carnetnir numeric, nrnir numeric, datanir timestamp, gest numeric, obs varchar(250), tipnir numeric, anulat numeric, blocat numeric, operat numeric, userid numeric, datacreare timestamp, valoare numeric(15,2), codioartimplicit numeric'),
    ('tmp_nirstoc', 'nirstoc', 'codnirstoc numeric, codnir numeric, codintr1 numeric, codtransf1 numeric, coddvi1 numeric, codnirstocparinte numeric, cantnir numeric(15,5), umsec numeric, codobiect numeric, codioart numeric, pret numeric(15,6), adaos numeric(15,6), tva numeric(15,6), tipserie numeric, codlivr1 numeric, rest numeric(15,5), procentadaos numeric, supliment numeric(15,4), cantfurn numeric(15,5), rotlei numeric, rotvaluta numeric, codlocatie numeric, cantum1 numeric, cantum2 numeric, restum1 numeric, restum2 numeric, tg date, pumaximal numeric(15,6), furn numeric, dataachiz date, tipdocachiz numeric, codgestprod numeric, subunitatea numeric, disclikistoc numeric, d1 numeric, d2 numeric, d3 numeric, puval numeric, provizion numeric, suplneded numeric, serielot varchar(200), denobiect varchar(200), denum varchar(50), paritate numeric, valoare numeric(15,2), mg numeric, difpret numeric, accizelatransfer numeric, aretvaneex numeric, analitictva numeric, cont numeric, pretachiz numeric(15,6), proctva numeric, codtva numeric, indexmaster numeric, masa numeric, volum numeric, um1 numeric, um2 numeric, pretinitial numeric(15,6), adaosinitial numeric(15,6), codioartinitial numeric, relatieum1 numeric, relatieum2 numeric, tippretmax numeric, denfurn varchar(200), pustandard numeric, pretreferinta numeric(15,6), mgparinte numeric, actualizpret numeric, codextern varchar(50), codintern varchar(50), denclasa varchar(200), codexterncli varchar(50), suplimclasa numeric, puvanzare numeric(15,6), adaospuvanz numeric(15,6), catpretvanz numeric, tipcatpretvanz numeric'),
    ('tmp_nirstoc1', 'nirstoc', 'codnirstoc numeric, codnir numeric, codintr1 numeric, codtransf1 numeric, coddvi1 numeric, codnirstocparinte numeric, cantnir numeric(15,5), umsec numeric, codobiect numeric, codioart numeric, pret numeric(15,6), adaos numeric(15,6), tva numeric(15,6), tipserie numeric, codlivr1 numeric, rest numeric(15,5), procentadaos numeric, supliment numeric(15,4), cantfurn numeric(15,5), rotlei numeric, rotvaluta numeric, codlocatie numeric, cantum1 numeric, cantum2 numeric, restum1 numeric, restum2 numeric, tg date, pumaximal numeric(15,6), furn numeric, dataachiz date, tipdocachiz numeric, codgestprod numeric, subunitatea numeric, disclikistoc numeric, d1 numeric, d2 numeric, d3 numeric, puval numeric, provizion numeric, suplneded numeric, serielot varchar(200), denobiect varchar(200), denum varchar(50), paritate numeric, valoare numeric(15,2), mg numeric, difpret numeric, accizelatransfer numeric, aretvaneex numeric, analitictva numeric, cont numeric, pretachiz numeric(15,6), proctva numeric, codtva numeric, indexmaster numeric, masa numeric, volum numeric, um1 numeric, um2 numeric, pretinitial numeric(15,6), adaosinitial numeric(15,6), codioartinitial numeric, relatieum1 numeric, relatieum2 numeric, tippretmax numeric, denfurn varchar(200), pustandard numeric, pretreferinta numeric(15,6), mgparinte numeric, actualizpret numeric, codextern varchar(50), codintern varchar(50), denclasa varchar(200), codexterncli varchar(50), suplimclasa numeric, puvanzare numeric(15,6), adaospuvanz numeric(15,6), catpretvanz numeric, tipcatpretvanz numeric'),
    ('tmp_iopartdoc', 'iopartdoc', 'codpart numeric, codiopart1 numeric, codiopart numeric, contfurnizor numeric, contclient numeric, contfurnavans numeric, contclientavans numeric, contfurnaviz numeric, contclientaviz numeric, contfurnmf numeric, contcreditd numeric, contdebitd numeric, contlitigii numeric, contfurnavs numeric, contfurnavic numeric, contfurnavin numeric, contterti numeric, contfurnleas numeric, contncrf numeric, contncrc numeric, contcheltavans numeric, contvenitavans numeric, contgarantieef numeric, contgarantietf numeric, contgarantieec numeric, contgarantietc numeric, contsuplimf1 numeric, contsuplimf2 numeric, contsuplimf3 numeric, contsuplimf4 numeric, contsuplimf5 numeric, contsuplimc1 numeric, contsuplimc2 numeric, contsuplimc3 numeric, contsuplimc4 numeric, contsuplimc5 numeric, tvaneexf numeric, tvaneexc numeric, tvaneexp numeric, tvaneexi numeric, tip numeric'),
    ('tmp_nirser', 'nirser', 'codnirser numeric, codnirstoc numeric, codserie numeric, cantnir numeric(15,5), rest numeric(15,5), obs varchar(200), cantum1 numeric, restum1 numeric, cantum2 numeric, restum2 numeric, codcertif numeric, dataprod date, stare numeric, tg date, divizor numeric, bucati numeric, dataprod1 date, tg1 date, serie varchar(50), paritate numeric, nrcertif varchar(50)'),
    ('tmp_livr', 'livr', 'codlivr numeric, codies numeric, codintr numeric, codtransf numeric, carnetlivr numeric, nrlivr numeric, datalivr timestamp, obs varchar(250), tiplivr numeric, anulat numeric, blocat numeric, operat numeric, exportat numeric'),
    ('tmp_livrtot', 'livrtot', 'codlivrtot numeric, codlivr numeric, codiesint1 numeric, codobiect numeric, umsec numeric, cant numeric(15,5), gest numeric, codioart numeric, pretachiz numeric(15,6), pretinreg numeric(15,6), denum varchar(50), paritate numeric, denobiect varchar(200), dengestioart varchar(200), stocrezolvat numeric, proctva numeric, difpret numeric, aretvaneex numeric, mg numeric, indexmaster numeric, gestimplicita numeric, cont numeric, tipserie numeric, sufixtvaneex varchar(10), um1 numeric, um2 numeric, accizelatransfer numeric, pmp numeric(15,6), pmpvaluta numeric(15,6), pmpdoc numeric(15,6), pmpvalutadoc numeric(15,6), codliniecomanda numeric, codcmdprodmat numeric, nrdoclink varchar(30), relatieum1 numeric, d1 numeric, d2 numeric, d3 numeric, codprodcomp numeric, codcomand1lnk numeric, contintermed numeric, codproiect numeric, codcomand1orig numeric, aretg numeric, codextern varchar(50), codintern varchar(50), cantum1 numeric, cantum2 numeric, custodieintrare numeric'),
    ('tmp_livr1', 'livr1', 'codlivr1 numeric, codlivr numeric, codies1 numeric, codintr1 numeric, coddvi1 numeric, codnirstoc numeric, cant numeric(15,5), codnirser numeric, pmp numeric(15,6), umsec numeric, cantum1 numeric, cantum2 numeric, restiesval numeric, cantrezervat numeric, codcertif numeric, codprodcomp numeric, pmpvaluta numeric(15,6), pmpdoc numeric(15,6), pmpvalutadoc numeric(15,6), contintermed numeric, codproiect numeric, codgestorig numeric, blocatum1 numeric, codlivr1parinte numeric, denum varchar(50), paritate numeric, gest numeric, codioart numeric, codobiect numeric, denobiect varchar(200), tiplinie varchar(1), pretinreg numeric(15,6), pretachiz numeric(15,6), adaos numeric(15,6), tvaneex numeric, proctva numeric, codlivrtot numeric, codserie numeric, tipserie numeric, serie varchar(50), procentadaos numeric, gestimplicita numeric, tg date, pumaximal numeric(15,6), furn numeric, dataachiz date, tipdocachiz numeric, codgestprod numeric, subunitatea numeric, difpret numeric, aretvaneex numeric, codliniecomanda numeric, codcmdprodmat numeric, d1 numeric, d2 numeric, d3 numeric, codlocatie numeric, dataprod date, stare numeric, obs varchar(200), puval numeric, provizion numeric, serielot varchar(200)'),
    ('tmp_livr1_initial', 'livr1', 'codlivr1 numeric, codlivr numeric, codies1 numeric, codintr1 numeric, coddvi1 numeric, codnirstoc numeric, cant numeric(15,5), codnirser numeric, pmp numeric(15,6), umsec numeric, cantum1 numeric, cantum2 numeric, restiesval numeric, cantrezervat numeric, codcertif numeric, codprodcomp numeric, pmpvaluta numeric(15,6), pmpdoc numeric(15,6), pmpvalutadoc numeric(15,6), contintermed numeric, codproiect numeric, codgestorig numeric, blocatum1 numeric, codlivr1parinte numeric, denum varchar(50), paritate numeric, gest numeric, codioart numeric, codobiect numeric, denobiect varchar(200), tiplinie varchar(1), pretinreg numeric(15,6), pretachiz numeric(15,6), adaos numeric(15,6), tvaneex numeric, proctva numeric, codlivrtot numeric, codserie numeric, tipserie numeric, serie varchar(50), procentadaos numeric, gestimplicita numeric, tg date, pumaximal numeric(15,6), furn numeric, dataachiz date, tipdocachiz numeric, codgestprod numeric, subunitatea numeric, difpret numeric, aretvaneex numeric, codliniecomanda numeric, codcmdprodmat numeric, d1 numeric, d2 numeric, d3 numeric, codlocatie numeric, dataprod date, stare numeric, obs varchar(200), puval numeric, provizion numeric, serielot varchar(200)'),
    ('tmp_livrval', 'livrval', 'codlivrval numeric, codlivr1 numeric, codobiect numeric, codioart numeric, gest numeric, pretinreg numeric(15,6), pretachiz numeric(15,6), tvaneex numeric'),
    -- a hand-over: the disaggregation it takes in (Rest: what other inputs left open); other kinds: a supplement
    -- per article class (den_obiect, valoare)
    ('tmp_dezasamblari', 'dezasamblari', 'codlivr1 numeric, codnirstoc numeric, den_obiect varchar(200), den_part varchar(200), docintr varchar(60), datadocintr date, valoare numeric(15,2), rest numeric(15,2), inchisa numeric')
  ) AS v(nume, firma, coloane) LOOP
    cols := NULL;
    FOREACH c IN ARRAY string_to_array(d.coloane, ', ') LOOP
      SELECT format_type(a.atttypid, a.atttypmod) || COALESCE(' DEFAULT ' || pg_get_expr(e.adbin, e.adrelid), '')
        INTO t FROM pg_attribute a LEFT JOIN pg_attrdef e ON e.adrelid = a.attrelid AND e.adnum = a.attnum
       WHERE a.attrelid = to_regclass(current_schema() || '.' || d.firma) AND a.attname = split_part(c, ' ', 1)
         AND a.attnum > 0 AND NOT a.attisdropped;
      cols := COALESCE(cols || ', ', '') || CASE WHEN t IS NULL THEN c ELSE split_part(c, ' ', 1) || ' ' || t END;
    END LOOP;
    INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES (d.nume, NULL, cols)
    ON CONFLICT (nume) DO UPDATE SET baza = NULL, coloane = EXCLUDED.coloane;
  END LOOP;
END $$;

-- The columns a working table shares with a firm table, in the working table's order, quoted for a column list.
-- (plpgsql: its plan is kept for the session; a document's load asks it for each of its tables)
CREATE FUNCTION pkg_intrari_coloane_comune(ptmp varchar, pfirm varchar) RETURNS text LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT AS $$
BEGIN
  RETURN (SELECT string_agg(format('%I', t.attname), ', ' ORDER BY t.attnum)
            FROM pg_attribute t
            JOIN pg_attribute f ON f.attrelid = to_regclass(current_schema() || '.' || pfirm) AND f.attname = t.attname
                               AND f.attnum > 0 AND NOT f.attisdropped
           WHERE t.attrelid = to_regclass('pg_temp.' || ptmp) AND t.attnum > 0 AND NOT t.attisdropped);
END $$;

-- The working tables of one document, emptied (the header's clear-all procedure).
CREATE FUNCTION pkg_intrari_empty_intrari_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- a table not made yet is made, empty
  PERFORM qlv_goleste_lucru(ARRAY['tmp_intrari', 'tmp_intrari1', 'intrari1_man', 'tmp_intrlink',
                                  'tmp_intrlink_initial', 'tmp_intrprodlink', 'tmp_intrprodlink_initial',
                                  'tmp_intrasteptlink', 'tmp_intrasteptlink_initial', 'tmp_fisamas', 'tmp_fisamas1',
                                  'tmp_dvi', 'tmp_nir', 'tmp_nirstoc', 'tmp_nirser', 'tmp_livr', 'tmp_livrtot',
                                  'tmp_livr1', 'tmp_livr1_initial', 'tmp_livrval', 'tmp_nirstoc1', 'tmp_iopartdoc',
                                  'tmp_general', 'tmp_obligpif', 'tmp_obligpif_initial', 'tmp_stingere',
                                  'tmp_stingere_initial', 'tmp_jurnal', 'tmp_jurnal1', 'tmp_rulaj',
                                  'tmp_intrdoctransp', 'tmp_dezasamblari']::varchar[]);
END $$;

-- Copies the firm rows of one table that match pwhere (a condition on the firm's columns) into a working table.
-- The rows go in the order of the first column.
CREATE FUNCTION pkg_intrari_incarca(ptmp varchar, pfirm varchar, pwhere text, pcod numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text := pkg_intrari_coloane_comune(ptmp, pfirm);
BEGIN
  PERFORM qlv_executa_pastrat(format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I f WHERE %s ORDER BY 1',
                                     ptmp, c, c, pfirm, pwhere), pcod);
END $$;

-- The value of a disaggregated delivery line that the inputs other than pcod have not taken in.
CREATE FUNCTION pkg_intrari_rest_dezagregare(pcodlivr1 numeric, pcod numeric) RETURNS numeric LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT COALESCE(t.valoare, 0) - COALESCE((SELECT sum(d1.valoare) FROM dezasamblari1 d1
                                             WHERE d1.codlivr1 = t.codlivr1 AND d1.codintrlink <> 0
                                               AND d1.codintrlink <> COALESCE(pcod, 0)), 0)
    FROM dezasamblari t WHERE t.codlivr1 = pcodlivr1
$$;

-- Loads document pcod into this session's working tables: header, lines (and the lines as loaded), their links,
-- measurement sheets, customs data and its obligations.
CREATE FUNCTION pkg_intrari_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_intrari_empty_intrari_temptables();
  PERFORM pkg_intrari_incarca('tmp_intrari', 'intrari', 'f.codintr = $1', pcod);
  PERFORM pkg_intrari_incarca('tmp_intrari1', 'intrari1', 'f.codintr = $1', pcod);
  UPDATE pg_temp.tmp_intrari1 t SET denobiect = o.denumire FROM nartobj o WHERE o.codobiect = t.codobiect;
  INSERT INTO pg_temp.intrari1_man SELECT * FROM pg_temp.tmp_intrari1;
  PERFORM pkg_intrari_incarca('tmp_intrlink', 'intrlink',
                              'f.codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = $1)', pcod);
  INSERT INTO pg_temp.tmp_intrlink_initial SELECT * FROM pg_temp.tmp_intrlink;
  PERFORM pkg_intrari_incarca('tmp_intrprodlink', 'intrprodlink',
                              'f.codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = $1)', pcod);
  INSERT INTO pg_temp.tmp_intrprodlink_initial SELECT * FROM pg_temp.tmp_intrprodlink;
  PERFORM pkg_intrari_incarca('tmp_intrasteptlink', 'intrasteptlink',
                              'f.codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = $1)', pcod);
  INSERT INTO pg_temp.tmp_intrasteptlink_initial SELECT * FROM pg_temp.tmp_intrasteptlink;
  PERFORM pkg_intrari_incarca('tmp_fisamas', 'fisamas',
                              'f.codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = $1)', pcod);
  PERFORM pkg_intrari_incarca('tmp_fisamas1', 'fisamas1',
                              'f.codfisamas IN (SELECT codfisamas FROM pg_temp.tmp_fisamas)', pcod);
  PERFORM pkg_intrari_incarca('tmp_dvi', 'dvi', 'f.codintr = $1', pcod);
  -- its reception notes with their stock positions and serials, and the deliveries made from them
  PERFORM pkg_intrari_incarca('tmp_nir', 'nir', 'f.codintr = $1', pcod);
  PERFORM pkg_intrari_incarca('tmp_nirstoc', 'nirstoc', 'f.codnir IN (SELECT codnir FROM pg_temp.tmp_nir)', pcod);
  -- the stored positions keep no parity: a position counts in its line's unit
  UPDATE pg_temp.tmp_nirstoc s
     SET paritate = COALESCE(NULLIF((SELECT l.paritate FROM pg_temp.tmp_intrari1 l WHERE l.codintr1 = s.codintr1), 0), 1)
   WHERE COALESCE(s.paritate, 0) = 0;
  PERFORM pkg_intrari_incarca('tmp_nirser', 'nirser',
                              'f.codnirstoc IN (SELECT codnirstoc FROM pg_temp.tmp_nirstoc)', pcod);
  PERFORM pkg_receptii_serii_citite();
  PERFORM pkg_intrari_incarca('tmp_livr', 'livr', 'f.codintr = $1', pcod);
  PERFORM pkg_intrari_incarca('tmp_livrtot', 'livrtot', 'f.codlivr IN (SELECT codlivr FROM pg_temp.tmp_livr)', pcod);
  PERFORM pkg_intrari_incarca('tmp_livr1', 'livr1', 'f.codlivr IN (SELECT codlivr FROM pg_temp.tmp_livr)', pcod);
  INSERT INTO pg_temp.tmp_livr1_initial SELECT * FROM pg_temp.tmp_livr1;
  PERFORM pkg_intrari_incarca('tmp_livrval', 'livrval',
                              'f.codlivr1 IN (SELECT codlivr1 FROM pg_temp.tmp_livr1)', pcod);
  -- a hand-over's disaggregation is the one its taken-in value points at
  INSERT INTO pg_temp.tmp_dezasamblari (codlivr1, codnirstoc, den_obiect, den_part, docintr, datadocintr, valoare,
                                        rest, inchisa)
  SELECT t.codlivr1, t.codnirstoc, o.denumire, p.den_part,
         COALESCE(i.prefixdoc, '') || COALESCE(i.seriadoc, '') || COALESCE(i.nrdoc::text, ''), i.datadoc, t.valoare,
         pkg_intrari_rest_dezagregare(t.codlivr1, pcod), t.inchisa
    FROM dezasamblari t
    LEFT JOIN nirstoc ns ON ns.codnirstoc = t.codnirstoc
    LEFT JOIN nir n ON n.codnir = ns.codnir
    LEFT JOIN intrari i ON i.codintr = n.codintr
    LEFT JOIN npart p ON p.codpart = COALESCE(i.partener, 0)
    LEFT JOIN nartobj o ON o.codobiect = ns.codobiect
   WHERE t.codlivr1 IN (SELECT d1.codlivr1 FROM dezasamblari1 d1 WHERE d1.codintrlink = pcod)
     AND EXISTS (SELECT 1 FROM intrari h WHERE h.codintr = pcod AND h.tipdoc = 7)
   ORDER BY t.codlivr1;
  PERFORM qlv_oblig_document_citeste((SELECT tipdoc FROM intrari WHERE codintr = pcod), pcod);
END $$;

-- A new document: one blank header (code 0 until it is posted) over empty working tables; the client's
-- new-record handler fills it.
CREATE FUNCTION pkg_intrari_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_intrari_empty_intrari_temptables();
  INSERT INTO pg_temp.tmp_intrari (codintr) VALUES (0);
END $$;

-- Oracle-side lock; on PostgreSQL the client locks through LOCKDOCEDITAT.
CREATE FUNCTION pkg_intrari_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM intrari WHERE codintr = pcod FOR UPDATE NOWAIT;
  -- nor while another session has it open in its window
  PERFORM qlv_refuza_doceditat('INTRARI', pcod);
END $$;

-- Writes the header, the lines, their links, measurement sheets, the customs rows, the reception notes and the
-- obligations of the working tables back;
-- precid gets the document's code. Rows still carrying a temporary key (0 or negative) are new.
CREATE FUNCTION pkg_intrari_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  id numeric;
  nou numeric;
  c text;
  t text;
  r record;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_intrari;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_INTRARI)', n));
  END IF;
  SELECT codintr INTO id FROM pg_temp.tmp_intrari;
  IF pnew = 1 OR COALESCE(id, 0) <= 0 THEN
    id := nextval('seq_intrari');
    UPDATE pg_temp.tmp_intrari SET codintr = id;
    c := pkg_intrari_coloane_comune('tmp_intrari', 'intrari');
    EXECUTE format('INSERT INTO intrari (%s) SELECT %s FROM pg_temp.tmp_intrari', c, c);
  ELSE
    c := pkg_intrari_coloane_comune('tmp_intrari', 'intrari');
    EXECUTE format('UPDATE intrari f SET (%s) = (SELECT %s FROM pg_temp.tmp_intrari) WHERE f.codintr = $1', c, c)
      USING id;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 0 THEN
      PERFORM qlv_eroare(format('Documentul %s nu mai exista', id));
    END IF;
  END IF;
  -- new lines take their codes; what points at a line by its temporary code follows it
  FOR r IN SELECT DISTINCT codintr1 FROM pg_temp.tmp_intrari1 WHERE codintr1 <= 0 LOOP
    nou := nextval('seq_intrari1');
    UPDATE pg_temp.tmp_intrari1 SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_intrlink SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_intrprodlink SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_intrasteptlink SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_fisamas SET codintr1 = nou WHERE codintr1 = r.codintr1;
    UPDATE pg_temp.tmp_nirstoc SET codintr1 = nou WHERE codintr1 = r.codintr1;
  END LOOP;
  UPDATE pg_temp.tmp_intrari1 SET codintr1 = nextval('seq_intrari1') WHERE codintr1 IS NULL;
  UPDATE pg_temp.tmp_intrari1 SET codintr = id;
  -- the firm's subunit column the browse texts read follows the document's
  UPDATE intrari SET subunitatea = subunitate WHERE codintr = id;
  -- the links, measurement sheets and customs rows are the working tables' rows: the firm's are written anew
  DELETE FROM fisamas1 WHERE codfisamas IN (SELECT f.codfisamas FROM fisamas f JOIN intrari1 l ON l.codintr1 = f.codintr1
                                             WHERE l.codintr = id);
  DELETE FROM fisamas WHERE codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = id);
  DELETE FROM intrlink WHERE codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = id);
  DELETE FROM intrprodlink WHERE codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = id);
  DELETE FROM intrasteptlink WHERE codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = id);
  DELETE FROM dvi WHERE codintr = id;
  DELETE FROM intrari1 d WHERE d.codintr = id
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_intrari1 t WHERE t.codintr1 = d.codintr1);
  c := pkg_intrari_coloane_comune('tmp_intrari1', 'intrari1');
  PERFORM qlv_executa_pastrat(format('UPDATE intrari1 f SET (%s) = (SELECT %s FROM pg_temp.tmp_intrari1 t '
                                     'WHERE t.codintr1 = f.codintr1) WHERE f.codintr = $1 AND EXISTS '
                                     '(SELECT 1 FROM pg_temp.tmp_intrari1 t WHERE t.codintr1 = f.codintr1)', c, c), id);
  PERFORM qlv_executa_pastrat(format('INSERT INTO intrari1 (%s) SELECT %s FROM pg_temp.tmp_intrari1 t '
                                     'WHERE NOT EXISTS (SELECT 1 FROM intrari1 d WHERE d.codintr1 = t.codintr1)', c, c),
                              NULL);
  -- a link of a line the document no longer has goes with the line
  FOREACH t IN ARRAY ARRAY['intrlink', 'intrprodlink', 'intrasteptlink'] LOOP
    c := pkg_intrari_coloane_comune('tmp_' || t, t);
    PERFORM qlv_executa_pastrat(format('INSERT INTO %1$I (%2$I, %3$s) SELECT nextval(%4$L), %3$s FROM pg_temp.%5$I x '
                                       'WHERE x.codintr1 IN (SELECT codintr1 FROM pg_temp.tmp_intrari1)',
                                       t, 'cod' || t, c, 'seq_' || t, 'tmp_' || t), NULL);
  END LOOP;
  FOR r IN SELECT DISTINCT codfisamas FROM pg_temp.tmp_fisamas WHERE COALESCE(codfisamas, 0) <= 0 LOOP
    nou := nextval('seq_fisamas');
    UPDATE pg_temp.tmp_fisamas SET codfisamas = nou WHERE codfisamas IS NOT DISTINCT FROM r.codfisamas;
    UPDATE pg_temp.tmp_fisamas1 SET codfisamas = nou WHERE codfisamas IS NOT DISTINCT FROM r.codfisamas;
  END LOOP;
  UPDATE pg_temp.tmp_fisamas1 SET codfisamas1 = nextval('seq_fisamas') WHERE COALESCE(codfisamas1, 0) <= 0;
  c := pkg_intrari_coloane_comune('tmp_fisamas', 'fisamas');
  PERFORM qlv_executa_pastrat(format('INSERT INTO fisamas (%s) SELECT %s FROM pg_temp.tmp_fisamas '
                                     'WHERE codintr1 IN (SELECT codintr1 FROM pg_temp.tmp_intrari1)', c, c), NULL);
  c := pkg_intrari_coloane_comune('tmp_fisamas1', 'fisamas1');
  PERFORM qlv_executa_pastrat(format('INSERT INTO fisamas1 (%s) SELECT %s FROM pg_temp.tmp_fisamas1 '
                                     'WHERE codfisamas IN (SELECT codfisamas FROM pg_temp.tmp_fisamas '
                                     'WHERE codintr1 IN (SELECT codintr1 FROM pg_temp.tmp_intrari1))', c, c), NULL);
  UPDATE pg_temp.tmp_dvi SET coddvi = nextval('seq_dvi') WHERE COALESCE(coddvi, 0) <= 0;
  UPDATE pg_temp.tmp_dvi SET codintr = id;
  c := pkg_intrari_coloane_comune('tmp_dvi', 'dvi');
  PERFORM qlv_executa_pastrat(format('INSERT INTO dvi (%s) SELECT %s FROM pg_temp.tmp_dvi', c, c), NULL);
  PERFORM pkg_intrari_scrie_receptii(id);
  -- a hand-over takes in what it received plus its closing supplement, and closes or reopens the disaggregation
  UPDATE dezasamblari SET inchisa = 0
   WHERE codlivr1 IN (SELECT codlivr1 FROM dezasamblari1 WHERE codintrlink = id)
     AND codlivr1 NOT IN (SELECT COALESCE(codlivr1, 0) FROM pg_temp.tmp_dezasamblari);
  DELETE FROM dezasamblari1 WHERE codintrlink = id;
  IF (SELECT tipdoc FROM pg_temp.tmp_intrari) = 7 THEN
    INSERT INTO dezasamblari1 (coddezasamblari1, codlivr1, valoare, codintrlink)
    SELECT nextval('seq_dezasamblari1'), d.codlivr1,
           round(COALESCE((SELECT sum(s.cantnir * s.pretachiz) FROM pg_temp.tmp_nirstoc s), 0)
                 + COALESCE(h.valsuplim, 0), 2), id
      FROM pg_temp.tmp_dezasamblari d CROSS JOIN pg_temp.tmp_intrari h
     WHERE COALESCE(d.codlivr1, 0) > 0;
    UPDATE dezasamblari t SET inchisa = COALESCE(d.inchisa, 0)
      FROM pg_temp.tmp_dezasamblari d WHERE t.codlivr1 = d.codlivr1;
  END IF;
  PERFORM qlv_oblig_document_scrie((SELECT tipdoc FROM pg_temp.tmp_intrari), id);
  PERFORM qlv_jurnal_document_scrie((SELECT tipdoc FROM pg_temp.tmp_intrari), id);
  precid := id;
END $$;

CREATE FUNCTION pkg_intrari_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- refused first while another document settled its obligations
  PERFORM qlv_oblig_document_sterge((SELECT tipdoc FROM intrari WHERE codintr = pcod), pcod);
  DELETE FROM intrlink WHERE codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = pcod);
  DELETE FROM intrasteptlink WHERE codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = pcod);
  DELETE FROM intrprodlink WHERE codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = pcod);
  DELETE FROM fisamas1 WHERE codfisamas IN (SELECT f.codfisamas FROM fisamas f JOIN intrari1 l ON l.codintr1 = f.codintr1
                                             WHERE l.codintr = pcod);
  DELETE FROM fisamas WHERE codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = pcod);
  DELETE FROM dvi WHERE codintr = pcod;
  UPDATE dezasamblari SET inchisa = 0 WHERE codlivr1 IN (SELECT codlivr1 FROM dezasamblari1 WHERE codintrlink = pcod);
  DELETE FROM dezasamblari1 WHERE codintrlink = pcod;
  -- its reception notes go with it, unless another document delivered from them
  PERFORM pkg_intrari_verifica_receptii(pcod, true);
  DELETE FROM nirser WHERE codnirstoc IN (SELECT ns.codnirstoc FROM nirstoc ns JOIN nir x ON x.codnir = ns.codnir
                                           WHERE x.codintr = pcod);
  DELETE FROM nirstoc WHERE codnir IN (SELECT codnir FROM nir WHERE codintr = pcod);
  DELETE FROM nir WHERE codintr = pcod;
  DELETE FROM intrari1 WHERE codintr = pcod;
  PERFORM qlv_jurnal_document_sterge((SELECT tipdoc FROM intrari WHERE codintr = pcod), pcod);
  DELETE FROM intrari WHERE codintr = pcod;
END $$;

-- The lots consumed by a production order's material line, comma-separated.
CREATE FUNCTION pkg_intrari_getseriilotconsum(quelvar_result INOUT varchar, pcodcmdprodmat INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- Stand-in: production consumption: the lots of the consumption documents of the order line
  quelvar_result := '';
END $$;

-- Every input document by type and code: the view the document layer opens one through.
CREATE VIEW v_lista_intrari AS
  SELECT i.codintr, i.tipdoc, i.prefixdoc, i.seriadoc, i.nrdoc, i.datadoc, i.partener, i.valdoc, i.tvadoc,
         i.an, i.luna, i.anulat, i.blocat, i.operat, i.subunitate, i.userid
    FROM intrari i;

-- The schema's own STRING_AGG with the separator argument: client SQL names it with the firm's prefix.
CREATE FUNCTION qlv_string_agg_pas(pstare text, pvaloare text, pseparator text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pvaloare IS NULL THEN pstare WHEN pstare IS NULL THEN pvaloare
              ELSE pstare || COALESCE(pseparator, '') || pvaloare END
$$;
CREATE AGGREGATE string_agg(text, text) (SFUNC = qlv_string_agg_pas, STYPE = text);

-- What the browse and lookup views of input documents read besides the documents: the e-Transport code of a
-- document, the credit notes' share of a discounted invoice, retail invoices of outputs, the VAT rate of an article
-- object in a month.
ALTER TABLE statusdecl ADD COLUMN IF NOT EXISTS coddoc numeric, ADD COLUMN IF NOT EXISTS uit varchar(30);
CREATE TABLE IF NOT EXISTS notecreditfact (
  codncfact numeric PRIMARY KEY, codncredit numeric, coddoc numeric, tipdoc numeric, valdoc numeric(15,2)
);
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS nrae varchar(30), ADD COLUMN IF NOT EXISTS datacreare timestamp,
  ADD COLUMN IF NOT EXISTS majorari numeric;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS pretorig numeric, ADD COLUMN IF NOT EXISTS coefdiscmaj numeric;
CREATE OR REPLACE FUNCTION pkg_list_base_utils_get_cota_tva_art(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                                pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT r.procent FROM nartobj o, pkg_selectarticole_getrecordtva(o.codarticol, pan, pluna) r
                    WHERE o.codobiect = pcodobiect), 0), pcodobiect, pan, pluna
$$;
-- The share of an article lost in storage, in percent: receptions count the rest.
ALTER TABLE nart ADD COLUMN IF NOT EXISTS procperisab numeric;
