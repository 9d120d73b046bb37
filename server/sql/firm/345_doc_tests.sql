-- Shared tools II: whether later documents depend on a document, a line or an obligation; uniqueness of codes and
-- supplier documents; access to management units; sequences; monthly record codes; small lookups of names, bank
-- accounts, locations, promotions and the lists menu.

-- Obligations and their settlements. -----------------------------------------------------------------------------
CREATE TABLE obligpif (
  codobligpif numeric PRIMARY KEY,
  coddoc numeric,
  tipdoc numeric,
  codpart numeric,
  valoare numeric(15,2) NOT NULL DEFAULT 0,
  tva numeric(15,2) NOT NULL DEFAULT 0
);
-- One settlement: the settled obligation (codstinspif), the settling one, the amount and of which VAT (may be null).
CREATE TABLE stingere (
  codstingere numeric PRIMARY KEY,
  codstinspif numeric NOT NULL CONSTRAINT fk_stingere_obligpif REFERENCES obligpif ON DELETE CASCADE,
  codstingatorpif numeric,
  valoare numeric(15,2) NOT NULL DEFAULT 0,
  dincaretva numeric(15,2)
);
CREATE INDEX stingere_stinspif ON stingere (codstinspif);

CREATE FUNCTION pkg_trezor_obligatie_stinsa(quelvar_result INOUT numeric, pcodobligpif INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodobligpif FROM stingere WHERE codstinspif = pcodobligpif
$$;
CREATE FUNCTION pkg_trezor_total_stins_obligatie(quelvar_result INOUT numeric, pcodobligpif INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(valoare), 0), pcodobligpif FROM stingere WHERE codstinspif = pcodobligpif
$$;
-- The unpaid rest of a document: its obligations less what settled them.
CREATE FUNCTION pkg_globals_get_rest_plata_doc(quelvar_result INOUT numeric, ptipdoc INOUT numeric, pcoddoc INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(o.valoare - COALESCE((SELECT sum(s.valoare) FROM stingere s WHERE s.codstinspif = o.codobligpif), 0)), 0),
         ptipdoc, pcoddoc
    FROM obligpif o WHERE o.tipdoc = ptipdoc AND o.coddoc = pcoddoc
$$;

-- Documents and lines the client's own queries read. -------------------------------------------------------------
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS tipdoc numeric, ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0;
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codcmdint1 numeric, ADD COLUMN IF NOT EXISTS codmifix numeric,
  ADD COLUMN IF NOT EXISTS restimbmf numeric(15,4), ADD COLUMN IF NOT EXISTS pu numeric(15,4),
  ADD COLUMN IF NOT EXISTS cant numeric(15,3);
ALTER TABLE livr ADD COLUMN IF NOT EXISTS tiplivr numeric DEFAULT 0;
CREATE TABLE livr1 (
  codlivr1 numeric PRIMARY KEY,
  codlivr numeric NOT NULL CONSTRAINT fk_livr1_livr REFERENCES livr ON DELETE CASCADE,
  cant numeric(15,3)
);
-- A delivery line moved by a value output (value without quantity).
CREATE TABLE iesvallink (
  codiesvallink numeric PRIMARY KEY,
  codlivr1 numeric NOT NULL CONSTRAINT fk_iesvallink_livr1 REFERENCES livr1 ON DELETE CASCADE,
  valoare numeric(15,2)
);
CREATE TABLE intrari (
  codintr numeric PRIMARY KEY,
  tipdoc numeric NOT NULL,
  serie varchar(20),
  nrdoc numeric,
  datadoc date,
  codpart numeric,
  anulat numeric DEFAULT 0
);
CREATE TABLE intrari1 (
  codintr1 numeric PRIMARY KEY,
  codintr numeric NOT NULL CONSTRAINT fk_intrari1_intrari REFERENCES intrari ON DELETE CASCADE,
  codmifix numeric,
  restimbmf numeric(15,4),
  pu numeric(15,4),
  cant numeric(15,3)
);
-- Accounting notes and their lines, in the column order the client reads their working tables by.
CREATE TABLE nc (
  codnc numeric PRIMARY KEY, nrdoc numeric, datadoc date, part numeric DEFAULT 0, jurnaltva numeric DEFAULT 1,
  tiptranz numeric DEFAULT 1, tiptva numeric DEFAULT 1, valoare numeric(17,2) DEFAULT 0, moneda numeric DEFAULT 0,
  curs numeric(17,6) DEFAULT 0, obs varchar(200), an numeric, luna numeric, subunitatea numeric, userid numeric,
  datacreare timestamp, sablon numeric DEFAULT 0, carnetdoc numeric, codanaliza numeric,
  valoarelei numeric(17,2) DEFAULT 0
);
CREATE TABLE nc1 (
  codnc1 numeric PRIMARY KEY,
  codnc numeric NOT NULL CONSTRAINT fk_nc1_nc REFERENCES nc ON DELETE CASCADE,
  contd numeric DEFAULT 0, contc numeric DEFAULT 0, valoare numeric(17,2) DEFAULT 0, obs varchar(200),
  codgest numeric DEFAULT 0, partd numeric DEFAULT 0, partc numeric DEFAULT 0, indexlocal numeric, an numeric,
  luna numeric, icontd numeric DEFAULT 0, icontc numeric DEFAULT 0, tiplinietva numeric DEFAULT 1,
  codcentru numeric DEFAULT 0, codauto numeric DEFAULT 0, agent numeric DEFAULT 0, codanalizanod numeric DEFAULT 0,
  codformatie numeric DEFAULT 0, persd numeric DEFAULT 0, persc numeric DEFAULT 0, codpart numeric DEFAULT 0,
  codmifix numeric, restimbmf numeric(15,4), codcmdint numeric DEFAULT 0, simbolcontd varchar(40),
  simbolcontc varchar(40), farareg numeric DEFAULT 0, termen date, idimport numeric, infomf varchar(200),
  cmdint varchar(40), selectie numeric DEFAULT 0
);
-- Fixed assets ("MF") and inventory objects ("OI"); their descriptions generated from receipt stock lines.
CREATE TABLE mifix (
  codmifix numeric PRIMARY KEY,
  nrinventar varchar(30),
  tip varchar(2) NOT NULL DEFAULT 'MF'
);
CREATE TABLE mifix1 (
  codmifix1 numeric PRIMARY KEY,
  codmifix numeric NOT NULL CONSTRAINT fk_mifix1_mifix REFERENCES mifix ON DELETE CASCADE,
  codnirstoc numeric
);
CREATE TABLE comanda1 (
  codcomanda1 numeric PRIMARY KEY,
  codcomanda numeric NOT NULL CONSTRAINT fk_comanda1_comanda REFERENCES comanda ON DELETE CASCADE,
  codobiect numeric,
  cant numeric(15,3) DEFAULT 0,
  restlansat numeric(15,3) DEFAULT 0
);
-- Quantity of an order line taken onto a delivery order.
CREATE TABLE cmdlivrlink (
  codcmdlivrlink numeric PRIMARY KEY,
  codliniecomanda numeric NOT NULL CONSTRAINT fk_cmdlivrlink_comanda1 REFERENCES comanda1 ON DELETE CASCADE,
  cant numeric(15,3)
);
CREATE TABLE emulare1 (
  codemulare1 numeric PRIMARY KEY,
  codcomanda1 numeric
);

-- What later documents took over. The suite's own document tables answer these questions; here one table records
-- them: the question (tip, the name of the routine that answers it), the document, line or stock line asked about
-- (codsursa, with codsursa2 for the routines of two arguments) and the row's share of the answer (1 for a count, a
-- quantity for the sums; a negative share is an answer some routines give). tip is the routine's name in upper
-- case, PKG_IESIRI_AMFACTURALAAVIZ for example.
CREATE TABLE docurmasi (
  tip varchar(60) NOT NULL,
  codsursa numeric NOT NULL,
  codsursa2 numeric NOT NULL DEFAULT 0,
  valoare numeric(15,3) NOT NULL DEFAULT 1
);
CREATE INDEX docurmasi_sursa ON docurmasi (tip, codsursa);

