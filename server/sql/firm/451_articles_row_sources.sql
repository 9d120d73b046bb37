-- What the article row sources and lookup views read: the article and object columns they select, the month's
-- copies they join (TMP_NART_LUNA, TMP_NARTOBJ_LUNA, TMP_MANPRETM), the server's filter functions and the
-- article views of the lookups.

ALTER TABLE nart ADD COLUMN IF NOT EXISTS aretg numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS certificat numeric,
  ADD COLUMN IF NOT EXISTS evolutiepret numeric, ADD COLUMN IF NOT EXISTS dci varchar(200),
  ADD COLUMN IF NOT EXISTS culoare numeric, ADD COLUMN IF NOT EXISTS sufixcodextern varchar(30),
  ADD COLUMN IF NOT EXISTS paritated1 numeric, ADD COLUMN IF NOT EXISTS paritated2 numeric,
  ADD COLUMN IF NOT EXISTS paritated3 numeric, ADD COLUMN IF NOT EXISTS risc_fiscal numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS saft_export numeric;
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS codcnas varchar(30), ADD COLUMN IF NOT EXISTS umambalare numeric,
  ADD COLUMN IF NOT EXISTS stocmin numeric, ADD COLUMN IF NOT EXISTS stocmax numeric,
  ADD COLUMN IF NOT EXISTS termenplata numeric, ADD COLUMN IF NOT EXISTS procadaosnir numeric,
  ADD COLUMN IF NOT EXISTS promotie numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS faracmdfurn numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codcaract numeric, ADD COLUMN IF NOT EXISTS rotvaluta numeric,
  ADD COLUMN IF NOT EXISTS traducartgeneric numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS farastoc numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS greutspecifica numeric, ADD COLUMN IF NOT EXISTS codanalizanod numeric,
  ADD COLUMN IF NOT EXISTS codcpv varchar(30), ADD COLUMN IF NOT EXISTS taraorigine numeric;
ALTER TABLE nechiv ADD COLUMN IF NOT EXISTS ind numeric DEFAULT 0;
ALTER TABLE nartimplicite ADD COLUMN IF NOT EXISTS nevandabil numeric DEFAULT 0;
ALTER TABLE nartobjimp ADD COLUMN IF NOT EXISTS contimplicit numeric;
ALTER TABLE nartobj1 ADD COLUMN IF NOT EXISTS tippretmax numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipcompensare numeric;
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS umsec numeric, ADD COLUMN IF NOT EXISTS tva numeric(15,4),
  ADD COLUMN IF NOT EXISTS procentadaos numeric(15,4), ADD COLUMN IF NOT EXISTS tg date,
  ADD COLUMN IF NOT EXISTS pumaximal numeric(15,4), ADD COLUMN IF NOT EXISTS furn numeric,
  ADD COLUMN IF NOT EXISTS dataachiz date, ADD COLUMN IF NOT EXISTS tipdocachiz numeric,
  ADD COLUMN IF NOT EXISTS codlocatie numeric, ADD COLUMN IF NOT EXISTS codgestprod numeric,
  ADD COLUMN IF NOT EXISTS adaosexceptie numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0;
-- supplementary characteristics of articles, with the colour they are shown in
CREATE TABLE IF NOT EXISTS ncarsupart (codcarsupart numeric PRIMARY KEY, den_carsupart varchar(100), culoare numeric);
ALTER TABLE ncarsupart ADD COLUMN IF NOT EXISTS den_carsupart varchar(100), ADD COLUMN IF NOT EXISTS culoare numeric;
-- objects of after-sale services
CREATE TABLE IF NOT EXISTS servpost (codservpost numeric PRIMARY KEY, codobiect numeric);

-- the month's copies: every code of the article's interval, the object's maximal price, each object's list price
UPDATE qlv_temp_def SET coloane = coloane || ', codaccize numeric, codaccizedvi numeric, codtaxa1 numeric, codtaxa2 numeric'
 WHERE nume = 'tmp_nart_luna' AND coloane NOT LIKE '%codaccize%';
