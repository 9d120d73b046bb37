-- Offers to clients (50) and from suppliers (51): every column of the header and lines, the supplier offers'
-- extension tables, and working tables in the order the offer module addresses them by position.

ALTER TABLE oferta ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nrdoc varchar(30),
  ADD COLUMN IF NOT EXISTS partener numeric, ADD COLUMN IF NOT EXISTS an numeric, ADD COLUMN IF NOT EXISTS luna numeric,
  ADD COLUMN IF NOT EXISTS obs varchar(500), ADD COLUMN IF NOT EXISTS codlocatie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codfiscal numeric, ADD COLUMN IF NOT EXISTS userid numeric,
  ADD COLUMN IF NOT EXISTS datacreare timestamp DEFAULT now(), ADD COLUMN IF NOT EXISTS carnetdoc numeric,
  ADD COLUMN IF NOT EXISTS seriadoc varchar(10), ADD COLUMN IF NOT EXISTS codpersc numeric,
  ADD COLUMN IF NOT EXISTS dataoferta date, ADD COLUMN IF NOT EXISTS agent numeric,
  ADD COLUMN IF NOT EXISTS tiplivrare numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nrmaxaprobari numeric,
  ADD COLUMN IF NOT EXISTS tipbeneficiar numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codclasep numeric,
  ADD COLUMN IF NOT EXISTS nri numeric, ADD COLUMN IF NOT EXISTS codnparcaut numeric,
  ADD COLUMN IF NOT EXISTS codpartcomis numeric, ADD COLUMN IF NOT EXISTS procdisc numeric(7,3),
  ADD COLUMN IF NOT EXISTS codanaliza numeric, ADD COLUMN IF NOT EXISTS valoare numeric(15,2),
  ADD COLUMN IF NOT EXISTS curs numeric, ADD COLUMN IF NOT EXISTS valdiscount numeric(15,2),
  ADD COLUMN IF NOT EXISTS sendmail numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS valachiz numeric(15,2),
  ADD COLUMN IF NOT EXISTS valmarja numeric(15,2), ADD COLUMN IF NOT EXISTS discountpart numeric(7,3);

ALTER TABLE oferta1 ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS obs varchar(500),
  ADD COLUMN IF NOT EXISTS zilel numeric, ADD COLUMN IF NOT EXISTS zilec numeric,
  ADD COLUMN IF NOT EXISTS procdiscount numeric(7,3), ADD COLUMN IF NOT EXISTS codextofe varchar(50),
  ADD COLUMN IF NOT EXISTS cantminum1 numeric(15,3), ADD COLUMN IF NOT EXISTS d1 numeric,
  ADD COLUMN IF NOT EXISTS d2 numeric, ADD COLUMN IF NOT EXISTS d3 numeric, ADD COLUMN IF NOT EXISTS cantoptim numeric(15,3),
  ADD COLUMN IF NOT EXISTS cantmax numeric(15,3), ADD COLUMN IF NOT EXISTS codcatpret numeric,
  ADD COLUMN IF NOT EXISTS pretum1 numeric(15,4), ADD COLUMN IF NOT EXISTS cantoptimum1 numeric(15,3),
  ADD COLUMN IF NOT EXISTS codarticol numeric, ADD COLUMN IF NOT EXISTS codproiect numeric,
  ADD COLUMN IF NOT EXISTS pretref numeric(15,4), ADD COLUMN IF NOT EXISTS indexlocal numeric,
  ADD COLUMN IF NOT EXISTS datacertifi date, ADD COLUMN IF NOT EXISTS datacertiff date,
  ADD COLUMN IF NOT EXISTS codcentru numeric, ADD COLUMN IF NOT EXISTS pretachiz numeric(15,4),
  ADD COLUMN IF NOT EXISTS codanalizanod numeric, ADD COLUMN IF NOT EXISTS gestact numeric;

