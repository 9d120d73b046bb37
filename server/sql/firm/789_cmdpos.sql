-- Cash-register receipts of the keyboard emulation (the header and its article lines, the working tables in the
-- columns' fixed order, the package that loads, locks, saves and deletes a receipt, its browse list); the packing
-- list of orders and contracts in its lines' fixed order; the launch date read by the launch export.

-- ---- receipts ----------------------------------------------------------------------------------------------------
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS nrbon numeric, ADD COLUMN IF NOT EXISTS databon date,
  ADD COLUMN IF NOT EXISTS valoare numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS valoarediscount numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS listat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS preluat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcasamarcat numeric, ADD COLUMN IF NOT EXISTS tvatotal numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tvadiscount numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS tipcasamarcat numeric,
  ADD COLUMN IF NOT EXISTS userid numeric, ADD COLUMN IF NOT EXISTS datacreare timestamp(0),
  ADD COLUMN IF NOT EXISTS datalistare timestamp(0), ADD COLUMN IF NOT EXISTS codies numeric,
  ADD COLUMN IF NOT EXISTS codpart numeric, ADD COLUMN IF NOT EXISTS incasareclient numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codmonetar numeric, ADD COLUMN IF NOT EXISTS codpers numeric,
  ADD COLUMN IF NOT EXISTS codpostretail numeric, ADD COLUMN IF NOT EXISTS codaecustodie numeric,
  ADD COLUMN IF NOT EXISTS codlocatie numeric, ADD COLUMN IF NOT EXISTS codagent numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS codrestnp numeric,
  ADD COLUMN IF NOT EXISTS codpartcomis numeric, ADD COLUMN IF NOT EXISTS textnefiscal varchar(200),
  ADD COLUMN IF NOT EXISTS factsimplif numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS idbon varchar(50),
  ADD COLUMN IF NOT EXISTS facturare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS delegat numeric,
  ADD COLUMN IF NOT EXISTS excluddiscount numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codpartretail numeric,
  ADD COLUMN IF NOT EXISTS codiesretail numeric, ADD COLUMN IF NOT EXISTS codsediuretail numeric,
  ADD COLUMN IF NOT EXISTS punctecumul numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS valpunctecumul numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS delegatretail numeric, ADD COLUMN IF NOT EXISTS codpartretailcomis numeric,
  ADD COLUMN IF NOT EXISTS valvaluta numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS infofactura varchar(200),
  ADD COLUMN IF NOT EXISTS infoclient varchar(200), ADD COLUMN IF NOT EXISTS totalpuncteused numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS totalvalpuncte numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS sumaincasata numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcatpretpart numeric, ADD COLUMN IF NOT EXISTS tipcatpretpart numeric,
  ADD COLUMN IF NOT EXISTS infodelegat varchar(200), ADD COLUMN IF NOT EXISTS factanulat numeric DEFAULT 0;
ALTER TABLE emulare1 ADD COLUMN IF NOT EXISTS codemulare numeric, ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS indexlocal numeric, ADD COLUMN IF NOT EXISTS pretart numeric(15,4),
  ADD COLUMN IF NOT EXISTS pret numeric(15,4), ADD COLUMN IF NOT EXISTS cant numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS discount numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codioart numeric, ADD COLUMN IF NOT EXISTS codgest numeric,
  ADD COLUMN IF NOT EXISTS tva numeric(15,2) DEFAULT 0, ADD COLUMN IF NOT EXISTS tiplinie varchar(1),
  ADD COLUMN IF NOT EXISTS pretnirstoc numeric(15,4), ADD COLUMN IF NOT EXISTS contserv varchar(20),
  ADD COLUMN IF NOT EXISTS codemulstingere numeric, ADD COLUMN IF NOT EXISTS farastoc numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tiplivrare numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS cadou numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pretpromo numeric(15,4), ADD COLUMN IF NOT EXISTS codgestorig numeric,
  ADD COLUMN IF NOT EXISTS codnirstocrez numeric, ADD COLUMN IF NOT EXISTS codnirserrez numeric,
  ADD COLUMN IF NOT EXISTS discmanual numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codpostretail numeric,
  ADD COLUMN IF NOT EXISTS codserie numeric, ADD COLUMN IF NOT EXISTS codtransf1 numeric,
  ADD COLUMN IF NOT EXISTS pretnepromo numeric(15,4), ADD COLUMN IF NOT EXISTS promotionat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS forcepromo numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS infopromo varchar(200),
  ADD COLUMN IF NOT EXISTS infopromodisc varchar(200), ADD COLUMN IF NOT EXISTS codpromo1 numeric,
  ADD COLUMN IF NOT EXISTS proctvabon numeric, ADD COLUMN IF NOT EXISTS denobiect varchar(200),
  ADD COLUMN IF NOT EXISTS denum varchar(30), ADD COLUMN IF NOT EXISTS valoare numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS proctva numeric, ADD COLUMN IF NOT EXISTS paritate numeric(15,6) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS valoareafisata numeric(15,2), ADD COLUMN IF NOT EXISTS codextern varchar(30),
  ADD COLUMN IF NOT EXISTS codintern varchar(30), ADD COLUMN IF NOT EXISTS nrdoclink varchar(40),
  ADD COLUMN IF NOT EXISTS promotie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codclasa numeric;
CREATE INDEX IF NOT EXISTS emulare1_codemulare ON emulare1 (codemulare);
CREATE INDEX IF NOT EXISTS emulare1_codcomanda1 ON emulare1 (codcomanda1);
ALTER TABLE ncasemarcat ADD COLUMN IF NOT EXISTS denumire varchar(100), ADD COLUMN IF NOT EXISTS tip numeric,
  ADD COLUMN IF NOT EXISTS subunitatea numeric;
CREATE SEQUENCE IF NOT EXISTS seq_emulare START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_emulare1 START 100000;
CREATE SEQUENCE IF NOT EXISTS seq_emulare_bonid START 1;

-- payment modes, settlements and points used of a receipt
ALTER TABLE emulare2 ADD COLUMN IF NOT EXISTS denumire varchar(100), ADD COLUMN IF NOT EXISTS codbankcont numeric,
  ADD COLUMN IF NOT EXISTS codpostretail numeric, ADD COLUMN IF NOT EXISTS codcard numeric;
ALTER TABLE emulstingeri ADD COLUMN IF NOT EXISTS info varchar(200), ADD COLUMN IF NOT EXISTS tipdocstins numeric,
  ADD COLUMN IF NOT EXISTS semnifdocstins numeric;
CREATE TABLE IF NOT EXISTS emulpuncteused (
  cod numeric PRIMARY KEY,
  codemulare numeric CONSTRAINT fk_emulpuncteused_emulare REFERENCES emulare ON DELETE CASCADE,
  codpunctaj numeric,
  puncteused numeric DEFAULT 0,
  valacordata numeric(15,2) DEFAULT 0,
  infopuncaj varchar(200)
);
CREATE INDEX IF NOT EXISTS emulpuncteused_codemulare ON emulpuncteused (codemulare);
CREATE INDEX IF NOT EXISTS emulstingeri_codemulare ON emulstingeri (codemulare);
CREATE SEQUENCE IF NOT EXISTS seq_emulare2 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_emulstingeri START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_emulpuncteused START 1000;

DELETE FROM qlv_temp_def WHERE nume IN ('tmp_emulare', 'tmp_emulare1', 'tmp_emulare2', 'tmp_emulstingeri',
                                        'tmp_emulpuncteused');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_emulare', NULL, 'codemulare numeric, nrbon numeric, databon date, valoare numeric(15,2), valoarediscount numeric(15,2), listat numeric, preluat numeric, codcasamarcat numeric, tvatotal numeric(15,2), tvadiscount numeric(15,2), tipcasamarcat numeric, userid numeric, datacreare timestamp(0), datalistare timestamp(0), codies numeric, codpart numeric, incasareclient numeric, codmonetar numeric, codpers numeric, codpostretail numeric, codaecustodie numeric, codlocatie numeric, codagent numeric, obs varchar(200), codrestnp numeric, codpartcomis numeric, textnefiscal varchar(200), factsimplif numeric, idbon varchar(50), facturare numeric, delegat numeric, excluddiscount numeric, codpartretail numeric, codiesretail numeric, codsediuretail numeric, punctecumul numeric, valpunctecumul numeric, delegatretail numeric, codpartretailcomis numeric, valvaluta numeric(15,2), infofactura varchar(200), infoclient varchar(200), totalpuncteused numeric, totalvalpuncte numeric, sumaincasata numeric(15,2), codcatpretpart numeric, tipcatpretpart numeric, infodelegat varchar(200), factanulat numeric'),
  ('tmp_emulare1', NULL, 'codemulare1 numeric, codemulare numeric, codobiect numeric, indexlocal numeric, pretart numeric(15,4), pret numeric(15,4), cant numeric, umsec numeric, discount numeric(15,2), codioart numeric, codgest numeric, tva numeric(15,2), tiplinie varchar(1), pretnirstoc numeric(15,4), contserv varchar(20), codemulstingere numeric, farastoc numeric, codcomanda1 numeric, tiplivrare numeric, cadou numeric, pretpromo numeric(15,4), codgestorig numeric, codnirstocrez numeric, codnirserrez numeric, discmanual numeric, codpostretail numeric, codserie numeric, codtransf1 numeric, pretnepromo numeric(15,4), promotionat numeric, forcepromo numeric, infopromo varchar(200), infopromodisc varchar(200), codpromo1 numeric, proctvabon numeric, denobiect varchar(200), denum varchar(30), valoare numeric(15,2), proctva numeric, paritate numeric(15,6), valoareafisata numeric(15,2), codextern varchar(30), codintern varchar(30), nrdoclink varchar(40), promotie numeric, codclasa numeric, autonumbering numeric'),
  ('tmp_emulare2', NULL, 'codemulare2 numeric, codemulare numeric, tipplata numeric, valoare numeric(15,2), denumire varchar(100), codbankcont numeric, codpostretail numeric, codcard numeric'),
  ('tmp_emulstingeri', NULL, 'codemulstingere numeric, codemulare numeric, codobligpif numeric, valoare numeric(17,6), info varchar(200), tipdocstins numeric, semnifdocstins numeric, autonumbering numeric'),
  ('tmp_emulpuncteused', NULL, 'cod numeric, codemulare numeric, codpunctaj numeric, puncteused numeric, valacordata numeric(15,2), infopuncaj varchar(200)');

CREATE OR REPLACE FUNCTION pkg_emulare_empty_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_emulare');
  CALL create_qlv_temp('tmp_emulare1');
  CALL create_qlv_temp('tmp_emulare2');
  CALL create_qlv_temp('tmp_emulstingeri');
  CALL create_qlv_temp('tmp_emulpuncteused');
  DELETE FROM pg_temp.tmp_emulare;
  DELETE FROM pg_temp.tmp_emulare1;
  DELETE FROM pg_temp.tmp_emulare2;
  DELETE FROM pg_temp.tmp_emulstingeri;
  DELETE FROM pg_temp.tmp_emulpuncteused;
END $$;

-- A receipt table's columns, as its working table holds them (without the working table's own numbering).
CREATE OR REPLACE FUNCTION pkg_emulare_coloane(ptabela text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE ptabela WHEN 'emulare' THEN
    'codemulare, nrbon, databon, valoare, valoarediscount, listat, preluat, codcasamarcat, tvatotal, tvadiscount, '
    'tipcasamarcat, userid, datacreare, datalistare, codies, codpart, incasareclient, codmonetar, codpers, '
    'codpostretail, codaecustodie, codlocatie, codagent, obs, codrestnp, codpartcomis, textnefiscal, factsimplif, '
    'idbon, facturare, delegat, excluddiscount, codpartretail, codiesretail, codsediuretail, punctecumul, '
    'valpunctecumul, delegatretail, codpartretailcomis, valvaluta, infofactura, infoclient, totalpuncteused, '
    'totalvalpuncte, sumaincasata, codcatpretpart, tipcatpretpart, infodelegat, factanulat'
  WHEN 'emulare1' THEN
    'codemulare1, codemulare, codobiect, indexlocal, pretart, pret, cant, umsec, discount, codioart, codgest, tva, '
    'tiplinie, pretnirstoc, contserv, codemulstingere, farastoc, codcomanda1, tiplivrare, cadou, pretpromo, '
    'codgestorig, codnirstocrez, codnirserrez, discmanual, codpostretail, codserie, codtransf1, pretnepromo, '
    'promotionat, forcepromo, infopromo, infopromodisc, codpromo1, proctvabon, denobiect, denum, valoare, proctva, '
    'paritate, valoareafisata, codextern, codintern, nrdoclink, promotie, codclasa'
  WHEN 'emulare2' THEN
    'codemulare2, codemulare, tipplata, valoare, denumire, codbankcont, codpostretail, codcard'
  WHEN 'emulstingeri' THEN
    'codemulstingere, codemulare, codobligpif, valoare, info, tipdocstins, semnifdocstins'
  WHEN 'emulpuncteused' THEN
    'cod, codemulare, codpunctaj, puncteused, valacordata, infopuncaj'
  END
$$;

CREATE OR REPLACE FUNCTION pkg_emulare_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_emulare_empty_temptables();
  EXECUTE format('INSERT INTO pg_temp.tmp_emulare (%1$s) SELECT %1$s FROM emulare WHERE codemulare = $1',
                 pkg_emulare_coloane('emulare')) USING pcod;
  EXECUTE format('INSERT INTO pg_temp.tmp_emulare1 (%1$s, autonumbering) SELECT %1$s, row_number() OVER '
                 '(ORDER BY indexlocal, codemulare1) FROM emulare1 WHERE codemulare = $1',
                 pkg_emulare_coloane('emulare1')) USING pcod;
  EXECUTE format('INSERT INTO pg_temp.tmp_emulare2 (%1$s) SELECT %1$s FROM emulare2 WHERE codemulare = $1',
                 pkg_emulare_coloane('emulare2')) USING pcod;
  EXECUTE format('INSERT INTO pg_temp.tmp_emulstingeri (%1$s, autonumbering) SELECT %1$s, row_number() OVER '
                 '(ORDER BY codemulstingere) FROM emulstingeri WHERE codemulare = $1',
                 pkg_emulare_coloane('emulstingeri')) USING pcod;
  EXECUTE format('INSERT INTO pg_temp.tmp_emulpuncteused (%1$s) SELECT %1$s FROM emulpuncteused WHERE codemulare = $1',
                 pkg_emulare_coloane('emulpuncteused')) USING pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_emulare_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_emulare_empty_temptables();
END $$;

CREATE OR REPLACE FUNCTION pkg_emulare_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM emulare WHERE codemulare = pcod FOR UPDATE NOWAIT;
END $$;

-- Writes the receipt and its tables back and answers its code in precid; new rows (codes of 0 or below) take codes,
-- a line keeps paying its settlement under the settlement's new code, rows the user removed go.
CREATE OR REPLACE FUNCTION pkg_emulare_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  s record;
  nou numeric;
BEGIN
  SELECT count(*), max(codemulare) INTO n, vechi FROM pg_temp.tmp_emulare;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_EMULARE)', n));
  END IF;
  IF pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN
    id := nextval('seq_emulare');
  ELSE
    id := vechi;
  END IF;
  UPDATE pg_temp.tmp_emulare SET codemulare = id;
  UPDATE pg_temp.tmp_emulare1 SET codemulare = id;
  UPDATE pg_temp.tmp_emulare2 SET codemulare = id;
  UPDATE pg_temp.tmp_emulstingeri SET codemulare = id;
  UPDATE pg_temp.tmp_emulpuncteused SET codemulare = id;
  FOR s IN SELECT codemulstingere FROM pg_temp.tmp_emulstingeri WHERE COALESCE(codemulstingere, 0) <= 0 LOOP
    nou := nextval('seq_emulstingeri');
    UPDATE pg_temp.tmp_emulare1 SET codemulstingere = nou WHERE codemulstingere = s.codemulstingere;
    UPDATE pg_temp.tmp_emulstingeri SET codemulstingere = nou WHERE codemulstingere = s.codemulstingere;
  END LOOP;
  UPDATE pg_temp.tmp_emulare1 SET codemulare1 = nextval('seq_emulare1') WHERE COALESCE(codemulare1, 0) <= 0;
  UPDATE pg_temp.tmp_emulare2 SET codemulare2 = nextval('seq_emulare2') WHERE COALESCE(codemulare2, 0) <= 0;
  UPDATE pg_temp.tmp_emulpuncteused SET cod = nextval('seq_emulpuncteused') WHERE COALESCE(cod, 0) <= 0;
  DELETE FROM emulpuncteused WHERE codemulare = id;
  DELETE FROM emulstingeri WHERE codemulare = id;
  DELETE FROM emulare2 WHERE codemulare = id;
  DELETE FROM emulare1 WHERE codemulare = id;
  DELETE FROM emulare WHERE codemulare = id;
  EXECUTE format('INSERT INTO emulare (%1$s) SELECT %1$s FROM pg_temp.tmp_emulare', pkg_emulare_coloane('emulare'));
  EXECUTE format('INSERT INTO emulare1 (%1$s) SELECT %1$s FROM pg_temp.tmp_emulare1', pkg_emulare_coloane('emulare1'));
  EXECUTE format('INSERT INTO emulare2 (%1$s) SELECT %1$s FROM pg_temp.tmp_emulare2', pkg_emulare_coloane('emulare2'));
  EXECUTE format('INSERT INTO emulstingeri (%1$s) SELECT %1$s FROM pg_temp.tmp_emulstingeri',
                 pkg_emulare_coloane('emulstingeri'));
  EXECUTE format('INSERT INTO emulpuncteused (%1$s) SELECT %1$s FROM pg_temp.tmp_emulpuncteused',
                 pkg_emulare_coloane('emulpuncteused'));
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_emulare_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM emulare WHERE codemulare = pcod AND COALESCE(preluat, 0) = 1) THEN
    PERFORM qlv_eroare('Bonul a fost preluat intr-un document de vanzare si nu poate fi sters !');
  END IF;
  DELETE FROM emulpuncteused WHERE codemulare = pcod;
  DELETE FROM emulstingeri WHERE codemulare = pcod;
  DELETE FROM emulare2 WHERE codemulare = pcod;
  DELETE FROM emulare1 WHERE codemulare = pcod;
  DELETE FROM emulare WHERE codemulare = pcod;
