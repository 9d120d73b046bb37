-- Document lines from scanned codes: the production labels' order, material and labour lines, the reporting
-- working tables, and the parcels that received or delivered positions are packed into.

-- ---- production labels ----
CREATE TABLE IF NOT EXISTS noper (codop numeric PRIMARY KEY, denumire varchar(200));
ALTER TABLE cmdprodman ADD COLUMN IF NOT EXISTS codop numeric;
ALTER TABLE cmdprodman ADD COLUMN IF NOT EXISTS cantrealizata numeric DEFAULT 0;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS d1 numeric;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS d2 numeric;
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS d3 numeric;
ALTER TABLE lansare ADD COLUMN IF NOT EXISTS nrdoc numeric;
ALTER TABLE lansare0 ADD COLUMN IF NOT EXISTS codlansare numeric;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_programfman', NULL, 'codcmdprodman numeric, cant numeric(20,5)'),
  ('tmp_programf1', NULL, 'codcomanda1 numeric, termen date, cantprogramat numeric(20,5), codformatie numeric, '
                          'schimb numeric, codobiect numeric, lansat numeric')
ON CONFLICT (nume) DO NOTHING;

-- A reported quantity of a labour operation line.
CREATE OR REPLACE FUNCTION pkg_gennp_actualizeazacmdman(pcod numeric, pcant numeric, puser numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE cmdprodman SET cantrealizata = COALESCE(cantrealizata, 0) + COALESCE(pcant, 0) WHERE codcmdprodman = pcod;
END $$;

-- The order lines' programmed quantities from the reported labour operations of this session.
CREATE OR REPLACE FUNCTION pkg_gennp_updatecmd1dinman() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_programf1;
  INSERT INTO pg_temp.tmp_programf1 (codcomanda1, termen, cantprogramat, codformatie, schimb, codobiect, lansat)
  SELECT c1.codcomanda1, c1.termen, max(m.cant), c.codformatie, c.schimb, c1.codobiect, 0
    FROM pg_temp.tmp_programfman m JOIN cmdprodman o ON o.codcmdprodman = m.codcmdprodman
    JOIN comanda1 c1 ON c1.codcomanda1 = o.codcomanda1 JOIN comanda c ON c.codcomanda = c1.codcomanda
   GROUP BY c1.codcomanda1, c1.termen, c.codformatie, c.schimb, c1.codobiect;
END $$;

-- ---- parcels ----
ALTER TABLE pachete ADD COLUMN IF NOT EXISTS identificatorp varchar(50);
ALTER TABLE pachete ADD COLUMN IF NOT EXISTS tippart varchar(30);
ALTER TABLE pachete ADD COLUMN IF NOT EXISTS sediu numeric;
ALTER TABLE pachete ADD COLUMN IF NOT EXISTS tippachet numeric;
ALTER TABLE pacheteobj ADD COLUMN IF NOT EXISTS cantum1 numeric;
ALTER TABLE pacheteobjl ADD COLUMN IF NOT EXISTS cantum1 numeric;
ALTER TABLE pacheteobjl ADD COLUMN IF NOT EXISTS rest numeric;

-- The parcels window writes the header and the delivery lines by position: these are their columns in that order.
UPDATE qlv_temp_def SET baza = NULL, coloane =
  'codpachete numeric, datap date, gestiune numeric, delegat numeric, subunitate numeric, rezervat5 numeric, '
  'carnetdoc numeric, nrdoc numeric, identificatorp varchar(50), rezervat9 numeric, rezervat10 numeric, '
  'rezervat11 numeric, rezervat12 numeric, rezervat13 numeric, rezervat14 numeric, operat numeric, blocat numeric, '
  'rezervat17 numeric, rezervat18 numeric, rezervat19 numeric, an numeric, luna numeric, codpart numeric, '
  'tippart varchar(30), sediu numeric, rezervat25 numeric, tiplivrare numeric, tippachet numeric'
 WHERE nume = 'tmp_pachete';
UPDATE qlv_temp_def SET baza = NULL, coloane =
  'codpacheteobjl numeric, codpachete numeric, codlivr1 numeric, cant numeric, rest numeric, cantum1 numeric, '
  'codrezervats numeric'
 WHERE nume = 'tmp_pacheteobjl';

CREATE OR REPLACE FUNCTION pkg_pachete_getmasa(quelvar_result INOUT numeric, pcod INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE((SELECT sum(po.cant * COALESCE(o.masa, 0)) FROM pacheteobj po
                     JOIN nirstoc ns ON ns.codnirstoc = po.codnirstoc JOIN nartobj o ON o.codobiect = ns.codobiect
                    WHERE po.codpachete = pcod), 0)
       + COALESCE((SELECT sum(pl.cant * COALESCE(o.masa, 0)) FROM pacheteobjl pl
                     JOIN livr1 l1 ON l1.codlivr1 = pl.codlivr1 JOIN nirstoc ns ON ns.codnirstoc = l1.codnirstoc
                     JOIN nartobj o ON o.codobiect = ns.codobiect WHERE pl.codpachete = pcod), 0)
    INTO quelvar_result;
END $$;

CREATE OR REPLACE FUNCTION pkg_pachete_getvolum(quelvar_result INOUT numeric, pcod INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT COALESCE((SELECT sum(po.cant * COALESCE(o.volum, 0)) FROM pacheteobj po
                     JOIN nirstoc ns ON ns.codnirstoc = po.codnirstoc JOIN nartobj o ON o.codobiect = ns.codobiect
                    WHERE po.codpachete = pcod), 0)
       + COALESCE((SELECT sum(pl.cant * COALESCE(o.volum, 0)) FROM pacheteobjl pl
                     JOIN livr1 l1 ON l1.codlivr1 = pl.codlivr1 JOIN nirstoc ns ON ns.codnirstoc = l1.codnirstoc
                     JOIN nartobj o ON o.codobiect = ns.codobiect WHERE pl.codpachete = pcod), 0)
    INTO quelvar_result;
END $$;

-- A position added to a parcel again grows its line; a parcel that is no longer open refuses.
CREATE OR REPLACE FUNCTION qlv_pachet_deschis(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pachete WHERE codpachete = pcod AND COALESCE(operat, 0) = 0
                   AND COALESCE(blocat, 0) = 0) THEN
    PERFORM qlv_eroare(format('Coletul %s nu exista sau nu mai poate fi modificat', pcod));
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_pachete_insertobj(pcod numeric, pcodnirstoc numeric, pcant numeric,
                                                 pcantum1 numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_pachet_deschis(pcod);
  UPDATE pacheteobj SET cant = cant + pcant, rest = COALESCE(rest, 0) + pcant,
                        cantum1 = COALESCE(cantum1, 0) + COALESCE(pcantum1, 0)
   WHERE codpachete = pcod AND codnirstoc = pcodnirstoc;
  IF NOT FOUND THEN
    INSERT INTO pacheteobj (codpacheteobj, codpachete, codnirstoc, cant, rest, cantum1)
    VALUES (nextval('seq_generator_doc'), pcod, pcodnirstoc, pcant, pcant, pcantum1);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_pachete_insertobjl(pcod numeric, pcodlivr1 numeric, pcant numeric,
                                                  pcantum1 numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_pachet_deschis(pcod);
  UPDATE pacheteobjl SET cant = cant + pcant, rest = COALESCE(rest, 0) + pcant,
                         cantum1 = COALESCE(cantum1, 0) + COALESCE(pcantum1, 0)
   WHERE codpachete = pcod AND codlivr1 = pcodlivr1;
  IF NOT FOUND THEN
    INSERT INTO pacheteobjl (codpacheteobjl, codpachete, codlivr1, cant, rest, cantum1)
    VALUES (nextval('seq_generator_doc'), pcod, pcodlivr1, pcant, pcant, pcantum1);
  END IF;
END $$;

-- The key column names the kind of line: stock positions of internal parcels, delivery positions otherwise.
CREATE OR REPLACE FUNCTION pkg_pachete_deletelinie(pcod numeric, pcheie numeric, pcoloana varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM pachete WHERE codpachete = pcod AND COALESCE(blocat, 0) = 1) THEN
    PERFORM qlv_eroare(format('Coletul %s este livrat', pcod));
  END IF;
  IF upper(pcoloana) = 'CODNIRSTOC' THEN
    DELETE FROM pacheteobj WHERE codpachete = pcod AND codnirstoc = pcheie;
  ELSIF upper(pcoloana) = 'CODLIVR1' THEN
    DELETE FROM pacheteobjl WHERE codpachete = pcod AND codlivr1 = pcheie;
  ELSE
    PERFORM qlv_eroare(format('Coloana %s nu este o cheie de colet', pcoloana));
  END IF;
END $$;

-- The initial number and book of the parcel about to be saved (0 and 0: none yet).
CREATE OR REPLACE FUNCTION pkg_pachete_setnrdoc_i(pnr numeric, pcarnet numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('qlv.pachete_nrdoc_i', COALESCE(pnr, 0)::text, false);
  PERFORM set_config('qlv.pachete_carnet_i', COALESCE(pcarnet, 0)::text, false);
END $$;
