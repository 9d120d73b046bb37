-- Production launches (document type 62): the launch, its launched order lines, the lines generated for the
-- project nodes (internal orders, supplier orders, stock reservations, lines to launch, needs), the nodes of the
-- launched lines and the equivalents chosen for them; their working copies, the package that loads, locks,
-- writes and deletes a launch, and the printed list.
--
-- The working tables keep the column order the launch module reads: the header's 0 code, 1 client order, 2 number,
-- 3 book, 4 date, 6 project, 7 subunit, 10-12 flags, 14 scenario, 20 and 22 quantities, 24-26 and 27-29 the books,
-- numbers and series of the generated internal and supplier orders, 33 the project's version; a launched line's
-- 0 code, 1 launch, 2 order line, 3 quantity, 4 project, 5 node source, 6 term, 7 first-unit quantity, 9 order
-- quantity, 16 article, 17 delivery term, 19-21 dimensions; the node lines' 0 key, 1 launch, 2 node, 3 kind,
-- 4 generated order line, 5 quantity, 6 reservation, 7 launched line, 13 recipe, 19 source text, 20 unit,
-- 21 generated order, 30 name (31 the node's path, for the lines to launch; after it what the need rows carry of
-- their node).

-- ---- permanent tables ----
ALTER TABLE lansare ADD COLUMN IF NOT EXISTS codcomanda numeric, ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS subunitatea numeric,
  ADD COLUMN IF NOT EXISTS termen date, ADD COLUMN IF NOT EXISTS inchisa numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS calculat numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS userid numeric, ADD COLUMN IF NOT EXISTS codscenariu numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS codsectie numeric,
  ADD COLUMN IF NOT EXISTS prioritate numeric, ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS codum numeric, ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cantum1 numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS cantlansata numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS datacreare timestamp, ADD COLUMN IF NOT EXISTS carnetdoccomint numeric,
  ADD COLUMN IF NOT EXISTS nrdoccomint numeric, ADD COLUMN IF NOT EXISTS seriadoccomint varchar(10),
  ADD COLUMN IF NOT EXISTS carnetdoccomfurn numeric, ADD COLUMN IF NOT EXISTS nrdoccomfurn numeric,
  ADD COLUMN IF NOT EXISTS seriadoccomfurn varchar(10), ADD COLUMN IF NOT EXISTS codgestcomint numeric,
  ADD COLUMN IF NOT EXISTS codgestcomfurn numeric, ADD COLUMN IF NOT EXISTS tipcalcul numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS versiune varchar(200);
CREATE INDEX IF NOT EXISTS ix_lansare_datadoc ON lansare (datadoc);

ALTER TABLE lansare0 ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS codproiect numeric,
  ADD COLUMN IF NOT EXISTS sursanoduri numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS termen date,
  ADD COLUMN IF NOT EXISTS cantum1 numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS cantcomanda numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcomanda numeric, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS codreteta numeric, ADD COLUMN IF NOT EXISTS codum numeric, ADD COLUMN IF NOT EXISTS umsec numeric,
  ADD COLUMN IF NOT EXISTS denum varchar(30), ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS termenlivrare date, ADD COLUMN IF NOT EXISTS prioritate numeric,
  ADD COLUMN IF NOT EXISTS d1 numeric, ADD COLUMN IF NOT EXISTS d2 numeric, ADD COLUMN IF NOT EXISTS d3 numeric;
CREATE INDEX IF NOT EXISTS ix_lansare0_lansare ON lansare0 (codlansare);
CREATE INDEX IF NOT EXISTS ix_lansare0_cmd1 ON lansare0 (codcmd1);