UPDATE qlv_temp_def SET coloane = coloane || ', tippretmax numeric, pretmaximal numeric(15,4)'
 WHERE nume = 'tmp_nartobj_luna' AND coloane NOT LIKE '%pretmaximal%';
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_manpretm', NULL, 'codobiect numeric, lei numeric(15,4), valuta numeric(15,4), moneda numeric')
ON CONFLICT DO NOTHING;

-- The month's accounting types keep the positions of IOART1: the three accounts 23 to 25 (miscellaneous, adjustment
-- income, custody) come before the representative account added at the end.
UPDATE qlv_temp_def SET coloane = replace(coloane, 'pustandard numeric, cont numeric',
                                          'pustandard numeric, diverse numeric, venitprovizion numeric, '
                                          'custodie numeric, cont numeric')
 WHERE nume = 'tmp_ioart_luna' AND coloane NOT LIKE '%venitprovizion%';

-- The session's copies of the working month's configuration, the one definition: the taxes (rebuilt whole), then
-- the accounting types, articles, VAT rates and objects. The first call of a session adds what is missing; a call
-- for another month than the one built rebuilds them. Besides, what the article row sources join: the remaining
-- codes of the article's interval, the object's maximal price and each object's default list price in the session's
-- subunit (any subunit's when the session is on the firm level). Run when the working month is set (log-on included).
-- pkg_stoc_generare_facturi_make_config_luna below runs it only when the copies may be out of date.
-- A copy whose sources were written since this session last made it (by any session: a fingerprint of what they
-- held then is kept) gives up the rows of the keys its first source holds, so that they are made again from the
-- records as they are now; rows of other keys stay.
CREATE FUNCTION qlv_config_luna_reia(pcopie text, pcheie text, psurse text[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  setare text := 'PKG_STOC_GENERARE_FACTURI.AMPRENTA_' || upper(pcopie);
  amprenta text := '';
  parte text;
  t text;
BEGIN
  FOREACH t IN ARRAY psurse LOOP
    EXECUTE format('SELECT md5(COALESCE(string_agg(v::text, %L ORDER BY v::text), %L)) FROM %I v', ',', '', t)
      INTO parte;
    amprenta := amprenta || parte;
  END LOOP;
  IF qlv_get_pkg(setare) IS DISTINCT FROM amprenta AND qlv_get_pkg(setare) IS NOT NULL THEN
    EXECUTE format('DELETE FROM pg_temp.%1$I x WHERE EXISTS (SELECT 1 FROM %2$I v WHERE v.%3$I = x.%3$I)',
                   pcopie, psurse[1], pcheie);
  END IF;
  PERFORM qlv_set_pkg(setare, amprenta);
END $$;

CREATE FUNCTION qlv_make_config_luna_tot() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m numeric := qlv_get_global('ANLUCRU')::numeric * 12 + qlv_get_global('LUNALUCRU')::numeric;
  construita numeric := qlv_get_pkg('PKG_STOC_GENERARE_FACTURI.LUNA_CONFIG')::numeric;
  sub numeric := (SELECT s.quelvar_result FROM pkg_globals_getsubunitate(NULL, NULL) s);
BEGIN
  PERFORM pkg_nomtaxe_make_taxe_luna();
  IF m IS NULL OR to_regclass('pg_temp.tmp_ioart_luna') IS NULL OR to_regclass('pg_temp.tmp_nart_luna') IS NULL
     OR to_regclass('pg_temp.tmp_ntva_luna') IS NULL OR to_regclass('pg_temp.tmp_nartobj_luna') IS NULL THEN
    RETURN;
  END IF;
  IF construita IS NOT NULL AND construita <> m THEN
    DELETE FROM pg_temp.tmp_ioart_luna;
    DELETE FROM pg_temp.tmp_nart_luna;
    DELETE FROM pg_temp.tmp_ntva_luna;
    DELETE FROM pg_temp.tmp_nartobj_luna;
  END IF;
  PERFORM qlv_make_config_conta_luna(m, construita IS NOT NULL AND construita <> m);
  -- an accounting type, an article's codes or an object's prices edited during the session reach its copies
  PERFORM qlv_config_luna_reia('tmp_ioart_luna', 'codioart', ARRAY['ioart1']);
  PERFORM qlv_config_luna_reia('tmp_nart_luna', 'codarticol', ARRAY['nart', 'nart1']);
  PERFORM qlv_config_luna_reia('tmp_nartobj_luna', 'codobiect', ARRAY['nartobj', 'nartobj1']);
  -- inregdiferente: the type's extra entries of its differences account at sale (CONTABGEST)
  INSERT INTO pg_temp.tmp_ioart_luna (codioart, codioart1, contstoc, cont3, cont4, contvenit, cont6, cont7, cont8,
                                      cont9, cont10, cont11, accizelatransfer, cudescarcare, inregdiferente, cuadaos,
                                      tiptvaneex, sufixtvaneex, mg, pustandard, diverse, venitprovizion, custodie,
                                      cont, difpret, aretvaneex)
  SELECT DISTINCT ON (v.codioart) v.codioart, v.codioart1, v.contstoc, v.diferente, v.cheltuieli, v.contvenit,
         v.plusinventar, v.minusinventar, v.chelttvacolectat, v.provizion, v.cheltprovizion, v.controtunjiri,
         v.accizelatransfer, v.cudescarcare, v.contabgest, v.cuadaos, v.aretvaneex, v.tvaneex, v.mg, v.pustandard,
         v.diverse, v.venitprovizion, v.custodie, v.cont, v.difpret, v.aretvaneex
    FROM ioart1 v
   WHERE v.anstart * 12 + v.lunastart <= m
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_ioart_luna t WHERE t.codioart = v.codioart)
   ORDER BY v.codioart, v.anstart * 12 + v.lunastart DESC;
  INSERT INTO pg_temp.tmp_nart_luna (codarticol, codtva, codaccize, codaccizedvi, codtaxa1, codtaxa2)
  SELECT a.codarticol, COALESCE(l.codtva, a.codtva), l.codaccize, l.codaccizedvi, l.codtaxa1, l.codtaxa2
    FROM nart a
    LEFT JOIN LATERAL (SELECT v.codtva, v.codaccize, v.codaccizedvi, v.codtaxa1, v.codtaxa2 FROM nart1 v
                        WHERE v.codarticol = a.codarticol AND v.anstart * 12 + v.lunastart <= m
                        ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) l ON true
   WHERE NOT EXISTS (SELECT 1 FROM pg_temp.tmp_nart_luna t WHERE t.codarticol = a.codarticol);
  -- a VAT code without monthly records keeps its percentage
  INSERT INTO pg_temp.tmp_ntva_luna (codtva, procent)
  SELECT v.codtva, v.procent FROM ntva v
   WHERE NOT EXISTS (SELECT 1 FROM pg_temp.tmp_ntva_luna t WHERE t.codtva = v.codtva);
  INSERT INTO pg_temp.tmp_nartobj_luna (codobiect, codarticol, denumire, codmoneda, pretreferinta, tippretmax,
                                        pretmaximal)
  SELECT o.codobiect, o.codarticol, o.denumire, l.codmoneda, l.pretreferinta, l.tippretmax, l.pretmaximal
    FROM nartobj o
    LEFT JOIN LATERAL (SELECT v.codmoneda, v.pretreferinta, v.tippretmax, v.pretmaximal FROM nartobj1 v
                        WHERE v.codobiect = o.codobiect AND v.anstart * 12 + v.lunastart <= m
                        ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) l ON true
   WHERE NOT EXISTS (SELECT 1 FROM pg_temp.tmp_nartobj_luna t WHERE t.codobiect = o.codobiect);
  IF to_regclass('pg_temp.tmp_manpretm') IS NOT NULL THEN
    -- prices change between calls: always the current ones
    DELETE FROM pg_temp.tmp_manpretm;
    INSERT INTO pg_temp.tmp_manpretm (codobiect, lei, valuta, moneda)
    SELECT DISTINCT ON (p.codobiect) p.codobiect, p.lei, p.valuta, p.moneda
      FROM pretm p
     WHERE COALESCE(p.implicit, 0) = 1 AND (COALESCE(sub, 1) <= 1 OR COALESCE(p.subunitatea, 1) = sub)
     ORDER BY p.codobiect, p.codpretm;
  END IF;
  PERFORM qlv_set_pkg('PKG_STOC_GENERARE_FACTURI.LUNA_CONFIG', m::text);
END $$;

-- Every statement that writes what the copies are made of counts here (the triggers are in
-- 992_config_luna_changes.sql, once all those tables exist); a writer holds the shared lock below until it ends.
CREATE SEQUENCE qlv_config_luna_schimbari;

-- What the copies were made from: the month, the subunit, the count of writes so far (pschimbari) and the rows each
-- copy holds (a copy that lost rows is made again); NULL while a copy the making needs is missing.
CREATE FUNCTION qlv_config_luna_semnatura(pschimbari bigint) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r text;
BEGIN
  IF to_regclass('pg_temp.tmp_ioart_luna') IS NULL OR to_regclass('pg_temp.tmp_nart_luna') IS NULL
     OR to_regclass('pg_temp.tmp_ntva_luna') IS NULL OR to_regclass('pg_temp.tmp_nartobj_luna') IS NULL
     OR qlv_get_global('ANLUCRU') IS NULL OR qlv_get_global('LUNALUCRU') IS NULL THEN
    RETURN NULL;
  END IF;
  r := concat_ws('/', qlv_get_global('ANLUCRU'), qlv_get_global('LUNALUCRU'),
                 (SELECT s.quelvar_result FROM pkg_globals_getsubunitate(NULL, NULL) s), pschimbari,
                 (SELECT count(*) FROM pg_temp.tmp_ioart_luna), (SELECT count(*) FROM pg_temp.tmp_nart_luna),
                 (SELECT count(*) FROM pg_temp.tmp_ntva_luna), (SELECT count(*) FROM pg_temp.tmp_nartobj_luna));
  -- the optional copies, each read only where the session has it
  r := r || '/' || CASE WHEN to_regclass('pg_temp.tmp_manpretm') IS NULL THEN '-' ELSE '' END;
  IF to_regclass('pg_temp.tmp_manpretm') IS NOT NULL THEN
    r := r || (SELECT count(*) FROM pg_temp.tmp_manpretm);
  END IF;
  r := r || '/' || CASE WHEN to_regclass('pg_temp.tmp_ntaxe_luna') IS NULL THEN '-' ELSE '' END;
  IF to_regclass('pg_temp.tmp_ntaxe_luna') IS NOT NULL THEN
    r := r || (SELECT count(*) FROM pg_temp.tmp_ntaxe_luna);
  END IF;
  r := r || '/' || CASE WHEN to_regclass('pg_temp.tmp_iopart_cfgluna') IS NULL THEN '-' ELSE '' END;
  IF to_regclass('pg_temp.tmp_iopart_cfgluna') IS NOT NULL THEN
    r := r || (SELECT count(*) FROM pg_temp.tmp_iopart_cfgluna);
  END IF;
  r := r || '/' || CASE WHEN to_regclass('pg_temp.tmp_iofilial_luna') IS NULL THEN '-' ELSE '' END;
  IF to_regclass('pg_temp.tmp_iofilial_luna') IS NOT NULL THEN
    r := r || (SELECT count(*) FROM pg_temp.tmp_iofilial_luna);
  END IF;
  r := r || '/' || CASE WHEN to_regclass('pg_temp.tmp_iobank_luna') IS NULL THEN '-' ELSE '' END;
  IF to_regclass('pg_temp.tmp_iobank_luna') IS NOT NULL THEN
    r := r || (SELECT count(*) FROM pg_temp.tmp_iobank_luna);
  END IF;
  r := r || '/' || CASE WHEN to_regclass('pg_temp.tmp_iopers_cfgluna') IS NULL THEN '-' ELSE '' END;
  IF to_regclass('pg_temp.tmp_iopers_cfgluna') IS NOT NULL THEN
    r := r || (SELECT count(*) FROM pg_temp.tmp_iopers_cfgluna);
  END IF;
  RETURN r;
END $$;

-- The copies made again only when they may be out of date: nothing they are made of was written since this session
-- made them, by any session, no copy lost rows, and the month and subunit are the same; otherwise made as above.
-- A writer still running when the copies are made may commit later without a new write: the copies are not taken
-- for current then, and the next call makes them again.
CREATE FUNCTION pkg_stoc_generare_facturi_make_config_luna() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  -- read before anything else: a write after it counts past it
  schimbari bigint := (SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM qlv_config_luna_schimbari);
  facuta text := qlv_get_pkg('PKG_STOC_GENERARE_FACTURI.SEMNATURA');
  liber boolean;
BEGIN
  IF facuta IS NOT NULL AND facuta = qlv_config_luna_semnatura(schimbari) THEN
    RETURN;
  END IF;
  liber := pg_try_advisory_lock(hashtext('config_luna'), hashtext(current_schema()));
  IF liber THEN
    PERFORM pg_advisory_unlock(hashtext('config_luna'), hashtext(current_schema()));
  END IF;
  PERFORM qlv_make_config_luna_tot();
  PERFORM qlv_set_pkg('PKG_STOC_GENERARE_FACTURI.SEMNATURA',
                      CASE WHEN liber THEN qlv_config_luna_semnatura(schimbari) END);
END $$;

-- The row filters the stock row sources call: 1 keeps the row. The batch generator's filters on management unit,
-- accounting type and article class (SET_..._FILTRU_GENERATOR, 0 for none) keep what they name; a class keeps its
-- subclasses too. Every object passes the returnable-packaging condition: no setting restricts it.
CREATE OR REPLACE FUNCTION qlv_filtru_generator(pnume varchar) RETURNS numeric LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT COALESCE(NULLIF(qlv_get_pkg(pnume), '')::numeric, 0)
$$;
CREATE OR REPLACE FUNCTION pkg_selectarticole_conditiereturnabil(quelvar_result INOUT numeric, preturnabil INOUT numeric)
LANGUAGE sql STABLE AS $$ SELECT 1::numeric, preturnabil $$;
CREATE OR REPLACE FUNCTION pkg_configart_codioart_filtru_valid(quelvar_result INOUT numeric, pcodioart INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN f = 0 OR pcodioart = f THEN 1 ELSE 0 END::numeric, pcodioart
    FROM qlv_filtru_generator('PKG_CONFIGART.CODIOART_FILTRU_GENERATOR') f
$$;
CREATE OR REPLACE FUNCTION pkg_nomgest_gestiune_filtru_valida(quelvar_result INOUT numeric, pcodgest INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN f = 0 OR pcodgest = f THEN 1 ELSE 0 END::numeric, pcodgest
    FROM qlv_filtru_generator('PKG_NOMGEST.GEST_FILTRU_GENERATOR') f
$$;
CREATE OR REPLACE FUNCTION pkg_claseart_codclasa_filtru_valid(quelvar_result INOUT numeric, pcodclasa INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN f = 0 THEN 1
              WHEN pcodclasa IS NULL THEN 0
              ELSE (SELECT s.quelvar_result FROM pkg_globals_is_subclas_of(NULL, pcodclasa, f) s) END::numeric,
         pcodclasa
    FROM qlv_filtru_generator('PKG_CLASEART.CODCLASA_FILTRU_GENERATOR') f
$$;
-- the language of the translated article names: the firm constant "LIMBADENART" of the working month
CREATE OR REPLACE FUNCTION pkg_globals_getlimbadenart(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  v varchar;
BEGIN
  SELECT c.quelvar_result INTO v
    FROM pkg_categconst_getvalconstanta(NULL, 'LIMBADENART', qlv_get_global('ANLUCRU')::numeric,
                                        qlv_get_global('LUNALUCRU')::numeric) c;
  quelvar_result := CASE WHEN v ~ '^\s*-?[0-9]+\s*$' THEN v::numeric ELSE 0 END;
EXCEPTION WHEN OTHERS THEN
  quelvar_result := 0;
END $$;

-- The objects of the session's current article (PKG_SELECTARTICOLE.SETCODART), with what their lookup shows; the
-- working month's VAT rate read from the tables (a view cannot join the session's copies).
CREATE OR REPLACE VIEW v_nartobj AS
  SELECT o.codarticol, o.codobiect, o.denumire AS denobiect, o.codextern, o.codintern, p.den_part AS producator,
         COALESCE((SELECT t.procent FROM ntva t
                    WHERE t.codtva = COALESCE((SELECT v.codtva FROM nart1 v
                                                WHERE v.codarticol = a.codarticol
                                                  AND v.anstart * 12 + v.lunastart <=
                                                      qlv_get_global('ANLUCRU')::numeric * 12 +
                                                      qlv_get_global('LUNALUCRU')::numeric
                                                ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1), a.codtva)),
                  -1) AS proctva,
         (SELECT pm.valuta FROM pretm pm WHERE pm.codobiect = o.codobiect AND COALESCE(pm.implicit, 0) = 1
           ORDER BY pm.codpretm LIMIT 1) AS pretvaluta, o.codvamal,
         (a.codexternart || a.sufixcodextern)::varchar AS codexternart, a.dci, trad.denumire AS denumiretrad,
         g.den_gest, COALESCE(o.farastoc, 0) AS farastoc, o.greutspecifica, COALESCE(o.inactiv, 0) AS inactiv,
         COALESCE(o.nefacturabil, 0) AS nefacturabil, u.tipum AS cantaribil, COALESCE(o.produspropriu, 0) AS produspropriu,
         COALESCE(atr.codatrobj, 0) AS codatrobj, COALESCE(car.culoare, a.culoare) AS culoare,
         COALESCE(o.blocat, 0) AS blocat, COALESCE(o.promotie, 0) AS promotie, o.umambalare, o.termenplata,
         a.den_articol
    FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol
    LEFT JOIN npart p ON p.codpart = o.codproducator
    LEFT JOIN nartobjtrad trad ON trad.codobiect = o.codobiect
                              AND trad.codlimba = (SELECT l.quelvar_result FROM pkg_globals_getlimbadenart(NULL, NULL) l)
    LEFT JOIN nartimplicite ai ON ai.codarticol = a.codarticol
                              AND ai.codsubunit = (SELECT s.quelvar_result FROM pkg_globals_getsubunitate_doc(NULL, NULL) s)
    LEFT JOIN ngest g ON g.codgest = ai.gestimplicita
    LEFT JOIN num u ON u.codum = a.codum
    LEFT JOIN ncarsupart car ON car.codcarsupart = o.codcaract
    LEFT JOIN (SELECT codobiect, min(codnatrobj) AS codatrobj FROM natrobj GROUP BY codobiect) atr
           ON atr.codobiect = o.codobiect
   WHERE o.codarticol = COALESCE(NULLIF(qlv_get_global('CODART'), '')::numeric, 0);

-- The articles a list may show.
CREATE OR REPLACE VIEW v_lista_nart AS
  SELECT a.codarticol, a.den_articol FROM nart a;
