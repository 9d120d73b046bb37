-- Contracts of every kind (27 customer, 34 subscription, 10 supplier and land lease, 25 leasing): every column of
-- the stored tables, the working tables in the order the contract module addresses them by position, the package's
-- go-to, lock, post and delete over all of them, the extension check and the quantity of a line at a date.

-- Column lists in working-table order; a stored table takes every column of its list that it does not have yet.
CREATE OR REPLACE FUNCTION qlv_contract_adauga_coloane(ptabela text, pcoloane text, psari text[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text;
  nume text;
BEGIN
  FOREACH c IN ARRAY regexp_split_to_array(pcoloane, ',\s+(?=[a-z])') LOOP
    nume := split_part(trim(c), ' ', 1);
    CONTINUE WHEN nume = ANY (psari);
    EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS %I %s', ptabela, nume,
                   substr(trim(c), length(nume) + 2));
  END LOOP;
END $$;

CREATE TEMP TABLE qlv_contract_def (nume text PRIMARY KEY, coloane text) ON COMMIT DROP;
INSERT INTO qlv_contract_def VALUES
  ('tmp_contract',
   'codcontract numeric, tipdoc numeric, anulat numeric, blocat numeric, operat numeric, activ numeric, '
   'carnetdoc numeric, seriadoc varchar(10), nrdoc numeric, datadoc date, datastart date, datastop date, '
   'tipcontract numeric, tiptarget numeric, partener numeric, codlocatie numeric, codfiscal numeric, '
   'codpersc numeric, moneda numeric, pertarget numeric, nrluni numeric, perfact numeric, zifact numeric, '
   'procmaj numeric(15,4), percitire numeric, zicitire numeric, transppart numeric, obs varchar(200), '
   'subunitatea numeric, an numeric, luna numeric, userid numeric, datacreare date, agent numeric, curs numeric, '
   'avans numeric(15,2), dobanda numeric(15,4), tipdobanda numeric, calcdobanda numeric, reziduala numeric(15,2), '
   'rezidualaseparat numeric, factlei numeric, asiganual numeric(15,2), lunigratie numeric, gratiefaradob numeric, '
   'codbanca numeric, procmajcurs numeric(15,4), autoprelungire numeric, luniprelungire numeric, '
   'tiparticol numeric, tipum numeric, tiptargetv numeric, semnat numeric, explicatii varchar(200), '
   'stopaj numeric, suma1 numeric(15,2), discount1 numeric(15,4), suma2 numeric(15,2), discount2 numeric(15,4), '
   'suma3 numeric(15,2), discount3 numeric(15,4), suma4 numeric(15,2), discount4 numeric(15,4), nri varchar(30), '
   'cass numeric, codanaliza numeric, maxreplsimultane numeric, maxzilerepla numeric, tiplivrare numeric, '
   'tipperfact numeric, majorari numeric(15,4), gratie numeric, codgeneric numeric, soldpart numeric(15,2), '
   'valoare numeric(15,2), valdisc numeric(15,2), facturat numeric, cadru numeric, pf numeric, '
   'valsimplu numeric(15,2), valoptim numeric(15,2)'),
  ('tmp_contract1',
   'codcontract1 numeric, codcontract numeric, codobiect numeric, umsec numeric, cant numeric, pret numeric, '
   'procdisc numeric(7,3), zilel numeric, zilec numeric, lansare numeric, anexa varchar(30), datastart date, '
   'datastop date, obs varchar(200), gestact numeric, tva numeric, valtarget numeric(15,2), limitacadou numeric, '
   'cantcadou numeric, codcadou numeric, codobiectsec numeric, limitacadousec numeric, datalivr date, '
   'tippret numeric, sediulivrare numeric, tipdiscount numeric, tipdiscountt numeric, tipdiscountc numeric, '
   'sumafixa numeric(15,4), tipdiscountt1 numeric, codclasa numeric, disctcumulat numeric, disct numeric, '
   'codcontr1cadru numeric, addim numeric(7,3), cantoptim numeric(15,5), codcentru numeric, indexlocal numeric, '
   'tipobiect numeric, cantglobal numeric, pretstandard numeric(15,4), stare numeric, termenfix date, '
   'codauto numeric, codutilaj numeric, plafoncantf numeric, codanalizanod numeric, indexparinte numeric, '
   'taxauscare numeric, taxaconditionare numeric, codioart numeric, codoferta1 numeric, utilaj_tip_index numeric, '
   'verifuma numeric, luscare numeric, lconditionare numeric, tiplinie varchar(1), denobiect varchar(200), '
   'denum varchar(20), paritate numeric, proctva numeric, valoare numeric(15,2), codarticol numeric, '
   'denartcli varchar(200), codextcli varchar(50), dencadou varchar(200), denobiectsec varchar(200), '
   'pu numeric(15,6), cantunitar numeric, sel numeric, codlaclient varchar(50), utilaj varchar(100), '
   'codintr numeric, codies numeric, codae numeric, codclasea numeric, den_clasea varchar(100), '
   'densediulivrare varchar(200), codintern varchar(50), codextern varchar(50), pret_vanzare numeric(15,4), '
   'selectie numeric, nrdocintr varchar(30), nrdocies varchar(30), autonumbering numeric'),
  ('tmp_contract0',
   'codcontract0 numeric, codcontract numeric, tiplinie numeric, data date, curs numeric, suma numeric(17,2), '
   'facturat numeric, nrdoc varchar(30), coddoc numeric, tipdoc numeric, oldcurs numeric, datadoc date, '
   'obs varchar(200), autonumbering numeric'),
  ('tmp_contract2',
   'codcontract2 numeric, codcontract numeric, data date, datastop date, suma numeric(15,2), dobanda numeric(15,2), '
   'asigurare numeric(15,2), coddoc numeric, tipdoc numeric, suspendat numeric, sediulivrare numeric, '
   'indexlocal numeric, nrdoc numeric, datadoc date, coddoct numeric, tipdoct numeric, total numeric(15,2), '
   'facturat numeric, valdoc numeric(15,2), facturatt numeric, subunitdoc numeric, obs varchar(200), '
   'autonumbering numeric'),
  ('tmp_contractt',
   'codcontractt numeric, codcontract1 numeric, zile numeric, discount numeric(15,4), valdiscount numeric(15,4), '
   'termenfix date, procvaldoc numeric(15,4), cumulat numeric, indexlocal numeric, codcontract numeric, '
   'termen date, valoare numeric, autonumbering numeric'),
  ('tmp_contractv',
   'codcontractv numeric, codcontract numeric, codcontract1 numeric, suma numeric(15,2), discount numeric(15,4), '
   'valdiscount numeric(15,4), indexlocal numeric, valoare numeric, autonumbering numeric'),
  ('tmp_contractc',
   'codcontractc numeric, codcontract1 numeric, cantmin numeric(15,5), discount numeric(15,4), '
   'valdiscount numeric(15,4), indexlocal numeric, codcontract numeric, codpers numeric, autonumbering numeric'),
  ('tmp_contractc0',
   'codcontractc0 numeric, codcontract numeric, cantmin numeric(15,5), discount numeric(15,4), '
   'valdiscount numeric(15,4), indexlocal numeric, autonumbering numeric'),
  ('tmp_contractx',
   'codcontractx numeric, codcontract1 numeric, parametru numeric, valmin numeric(15,4), corectiepu numeric(15,4), '
   'procpu numeric(15,4), indexlocal numeric, autonumbering numeric'),
  ('tmp_contractxx',
   'codcontractxx numeric, codcontract1 numeric, parametru numeric, valstart numeric(15,4), valstop numeric(15,4), '
   'abatere numeric(15,4), corectie numeric(15,4), startcorectie numeric(15,4), proc numeric(15,4), '
   'startproc numeric(15,4), generare numeric, autonumbering numeric');

-- The stored tables: the header and the delivery rows keep every column of their working tables but the shown
-- ones, which the load fills in again; the partner's name and codes of a line's article are the user's own and kept.
ALTER TABLE contract0 ADD COLUMN IF NOT EXISTS codcontract numeric;
CREATE TABLE IF NOT EXISTS contractc0 (codcontractc0 numeric PRIMARY KEY, codcontract numeric
  CONSTRAINT fk_contractc0_contract REFERENCES contract ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS contractx (codcontractx numeric PRIMARY KEY, codcontract1 numeric NOT NULL
  CONSTRAINT fk_contractx_contract1 REFERENCES contract1 ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS contractxx (codcontractxx numeric PRIMARY KEY, codcontract1 numeric NOT NULL
  CONSTRAINT fk_contractxx_contract1 REFERENCES contract1 ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS contractf (codcontractf numeric PRIMARY KEY, codcontract numeric);
CREATE TABLE IF NOT EXISTS contractc1 (codcontractc1 numeric PRIMARY KEY, codcontract1 numeric
  CONSTRAINT fk_contractc1_contract1 REFERENCES contract1 ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS contractf1 (codcontractf1 numeric PRIMARY KEY, codcontract1 numeric
  CONSTRAINT fk_contractf1_contract1 REFERENCES contract1 ON DELETE CASCADE);
-- volume discounts of the whole contract have no line (0): they hang on the contract
ALTER TABLE contractv DROP CONSTRAINT IF EXISTS fk_contractv_contract1;
ALTER TABLE contractv ALTER COLUMN codcontract1 DROP NOT NULL;
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'fk_contractv_contract') THEN
    ALTER TABLE contractv ADD CONSTRAINT fk_contractv_contract FOREIGN KEY (codcontract) REFERENCES contract
      ON DELETE CASCADE;
  END IF;
END $$;

SELECT qlv_contract_adauga_coloane('contract', coloane, ARRAY['soldpart', 'pf'])
  FROM qlv_contract_def WHERE nume = 'tmp_contract';
SELECT qlv_contract_adauga_coloane('contract1', coloane,
  ARRAY['denobiect', 'denum', 'paritate', 'valoare', 'codarticol', 'dencadou', 'sel', 'utilaj', 'den_clasea', 'densediulivrare', 'codintern', 'codextern', 'pret_vanzare',
        'selectie', 'nrdocintr', 'nrdocies', 'autonumbering'])
  FROM qlv_contract_def WHERE nume = 'tmp_contract1';
SELECT qlv_contract_adauga_coloane(substr(nume, 5), coloane, ARRAY['autonumbering'])
  FROM qlv_contract_def WHERE nume NOT IN ('tmp_contract', 'tmp_contract1');
CREATE INDEX IF NOT EXISTS contract1_codcontract ON contract1 (codcontract);
CREATE INDEX IF NOT EXISTS contract2_codcontract ON contract2 (codcontract);

-- The term-discount ceilings of an article, named by the firm constants "ColProcDiscMaxT" and "ColValDiscMaxT".
ALTER TABLE nartobjext ADD COLUMN IF NOT EXISTS discmaxtproc numeric(15,4),
  ADD COLUMN IF NOT EXISTS discmaxtval numeric(15,4);

-- Working tables: the lines as edited share the delivery rows' layout; the locations, the rent-a-car rows and the
-- linked documents exist only while a contract is open.
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_contract', 'tmp_contract0', 'tmp_contract1', 'tmp_contract2',
  'tmp_contractt', 'tmp_contractv', 'tmp_contractc', 'tmp_contractc0', 'tmp_contractx', 'tmp_contractxx',
  'tmp_contractl', 'tmp_contractsedii', 'tmp_rac_catpx', 'tmp_contractdc', 'tmp_contractdf', 'tmp_contractext',
  'tmp_contractf', 'tmp_contractc1', 'tmp_contractf1', 'tmp_contractext_ini', 'tmp_contractc1_ini',
  'tmp_contractf_ini', 'tmp_contractf1_ini');
INSERT INTO qlv_temp_def (nume, baza, coloane)
SELECT nume, NULL, coloane FROM qlv_contract_def
UNION ALL SELECT 'tmp_contractl', NULL, coloane FROM qlv_contract_def WHERE nume = 'tmp_contract1'
UNION ALL VALUES
  ('tmp_contractsedii', NULL, 'sediulivrare numeric, sediuok numeric, adresa varchar(300), autonumbering numeric'),
  ('tmp_rac_catpx', NULL, 'codrac_catpx numeric, codcontract numeric, obs varchar(200), codsediu numeric, '
     'codgest numeric, autonumbering numeric'),
  ('tmp_contractdc', NULL, 'codunic numeric, coddoc numeric, tipfact numeric, codpart numeric, tipdoc numeric, '
     'nrdoc varchar(30), datadoc date, obs varchar(200), valdoc numeric(15,2), tvadoc numeric(15,2), '
     'autonumbering numeric'),
  ('tmp_contractdf', NULL, 'codunic numeric, coddoc numeric, tipfact numeric, codpart numeric, tipdoc numeric, '
     'nrdoc varchar(30), datadoc date, obs varchar(200), valdoc numeric(15,2), tvadoc numeric(15,2), '
     'autonumbering numeric'),
  ('tmp_contractext', 'contractext', NULL), ('tmp_contractf', 'contractf', NULL),
  ('tmp_contractc1', 'contractc1', NULL), ('tmp_contractf1', 'contractf1', NULL),
  ('tmp_contractext_ini', 'contractext', NULL), ('tmp_contractc1_ini', 'contractc1', NULL),
  ('tmp_contractf_ini', 'contractf', NULL), ('tmp_contractf1_ini', 'contractf1', NULL);

-- The tables that hang on the header ('table.key.owner column') and those that hang on a delivery row ('table.key'),
-- in writing order. Each package routine names them itself: the working tables a routine needs are read from its
-- own words.
CREATE OR REPLACE FUNCTION pkg_contract_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['tmp_contract', 'tmp_contract0', 'tmp_contract1', 'tmp_contract2', 'tmp_contractt',
    'tmp_contractv', 'tmp_contractc', 'tmp_contractc0', 'tmp_contractx', 'tmp_contractxx', 'tmp_contractl',
    'tmp_contractsedii', 'tmp_rac_catpx', 'tmp_contractdc', 'tmp_contractdf', 'tmp_contractext', 'tmp_contractf',
    'tmp_contractc1', 'tmp_contractf1', 'tmp_contractext_ini', 'tmp_contractc1_ini', 'tmp_contractf_ini',
    'tmp_contractf1_ini'] LOOP
    EXECUTE format('DELETE FROM pg_temp.%I', t);
  END LOOP;
END $$;

-- A contract into the working tables: the delivery rows with their names, one edited line per line number (its
-- quantity the sum of its rows), the locations its rows and schedule name, and the extension rows as loaded.
CREATE OR REPLACE FUNCTION pkg_contract_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  antet constant text[] := ARRAY['contract0.codcontract0.codcontract', 'contract1.codcontract1.codcontract',
    'contract2.codcontract2.codcontract', 'contractc0.codcontractc0.codcontract', 'contractv.codcontractv.codcontract',
    'contractext.codcontractext.codcontract', 'contractf.codcontractf.codcontract'];
  linii constant text[] := ARRAY['contractt.codcontractt', 'contractc.codcontractc', 'contractxx.codcontractxx',
    'contractx.codcontractx', 'contractc1.codcontractc1', 'contractf1.codcontractf1'];
  l text;
  c text;
  d text[];
BEGIN
  PERFORM pkg_contract_sp_insertrecord();
  PERFORM qlv_generator_incarca(pcod, 'contract', 'codcontract', antet);
  FOREACH l IN ARRAY linii LOOP
    c := pkg_intrari_coloane_comune('tmp_' || split_part(l, '.', 1), split_part(l, '.', 1));
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE codcontract1 IN '
                   '(SELECT codcontract1 FROM contract1 WHERE codcontract = $1)', 'tmp_' || split_part(l, '.', 1), c, c,
                   split_part(l, '.', 1)) USING pcod;
  END LOOP;
  UPDATE pg_temp.tmp_contract1 t SET denobiect = o.denumire, codarticol = o.codarticol
    FROM nartobj o WHERE o.codobiect = t.codobiect;
  UPDATE pg_temp.tmp_contract1 SET paritate = COALESCE(paritate, 1),
    valoare = round(COALESCE(cant, 0) * COALESCE(pret, 0), 2), pu = COALESCE(pu, pret);
  INSERT INTO pg_temp.tmp_contractl SELECT t.* FROM pg_temp.tmp_contract1 t WHERE t.codcontract1 =
    (SELECT min(x.codcontract1) FROM pg_temp.tmp_contract1 x WHERE x.indexlocal IS NOT DISTINCT FROM t.indexlocal);
  UPDATE pg_temp.tmp_contractl l SET cant = (SELECT sum(x.cant) FROM pg_temp.tmp_contract1 x
    WHERE x.indexlocal IS NOT DISTINCT FROM l.indexlocal);
  UPDATE pg_temp.tmp_contractl SET valoare = round(COALESCE(cant, 0) * COALESCE(pret, 0), 2);
  INSERT INTO pg_temp.tmp_contractsedii (sediulivrare, sediuok, adresa)
  SELECT s.sediulivrare, 1, a.obs FROM (SELECT sediulivrare FROM pg_temp.tmp_contract1 UNION
                                         SELECT sediulivrare FROM pg_temp.tmp_contract2) s
    LEFT JOIN nagenda a ON a.codagenda = s.sediulivrare
   WHERE COALESCE(s.sediulivrare, 0) <> 0;
  FOREACH d SLICE 1 IN ARRAY ARRAY[['tmp_contractext', 'tmp_contractext_ini', 'contractext'],
                                   ['tmp_contractc1', 'tmp_contractc1_ini', 'contractc1'],
                                   ['tmp_contractf', 'tmp_contractf_ini', 'contractf'],
                                   ['tmp_contractf1', 'tmp_contractf1_ini', 'contractf1']] LOOP
    c := pkg_intrari_coloane_comune(d[2], d[3]);
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM pg_temp.%I', d[2], c, c, d[1]);
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_contract_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN PERFORM 1 FROM contract WHERE codcontract = pcod FOR UPDATE NOWAIT; END $$;

-- Saving: new delivery rows (temporary negative codes) take their keys first and the rows hanging on them follow;
-- then the header with its tables, then the tables of the delivery rows. Rows the working tables no longer hold go.
CREATE OR REPLACE FUNCTION pkg_contract_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  antet constant text[] := ARRAY['contract0.codcontract0.codcontract', 'contract1.codcontract1.codcontract',
    'contract2.codcontract2.codcontract', 'contractc0.codcontractc0.codcontract', 'contractv.codcontractv.codcontract',
    'contractext.codcontractext.codcontract', 'contractf.codcontractf.codcontract'];
  linii constant text[] := ARRAY['contractt.codcontractt', 'contractc.codcontractc', 'contractxx.codcontractxx',
    'contractx.codcontractx', 'contractc1.codcontractc1', 'contractf1.codcontractf1'];
  l text;
  v numeric;
  n numeric;
BEGIN
  FOR v IN SELECT DISTINCT codcontract1 FROM pg_temp.tmp_contract1 WHERE codcontract1 < 0 LOOP
    n := nextval('seq_generator_doc');
    UPDATE pg_temp.tmp_contract1 SET codcontract1 = n WHERE codcontract1 = v;
    UPDATE pg_temp.tmp_contractv SET codcontract1 = n WHERE codcontract1 = v;
    FOREACH l IN ARRAY linii LOOP
      EXECUTE format('UPDATE pg_temp.%I SET codcontract1 = $1 WHERE codcontract1 = $2',
                     'tmp_' || split_part(l, '.', 1)) USING n, v;
    END LOOP;
  END LOOP;
  precid := qlv_generator_posteaza(pnew, precid, 'contract', 'codcontract', antet);
  FOREACH l IN ARRAY linii LOOP
    EXECUTE format('UPDATE pg_temp.%1$I SET %2$I = nextval(''seq_generator_doc'') WHERE COALESCE(%2$I, 0) <= 0',
                   'tmp_' || split_part(l, '.', 1), split_part(l, '.', 2));
    EXECUTE format('DELETE FROM %1$I d WHERE d.codcontract1 IN (SELECT codcontract1 FROM contract1 WHERE '
                   'codcontract = $1) AND NOT EXISTS (SELECT 1 FROM pg_temp.%2$I t WHERE t.%3$I = d.%3$I)',
                   split_part(l, '.', 1), 'tmp_' || split_part(l, '.', 1), split_part(l, '.', 2)) USING precid;
    PERFORM qlv_comanda_scrie(split_part(l, '.', 1), 'tmp_' || split_part(l, '.', 1), split_part(l, '.', 2));
  END LOOP;
  -- a leasing contract's save posts it: the session's journal replaces the one stored for it
  IF (SELECT tipdoc FROM contract WHERE codcontract = precid) = 25 THEN
    PERFORM qlv_jurnal_document_scrie(25, precid);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_contract_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  antet constant text[] := ARRAY['contract0.codcontract0.codcontract', 'contract1.codcontract1.codcontract',
    'contract2.codcontract2.codcontract', 'contractc0.codcontractc0.codcontract', 'contractv.codcontractv.codcontract',
    'contractext.codcontractext.codcontract', 'contractf.codcontractf.codcontract'];
  linii constant text[] := ARRAY['contractt.codcontractt', 'contractc.codcontractc', 'contractxx.codcontractxx',
    'contractx.codcontractx', 'contractc1.codcontractc1', 'contractf1.codcontractf1'];
  l text;
BEGIN
  FOREACH l IN ARRAY linii LOOP
    EXECUTE format('DELETE FROM %I WHERE codcontract1 IN (SELECT codcontract1 FROM contract1 WHERE codcontract = $1)',
                   split_part(l, '.', 1)) USING pcod;
  END LOOP;
  IF (SELECT tipdoc FROM contract WHERE codcontract = pcod) = 25 THEN
    PERFORM qlv_jurnal_document_sterge(25, pcod);
  END IF;
  PERFORM qlv_generator_sterge(pcod, 'contract', 'codcontract', antet);
END $$;

-- The contract extension tables are brought up to the firm's configuration.
CREATE OR REPLACE FUNCTION pkg_contract_check_struct_extensie() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_cfgtables_check_struct_extensie('CONTRACTEXT', 'CODCONTRACT');
  PERFORM pkg_cfgtables_check_struct_extensie('CONTRACTF', 'CODCONTRACT');
  PERFORM pkg_cfgtables_check_struct_extensie('CONTRACTC1', 'CODCONTRACT1');
  PERFORM pkg_cfgtables_check_struct_extensie('CONTRACTF1', 'CODCONTRACT1');
END $$;

-- The quantity to invoice for a line at a date, in the line's unit: this firm keeps no meter readings, so it is
-- the line's contracted quantity; a line that does not exist has none.
CREATE OR REPLACE FUNCTION pkg_contract_getcantcontor(quelvar_result INOUT numeric, pcodcontract1 INOUT numeric,
  pdata INOUT date) LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT c1.cant FROM contract1 c1 WHERE c1.codcontract1 = pcodcontract1), pcodcontract1, pdata
$$;

-- The designed row sources of the views; the module writes their texts anew before they open.
CREATE OR REPLACE VIEW v_contract AS
SELECT c.codcontract, c.tipdoc, c.tipcontract, c.nrdoc, c.datadoc, c.datastart, c.datastop, c.partener, c.anulat,
       c.operat, c.activ, c.subunitatea, c.explicatii, c.obs, c.nri
  FROM contract c;
CREATE OR REPLACE VIEW v_lista_contracte AS
SELECT c.codcontract, c.tipdoc, c.seriadoc, c.nrdoc, c.datadoc, c.datastart, c.datastop, c.partener, p.den_part,
       c.explicatii, c.anulat, c.operat, c.activ, c.subunitatea
  FROM contract c LEFT JOIN npart p ON p.codpart = COALESCE(c.partener, 0);
CREATE OR REPLACE VIEW v_oferte AS
SELECT c.codcontract, c.tipdoc, c.nrdoc, c.datastart, c.datastop, c.nri, c.obs, c.partener, p.den_part,
       m.den_moneda
  FROM contract c LEFT JOIN npart p ON p.codpart = COALESCE(c.partener, 0)
  LEFT JOIN nmonede m ON m.codmoneda = COALESCE(c.moneda, 0);
CREATE OR REPLACE VIEW v_contract1 AS
SELECT c1.codcontract1, c1.codcontract, c1.codobiect, c1.pret, c1.cant, c1.datastart, c1.datastop, c.tipdoc,
       c.nrdoc, c.partener, c.subunitatea
  FROM contract1 c1 JOIN contract c ON c.codcontract = c1.codcontract;

-- The advance income of an invoiced schedule row: this firm books none, so nothing is moved.
CREATE OR REPLACE FUNCTION pkg_contract_makevenitinavans(pcodcontract2 numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN NULL; END $$;