CREATE FUNCTION qlv_urmasi(ptip varchar, pcod numeric, pcod2 numeric) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(sum(valoare), 0) FROM docurmasi
   WHERE tip = ptip AND codsursa = pcod AND (pcod2 IS NULL OR codsursa2 = pcod2)
$$;

-- The answering routines, one line each: (package, name, arguments, 1 = answers 1 when anything is recorded).
DO $$
DECLARE
  r record;
  fn text;
BEGIN
  FOR r IN SELECT * FROM (VALUES
    ('pkg_intrari', 'amfacturalaaviz', 1, false),
    ('pkg_intrari', 'amavizlafacturaasteptare', 1, false),
    ('pkg_intrari', 'linieavizstinsa', 1, false),
    ('pkg_intrari', 'linieavizstinsa_ext', 1, false),
    ('pkg_intrari', 'liniefactasteptstinsa', 1, false),
    ('pkg_intrari', 'nr_livrari_din_nir', 1, false),
    ('pkg_intrari', 'nr_rezervari_din_nir', 1, false),
    ('pkg_intrari', 'nr_livrari_din_nirser', 1, false),
    ('pkg_intrari', 'nr_livrari_din_document', 2, false),
    ('pkg_iesiri', 'amfacturalaaviz', 1, false),
    ('pkg_iesiri', 'linieavizstinsa', 1, false),
    ('pkg_iesiri', 'linieavizstinsa_ext', 1, false),
    ('pkg_iesiri', 'nr_livrari_din_iesiriinrosu', 2, false),
    ('pkg_iesiri', 'suma_livrari_din_nir_iesrosu', 2, false),
    ('pkg_iesiri', 'suma_mariri_la_nir_iesrosu', 2, false),
    ('pkg_iesiri', 'stoc_neg_la_stergere_livr_rosu', 2, true),
    ('pkg_iesiri', 'stoc_neg_lastergere_livr1_rosu', 2, true),
    ('pkg_comanda', 'am_factura_furnizor_la_comanda', 1, false),
    ('pkg_comanda', 'am_transfer_la_comanda_gest', 1, false),
    ('pkg_comanda', 'am_factura_client_la_comanda', 1, false),
    ('pkg_comanda', 'am_factura_sofer_la_comanda', 1, false),
    ('pkg_comanda', 'linie_comanda_furnizor_stinsa', 1, false),
    ('pkg_comanda', 'linie_comanda_client_stinsa', 1, false),
    ('pkg_comanda', 'linie_comanda_sub_stinsa', 1, false),
    ('pkg_comanda', 'linie_comanda_gest_stinsa', 1, false),
    ('pkg_comanda', 'linie_comanda_interna_stinsa', 1, false),
    ('pkg_miscari_interne', 'nr_livrari_din_nirtransf', 1, false),
    ('pkg_miscari_interne', 'stocneg_la_sterg_transf_rosu', 1, true),
    ('pkg_miscari_interne', 'stoc_neg_livr1_transf_rosu', 1, true)
  ) AS t(pkg, nume, nargs, indicator) LOOP
    fn := r.pkg || '_' || r.nume;
    EXECUTE format(
      'CREATE FUNCTION %I(quelvar_result INOUT numeric, pcod INOUT numeric%s) LANGUAGE sql STABLE '
      'SET search_path FROM CURRENT AS $f$ SELECT %s, pcod%s $f$',
      fn,
      CASE WHEN r.nargs = 2 THEN ', pcod2 INOUT numeric' ELSE '' END,
      CASE WHEN r.indicator
           THEN format('CASE WHEN qlv_urmasi(%L, pcod, %s) > 0 THEN 1::numeric ELSE 0::numeric END', upper(fn),
                       CASE WHEN r.nargs = 2 THEN 'pcod2' ELSE 'NULL' END)
           ELSE format('qlv_urmasi(%L, pcod, %s)', upper(fn), CASE WHEN r.nargs = 2 THEN 'pcod2' ELSE 'NULL' END)
      END,
      CASE WHEN r.nargs = 2 THEN ', pcod2' ELSE '' END);
  END LOOP;