END $$;

CREATE OR REPLACE VIEW v_lista_emulare AS
  SELECT e.codemulare, e.databon, e.nrbon, e.valoare, e.codcasamarcat, e.codpart, e.preluat, e.listat
    FROM emulare e;

-- ---- packing lists -----------------------------------------------------------------------------------------------
-- The lines' columns are read by position: the table takes their order once, while it holds nothing of its own.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
                    AND table_name = 'packing1' AND column_name = 'coddoc1') THEN
    IF EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema()
                  AND table_name = 'packing1') THEN
      EXECUTE 'ALTER TABLE packing1 RENAME TO packing1_vechi';
    END IF;
    CREATE TABLE packing1 (codpacking1 numeric PRIMARY KEY, codpacking numeric, coddoc1 numeric, codobiect numeric,
      codamb_primar numeric DEFAULT 0, codamb_secundar numeric DEFAULT 0, codamb_tertiar numeric DEFAULT 0,
      cantamb numeric(15,2), denamb_primar varchar(200), denamb_secundar varchar(200), denamb_tertiar varchar(200),
      denobiect varchar(200), cantxprimar numeric(15,3), nr_randxprimar numeric, cantrandxprimar numeric,
      cantxsecundar numeric(15,3), nr_randxsecundar numeric, cantrandxsecundar numeric, cantxtertiar numeric(15,3),
      nr_randxtertiar numeric, cantrandxtertiar numeric, cantambxprimar numeric(15,2), cantambxsecundar numeric(15,2),
      cantambxtertiar numeric(15,2), cantcomanda numeric(15,5));
    IF EXISTS (SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema()
                  AND table_name = 'packing1_vechi') THEN
      EXECUTE 'INSERT INTO packing1 (codpacking1, codpacking, codobiect, cantcomanda) '
              'SELECT codpacking1, codpacking, codobiect, cant FROM packing1_vechi';
      EXECUTE 'DROP TABLE packing1_vechi';
    END IF;
  END IF;