-- The node lines of the five kinds share one layout; lansare1 was started by the order side.
CREATE TABLE IF NOT EXISTS lansare2 (codlansare2 numeric PRIMARY KEY);
CREATE TABLE IF NOT EXISTS lansare3 (codlansare3 numeric PRIMARY KEY);
CREATE TABLE IF NOT EXISTS lansare4 (codlansare4 numeric PRIMARY KEY);
CREATE TABLE IF NOT EXISTS lansarenec (codlansarenec numeric PRIMARY KEY);
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['lansare1', 'lansare2', 'lansare3', 'lansare4', 'lansarenec'] LOOP
    EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS codlansare numeric, '
      'ADD COLUMN IF NOT EXISTS codproiectnod numeric, ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS codcmd1 numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS cant numeric(15,5) DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS codrezervats numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codlansare0 numeric, '
      'ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS termen date, '
      'ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS cantum1 numeric(15,5) DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS codreteta numeric, '
      'ADD COLUMN IF NOT EXISTS codioart numeric, ADD COLUMN IF NOT EXISTS pret numeric(15,6) DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS d1 numeric, ADD COLUMN IF NOT EXISTS d2 numeric, ADD COLUMN IF NOT EXISTS d3 numeric, '
      'ADD COLUMN IF NOT EXISTS sursa varchar(200), ADD COLUMN IF NOT EXISTS denum varchar(30), '
      'ADD COLUMN IF NOT EXISTS codcmd numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codformatie numeric, '
      'ADD COLUMN IF NOT EXISTS schimb numeric, ADD COLUMN IF NOT EXISTS comanda varchar(50), '
      'ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS codparinte numeric, '
      'ADD COLUMN IF NOT EXISTS lot varchar(50), ADD COLUMN IF NOT EXISTS codsectie numeric, '
      'ADD COLUMN IF NOT EXISTS necesar numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS denumire varchar(200), '
      'ADD COLUMN IF NOT EXISTS indexparinte varchar(200), ADD COLUMN IF NOT EXISTS preluat numeric(15,5) DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS umspec varchar(30), ADD COLUMN IF NOT EXISTS nodsus numeric DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS decalaj numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS incepere numeric(15,7) DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS codextern varchar(50), ADD COLUMN IF NOT EXISTS stoc numeric(15,5) DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS stocmin numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS restcmdf numeric(15,5) DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS restcmdi numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS restcmdc numeric(15,5) DEFAULT 0, '
      'ADD COLUMN IF NOT EXISTS lansat numeric(15,5) DEFAULT 0', t);
    EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %I (codlansare)', 'ix_' || t || '_lansare', t);
  END LOOP;
END $$;
CREATE INDEX IF NOT EXISTS ix_lansare1_cmd1 ON lansare1 (codcmd1);

-- The project nodes of the launched lines, scaled to their quantities, with what covers them.
CREATE TABLE IF NOT EXISTS proiectnod_lans (codnodlans numeric PRIMARY KEY, codlansare numeric, codlansare0 numeric,
  codproiectnod numeric, codproiect numeric, cant numeric(15,7) DEFAULT 0, nodoriginal numeric DEFAULT 0,
  pozitie numeric DEFAULT 0, codreteta numeric, tip numeric DEFAULT 0, codobiect numeric, indexparinte varchar(200),
  codprodmat numeric, nivel numeric DEFAULT 0, ordine numeric DEFAULT 0, denumire varchar(200), obs varchar(200),
  identificator varchar(100), datadocumentatie date, arhiva varchar(100), proiectant varchar(100),
  necesar numeric(15,7) DEFAULT 0, totalcomint numeric(15,7) DEFAULT 0, totalcomfurn numeric(15,7) DEFAULT 0,
  totalrezervat numeric(15,7) DEFAULT 0, totalrezolvat numeric(15,7) DEFAULT 0, totalrealizat numeric(15,7) DEFAULT 0,
  codgest numeric, denum varchar(30), umsec numeric, necesaraut numeric(15,7) DEFAULT 0, tipechiv numeric DEFAULT 0,
  paritate numeric DEFAULT 1, codextern varchar(50), d1 numeric, d2 numeric, d3 numeric,
  cantum1 numeric(15,7) DEFAULT 0, um1 varchar(30), necesarum1 numeric(15,7) DEFAULT 0, decalaj numeric DEFAULT 1,
  incepere numeric(15,7) DEFAULT 0);