END $$;

-- Uniqueness of codes and names: 1 when no other record holds it (compared as sent). ------------------------------
ALTER TABLE npart ADD COLUMN IF NOT EXISTS codextern varchar(30), ADD COLUMN IF NOT EXISTS codintern varchar(30);
-- The PLU codes that cash registers know article objects by.
CREATE TABLE nartobjplu (
  codobiect numeric PRIMARY KEY CONSTRAINT fk_nartobjplu_nartobj REFERENCES nartobj ON DELETE CASCADE,
  plu numeric NOT NULL
);
ALTER TABLE nartamb ADD COLUMN IF NOT EXISTS codextern varchar(30);

CREATE FUNCTION pkg_nompart_cod_extern_unic(quelvar_result INOUT numeric, pcodpart INOUT numeric, pcod INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM npart WHERE codextern = pcod AND codpart IS DISTINCT FROM pcodpart)
              THEN 0::numeric ELSE 1::numeric END, pcodpart, pcod
$$;
CREATE FUNCTION pkg_nompart_cod_intern_unic(quelvar_result INOUT numeric, pcodpart INOUT numeric, pcod INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM npart WHERE codintern = pcod AND codpart IS DISTINCT FROM pcodpart)
              THEN 0::numeric ELSE 1::numeric END, pcodpart, pcod
