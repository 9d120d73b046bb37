-- Internal movements: the working tables of a transfer document (header, lines, its delivery and receipt parts)
-- and their posting. Price-change documents (type 13) take stock out at the old selling price and put the same
-- quantity back in the same warehouse at the new one. Client code writes these tables by column position, so the
-- columns not named by a meaning are kept as reserved ones.

CREATE SEQUENCE IF NOT EXISTS seq_transf START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_transf1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_livr START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_livr1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_livrtot START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_nir START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_nirser START 1000;

ALTER TABLE transf ADD COLUMN IF NOT EXISTS userid numeric;
ALTER TABLE transf1 ADD COLUMN IF NOT EXISTS nrcrt numeric, ADD COLUMN IF NOT EXISTS umsec numeric,
  ADD COLUMN IF NOT EXISTS pret numeric(15,4), ADD COLUMN IF NOT EXISTS cant numeric(15,3),
  ADD COLUMN IF NOT EXISTS pumaximal numeric(15,4), ADD COLUMN IF NOT EXISTS proctva numeric,
  ADD COLUMN IF NOT EXISTS codtva numeric;
-- the delivery part of a transfer belongs to no output document
ALTER TABLE livr ALTER COLUMN codies DROP NOT NULL;
ALTER TABLE livr ADD COLUMN IF NOT EXISTS carnetlivr numeric, ADD COLUMN IF NOT EXISTS nrlivr numeric,
  ADD COLUMN IF NOT EXISTS datalivr date, ADD COLUMN IF NOT EXISTS tipdoc numeric;
ALTER TABLE livr1 ADD COLUMN IF NOT EXISTS codnirser numeric, ADD COLUMN IF NOT EXISTS codtransf1 numeric,
  ADD COLUMN IF NOT EXISTS pret numeric(15,4), ADD COLUMN IF NOT EXISTS pretcost numeric(15,4),
  ADD COLUMN IF NOT EXISTS codlivrtot numeric;
CREATE TABLE IF NOT EXISTS livrtot (
  codlivrtot numeric PRIMARY KEY,
  codlivr numeric,
  codtransf1 numeric,
  codobiect numeric,
  codgest numeric,
  codioart numeric,
  pretcost numeric(15,4),
  pretnou numeric(15,4),
  proctva numeric
);
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS codlivr1 numeric, ADD COLUMN IF NOT EXISTS cantfurn numeric;

-- Positional working tables: the named columns at their positions, the others reserved numbers. The receipt
-- and delivery parts (TMP_NIR, TMP_NIRSTOC, TMP_NIRSER, TMP_LIVR*) have the input documents' layout.
DO $$
DECLARE
  d record;
  n int;
  i int;
  cols text;
  named jsonb;
BEGIN
  FOR d IN SELECT * FROM (VALUES
    ('tmp_transf', 31, '{"0":"codtransf numeric","1":"tipdoc numeric","2":"blocat numeric","4":"operat numeric","5":"prefixdoc varchar(10)",
      "6":"carnetdoc numeric","7":"nrdoc numeric","8":"datadoc date","11":"valdoc numeric(15,2)",
      "12":"tvadoc numeric(15,2)","13":"an numeric","14":"luna numeric","19":"subunitatea numeric",
      "22":"anulat numeric","24":"userid numeric","31":"seriadoc varchar(30)"}'),
    ('tmp_transf1', 37, '{"0":"codtransf1 numeric","1":"codtransf numeric","2":"nrcrt numeric",
      "3":"tiplinie varchar(1)","4":"umsec numeric","5":"codobiect numeric","6":"pret numeric(15,4)",
      "7":"cant numeric(15,3)","11":"pumaximal numeric(15,4)","32":"operat numeric","33":"proctva numeric",
      "37":"codtva numeric"}'),
    ('tmp_transflink', 3, '{"0":"codtransflink numeric","1":"codtransf numeric","2":"tipdoc numeric",
      "3":"coddoc numeric"}')
  ) AS t(nume, ultima, coloane) LOOP
    named := d.coloane::jsonb;
    cols := '';
    FOR i IN 0 .. d.ultima LOOP
      cols := cols || CASE WHEN i > 0 THEN ', ' ELSE '' END
                   || COALESCE(named ->> i::text, 'rezervat' || i || ' numeric');
    END LOOP;
    INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES (d.nume, NULL, cols)
    ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION pkg_miscari_interne_empty_transf_temptables() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
BEGIN
  FOREACH n IN ARRAY ARRAY['tmp_transf', 'tmp_transf1', 'tmp_transflink', 'tmp_nir', 'tmp_nirstoc', 'tmp_nirser',
                           'tmp_livr', 'tmp_livr1', 'tmp_livrtot', 'tmp_livrval', 'tmp_jurnal', 'tmp_jurnal1',
                           'tmp_rulaj'] LOOP
    CALL create_qlv_temp(n);
    EXECUTE format('DELETE FROM pg_temp.%I', n);
  END LOOP;