-- what the need calculation leaves on a node: the forecast's figures and, against reservations, what is launched
ALTER TABLE proiectnod_lans ADD COLUMN IF NOT EXISTS stoc numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS stocmin numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS restcmdf numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS restcmdi numeric(15,5) DEFAULT 0, ADD COLUMN IF NOT EXISTS restcmdc numeric(15,5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS lansat numeric(15,5) DEFAULT 0;
CREATE INDEX IF NOT EXISTS ix_proiectnod_lans_lansare ON proiectnod_lans (codlansare);

-- The second equivalence table of a launch.
CREATE TABLE IF NOT EXISTS nodechiv1 (codnodechiv1 numeric PRIMARY KEY, codlansare numeric, codcomanda1 numeric,
  codproiectnod numeric, codobiect numeric, paritate numeric DEFAULT 1, tip numeric DEFAULT 0, d1 numeric,
  d2 numeric, d3 numeric);
CREATE INDEX IF NOT EXISTS ix_nodechiv1_lansare ON nodechiv1 (codlansare);

-- ---- working tables ----
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_lansare', 'tmp_lansare0', 'tmp_lansare1', 'tmp_lansare2', 'tmp_lansare3',
  'tmp_lansare4', 'tmp_lansarenec', 'tmp_nodechiv1', 'tmp_proiectnod_lans', 'manevra_proiectman', 'tmp_comanda1_man');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lansare', NULL, 'codlansare numeric, codcomanda numeric, nrdoc numeric, carnetdoc numeric, datadoc date, '
   'obs varchar(200), codproiect numeric, subunitatea numeric, codcmd1 numeric, termen date, inchisa numeric DEFAULT 0, '
   'activ numeric DEFAULT 1, calculat numeric DEFAULT 0, userid numeric, codscenariu numeric DEFAULT 0, codgest numeric, '
   'codsectie numeric, prioritate numeric, codobiect numeric, codum numeric, cant numeric(15,5) DEFAULT 0, '
   'cantum1 numeric(15,5) DEFAULT 0, cantlansata numeric(15,5) DEFAULT 0, datacreare timestamp, '
   'carnetdoccomint numeric, nrdoccomint numeric, seriadoccomint varchar(10), carnetdoccomfurn numeric, '
   'nrdoccomfurn numeric, seriadoccomfurn varchar(10), codgestcomint numeric, codgestcomfurn numeric, '
   'tipcalcul numeric DEFAULT 0, versiune varchar(200), denumire varchar(200), nrcom numeric, datacom date, '
   'den_part varchar(200), den_scenariu varchar(100)'),
  ('tmp_lansare0', NULL, 'codlansare0 numeric, codlansare numeric, codcmd1 numeric, cant numeric(15,5) DEFAULT 0, '
   'codproiect numeric, sursanoduri numeric DEFAULT 0, termen date, cantum1 numeric(15,5) DEFAULT 0, '
   'codscenariu numeric DEFAULT 0, cantcomanda numeric(15,5) DEFAULT 0, codcomanda numeric, obs varchar(200), '
   'codreteta numeric, codum numeric, umsec numeric, denum varchar(30), codobiect numeric, termenlivrare date, '
   'prioritate numeric, d1 numeric, d2 numeric, d3 numeric, datadoc date, nrcom numeric, den_part varchar(200), '
   'denumire varchar(200), codextern varchar(50), codintern varchar(50), restlansat numeric(15,5) DEFAULT 0, '
   'versiune varchar(200), relatieum1 numeric DEFAULT 0, obsarticol varchar(200)'),
  ('tmp_proiectnod_lans', 'proiectnod_lans', NULL),
  ('tmp_nodechiv1', 'nodechiv1', NULL),
  -- the labour of the launched lines' projects, per line and node
  ('manevra_proiectman', 'proiectman', 'codlansare0 numeric, termen date'),
  ('tmp_comanda1_man', NULL, 'codcomanda1 numeric, codcomanda numeric, codobiect numeric, cantacceptat numeric, '
   'restlansat numeric, termen date, codproiect numeric, codreteta numeric, umsec numeric, cantum1 numeric, '
   'd1 numeric, d2 numeric, d3 numeric, denumire varchar(200), denum varchar(30)');
