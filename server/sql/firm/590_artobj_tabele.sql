-- Article objects' satellite tables: storage forms in the order the storage-forms editor counts them, the stock
-- limits per subunit and management unit, optional items, and the storage locations of warehouses with their
-- cells, neighbours and coordinates.

-- Rebuilds a table with its columns in a given order, keeping rows, the views that read it and its key.
CREATE OR REPLACE FUNCTION qlv_reordoneaza_tabela(ptabela varchar, pcoloane text, pcheie varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  v record;
  vederi text[] := '{}';
  defs text[] := '{}';
  comune text;
  i int;
BEGIN
  IF NOT qlv_identificator_valid(ptabela) OR NOT qlv_identificator_valid(pcheie) THEN
    PERFORM qlv_eroare(format('Nume invalid: %s', ptabela));
  END IF;
  FOR v IN SELECT DISTINCT c.oid, c.relname FROM pg_depend d JOIN pg_rewrite r ON r.oid = d.objid
             JOIN pg_class c ON c.oid = r.ev_class
            WHERE d.refobjid = to_regclass(ptabela) AND c.oid <> to_regclass(ptabela) LOOP
    vederi := vederi || v.relname::text;
    defs := defs || pg_get_viewdef(v.oid);
  END LOOP;
  FOR i IN 1 .. coalesce(array_length(vederi, 1), 0) LOOP
    EXECUTE format('DROP VIEW %I', vederi[i]);
  END LOOP;
  EXECUTE format('CREATE TABLE %I (%s)', ptabela || '_nou', pcoloane);
  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO comune
    FROM pg_attribute a
   WHERE a.attrelid = to_regclass(ptabela) AND a.attnum > 0 AND NOT a.attisdropped
     AND EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = to_regclass(ptabela || '_nou')
                  AND b.attname = a.attname AND NOT b.attisdropped);
  EXECUTE format('INSERT INTO %I (%s) SELECT %s FROM %I', ptabela || '_nou', comune, comune, ptabela);
  EXECUTE format('DROP TABLE %I', ptabela);
  EXECUTE format('ALTER TABLE %I RENAME TO %I', ptabela || '_nou', ptabela);
  EXECUTE format('ALTER TABLE %I ADD CONSTRAINT %I PRIMARY KEY (%I)', ptabela, ptabela || '_pkey', pcheie);
  FOR i IN 1 .. coalesce(array_length(vederi, 1), 0) LOOP
    EXECUTE format('CREATE VIEW %I AS %s', vederi[i], defs[i]);
  END LOOP;
END $$;

-- Storage forms: 5 unit, 6 external code, 7 PLU, 8 internal code, 9 mass, 13-15 the faces it may rest on,
-- 17 the documents it is proposed on (bit n: document type n), 22 the unit's name, 23 default, 24 ratio.
SELECT qlv_reordoneaza_tabela('nartamb',
  'codnartamb numeric NOT NULL, codobiect numeric NOT NULL CONSTRAINT fk_nartamb_nartobj REFERENCES nartobj, '
  'codobiectreturn numeric, tip numeric, cantmin numeric(15,3), umsec numeric NOT NULL, codextern varchar(30), '
  'codplu numeric, codintern varchar(30), masa numeric(15,4), lungime numeric(15,4), latime numeric(15,4), '
  'inaltime numeric(15,4), lxlat numeric(15,4), lxh numeric(15,4), latxh numeric(15,4), '
  'greutspecifica numeric(15,4), implicittipdoc numeric DEFAULT 0, returnabil numeric DEFAULT 0, '
  'cant numeric(15,3), nr_randuri numeric, obs varchar(100), denumsec varchar(30), implicit numeric DEFAULT 0, '
  'paritate numeric(15,6)',
  'codnartamb');