END $$;

-- The number and book the document had before the edit (0, 0 for a new one).
CREATE OR REPLACE FUNCTION pkg_miscari_interne_setnrdoc_i(pnrdoc numeric, pcarnet numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_MISCARI_INTERNE.NRDOC_I', COALESCE(pnrdoc, 0)::text, false);
  PERFORM set_config('PKG_MISCARI_INTERNE.CARNET_I', COALESCE(pcarnet, 0)::text, false);
END $$;

-- Posts the document of the working tables as a new one; precid gets its id. The stock a delivery row takes
-- must still be there.
CREATE OR REPLACE FUNCTION pkg_miscari_interne_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  h record;
  r record;
  id numeric;
  idlivr numeric;
  n numeric;
  stoc numeric;
  linii jsonb := '{}';
  livrari jsonb := '{}';
  totaluri jsonb := '{}';
  niruri jsonb := '{}';
  gestiuni jsonb := '{}';
  pozitii jsonb := '{}';
BEGIN
  SELECT * INTO h FROM pg_temp.tmp_transf ORDER BY codtransf LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Documentul nu este incarcat');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_temp.tmp_transf1) THEN
    PERFORM qlv_eroare('Documentul nu are linii');
  END IF;
  id := nextval('seq_transf');
  INSERT INTO transf (codtransf, tipdoc, prefixdoc, seriadoc, carnetdoc, nrdoc, datadoc, an, luna, subunitatea,
                      anulat, operat, valdoc, tvadoc, userid)
  VALUES (id, h.tipdoc, h.prefixdoc, h.seriadoc, h.carnetdoc, h.nrdoc, h.datadoc, h.an, h.luna, h.subunitatea,
          COALESCE(h.anulat, 0), COALESCE(h.operat, 1), COALESCE(h.valdoc, 0), COALESCE(h.tvadoc, 0), h.userid);
  -- the numbers the document and its delivery took from their books are used now
  IF COALESCE(h.carnetdoc, 0) > 0 AND h.nrdoc IS NOT NULL THEN
    PERFORM pkg_carnetedoc_solvenumardoc(h.carnetdoc, h.nrdoc::bigint::varchar);
  END IF;
  FOR r IN SELECT * FROM pg_temp.tmp_transf1 ORDER BY nrcrt, codtransf1 LOOP
    n := nextval('seq_transf1');
    linii := linii || jsonb_build_object(r.codtransf1::text, n);
    INSERT INTO transf1 (codtransf1, codtransf, codobiect, tiplinie, nrcrt, umsec, pret, cant, pumaximal, proctva, codtva)
    VALUES (n, id, r.codobiect, COALESCE(r.tiplinie, '='), r.nrcrt, r.umsec, r.pret, r.cant, r.pumaximal, r.proctva,
            r.codtva);
  END LOOP;
  FOR r IN SELECT * FROM pg_temp.tmp_livr ORDER BY codlivr LOOP
    n := nextval('seq_livr');
    livrari := livrari || jsonb_build_object(r.codlivr::text, n);
    INSERT INTO livr (codlivr, codies, codtransf, an, luna, carnetlivr, nrlivr, datalivr, tipdoc)
    VALUES (n, NULLIF(r.codies, 0), id, h.an, h.luna, r.carnetlivr, r.nrlivr, r.datalivr, r.tiplivr);
    IF COALESCE(r.carnetlivr, 0) > 0 AND r.nrlivr IS NOT NULL THEN
      PERFORM pkg_carnetedoc_solvenumardoc(r.carnetlivr, r.nrlivr::bigint::varchar);
    END IF;
  END LOOP;
  FOR r IN SELECT * FROM pg_temp.tmp_livrtot ORDER BY codlivrtot LOOP
    n := nextval('seq_livrtot');
    totaluri := totaluri || jsonb_build_object(r.codlivrtot::text, n);
    INSERT INTO livrtot (codlivrtot, codlivr, codtransf1, codobiect, codgest, codioart, pretcost, pretnou, proctva)
    VALUES (n, (livrari ->> r.codlivr::text)::numeric, (linii ->> r.codiesint1::text)::numeric, r.codobiect,
            r.gest, r.codioart, r.pretachiz, r.pretinreg, r.proctva);
  END LOOP;
  FOR r IN SELECT * FROM pg_temp.tmp_livr1 ORDER BY codlivr1 LOOP
    IF COALESCE(r.cant, 0) > 0 THEN
      SELECT rest INTO stoc FROM nirstoc WHERE codnirstoc = r.codnirstoc FOR UPDATE;
      IF stoc IS NULL OR stoc < r.cant THEN
        PERFORM qlv_eroare(format('Stoc insuficient pe pozitia %s', r.codnirstoc));
      END IF;
      UPDATE nirstoc SET rest = rest - r.cant, restum1 = COALESCE(restum1, 0) - COALESCE(r.cantum1, 0),
                         restum2 = COALESCE(restum2, 0) - COALESCE(r.cantum2, 0)
       WHERE codnirstoc = r.codnirstoc;
      IF r.codnirser IS NOT NULL THEN
        SELECT rest INTO stoc FROM nirser WHERE codnirser = r.codnirser FOR UPDATE;
        IF stoc IS NULL OR stoc < r.cant THEN
          PERFORM qlv_eroare(format('Stoc insuficient pe seria %s', r.codnirser));
        END IF;
        UPDATE nirser SET rest = rest - r.cant, restum1 = COALESCE(restum1, 0) - COALESCE(r.cantum1, 0)
         WHERE codnirser = r.codnirser;
      END IF;
    END IF;
    n := nextval('seq_livr1');
    pozitii := pozitii || jsonb_build_object('l' || r.codlivr1::text, n);
    INSERT INTO livr1 (codlivr1, codlivr, cant, codnirstoc, codnirser, codtransf1, pret, pretcost, codlivrtot)
    VALUES (n, (livrari ->> r.codlivr::text)::numeric, r.cant, r.codnirstoc, r.codnirser,
            (linii ->> r.codies1::text)::numeric, r.pretinreg, r.pretachiz, (totaluri ->> r.codlivrtot::text)::numeric);
  END LOOP;
  FOR r IN SELECT * FROM pg_temp.tmp_nir ORDER BY codnir LOOP
    n := nextval('seq_nir');
    niruri := niruri || jsonb_build_object(r.codnir::text, n);
    gestiuni := gestiuni || jsonb_build_object(r.codnir::text, r.gest);
    INSERT INTO nir (codnir, datadoc, gest, tipdoc, codtransf, operat)
    VALUES (n, r.datanir, r.gest, r.tipnir, id, COALESCE(r.operat, 1));
  END LOOP;
  FOR r IN SELECT * FROM pg_temp.tmp_nirstoc ORDER BY codnirstoc LOOP
    n := nextval('seq_nirstoc_codnirstoc');
    pozitii := pozitii || jsonb_build_object('n' || r.codnirstoc::text, n);
    INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantitate, rest, restum1, umsec, pret,
                         adaos, tva, tipserie, tg, pumaximal, furn, dataachiz, tipdocachiz, cantnir, cantfurn,
                         codtransf1, codlivr1)
    VALUES (n, (niruri ->> r.codnir::text)::numeric, (gestiuni ->> r.codnir::text)::numeric, r.codobiect, r.codioart,
            r.cantnir, COALESCE(r.cantnir, 0), COALESCE(r.cantum1, 0), r.umsec, r.pret, r.adaos, r.tva,
            r.tipserie, r.tg, r.pumaximal, r.furn, r.dataachiz, r.tipdocachiz, r.cantnir, r.cantfurn,
            (linii ->> r.codtransf1::text)::numeric, (pozitii ->> ('l' || r.codlivr1::text))::numeric);
  END LOOP;
  FOR r IN SELECT * FROM pg_temp.tmp_nirser ORDER BY codnirser LOOP
    INSERT INTO nirser (codnirser, codnirstoc, codserie, rest, cantnir, restum1, tg, codcertif, stare, dataprod, obs)
    VALUES (nextval('seq_nirser'), (pozitii ->> ('n' || r.codnirstoc::text))::numeric, r.codserie,
            COALESCE(r.cantnir, 0), r.cantnir, 0, r.tg, r.codcertif, r.stare, r.dataprod, r.obs);
  END LOOP;
  -- the journal records: one per account pair given, else one for the document; its accounting is rebuilt
  FOR r IN SELECT j.an, j.luna, j.datadoc, COALESCE(j.tipdoc, h.tipdoc) AS tipdoc, j.contd, j.contc,
                  j.valoare AS suma, j.obs AS explicatie
             FROM pg_temp.tmp_jurnal j
            ORDER BY j.codjurnal DESC LOOP
    INSERT INTO jurnal (coddoc, tipdoc, datadoc, document, obs, subunitatea, an, luna, contd, contc, valoare)
    VALUES (id, r.tipdoc, COALESCE(r.datadoc, h.datadoc),
            left(trim(COALESCE(h.prefixdoc, '') || ' ' || COALESCE(h.seriadoc, '') || COALESCE(h.nrdoc::text, '')), 100),
            r.explicatie, h.subunitatea, COALESCE(r.an, h.an), COALESCE(r.luna, h.luna), r.contd, r.contc,
            COALESCE(r.suma, h.valdoc));
  END LOOP;
  IF EXISTS (SELECT 1 FROM pg_temp.tmp_jurnal) THEN
    INSERT INTO jurnal_dirty (coddoc, tipdoc) VALUES (id, h.tipdoc) ON CONFLICT DO NOTHING;
  END IF;
  precid := id;
END $$;