INSERT INTO qlv_temp_def (nume, baza, coloane)
SELECT 'tmp_' || t, NULL, 'cod' || t || ' numeric, codlansare numeric, codproiectnod numeric, tip numeric DEFAULT 0, '
  'codcmd1 numeric DEFAULT 0, cant numeric(15,5) DEFAULT 0, codrezervats numeric DEFAULT 0, codlansare0 numeric, '
  'codobiect numeric, termen date, codgest numeric, cantum1 numeric(15,5) DEFAULT 0, umsec numeric, codreteta numeric, '
  'codioart numeric, pret numeric(15,6) DEFAULT 0, d1 numeric, d2 numeric, d3 numeric, sursa varchar(200), '
  'denum varchar(30), codcmd numeric DEFAULT 0, codformatie numeric, schimb numeric, comanda varchar(50), '
  'obs varchar(200), codparinte numeric, lot varchar(50), codsectie numeric, necesar numeric(15,5) DEFAULT 0, '
  'denumire varchar(200), indexparinte varchar(200), preluat numeric(15,5) DEFAULT 0, umspec varchar(30), '
  'nodsus numeric DEFAULT 0, decalaj numeric DEFAULT 1, incepere numeric(15,7) DEFAULT 0, codextern varchar(50), '
  'stoc numeric(15,5) DEFAULT 0, stocmin numeric(15,5) DEFAULT 0, restcmdf numeric(15,5) DEFAULT 0, '
  'restcmdi numeric(15,5) DEFAULT 0, restcmdc numeric(15,5) DEFAULT 0, lansat numeric(15,5) DEFAULT 0'
FROM unnest(ARRAY['lansare1', 'lansare2', 'lansare3', 'lansare4', 'lansarenec']) t;

-- ---- the package ----
CREATE OR REPLACE FUNCTION qlv_lansare_detalii() RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY['lansare0.codlansare0.codlansare', 'lansare1.codlansare1.codlansare', 'lansare2.codlansare2.codlansare',
               'lansare3.codlansare3.codlansare', 'lansare4.codlansare4.codlansare',
               'lansarenec.codlansarenec.codlansare', 'proiectnod_lans.codnodlans.codlansare',
               'nodechiv1.codnodechiv1.codlansare']
$$;

CREATE OR REPLACE FUNCTION qlv_lansare_lucru() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  -- the generator names the line tables only as text
  CALL create_qlv_temp('tmp_lansare');
  CALL create_qlv_temp('tmp_lansare0');
  CALL create_qlv_temp('tmp_lansare1');
  CALL create_qlv_temp('tmp_lansare2');
  CALL create_qlv_temp('tmp_lansare3');
  CALL create_qlv_temp('tmp_lansare4');
  CALL create_qlv_temp('tmp_lansarenec');
  CALL create_qlv_temp('tmp_proiectnod_lans');
  CALL create_qlv_temp('tmp_nodechiv');
  CALL create_qlv_temp('tmp_nodechiv1');
  CALL create_qlv_temp('manevra_proiectman');
  CALL create_qlv_temp('tmp_comanda1_man');
END $$;

CREATE OR REPLACE FUNCTION pkg_lansare_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_lansare_lucru();
  DELETE FROM pg_temp.tmp_lansare;
  DELETE FROM pg_temp.tmp_lansare0;
  DELETE FROM pg_temp.tmp_lansare1;
  DELETE FROM pg_temp.tmp_lansare2;
  DELETE FROM pg_temp.tmp_lansare3;
  DELETE FROM pg_temp.tmp_lansare4;
  DELETE FROM pg_temp.tmp_lansarenec;
  DELETE FROM pg_temp.tmp_proiectnod_lans;
  -- TMP_NODECHIV is the orders' too: an order edited in this session keeps its rows
  DELETE FROM pg_temp.tmp_nodechiv1;
  DELETE FROM pg_temp.manevra_proiectman;
  DELETE FROM pg_temp.tmp_comanda1_man;
END $$;

