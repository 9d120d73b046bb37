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

-- A new offer starts from empty working tables; the client writes its defaults.
CREATE OR REPLACE FUNCTION pkg_oferta_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_oferta;
  DELETE FROM pg_temp.tmp_oferta1;
  DELETE FROM pg_temp.tmp_ofertaext;
  DELETE FROM pg_temp.tmp_oferta1ext;
  DELETE FROM pg_temp.tmp_ofertafext;
  DELETE FROM pg_temp.tmp_ofertaf1ext;
END $$;

-- Go-to, post and delete of an offer: the header's extension rows travel with it as its lines do; the lines'
-- extension rows are loaded with the lines, and every extension is copied as loaded into its _INI table.
CREATE OR REPLACE FUNCTION pkg_oferta_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  d text[];
  c text;
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'oferta', 'codoferta', ARRAY['oferta1.codoferta1.codoferta',
    'ofertaext.codofertaext.codoferta', 'ofertafext.codofertafext.codoferta']);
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
END $$;

CREATE OR REPLACE FUNCTION pkg_oferta_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_generator_posteaza(pnew, precid, 'oferta', 'codoferta', ARRAY['oferta1.codoferta1.codoferta',
    'ofertaext.codofertaext.codoferta', 'ofertafext.codofertafext.codoferta']);
END $$;

CREATE OR REPLACE FUNCTION pkg_oferta_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM oferta1ext WHERE codoferta1 IN (SELECT codoferta1 FROM oferta1 WHERE codoferta = pcod);
  DELETE FROM ofertaf1ext WHERE codoferta1 IN (SELECT codoferta1 FROM oferta1 WHERE codoferta = pcod);
  PERFORM qlv_generator_sterge(pcod, 'oferta', 'codoferta', ARRAY['oferta1.codoferta1.codoferta',
    'ofertaext.codofertaext.codoferta', 'ofertafext.codofertafext.codoferta']);
END $$;