$$;
-- pdetinator: the partner that already holds the fiscal code.
CREATE FUNCTION pkg_nompart_cod_fiscal_unic(quelvar_result INOUT numeric, pcodpart INOUT numeric, pcod INOUT varchar,
                                            pdetinator INOUT varchar)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT p.den_part INTO pdetinator FROM npartcodfisc c JOIN npart p ON p.codpart = c.codpart
   WHERE c.codfiscal = pcod AND c.codpart IS DISTINCT FROM pcodpart ORDER BY c.codpart LIMIT 1;
  quelvar_result := CASE WHEN FOUND THEN 0 ELSE 1 END;
END $$;
CREATE FUNCTION pkg_nom_articol_cod_extern_unic_amb(quelvar_result INOUT numeric, pcodamb INOUT numeric,
                                                    pcodobiect INOUT numeric, pumsec INOUT numeric, pcod INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM nartamb WHERE codextern = pcod AND codnartamb IS DISTINCT FROM pcodamb)
                OR EXISTS (SELECT 1 FROM nartobj WHERE codextern = pcod)
              THEN 0::numeric ELSE 1::numeric END, pcodamb, pcodobiect, pumsec, pcod
$$;
CREATE FUNCTION pkg_nom_articol_cod_extern_unic(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                pcod INOUT varchar, pcodum INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM nartobj WHERE codextern = pcod AND codobiect IS DISTINCT FROM pcodobiect)
              THEN 0::numeric ELSE 1::numeric END, pcodobiect, pcod, pcodum
$$;
CREATE FUNCTION pkg_nom_articol_cod_intern_unic(quelvar_result INOUT numeric, pcodobiect INOUT numeric, pcod INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM nartobj WHERE codintern = pcod AND codobiect IS DISTINCT FROM pcodobiect)
              THEN 0::numeric ELSE 1::numeric END, pcodobiect, pcod
$$;
CREATE FUNCTION pkg_nom_articol_cod_plu_unic(quelvar_result INOUT numeric, pcodobiect INOUT numeric, pplu INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM nartobjplu WHERE plu = pplu AND codobiect IS DISTINCT FROM pcodobiect)
              THEN 0::numeric ELSE 1::numeric END, pcodobiect, pplu
$$;
CREATE FUNCTION pkg_nom_articol_denumire_unica_articol(quelvar_result INOUT numeric, pcodarticol INOUT numeric,
                                                       pden INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM nart WHERE den_articol = pden AND codarticol IS DISTINCT FROM pcodarticol)
              THEN 0::numeric ELSE 1::numeric END, pcodarticol, pden
$$;

-- Access to a management unit: allowed when the user has no dedicated units or the unit is one of them. ---------
CREATE FUNCTION qlv_gest_dedicata(pcodgest numeric) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  r boolean;
BEGIN
  IF to_regclass('pg_temp.tmp_gestdedicate') IS NULL THEN
    RETURN true;
  END IF;
  EXECUTE 'SELECT NOT EXISTS (SELECT 1 FROM pg_temp.tmp_gestdedicate)
               OR EXISTS (SELECT 1 FROM pg_temp.tmp_gestdedicate WHERE codgest = $1)' INTO r USING pcodgest;
  RETURN r;