CREATE TABLE IF NOT EXISTS ofertafext (codofertafext numeric PRIMARY KEY,
  codoferta numeric CONSTRAINT fk_ofertafext_oferta REFERENCES oferta ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS ofertaf1ext (codofertaf1ext numeric PRIMARY KEY,
  codoferta1 numeric CONSTRAINT fk_ofertaf1ext_oferta1 REFERENCES oferta1 ON DELETE CASCADE);

-- The header and the lines: the stored columns first, in the module's order, then what the lines only show (the
-- header keeps the older partner column last, for the document generator).
UPDATE qlv_temp_def SET baza = NULL, coloane =
  'codoferta numeric, tipdoc numeric, anulat numeric, blocat numeric, operat numeric, nrdoc varchar(30), datastart date, '
  'dataend date, partener numeric, an numeric, luna numeric, obs varchar(500), moneda numeric, codlocatie numeric, '
  'subunitatea numeric, codfiscal numeric, userid numeric, datacreare timestamp, carnetdoc numeric, '
  'seriadoc varchar(10), codpersc numeric, datacerere date, dataoferta date, ofertat numeric, toatesubunit numeric, '
  'agent numeric, tiplivrare numeric, nrmaxaprobari numeric, tipbeneficiar numeric, codclasep numeric, '
  'nri numeric, codnparcaut numeric, codpartcomis numeric, procdisc numeric(7,3), codanaliza numeric, '
  'valoare numeric(15,2), curs numeric, valdiscount numeric(15,2), sendmail numeric, valachiz numeric(15,2), '
  'valmarja numeric(15,2), discountpart numeric(7,3), codpart numeric'
WHERE nume = 'tmp_oferta';
UPDATE qlv_temp_def SET baza = NULL, coloane =
  'codoferta1 numeric, codoferta numeric, codobiect numeric, umsec numeric, cantmin numeric(15,3), pret numeric(15,4), '
  'obs varchar(500), zilel numeric, zilec numeric, procadaos numeric(7,3), procdiscount numeric(7,3), '
  'codextofe varchar(50), cantminum1 numeric(15,3), d1 numeric, d2 numeric, d3 numeric, cantoptim numeric(15,3), '
  'cantmax numeric(15,3), codcatpret numeric, pretum1 numeric(15,4), cantoptimum1 numeric(15,3), codarticol numeric, '
  'codproiect numeric, pretref numeric(15,4), indexlocal numeric, datacertifi date, datacertiff date, '
  'codcentru numeric, pretachiz numeric(15,4), codanalizanod numeric, gestact numeric, denobiect varchar(200), '
  'denum varchar(20), paritate numeric, proctva numeric, valoare numeric(15,2), denartcli varchar(200), '
  'codextcli varchar(50), pu numeric(15,6), relatieum1 numeric, um1 numeric, denum1 varchar(20), tipcatpret numeric, '
  'codextern varchar(50), codintern varchar(50), codexternart varchar(50), codlaclient varchar(50), '
  'codclasep numeric, pearticol numeric, tiplinie varchar(1), coefdiscmaj numeric, codcriteriu numeric, '
  'pureal numeric(15,6), pulei numeric(15,6), tva numeric(15,4), proiect varchar(100), idxauton numeric, '
  'codreteta numeric, consum numeric, flgcolor numeric, marja numeric(15,4), valmarja numeric(15,4), '
  'valachiz numeric(15,4), rotunjire numeric, dengrechiv varchar(200), codvamal varchar(30), '
  'producator varchar(100), clasaarticol varchar(100)'
WHERE nume = 'tmp_oferta1';

-- Extension rows: the key, then the link column; the _INI copies keep the rows as loaded.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_ofertaext', 'ofertaext', NULL), ('tmp_oferta1ext', 'oferta1ext', NULL),
  ('tmp_ofertafext', 'ofertafext', NULL), ('tmp_ofertaf1ext', 'ofertaf1ext', NULL),
  ('tmp_ofertaext_ini', 'ofertaext', NULL), ('tmp_oferta1ext_ini', 'oferta1ext', NULL),
  ('tmp_ofertafext_ini', 'ofertafext', NULL), ('tmp_ofertaf1ext_ini', 'ofertaf1ext', NULL)
ON CONFLICT (nume) DO NOTHING;

-- The listed offer (the document the print asks for) and the offers' lines with their names.
CREATE OR REPLACE VIEW v_lista_oferta AS
SELECT o.codoferta, o.tipdoc, o.nrdoc, o.anulat, o.operat, o.blocat, o.an, o.luna, o.datastart, o.dataend,
       o.subunitatea, o.obs, p.den_part, m.den_moneda, s.den_subunit AS subunitatedoc