-- Loads a launch with the names the window shows: the project's article, the client order and its client, the
-- scenario; per launched line its order's date, number and client and the article; the stored equivalents of the
-- launched order lines, in place of the session's rows of those lines.
CREATE OR REPLACE FUNCTION pkg_lansare_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_lansare_sp_insertrecord();
  IF NOT EXISTS (SELECT 1 FROM lansare WHERE codlansare = pcod) THEN
    PERFORM qlv_eroare(format('Lansarea %s nu exista', pcod));
  END IF;
  PERFORM qlv_generator_incarca(pcod, 'lansare', 'codlansare', qlv_lansare_detalii());
  UPDATE pg_temp.tmp_lansare t SET denumire = o.denumire
    FROM proiect p JOIN nartobj o ON o.codobiect = p.codobiectprod WHERE p.codproiect = t.codproiect;
  UPDATE pg_temp.tmp_lansare t SET nrcom = c.nrdoc, datacom = c.datadoc, den_part = p.den_part
    FROM comanda c LEFT JOIN npart p ON p.codpart = c.partener WHERE c.codcomanda = t.codcomanda;
  UPDATE pg_temp.tmp_lansare t SET den_scenariu = CASE WHEN COALESCE(t.codscenariu, 0) = 0 THEN '...?...'
    ELSE (SELECT s.denumire FROM scenariilivr s WHERE s.codscenariu = t.codscenariu) END;
  UPDATE pg_temp.tmp_lansare0 t SET datadoc = c.datadoc, nrcom = c.nrdoc, den_part = p.den_part
    FROM comanda1 c1 JOIN comanda c ON c.codcomanda = c1.codcomanda LEFT JOIN npart p ON p.codpart = c.partener
   WHERE c1.codcomanda1 = t.codcmd1;
  UPDATE pg_temp.tmp_lansare0 t SET denumire = o.denumire, codextern = o.codextern, codintern = o.codintern,
         relatieum1 = a.relatieum1
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol WHERE o.codobiect = t.codobiect;
  UPDATE pg_temp.tmp_lansare0 t SET restlansat = c1.restlansat, obsarticol = c1.obs
    FROM comanda1 c1 WHERE c1.codcomanda1 = t.codcmd1;
  UPDATE pg_temp.tmp_lansare0 t SET versiune = p.versiune FROM proiect p WHERE p.codproiect = t.codproiect;
  DELETE FROM pg_temp.tmp_nodechiv WHERE codcomanda1 IN (SELECT codcmd1 FROM pg_temp.tmp_lansare0);
  INSERT INTO pg_temp.tmp_nodechiv (codnodechiv, codcomanda1, codanalizanod, codproiectnod, codobiect, paritate, tip,
    d1, d2, d3)
  SELECT n.codnodechiv, n.codcomanda1, n.codanalizanod, n.codproiectnod, n.codobiect, n.paritate, n.tip, n.d1, n.d2,
         n.d3
    FROM nodechiv n WHERE n.codcomanda1 IN (SELECT codcmd1 FROM pg_temp.tmp_lansare0);
END $$;

CREATE OR REPLACE FUNCTION pkg_lansare_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM lansare WHERE codlansare = pcod FOR UPDATE NOWAIT;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Lansarea %s nu exista', pcod));
  END IF;
END $$;

-- Writes the launch back. Launched lines made in the client carry keys of 0 or below: the node lines and nodes of
-- such a line follow it to its new key. The equivalents stay the order lines': their orders write them.
CREATE OR REPLACE FUNCTION pkg_lansare_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
BEGIN
  PERFORM qlv_lansare_lucru();
  CREATE TEMP TABLE IF NOT EXISTS qlv_lansare_chei (vechi numeric, nou numeric) ON COMMIT DROP;
  DELETE FROM pg_temp.qlv_lansare_chei;
  INSERT INTO pg_temp.qlv_lansare_chei SELECT codlansare0, nextval('seq_generator_doc')
    FROM (SELECT DISTINCT codlansare0 FROM pg_temp.tmp_lansare0 WHERE COALESCE(codlansare0, 0) <= 0) x;
  UPDATE pg_temp.tmp_lansare0 l SET codlansare0 = k.nou FROM pg_temp.qlv_lansare_chei k WHERE l.codlansare0 = k.vechi;
  FOREACH t IN ARRAY ARRAY['tmp_lansare1', 'tmp_lansare2', 'tmp_lansare3', 'tmp_lansare4', 'tmp_lansarenec',
                           'tmp_proiectnod_lans'] LOOP
    EXECUTE format('UPDATE pg_temp.%I l SET codlansare0 = k.nou FROM pg_temp.qlv_lansare_chei k '
                   'WHERE l.codlansare0 = k.vechi', t);
  END LOOP;
  UPDATE pg_temp.tmp_lansare SET datacreare = COALESCE(datacreare, localtimestamp),
    userid = COALESCE(userid, NULLIF(qlv_get_global('USERID'), '')::numeric);
  precid := qlv_generator_posteaza(pnew, precid, 'lansare', 'codlansare', qlv_lansare_detalii());