END $$;
CREATE FUNCTION pkg_globals_acces_la_gestiunea(quelvar_result INOUT numeric, pcodgest INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN qlv_gest_dedicata(pcodgest) THEN 1::numeric ELSE 0::numeric END, pcodgest
$$;
-- The receipt side of a transfer: a unit of one of the user's dedicated subunits counts too.
CREATE FUNCTION pkg_globals_acces_la_gestiunea_ext(quelvar_result INOUT numeric, pcodgest INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  sub boolean := false;
BEGIN
  IF to_regclass('pg_temp.tmp_subunitdedicate') IS NOT NULL THEN
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM pg_temp.tmp_subunitdedicate d JOIN ngest g ON g.codsubunit = d.codsubunit
                             WHERE g.codgest = $1)' INTO sub USING pcodgest;
  END IF;
  quelvar_result := CASE WHEN qlv_gest_dedicata(pcodgest) OR sub THEN 1 ELSE 0 END;
END $$;

-- The next value of a sequence of the firm; null when the firm has no sequence of that name.
CREATE FUNCTION pkg_globals_get_seq_nextval(quelvar_result INOUT numeric, psecventa INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  schema_firma text := current_schema();
BEGIN
  quelvar_result := NULL;
  IF psecventa IS NULL OR psecventa !~ '^[A-Za-z_][A-Za-z0-9_]*$' THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind = 'S' AND n.nspname = schema_firma AND c.relname = lower(psecventa)) THEN
    quelvar_result := nextval(format('%I.%I', schema_firma, lower(psecventa))::regclass);
  END IF;
END $$;
CREATE SEQUENCE seq_mesaje_vuz;
CREATE SEQUENCE seq_prioritategantt;
CREATE SEQUENCE seq_comandl_codcomandl;
CREATE SEQUENCE seq_bonlinkerr_codbonlinkerr;
CREATE SEQUENCE seq_certif_codcertif;
CREATE SEQUENCE seq_ncarsupart_codcarsupart;

-- Supplier documents with the same number: the count of other documents of the partner and kind. The series "?"
-- stands for no series.
CREATE FUNCTION qlv_serie(pserie varchar) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pserie IS NULL OR pserie IN ('', '?') THEN '' ELSE pserie END
$$;
CREATE FUNCTION pkg_intrari_documente_cu_numarul(quelvar_result INOUT numeric, pcodintr INOUT numeric,
    pserie INOUT varchar, pnrdoc INOUT numeric, pcodpart INOUT numeric, ptipdoc INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodintr, pserie, pnrdoc, pcodpart, ptipdoc FROM intrari
   WHERE codintr IS DISTINCT FROM pcodintr AND qlv_serie(serie) = qlv_serie(pserie) AND nrdoc = pnrdoc
     AND COALESCE(codpart, 0) = COALESCE(pcodpart, 0) AND tipdoc = ptipdoc AND COALESCE(anulat, 0) = 0
$$;
CREATE FUNCTION pkg_intrari_documente_cu_numarul_ext(quelvar_result INOUT numeric, pcodintr INOUT numeric,
    pnrdoc INOUT numeric, pcodpart INOUT numeric, ptipdoc INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodintr, pnrdoc, pcodpart, ptipdoc FROM intrari
   WHERE codintr IS DISTINCT FROM pcodintr AND nrdoc = pnrdoc
     AND COALESCE(codpart, 0) = COALESCE(pcodpart, 0) AND tipdoc = ptipdoc AND COALESCE(anulat, 0) = 0
$$;
CREATE FUNCTION pkg_intrari_documente_cu_numarul_data(quelvar_result INOUT numeric, pcodintr INOUT numeric,
    pserie INOUT varchar, pnrdoc INOUT numeric, pcodpart INOUT numeric, ptipdoc INOUT numeric, pdata INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodintr, pserie, pnrdoc, pcodpart, ptipdoc, pdata FROM intrari
   WHERE codintr IS DISTINCT FROM pcodintr AND qlv_serie(serie) = qlv_serie(pserie) AND nrdoc = pnrdoc
     AND COALESCE(codpart, 0) = COALESCE(pcodpart, 0) AND tipdoc = ptipdoc AND COALESCE(anulat, 0) = 0
     AND datadoc = to_date(pdata, 'DD.MM.YYYY')
$$;
CREATE FUNCTION pkg_intrari_documente_cu_numarul_data_ext(quelvar_result INOUT numeric, pcodintr INOUT numeric,
    pnrdoc INOUT numeric, pcodpart INOUT numeric, ptipdoc INOUT numeric, pdata INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT count(*)::numeric, pcodintr, pnrdoc, pcodpart, ptipdoc, pdata FROM intrari
   WHERE codintr IS DISTINCT FROM pcodintr AND nrdoc = pnrdoc
     AND COALESCE(codpart, 0) = COALESCE(pcodpart, 0) AND tipdoc = ptipdoc AND COALESCE(anulat, 0) = 0
     AND datadoc = to_date(pdata, 'DD.MM.YYYY')
$$;

-- Monthly record codes: the version in force in the month, -1 when there is none. ---------------------------------
CREATE FUNCTION pkg_nompart_get_cod_npart1(quelvar_result INOUT numeric, pcodpart INOUT numeric, pan INOUT numeric,
                                           pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT codnpart1 FROM npart1 WHERE codpart = pcodpart AND anstart * 12 + lunastart <= pan * 12 + pluna
                    ORDER BY anstart * 12 + lunastart DESC LIMIT 1), -1), pcodpart, pan, pluna
$$;
CREATE FUNCTION pkg_nomsubunit_get_cod_nsubunit1(quelvar_result INOUT numeric, pcodsubunit INOUT numeric,
                                                 pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT codnsubunit1 FROM nsubunit1 WHERE codsubunit = pcodsubunit
                      AND anstart * 12 + lunastart <= pan * 12 + pluna
                    ORDER BY anstart * 12 + lunastart DESC LIMIT 1), -1), pcodsubunit, pan, pluna
$$;
CREATE FUNCTION pkg_nompers_get_cod_npers1(quelvar_result INOUT numeric, pcodpers INOUT numeric, pan INOUT numeric,
                                           pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT codnpers1 FROM npers1 WHERE codpers = pcodpers AND anstart * 12 + lunastart <= pan * 12 + pluna
                    ORDER BY anstart * 12 + lunastart DESC LIMIT 1), -1), pcodpers, pan, pluna
$$;
CREATE FUNCTION pkg_conturibanci_get_cod_nbankcont1(quelvar_result INOUT numeric, pcodbankcont INOUT numeric,
                                                    pan INOUT numeric, pluna INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT codnbankcont1 FROM nbankcont1 WHERE codbankcont = pcodbankcont
                      AND anstart * 12 + lunastart <= pan * 12 + pluna
                    ORDER BY anstart * 12 + lunastart DESC LIMIT 1), -1), pcodbankcont, pan, pluna
$$;

-- Non-working days and the distance of a partner's location from the head office.
CREATE TABLE zineluc1 (data date NOT NULL);
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS km numeric(10,2);

-- Names, bank accounts, storage locations and promotions. --------------------------------------------------------
-- Raises no_data_found (P0002) for a subunit that does not exist.
CREATE FUNCTION pkg_nomsubunit_getdensubunit(quelvar_result INOUT varchar, pcodsubunit INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT den_subunit INTO STRICT quelvar_result FROM nsubunit WHERE codsubunit = pcodsubunit;
EXCEPTION WHEN no_data_found THEN
  RAISE no_data_found USING MESSAGE = format('Subunitatea %s nu exista', pcodsubunit);
END $$;

ALTER TABLE ngest ADD COLUMN IF NOT EXISTS simbol varchar(20), ADD COLUMN IF NOT EXISTS codgestionar numeric;
ALTER TABLE nagenda ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS codpostal varchar(10);
ALTER TABLE nbankcont ADD COLUMN IF NOT EXISTS codmoneda numeric, ADD COLUMN IF NOT EXISTS subunitatea numeric;
CREATE TABLE nlocatii (
  codlocatie numeric PRIMARY KEY,
  denumire varchar(100),
  codgest numeric
);
CREATE TABLE nartobjimp (
  codobiect numeric NOT NULL,
  codsubunit numeric NOT NULL,
  locatieimplicita numeric,
  PRIMARY KEY (codobiect, codsubunit)
);
CREATE FUNCTION pkg_nomgest_get_den_locatie(quelvar_result INOUT varchar, pcodlocatie INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT denumire FROM nlocatii WHERE codlocatie = pcodlocatie), pcodlocatie
$$;
-- 1 when the object is in an active promotion today; pdiscount: that promotion's discount as stored.
CREATE FUNCTION pkg_selectarticole_articolpromotional(quelvar_result INOUT numeric, pcodobiect INOUT numeric,
                                                      pdiscount INOUT numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT p1.discount INTO pdiscount FROM promo1 p1 JOIN promo p ON p.codpromo = p1.codpromo
   WHERE p1.codobiect = pcodobiect AND COALESCE(p.activ, 0) = 1
     AND current_date BETWEEN COALESCE(p.datastart, current_date) AND COALESCE(p.datastop, current_date)
   ORDER BY p.codpromo LIMIT 1;
  quelvar_result := CASE WHEN FOUND THEN 1 ELSE 0 END;
  pdiscount := COALESCE(pdiscount, 0);
END $$;

-- Dashboards of the lists window, per program.
CREATE TABLE menudash (
  codmenudash numeric PRIMARY KEY,
  caption varchar(100),
  modul numeric,
  menu varchar(100),
  prog numeric DEFAULT 0,
  uni numeric DEFAULT 0
);
ALTER TABLE ntva1 ADD COLUMN IF NOT EXISTS codcontneex numeric;

-- The kind of a price category; null for one that does not exist.
CREATE FUNCTION pkg_preturi_gettipcatpret(quelvar_result INOUT numeric, pcodcatpret INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT tip FROM ncatpret WHERE codcatpret = pcodcatpret), pcodcatpret
$$;