FROM oferta o LEFT JOIN npart p ON p.codpart = o.partener LEFT JOIN nmonede m ON m.codmoneda = o.moneda
LEFT JOIN nsubunit s ON s.codsubunit = o.subunitatea;

CREATE OR REPLACE VIEW v_infooferta AS
SELECT o.codoferta, o.tipdoc, o1.codoferta1, o1.codobiect, obj.denumire, p.den_part, o.nrdoc, m.den_moneda, o1.pret,
       o.datastart, o.dataend, o.subunitatea, o.anulat, o.operat
FROM oferta o JOIN oferta1 o1 ON o1.codoferta = o.codoferta LEFT JOIN nartobj obj ON obj.codobiect = o1.codobiect
LEFT JOIN npart p ON p.codpart = o.partener LEFT JOIN nmonede m ON m.codmoneda = o.moneda;

-- Delete of an offer: its lines and the header's and lines' extension rows go with it.
CREATE OR REPLACE FUNCTION pkg_oferta_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM oferta1ext WHERE codoferta1 IN (SELECT codoferta1 FROM oferta1 WHERE codoferta = pcod);
  DELETE FROM ofertaf1ext WHERE codoferta1 IN (SELECT codoferta1 FROM oferta1 WHERE codoferta = pcod);
  PERFORM qlv_generator_sterge(pcod, 'oferta', 'codoferta', ARRAY['oferta1.codoferta1.codoferta',
    'ofertaext.codofertaext.codoferta', 'ofertafext.codofertafext.codoferta']);
END $$;

-- ---- approval levels, units of the lines, supplier flags ----

-- The approval levels of an offer: one row per level, kept by the offer; while the offer is open they sit in the
-- approval working table the orders use, tied to the offer by its link column.
CREATE TABLE IF NOT EXISTS ofertaaprobari (codofertaaprobari numeric PRIMARY KEY,
  codoferta numeric CONSTRAINT fk_ofertaaprobari_oferta REFERENCES oferta ON DELETE CASCADE, nivel numeric,
  stare numeric DEFAULT 0, obs varchar(200), userid numeric, tipdoc numeric, dataaprobare timestamp(0));
CREATE INDEX IF NOT EXISTS ix_ofertaaprobari_oferta ON ofertaaprobari (codoferta);
ALTER TABLE cmdaprobari ADD COLUMN IF NOT EXISTS obs varchar(200);

-- A supplier that accepted a variable offer: its orders follow the offer's prices.
ALTER TABLE npart ADD COLUMN IF NOT EXISTS preofefurnvar numeric DEFAULT 0;

-- The byte position of a text in another (1-based, 0 when absent).
CREATE OR REPLACE FUNCTION instrb(ptext varchar, pcautat varchar) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT position(convert_to(pcautat, 'UTF8') IN convert_to(ptext, 'UTF8'))
$$;

CREATE OR REPLACE FUNCTION pkg_oferta_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_oferta;
  DELETE FROM pg_temp.tmp_oferta1;
  DELETE FROM pg_temp.tmp_ofertaext;
  DELETE FROM pg_temp.tmp_oferta1ext;
  DELETE FROM pg_temp.tmp_ofertafext;
  DELETE FROM pg_temp.tmp_ofertaf1ext;
  DELETE FROM pg_temp.tmp_cmdaprobari;
END $$;