END $$;

CREATE OR REPLACE FUNCTION pkg_lansare_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM lansare WHERE codlansare = pcod FOR UPDATE NOWAIT;
  PERFORM qlv_generator_sterge(pcod, 'lansare', 'codlansare', qlv_lansare_detalii());
END $$;

-- A launch as printed and as the launch list's view shows it.
CREATE OR REPLACE VIEW v_lista_lansari AS
SELECT l.codlansare, l.nrdoc, l.datadoc, l.codproiect, obj.denumire, l.cant, c.nrdoc AS nrcom, c.datadoc AS datacom,
       p.den_part, sc.denumire AS den_scenariu, l.subunitatea, l.obs
  FROM lansare l
  LEFT JOIN proiect pc ON pc.codproiect = l.codproiect
  LEFT JOIN nartobj obj ON obj.codobiect = pc.codobiectprod
  LEFT JOIN comanda c ON c.codcomanda = l.codcomanda
  LEFT JOIN npart p ON p.codpart = c.partener
  LEFT JOIN scenariilivr sc ON sc.codscenariu = l.codscenariu;

-- The labour of a launched line's project, scaled to the launched quantity (the root's project quantity counting
-- as one): the line's rows of MANEVRA_PROIECTMAN are replaced by the project's labour lines, with keys of their own
-- (two lines may launch one project).
CREATE OR REPLACE FUNCTION pkg_lansare_incarcaproiectman(pcodlansare0 numeric, pcodproiect numeric, pcant numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  f numeric;
BEGIN
  CALL create_qlv_temp('manevra_proiectman');
  SELECT COALESCE(pcant, 0) / NULLIF(n.cant, 0) INTO f FROM proiectnod n
   WHERE n.codproiect = pcodproiect AND COALESCE(n.nodoriginal, 0) = 0 ORDER BY n.codproiectnod LIMIT 1;
  f := COALESCE(f, COALESCE(pcant, 0));
  DELETE FROM pg_temp.manevra_proiectman WHERE codlansare0 = pcodlansare0;
  INSERT INTO pg_temp.manevra_proiectman (codproiectman, codproiectnod, codproiect, nodoriginal, pozitie, codreteta,
    den_obiect, tip, ordine, simbol, indexparinte, durata, cant, nivel, incepere, decalaj, duratanod, copilmaxim,
    nodcritic, bara, lotoptim, codlansare0)
  SELECT nextval('seq_generator_doc'), m.codproiectnod, m.codproiect, m.nodoriginal, m.pozitie, m.codreteta,
         m.den_obiect, m.tip, m.ordine, m.simbol, m.indexparinte, m.durata * f, m.cant * f, m.nivel, m.incepere * f,
         m.decalaj, m.duratanod * f, m.copilmaxim, m.nodcritic, m.bara, m.lotoptim, pcodlansare0
    FROM proiectman m WHERE m.codproiect = pcodproiect ORDER BY m.ordine, m.codproiectman;
END $$;

-- The terms of a launched line's labour: the line's term (text "DD.MM.YYYY") less the whole days from a row's end
-- to the end of the last one, days counted as the internal orders' term rule counts them (3600 of the duration a
-- day).
CREATE OR REPLACE FUNCTION pkg_lansare_actualizeazaproiectman(pcodlansare0 numeric, pcodproiect numeric,
  ptermen varchar) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t date := to_date(ptermen, 'DD.MM.YYYY');
  sfarsit numeric;
BEGIN
  CALL create_qlv_temp('manevra_proiectman');
  SELECT max(COALESCE(incepere, 0) + COALESCE(durata, 0)) INTO sfarsit FROM pg_temp.manevra_proiectman
   WHERE codlansare0 = pcodlansare0 AND codproiect = pcodproiect;
  UPDATE pg_temp.manevra_proiectman
     SET termen = t - trunc((sfarsit - COALESCE(incepere, 0) - COALESCE(durata, 0)) / 3600)::integer
   WHERE codlansare0 = pcodlansare0 AND codproiect = pcodproiect;
END $$;