END $$;
CREATE INDEX IF NOT EXISTS packing1_codpacking ON packing1 (codpacking);
CREATE INDEX IF NOT EXISTS packing1_coddoc1 ON packing1 (coddoc1);
ALTER TABLE nartamb ADD COLUMN IF NOT EXISTS nr_randuri numeric;

-- ---- launches ----------------------------------------------------------------------------------------------------
ALTER TABLE lansare ADD COLUMN IF NOT EXISTS datadoc date;
-- a packing line names its order line, whose code it follows when a new line takes one
CREATE OR REPLACE FUNCTION qlv_comanda_legaturi()
RETURNS TABLE (tmp text, coloana text, parinte text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES ('tmp_comanda3', 'codcomanda1', 'comanda1'), ('tmp_cmdprodmat', 'codcomanda3', 'comanda3'),
         ('tmp_livrtot', 'codlivr', 'livr'),
         ('tmp_livr1', 'codlivr', 'livr'), ('tmp_livrtot_mat', 'codlivr', 'livr_mat'),
         ('tmp_livrtot', 'codiesint1', 'comanda1'), ('tmp_livrtot', 'codliniecomanda', 'comanda1'),
         ('tmp_livr1', 'codies1', 'comanda1'),
         ('tmp_packing1', 'coddoc1', 'comanda1')
$$;
-- the source line of an order line taken from another document (a contract's delivery row for kind 27)
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codsursa numeric;
-- The client-order line an order line serves, through the order links (0 when none): the client orders are those of
-- document type 18.
CREATE OR REPLACE FUNCTION pkg_comanda_dincmdcli(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT l.codliniecomanda INTO quelvar_result
    FROM cmdlink l JOIN comanda1 c1 ON c1.codcomanda1 = l.codliniecomanda JOIN comanda c ON c.codcomanda = c1.codcomanda
   WHERE l.codcomanda1 = pcodcomanda1 AND c.tipdoc = 18 ORDER BY l.codliniecomanda LIMIT 1;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;