-- The lines are kept in the article's base unit and shown in their own: loading divides the quantities and
-- multiplies the prices by the parity of the line's unit, saving does the reverse.
CREATE OR REPLACE FUNCTION pkg_oferta_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  d text[];
  c text;
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'oferta', 'codoferta', ARRAY['oferta1.codoferta1.codoferta',
    'ofertaext.codofertaext.codoferta', 'ofertafext.codofertafext.codoferta']);
  UPDATE pg_temp.tmp_oferta1 t SET cantmin = t.cantmin / u.paritate, cantmax = t.cantmax / u.paritate,
         pret = t.pret * u.paritate, pretref = t.pretref * u.paritate, paritate = u.paritate
    FROM num1 u WHERE u.codum1 = t.umsec AND COALESCE(u.paritate, 0) NOT IN (0, 1);
  FOREACH d SLICE 1 IN ARRAY ARRAY[['oferta1ext', 'tmp_oferta1ext'], ['ofertaf1ext', 'tmp_ofertaf1ext']] LOOP
    c := pkg_intrari_coloane_comune(d[2], d[1]);
    EXECUTE format('DELETE FROM pg_temp.%I', d[2]);
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE codoferta1 IN (SELECT codoferta1 FROM oferta1 '
                   'WHERE codoferta = $1)', d[2], c, c, d[1]) USING pcod;
  END LOOP;
  FOREACH d SLICE 1 IN ARRAY ARRAY[['tmp_ofertaext', 'tmp_ofertaext_ini', 'ofertaext'],
                                   ['tmp_oferta1ext', 'tmp_oferta1ext_ini', 'oferta1ext'],
                                   ['tmp_ofertafext', 'tmp_ofertafext_ini', 'ofertafext'],
                                   ['tmp_ofertaf1ext', 'tmp_ofertaf1ext_ini', 'ofertaf1ext']] LOOP
    c := pkg_intrari_coloane_comune(d[2], d[3]);
    EXECUTE format('DELETE FROM pg_temp.%I', d[2]);
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM pg_temp.%I', d[2], c, c, d[1]);
  END LOOP;
  DELETE FROM pg_temp.tmp_cmdaprobari;
  INSERT INTO pg_temp.tmp_cmdaprobari (codcmdaprobari, codcomanda, nivel, stare, obs, userid, tipdoc, dataaprobare)
  SELECT codofertaaprobari, codoferta, nivel, stare, obs, userid, tipdoc, dataaprobare
    FROM ofertaaprobari WHERE codoferta = pcod ORDER BY nivel;
END $$;

-- Saving: the header, the lines and the header's extension rows as the working tables hold them; the lines'
-- extension rows follow their lines (a new line comes with a negative key, which its extension rows carry); the
-- approval levels are those of the working table.
CREATE OR REPLACE FUNCTION pkg_oferta_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  d text[];
  c text;