-- Stock limits: 1 object, 2 subunit, 3-5 minimum, maximum, average, 9 the management unit (none: the subunit's).
SELECT qlv_reordoneaza_tabela('nartobjsubunit',
  'codnartobjsubunit numeric NOT NULL, codobiect numeric, subunitate numeric, stocmin numeric(15,3), '
  'stocmax numeric(15,3), stocmed numeric(15,3), densubunit varchar(100), rezervat7 numeric, rezervat8 numeric, '
  'codgest numeric',
  'codnartobjsubunit');

ALTER TABLE nartobjimp ADD COLUMN IF NOT EXISTS codobjimp numeric;
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS optionale numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS exportvuz numeric DEFAULT 0;
ALTER TABLE nartcli ADD COLUMN IF NOT EXISTS codlaclient varchar(30), ADD COLUMN IF NOT EXISTS tipcodafisat varchar(30),
  ADD COLUMN IF NOT EXISTS codintern varchar(30), ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS obs2 varchar(200), ADD COLUMN IF NOT EXISTS umsecimpdoc numeric,
  ADD COLUMN IF NOT EXISTS duratatr numeric, ADD COLUMN IF NOT EXISTS zilestoc numeric,
  ADD COLUMN IF NOT EXISTS gln varchar(30), ADD COLUMN IF NOT EXISTS idspecific varchar(50);

-- Optional items of an object.
ALTER TABLE nartopt ADD COLUMN IF NOT EXISTS codobiectopt numeric, ADD COLUMN IF NOT EXISTS standard numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cant numeric(15,3) DEFAULT 1, ADD COLUMN IF NOT EXISTS obs varchar(200),
  ADD COLUMN IF NOT EXISTS codtiplocatie numeric, ADD COLUMN IF NOT EXISTS forcelei numeric DEFAULT 0;
UPDATE qlv_temp_def SET coloane = 'denobiectopt varchar(200), codextern varchar(30), codintern varchar(30), '
                                  'stoc numeric, pret numeric, selectat numeric, lei numeric'
 WHERE nume = 'tmp_nartopt';
CREATE SEQUENCE IF NOT EXISTS seq_nartopt START 1000;

-- The source object's optional items replace those of every object listed under "CODOBIECT" in the list filter.
CREATE OR REPLACE FUNCTION pkg_nom_articol_propagaoptionale(pcodobiect numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  tinta numeric;
BEGIN
  FOR tinta IN SELECT DISTINCT valoare::numeric FROM pg_temp.tmp_manevra_liste
                WHERE upper(filtru) = 'CODOBIECT' AND valoare ~ '^[0-9]+$' LOOP
    CONTINUE WHEN tinta = pcodobiect;
    DELETE FROM nartopt WHERE codobiect = tinta;
    INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant, obs, codtiplocatie, forcelei)
      SELECT nextval('seq_nartopt'), tinta, o.codobiectopt, o.standard, o.cant, o.obs, o.codtiplocatie, o.forcelei
        FROM nartopt o WHERE o.codobiect = pcodobiect AND o.codobiectopt IS DISTINCT FROM tinta ORDER BY o.codnartopt;
    UPDATE nartobj SET optionale = (SELECT count(*) FROM nartopt WHERE codobiect = tinta) WHERE codobiect = tinta;
  END LOOP;
END $$;

-- Storage locations: cells, the fixed location a mobile one lies in, the left neighbour of a fixed one and the
-- first cell a mobile one takes.
ALTER TABLE nlocatii ADD COLUMN IF NOT EXISTS descriere varchar(500), ADD COLUMN IF NOT EXISTS codlocfixa numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codvecinleft numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS coordx numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS inactiv numeric DEFAULT 0;
CREATE SEQUENCE IF NOT EXISTS seq_nlocatii START 1000;

-- The locations of the session's current management unit.
CREATE OR REPLACE VIEW v_locatii_gestiune AS
  SELECT l.* FROM nlocatii l
   WHERE l.codlocatie <> 0 AND l.codgest = COALESCE(NULLIF(qlv_get_pkg('PKG_NOMGEST.GEST_CURENTA_LOCATII'), ''), '0')::numeric;

CREATE OR REPLACE FUNCTION pkg_nomlocatii_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nlocatii;
  INSERT INTO pg_temp.tmp_nlocatii SELECT * FROM nlocatii WHERE codlocatie = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomlocatii_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nlocatii;
  INSERT INTO pg_temp.tmp_nlocatii (codlocatie, codgest, indexlocal, nrcelule, tiplocatie, codlocfixa, codvecinleft,
                                    coordx, inactiv)
    VALUES (0, 0, 0, 0, 0, 0, 0, 0, 0);
END $$;

CREATE OR REPLACE FUNCTION pkg_nomlocatii_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  n integer;
  id numeric;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_nlocatii;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Locatia nu este incarcata (%s randuri in TMP_NLOCATII)', n));
  END IF;
  SELECT * INTO m FROM pg_temp.tmp_nlocatii;
  IF COALESCE(trim(m.denumire), '') = '' THEN
    PERFORM qlv_eroare('Introdu denumirea !');
  END IF;
  IF COALESCE(m.codvecinleft, 0) <> 0 AND EXISTS (SELECT 1 FROM nlocatii WHERE codvecinleft = m.codvecinleft
                                                   AND codlocatie IS DISTINCT FROM m.codlocatie) THEN
    PERFORM qlv_eroare('Locatia vecina este deja vecina altei locatii');
  END IF;
  IF pnew = 1 OR COALESCE(m.codlocatie, 0) <= 0 THEN
    id := nextval('seq_nlocatii');
  ELSE
    id := m.codlocatie;
    DELETE FROM nlocatii WHERE codlocatie = id;
  END IF;
  INSERT INTO nlocatii (codlocatie, denumire, codgest, codextern, indexlocal, tiplocatie, nrcelule, descriere,
                        codlocfixa, codvecinleft, coordx, inactiv)
    VALUES (id, trim(m.denumire), m.codgest, m.codextern, COALESCE(m.indexlocal, 0), COALESCE(m.tiplocatie, 0),
            COALESCE(m.nrcelule, 0), m.descriere, COALESCE(m.codlocfixa, 0), COALESCE(m.codvecinleft, 0),
            COALESCE(m.coordx, 0), COALESCE(m.inactiv, 0));
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomlocatii_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM nirstoc WHERE codlocatie = pcod AND rest <> 0) THEN
    PERFORM qlv_eroare('Locatia are stoc');
  END IF;
  DELETE FROM nlocatii WHERE codlocatie = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_nomlocatii_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nlocatii WHERE codlocatie = pcod FOR UPDATE NOWAIT;
END $$;

-- What the card shows beside the stored columns of packaging prices and of the object at partners.
UPDATE qlv_temp_def SET coloane = 'denumsec varchar(30), paritate numeric(15,6), leiump numeric(18,7)'
 WHERE nume = 'tmp_pretmamb' AND coloane IS NULL;
UPDATE qlv_temp_def SET coloane = 'den_part varchar(200), selectie numeric, denumcorel varchar(30), '
                                  'simbolclasap varchar(30), dengama varchar(100)'
 WHERE nume = 'tmp_nartcli' AND coloane IS NULL;

-- The object's average stock, and the three limits the card shows: the firm's in subunit 1, the session
-- subunit's elsewhere.
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS stocmed numeric(15,3);
UPDATE qlv_temp_def SET coloane = 'stocmincard numeric(15,3), stocmaxcard numeric(15,3), stocmedcard numeric(15,3)'
 WHERE nume = 'tmp_nartobj' AND coloane IS NULL;