BEGIN
  -- new lines (keys 0 or below) take their keys here, and their extension rows follow them
  CREATE TEMP TABLE IF NOT EXISTS qlv_oferta_chei (vechi numeric, nou numeric) ON COMMIT DROP;
  DELETE FROM pg_temp.qlv_oferta_chei;
  INSERT INTO pg_temp.qlv_oferta_chei SELECT codoferta1, nextval('seq_generator_doc')
    FROM (SELECT DISTINCT codoferta1 FROM pg_temp.tmp_oferta1 WHERE codoferta1 < 0) x;
  UPDATE pg_temp.tmp_oferta1 t SET codoferta1 = k.nou FROM pg_temp.qlv_oferta_chei k WHERE t.codoferta1 = k.vechi;
  UPDATE pg_temp.tmp_oferta1ext t SET codoferta1 = k.nou FROM pg_temp.qlv_oferta_chei k WHERE t.codoferta1 = k.vechi;
  UPDATE pg_temp.tmp_ofertaf1ext t SET codoferta1 = k.nou FROM pg_temp.qlv_oferta_chei k WHERE t.codoferta1 = k.vechi;
  -- the stored lines before saving: the extension rows of lines deleted now go with them
  CREATE TEMP TABLE IF NOT EXISTS qlv_oferta_linii (codoferta1 numeric) ON COMMIT DROP;
  DELETE FROM pg_temp.qlv_oferta_linii;
  INSERT INTO pg_temp.qlv_oferta_linii SELECT l.codoferta1 FROM oferta1 l
   WHERE l.codoferta = (SELECT codoferta FROM pg_temp.tmp_oferta) AND pnew <> 1;
  precid := qlv_generator_posteaza(pnew, precid, 'oferta', 'codoferta', ARRAY['oferta1.codoferta1.codoferta',
    'ofertaext.codofertaext.codoferta', 'ofertafext.codofertafext.codoferta']);
  UPDATE oferta1 o SET cantmin = o.cantmin * u.paritate, cantmax = o.cantmax * u.paritate,
         pret = o.pret / u.paritate, pretref = o.pretref / u.paritate
    FROM num1 u WHERE o.codoferta = precid AND u.codum1 = o.umsec AND COALESCE(u.paritate, 0) NOT IN (0, 1);
  FOREACH d SLICE 1 IN ARRAY ARRAY[['oferta1ext', 'tmp_oferta1ext', 'codoferta1ext'],
                                   ['ofertaf1ext', 'tmp_ofertaf1ext', 'codofertaf1ext']] LOOP
    EXECUTE format('DELETE FROM pg_temp.%I e WHERE NOT EXISTS (SELECT 1 FROM pg_temp.tmp_oferta1 t '
                   'WHERE t.codoferta1 = e.codoferta1)', d[2]);
    EXECUTE format('UPDATE pg_temp.%1$I SET %2$I = nextval(''seq_generator_doc'') WHERE COALESCE(%2$I, 0) <= 0',
                   d[2], d[3]);
    EXECUTE format('DELETE FROM %1$I d WHERE (d.codoferta1 IN (SELECT codoferta1 FROM oferta1 WHERE codoferta = $1) '
                   'OR d.codoferta1 IN (SELECT codoferta1 FROM pg_temp.qlv_oferta_linii)) '
                   'AND NOT EXISTS (SELECT 1 FROM pg_temp.%2$I t WHERE t.%3$I = d.%3$I)', d[1], d[2], d[3])
      USING precid;
    PERFORM qlv_comanda_scrie(d[1], d[2], d[3]);
  END LOOP;
  UPDATE pg_temp.tmp_cmdaprobari SET codcomanda = precid, tipdoc = COALESCE(tipdoc, (SELECT tipdoc FROM oferta
                                                                                   WHERE codoferta = precid));
  UPDATE pg_temp.tmp_cmdaprobari SET codcmdaprobari = nextval('seq_generator_doc') WHERE COALESCE(codcmdaprobari, 0) <= 0;
  DELETE FROM ofertaaprobari a WHERE a.codoferta = precid
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_cmdaprobari t WHERE t.codcmdaprobari = a.codofertaaprobari);
  INSERT INTO ofertaaprobari (codofertaaprobari, codoferta, nivel, stare, obs, userid, tipdoc, dataaprobare)
  SELECT codcmdaprobari, precid, nivel, COALESCE(stare, 0), obs, userid, tipdoc, dataaprobare
    FROM pg_temp.tmp_cmdaprobari
  ON CONFLICT (codofertaaprobari) DO UPDATE SET nivel = excluded.nivel, stare = excluded.stare, obs = excluded.obs,
    userid = excluded.userid, tipdoc = excluded.tipdoc, dataaprobare = excluded.dataaprobare;
END $$;

-- The approval state of a document; supplier offers (51) answer from their own levels, orders as before.
CREATE OR REPLACE FUNCTION pkg_globals_stare_aprobari(quelvar_result INOUT varchar, ptipdoc INOUT numeric,
  pcoddoc INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vniv numeric;
  vaprob numeric;
  vresp numeric;
BEGIN
  IF ptipdoc = 51 THEN
    SELECT COUNT(*), COUNT(*) FILTER (WHERE stare = 1), COUNT(*) FILTER (WHERE stare = 2) INTO vniv, vaprob, vresp
      FROM ofertaaprobari WHERE codoferta = pcoddoc;
  ELSE
    SELECT COALESCE(MAX(nrniveleaprob), 0) INTO vniv FROM comanda WHERE codcomanda = pcoddoc;
    SELECT COUNT(*) FILTER (WHERE aprobat = 1), COUNT(*) FILTER (WHERE aprobat = 2) INTO vaprob, vresp
      FROM cmdaprobari WHERE codcomanda = pcoddoc;
  END IF;
  IF vresp > 0 THEN
    quelvar_result := 'Respinsa';
  ELSIF vaprob = 0 THEN
    quelvar_result := 'Neaprobata';
  ELSIF vaprob >= vniv THEN
    quelvar_result := 'Aprobata';
  ELSE
    quelvar_result := 'In curs (' || vaprob || '/' || vniv || ')';
  END IF;
END $$;
