-- Output documents: the header and lines by position, the working tables of one document, the package that loads
-- and saves it, the browse views of the kinds, and the columns the save checks read.

-- The columns the header and the lines carry; a column the table already has keeps its type.
DO $$
DECLARE
  d record;
  c text;
BEGIN
  FOR d IN SELECT * FROM (VALUES ('iesiri', 'codies numeric, tipdoc numeric, anulat numeric, blocat numeric, operat numeric, prefixdoc varchar(10), carnetdoc numeric, nrdoc varchar(20), datadoc date, partener numeric, nraviz varchar(30), initializari numeric, valdoc numeric(15,2), tvadoc numeric(15,2), valmonetar numeric(15,2), tvamonetar numeric(15,2), contdisc numeric, codmonetar numeric, delegat numeric, agent numeric, majorari numeric, obs varchar(500), an numeric, luna numeric, codsubunit numeric, codcontract numeric, codfiscal numeric, seriadoc varchar(10), bugetare numeric, codlocatie numeric, tipfactura numeric, codgestprod numeric, codioartintermed numeric, tiptva numeric, subunitatea numeric, bonconsum numeric, listat numeric, listatcertif numeric, nri varchar(30), codpersaprob numeric, userid numeric, datacreare timestamp, discvol numeric, moneda numeric, curs numeric, nrae varchar(30), carnetae varchar(20), tiptranzactie numeric, accize numeric(15,2), codauto numeric, rivuvi numeric, dincasa numeric, curstransf numeric, codpostretail numeric, mijltransp varchar(50), monedatransf numeric, nrtransp varchar(30), csuplimcurs numeric, codformatie numeric, custodie numeric, codcomanda numeric, codtipchelt numeric, carnetcertif numeric, nrcertif numeric, seriecertif varchar(10), exportat numeric, datalivrare date, codproiect numeric, codanaliza numeric, codcurier numeric, faraincasare numeric, codtransportator numeric, codsediulivr numeric, incoterms varchar(10), faracustodieauto numeric, tvaincasare numeric, datatvaincasare date, numedelegat varchar(100), ci_delegat varchar(30), nrauto varchar(20), exportvuz numeric, tiplivrare numeric, naturatranz numeric, emis numeric, modtransp numeric, splittva numeric, codtichet numeric, procstopaj numeric, idimport varchar(50), stadiuwms numeric, codlocatielivr numeric, codcmdavans numeric, scadentac numeric, tipsaft numeric, codtvaoss numeric, proctvaoss numeric, tipet numeric, is_etransp numeric, et_tipmediu numeric, et_status numeric, datascadenta date, zilescadenta numeric, factsimplif numeric, valvaluta numeric(15,2), codmarketplace numeric, idcomandaext varchar(50), tipcomisionar numeric, termeneimportate numeric, starerestituire numeric, nrvoucher varchar(30), valdisc3 numeric(15,2), valdisc2 numeric(15,2), et_idincarcare varchar(30), et_iddescarcare varchar(30), majorariintrod numeric, codcasa numeric, nrbon varchar(30), datacasa timestamp, codcentru numeric, tipconsumator numeric, codconttvaoss numeric, uit varchar(30)'), ('iesiri1', 'codies1 numeric, codies numeric, indexlocal numeric, tiplinie varchar(1), umsec numeric, contserviciu numeric, gestact numeric, codobiect numeric, pretorig numeric, pu numeric(15,6), cant numeric(15,5), tva numeric(15,4), restfact numeric(15,4), addim numeric(15,4), procdisc numeric(15,4), coefdiscmaj numeric, garantie numeric, staresosire numeric, codmifix numeric, codobligstorno numeric, cursfacturaavans numeric, restimbmf numeric(15,4), obs varchar(200), codcontract1 numeric, codutilaj numeric, contdiscount numeric, codobligmajorat numeric, mifix numeric, codioartcust numeric, codauto numeric, codliniedocimp numeric, codlink numeric, tipdocimp numeric, codies1storno numeric, custodieintrare numeric, cantitate numeric(15,3), pret numeric(15,4), userid numeric, an numeric, luna numeric, codoferta1 numeric, codpromo1 numeric, codcentru numeric, pretlista numeric(15,6), catpret numeric, pretminim numeric(15,6), termenlivrare date, codcomanda1 numeric, cadou numeric, codcmdint1 numeric, codanalizanod numeric, codlocatie numeric, pretum1 numeric(15,6), cantum1 numeric(15,5), cantum2 numeric(15,5), relatieum1 numeric, valdiscpret numeric(15,4), adaosmin numeric, codtichet numeric, tipcadou numeric, codpromocadou numeric, valdisc numeric(15,4), tvadisc numeric(15,4), codies1link numeric, nrcertif varchar(50), tg date, serielot varchar(200), masa numeric, volum numeric, codvamal varchar(30), codextern varchar(50), codintern varchar(50), um1 varchar(20), tipserie numeric, aretg numeric, riscfiscal numeric, valoare numeric(15,2), paritate numeric, proctva numeric, nrdoclink varchar(30), denobiect varchar(200), simbolcontserv varchar(30), codaccize numeric, codtaxa1 numeric, codtaxa2 numeric, codtva numeric, denum varchar(20), gestimplicita numeric, sel numeric, codgeneral numeric, d1 numeric, d2 numeric, d3 numeric, infobcar varchar(200), codcpv varchar(30), taxcode varchar(30), codcentralizare numeric, pretpromo numeric(15,6), cantpromo numeric(15,5), indexeditabil numeric, cantlivrata numeric(15,3)')) AS v(t, cols) LOOP
    FOREACH c IN ARRAY string_to_array(d.cols, ', ') LOOP
      EXECUTE format('ALTER TABLE %I ADD COLUMN IF NOT EXISTS %s', d.t, c);
    END LOOP;
  END LOOP;
END $$;
ALTER TABLE iesiri ALTER COLUMN obs TYPE varchar(500);
ALTER TABLE iesiri1 ALTER COLUMN cant TYPE numeric(15,5), ALTER COLUMN pu TYPE numeric(15,6),
  ALTER COLUMN tva TYPE numeric(15,4);
CREATE SEQUENCE IF NOT EXISTS seq_iesiri1 START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_ieslink START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_iesprodlink START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_iesvallink START 1000;

ALTER TABLE iesvallink ADD COLUMN IF NOT EXISTS codies1 numeric, ADD COLUMN IF NOT EXISTS cant numeric(15,5);
ALTER TABLE inventar ADD COLUMN IF NOT EXISTS marire numeric, ADD COLUMN IF NOT EXISTS diminuare numeric,
  ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS expirareautoriz date;
ALTER TABLE nparcaut ADD COLUMN IF NOT EXISTS masau numeric;
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS codcategartti numeric;
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS platapeloc numeric DEFAULT 0;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codcomanda numeric;

-- Working tables: header and lines by position (the lines as loaded too), the rest by the columns the module reads.
DO $$
DECLARE
  d record;
  c text;
  cols text;
  t text;
BEGIN
  FOR d IN SELECT * FROM (VALUES
    ('tmp_iesiri', 'iesiri', 'codies numeric, tipdoc numeric, anulat numeric, blocat numeric, operat numeric, prefixdoc varchar(10), carnetdoc numeric, nrdoc varchar(20), datadoc date, partener numeric, nraviz varchar(30), initializari numeric, valdoc numeric(15,2), tvadoc numeric(15,2), valmonetar numeric(15,2), tvamonetar numeric(15,2), contdisc numeric, codmonetar numeric, delegat numeric, agent numeric, majorari numeric, obs varchar(500), an numeric, luna numeric, codsubunit numeric, codcontract numeric, codfiscal numeric, seriadoc varchar(10), bugetare numeric, codlocatie numeric, tipfactura numeric, codgestprod numeric, codioartintermed numeric, tiptva numeric, subunitatea numeric, bonconsum numeric, listat numeric, listatcertif numeric, nri varchar(30), codpersaprob numeric, userid numeric, datacreare timestamp, discvol numeric, moneda numeric, curs numeric, nrae varchar(30), carnetae varchar(20), tiptranzactie numeric, accize numeric(15,2), codauto numeric, rivuvi numeric, dincasa numeric, curstransf numeric, codpostretail numeric, mijltransp varchar(50), monedatransf numeric, nrtransp varchar(30), csuplimcurs numeric, codformatie numeric, custodie numeric, codcomanda numeric, codtipchelt numeric, carnetcertif numeric, nrcertif numeric, seriecertif varchar(10), exportat numeric, datalivrare date, codproiect numeric, codanaliza numeric, codcurier numeric, faraincasare numeric, codtransportator numeric, codsediulivr numeric, incoterms varchar(10), faracustodieauto numeric, tvaincasare numeric, datatvaincasare date, numedelegat varchar(100), ci_delegat varchar(30), nrauto varchar(20), exportvuz numeric, tiplivrare numeric, naturatranz numeric, emis numeric, modtransp numeric, splittva numeric, codtichet numeric, procstopaj numeric, idimport varchar(50), stadiuwms numeric, codlocatielivr numeric, codcmdavans numeric, scadentac numeric, tipsaft numeric, codtvaoss numeric, proctvaoss numeric, tipet numeric, is_etransp numeric, et_tipmediu numeric, et_status numeric, datascadenta date, zilescadenta numeric, factsimplif numeric, valvaluta numeric(15,2), codmarketplace numeric, idcomandaext varchar(50), tipcomisionar numeric, termeneimportate numeric, starerestituire numeric, nrvoucher varchar(30), valdisc3 numeric(15,2), valdisc2 numeric(15,2), et_idincarcare varchar(30), et_iddescarcare varchar(30), majorariintrod numeric, codcasa numeric, nrbon varchar(30), datacasa timestamp, codcentru numeric, tipconsumator numeric, codconttvaoss numeric, uit varchar(30)'),
    ('tmp_iesiri1', 'iesiri1', 'codies1 numeric, codies numeric, indexlocal numeric, tiplinie varchar(1), umsec numeric, contserviciu numeric, gestact numeric, codobiect numeric, pretorig numeric, pu numeric(15,6), cant numeric(15,5), tva numeric(15,4), restfact numeric(15,4), addim numeric(15,4), procdisc numeric(15,4), coefdiscmaj numeric, garantie numeric, staresosire numeric, codmifix numeric, codobligstorno numeric, cursfacturaavans numeric, restimbmf numeric(15,4), obs varchar(200), codcontract1 numeric, codutilaj numeric, contdiscount numeric, codobligmajorat numeric, mifix numeric, codioartcust numeric, codauto numeric, codliniedocimp numeric, codlink numeric, tipdocimp numeric, codies1storno numeric, custodieintrare numeric, cantitate numeric(15,3), pret numeric(15,4), userid numeric, an numeric, luna numeric, codoferta1 numeric, codpromo1 numeric, codcentru numeric, pretlista numeric(15,6), catpret numeric, pretminim numeric(15,6), termenlivrare date, codcomanda1 numeric, cadou numeric, codcmdint1 numeric, codanalizanod numeric, codlocatie numeric, pretum1 numeric(15,6), cantum1 numeric(15,5), cantum2 numeric(15,5), relatieum1 numeric, valdiscpret numeric(15,4), adaosmin numeric, codtichet numeric, tipcadou numeric, codpromocadou numeric, valdisc numeric(15,4), tvadisc numeric(15,4), codies1link numeric, nrcertif varchar(50), tg date, serielot varchar(200), masa numeric, volum numeric, codvamal varchar(30), codextern varchar(50), codintern varchar(50), um1 varchar(20), tipserie numeric, aretg numeric, riscfiscal numeric, valoare numeric(15,2), paritate numeric, proctva numeric, nrdoclink varchar(30), denobiect varchar(200), simbolcontserv varchar(30), codaccize numeric, codtaxa1 numeric, codtaxa2 numeric, codtva numeric, denum varchar(20), gestimplicita numeric, sel numeric, codgeneral numeric, d1 numeric, d2 numeric, d3 numeric, infobcar varchar(200), codcpv varchar(30), taxcode varchar(30), codcentralizare numeric, pretpromo numeric(15,6), cantpromo numeric(15,5), indexeditabil numeric, cantlivrata numeric(15,3)'),
    ('iesiri1_man', 'iesiri1', 'codies1 numeric, codies numeric, indexlocal numeric, tiplinie varchar(1), umsec numeric, contserviciu numeric, gestact numeric, codobiect numeric, pretorig numeric, pu numeric(15,6), cant numeric(15,5), tva numeric(15,4), restfact numeric(15,4), addim numeric(15,4), procdisc numeric(15,4), coefdiscmaj numeric, garantie numeric, staresosire numeric, codmifix numeric, codobligstorno numeric, cursfacturaavans numeric, restimbmf numeric(15,4), obs varchar(200), codcontract1 numeric, codutilaj numeric, contdiscount numeric, codobligmajorat numeric, mifix numeric, codioartcust numeric, codauto numeric, codliniedocimp numeric, codlink numeric, tipdocimp numeric, codies1storno numeric, custodieintrare numeric, cantitate numeric(15,3), pret numeric(15,4), userid numeric, an numeric, luna numeric, codoferta1 numeric, codpromo1 numeric, codcentru numeric, pretlista numeric(15,6), catpret numeric, pretminim numeric(15,6), termenlivrare date, codcomanda1 numeric, cadou numeric, codcmdint1 numeric, codanalizanod numeric, codlocatie numeric, pretum1 numeric(15,6), cantum1 numeric(15,5), cantum2 numeric(15,5), relatieum1 numeric, valdiscpret numeric(15,4), adaosmin numeric, codtichet numeric, tipcadou numeric, codpromocadou numeric, valdisc numeric(15,4), tvadisc numeric(15,4), codies1link numeric, nrcertif varchar(50), tg date, serielot varchar(200), masa numeric, volum numeric, codvamal varchar(30), codextern varchar(50), codintern varchar(50), um1 varchar(20), tipserie numeric, aretg numeric, riscfiscal numeric, valoare numeric(15,2), paritate numeric, proctva numeric, nrdoclink varchar(30), denobiect varchar(200), simbolcontserv varchar(30), codaccize numeric, codtaxa1 numeric, codtaxa2 numeric, codtva numeric, denum varchar(20), gestimplicita numeric, sel numeric, codgeneral numeric, d1 numeric, d2 numeric, d3 numeric, infobcar varchar(200), codcpv varchar(30), taxcode varchar(30), codcentralizare numeric, pretpromo numeric(15,6), cantpromo numeric(15,5), indexeditabil numeric, cantlivrata numeric(15,3)'),
    ('tmp_iesprodlink', 'iesprodlink', 'codiesprodlink numeric, codies1 numeric, codcmdprodmat numeric, cant numeric(15,5), codliniecomanda numeric'),
    ('tmp_iesprodlink_initial', 'iesprodlink', 'codiesprodlink numeric, codies1 numeric, codcmdprodmat numeric, cant numeric(15,5), codliniecomanda numeric'),
    ('tmp_iesvallink', 'iesvallink', 'codies1 numeric, codlivr1 numeric, cant numeric(15,5), valoare numeric'),
    ('tmp_iesvallink_initial', 'iesvallink', 'codies1 numeric, codlivr1 numeric, cant numeric(15,5), valoare numeric'),
    ('tmp_pachetelink', NULL, 'codies1 numeric, codpachet numeric, cant numeric(15,5)'),
    ('tmp_pachetelink_initial', NULL, 'codies1 numeric, codpachet numeric, cant numeric(15,5)'),
    ('tmp_pacheteobjlink', NULL, 'codies1 numeric, codpachetobj numeric, cant numeric(15,5)'),
    ('tmp_modplata2', NULL, 'codmodplataies numeric, codies numeric, tipplata numeric, valoare numeric(15,2)'),
    ('tmp_tvamonetar', NULL, 'codies numeric, proctva numeric, valoare numeric(15,2), tva numeric(15,2)'),
    ('tmp_monetarlink', NULL, 'codies numeric, codbon numeric'),
    ('tmp_cmdavans', NULL, 'codcomanda numeric, codies numeric, valoare numeric(15,2)'),
    ('tmp_iespuncte', NULL, 'codies numeric, puncte numeric'),
    ('tmp_nirstoc_initial', NULL, 'codnirstoc numeric, codnir numeric, cantnir numeric(15,5), rest numeric(15,5)'),
    ('tmp_iesiriext', NULL, 'codiesiriext numeric, codies numeric'),
    ('tmp_iesiri1ext', NULL, 'codiesiri1ext numeric, codies1 numeric'),
    ('tmp_monetarext', NULL, 'codmonetarext numeric, codies numeric'),
    ('tmp_monetar1ext', NULL, 'codmonetar1ext numeric, codies1 numeric'),
    ('tmp_bonconsext', NULL, 'codbonconsext numeric, codies numeric'),
    ('tmp_boncons1ext', NULL, 'codboncons1ext numeric, codies1 numeric'),
    ('tmp_diminext', NULL, 'coddiminext numeric, codies numeric'),
    ('tmp_dimin1ext', NULL, 'coddimin1ext numeric, codies1 numeric'),
    ('tmp_maririext', NULL, 'codmaririext numeric, codies numeric'),
    ('tmp_mariri1ext', NULL, 'codmariri1ext numeric, codies1 numeric'),
    ('tmp_iessub', NULL, 'codiessub numeric, codies numeric'),
    ('tmp_ies1sub', NULL, 'codies1sub numeric, codies1 numeric'),
    ('tmp_iesbf', NULL, 'codiesbf numeric, codies numeric'),
    ('tmp_ies1bf', NULL, 'codies1bf numeric, codies1 numeric')
  ) AS v(nume, firma, coloane) LOOP
    cols := NULL;
    FOREACH c IN ARRAY string_to_array(d.coloane, ', ') LOOP
      t := NULL;
      IF d.firma IS NOT NULL THEN
        SELECT format_type(a.atttypid, a.atttypmod) || COALESCE(' DEFAULT ' || pg_get_expr(e.adbin, e.adrelid), '')
          INTO t FROM pg_attribute a LEFT JOIN pg_attrdef e ON e.adrelid = a.attrelid AND e.adnum = a.attnum
         WHERE a.attrelid = to_regclass(current_schema() || '.' || d.firma) AND a.attname = split_part(c, ' ', 1)
           AND a.attnum > 0 AND NOT a.attisdropped;
      END IF;
      cols := COALESCE(cols || ', ', '') || CASE WHEN t IS NULL THEN c ELSE split_part(c, ' ', 1) || ' ' || t END;
    END LOOP;
    INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES (d.nume, NULL, cols)
    ON CONFLICT (nume) DO UPDATE SET baza = NULL, coloane = EXCLUDED.coloane;
  END LOOP;
END $$;

-- The working tables of one output document, emptied (the header's clear-all procedure).
CREATE FUNCTION pkg_iesiri_empty_iesiri_temptables() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- a table not made yet is made, empty
  PERFORM qlv_goleste_lucru(ARRAY['tmp_iesiri', 'tmp_iesiri1', 'iesiri1_man', 'tmp_livr', 'tmp_livr1',
                                  'tmp_livr1_initial', 'tmp_livrtot', 'tmp_livrval', 'tmp_ieslink',
                                  'tmp_ieslink_initial', 'tmp_iesprodlink', 'tmp_iesprodlink_initial',
                                  'tmp_iesvallink', 'tmp_iesvallink_initial', 'tmp_pachetelink',
                                  'tmp_pachetelink_initial', 'tmp_pacheteobjlink', 'tmp_general', 'tmp_obligpif',
                                  'tmp_obligpif_initial', 'tmp_stingere', 'tmp_stingere_initial', 'tmp_iopartdoc',
                                  'tmp_jurnal', 'tmp_jurnal1', 'tmp_rulaj', 'tmp_moduriplati', 'tmp_modplata2',
                                  'tmp_iesdisc', 'tmp_discmonetar', 'tmp_tvamonetar', 'tmp_monetarlink',
                                  'tmp_cmdavans', 'tmp_iespuncte', 'tmp_dezasamblari', 'tmp_nir', 'tmp_nirstoc',
                                  'tmp_nirser', 'tmp_nirstoc1', 'tmp_nirstoc_initial', 'tmp_iesiriext',
                                  'tmp_iesiri1ext', 'tmp_monetarext', 'tmp_monetar1ext', 'tmp_bonconsext',
                                  'tmp_boncons1ext', 'tmp_diminext', 'tmp_dimin1ext', 'tmp_maririext',
                                  'tmp_mariri1ext', 'tmp_iessub', 'tmp_ies1sub', 'tmp_iesbf',
                                  'tmp_ies1bf']::varchar[]);
END $$;

-- Loads output document pcod into the session's working tables: header, lines (and as loaded), their links,
-- the deliveries with their totals and rows (and as loaded) and its obligations.
CREATE FUNCTION pkg_iesiri_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_iesiri_empty_iesiri_temptables();
  PERFORM pkg_intrari_incarca('tmp_iesiri', 'iesiri', 'f.codies = $1', pcod);
  PERFORM pkg_intrari_incarca('tmp_iesiri1', 'iesiri1', 'f.codies = $1', pcod);
  UPDATE pg_temp.tmp_iesiri1 t SET denobiect = o.denumire FROM nartobj o WHERE o.codobiect = t.codobiect;
  INSERT INTO pg_temp.iesiri1_man SELECT * FROM pg_temp.tmp_iesiri1;
  PERFORM pkg_intrari_incarca('tmp_ieslink', 'ieslink',
                              'f.codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = $1)', pcod);
  INSERT INTO pg_temp.tmp_ieslink_initial SELECT * FROM pg_temp.tmp_ieslink;
  PERFORM pkg_intrari_incarca('tmp_iesprodlink', 'iesprodlink',
                              'f.codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = $1)', pcod);
  INSERT INTO pg_temp.tmp_iesprodlink_initial SELECT * FROM pg_temp.tmp_iesprodlink;
  PERFORM pkg_intrari_incarca('tmp_iesvallink', 'iesvallink',
                              'f.codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = $1)', pcod);
  INSERT INTO pg_temp.tmp_iesvallink_initial SELECT * FROM pg_temp.tmp_iesvallink;
  PERFORM pkg_intrari_incarca('tmp_livr', 'livr', 'f.codies = $1', pcod);
  PERFORM pkg_intrari_incarca('tmp_livrtot', 'livrtot', 'f.codlivr IN (SELECT codlivr FROM pg_temp.tmp_livr)', pcod);
  PERFORM pkg_intrari_incarca('tmp_livr1', 'livr1', 'f.codlivr IN (SELECT codlivr FROM pg_temp.tmp_livr)', pcod);
  INSERT INTO pg_temp.tmp_livr1_initial SELECT * FROM pg_temp.tmp_livr1;
  PERFORM qlv_oblig_document_citeste((SELECT tipdoc FROM iesiri WHERE codies = pcod), pcod);
END $$;

-- A new document: one blank header (code 0 until it is posted) over empty working tables.
CREATE FUNCTION pkg_iesiri_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_iesiri_empty_iesiri_temptables();
  INSERT INTO pg_temp.tmp_iesiri (codies) VALUES (0);
END $$;

CREATE FUNCTION pkg_iesiri_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM iesiri WHERE codies = pcod FOR UPDATE NOWAIT;
  -- nor while another session has it open in its window
  PERFORM qlv_refuza_doceditat('IESIRI', pcod);
END $$;

-- Writes the header, lines, links, deliveries and obligations of the working tables back; precid gets the document's code.
-- Rows still carrying a temporary key (0, negative or none) are new, and so is a line whose code another document
-- holds (a document taken over from a workstation). It replaces the workstation's header-and-lines save.
DROP FUNCTION IF EXISTS pkg_iesiri_sp_postrecords(numeric, numeric);
CREATE FUNCTION pkg_iesiri_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  id numeric;
  nou numeric;
  c text;
  t text;
  r record;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_iesiri;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in TMP_IESIRI)', n));
  END IF;
  SELECT codies INTO id FROM pg_temp.tmp_iesiri;
  -- a header without value or workstation mark is one of value 0
  UPDATE pg_temp.tmp_iesiri SET valdoc = COALESCE(valdoc, 0), rivuvi = COALESCE(rivuvi, 0);
  c := pkg_intrari_coloane_comune('tmp_iesiri', 'iesiri');
  IF pnew = 1 OR COALESCE(id, 0) <= 0 THEN
    id := nextval('seq_iesiri_cod');
    UPDATE pg_temp.tmp_iesiri SET codies = id, userid = COALESCE(userid, qlv_get_global('USERID')::numeric);
    EXECUTE format('INSERT INTO iesiri (%s) SELECT %s FROM pg_temp.tmp_iesiri', c, c);
  ELSE
    EXECUTE format('UPDATE iesiri f SET (%s) = (SELECT %s FROM pg_temp.tmp_iesiri) WHERE f.codies = $1', c, c)
      USING id;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 0 THEN
      PERFORM qlv_eroare(format('Documentul %s nu mai exista', id));
    END IF;
  END IF;
  -- new lines take their codes; what points at a line by its temporary code follows it
  FOR r IN SELECT DISTINCT t.codies1 FROM pg_temp.tmp_iesiri1 t
            WHERE t.codies1 <= 0 OR EXISTS (SELECT 1 FROM iesiri1 x WHERE x.codies1 = t.codies1 AND x.codies <> id) LOOP
    nou := nextval('seq_iesiri1');
    UPDATE pg_temp.tmp_iesiri1 SET codies1 = nou WHERE codies1 = r.codies1;
    UPDATE pg_temp.tmp_ieslink SET codies1 = nou WHERE codies1 = r.codies1;
    UPDATE pg_temp.tmp_iesprodlink SET codies1 = nou WHERE codies1 = r.codies1;
    UPDATE pg_temp.tmp_iesvallink SET codies1 = nou WHERE codies1 = r.codies1;
    UPDATE pg_temp.tmp_livr1 SET codies1 = nou WHERE codies1 = r.codies1;
    UPDATE pg_temp.tmp_livrtot SET indexmaster = nou WHERE indexmaster = r.codies1;
  END LOOP;
  UPDATE pg_temp.tmp_iesiri1 SET codies1 = nextval('seq_iesiri1') WHERE codies1 IS NULL;
  UPDATE pg_temp.tmp_iesiri1 SET codies = id;
  -- the links and deliveries are the working tables' rows: the firm's are written anew
  DELETE FROM ieslink WHERE codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = id);
  DELETE FROM iesprodlink WHERE codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = id);
  DELETE FROM iesvallink WHERE codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = id);
  DELETE FROM livr WHERE codies = id;
  DELETE FROM iesiri1 d WHERE d.codies = id
     AND NOT EXISTS (SELECT 1 FROM pg_temp.tmp_iesiri1 t WHERE t.codies1 = d.codies1);
  c := pkg_intrari_coloane_comune('tmp_iesiri1', 'iesiri1');
  PERFORM qlv_executa_pastrat(format('UPDATE iesiri1 f SET (%s) = (SELECT %s FROM pg_temp.tmp_iesiri1 t '
                                     'WHERE t.codies1 = f.codies1) WHERE f.codies = $1 AND EXISTS '
                                     '(SELECT 1 FROM pg_temp.tmp_iesiri1 t WHERE t.codies1 = f.codies1)', c, c), id);
  PERFORM qlv_executa_pastrat(format('INSERT INTO iesiri1 (%s) SELECT %s FROM pg_temp.tmp_iesiri1 t '
                                     'WHERE NOT EXISTS (SELECT 1 FROM iesiri1 d WHERE d.codies1 = t.codies1)', c, c),
                              NULL);
  FOREACH t IN ARRAY ARRAY['ieslink', 'iesprodlink', 'iesvallink'] LOOP
    -- the link's own key is always a new one
    c := array_to_string(array_remove(string_to_array(pkg_intrari_coloane_comune('tmp_' || t, t), ', '), 'cod' || t),
                         ', ');
    PERFORM qlv_executa_pastrat(format('INSERT INTO %1$I (%2$I, %3$s) SELECT nextval(%4$L), %3$s FROM pg_temp.%5$I x '
                                       'WHERE x.codies1 IN (SELECT codies1 FROM pg_temp.tmp_iesiri1)',
                                       t, 'cod' || t, c, 'seq_' || t, 'tmp_' || t), NULL);
  END LOOP;
  FOR r IN SELECT DISTINCT codlivr FROM pg_temp.tmp_livr WHERE COALESCE(codlivr, 0) <= 0 LOOP
    nou := nextval('seq_livr');
    UPDATE pg_temp.tmp_livr SET codlivr = nou WHERE codlivr IS NOT DISTINCT FROM r.codlivr;
    UPDATE pg_temp.tmp_livrtot SET codlivr = nou WHERE codlivr IS NOT DISTINCT FROM r.codlivr;
    UPDATE pg_temp.tmp_livr1 SET codlivr = nou WHERE codlivr IS NOT DISTINCT FROM r.codlivr;
  END LOOP;
  UPDATE pg_temp.tmp_livr SET codies = id;
  UPDATE pg_temp.tmp_livrtot SET codlivrtot = nextval('seq_livrtot') WHERE COALESCE(codlivrtot, 0) <= 0;
  UPDATE pg_temp.tmp_livr1 SET codlivr1 = nextval('seq_livr1') WHERE COALESCE(codlivr1, 0) <= 0;
  FOREACH t IN ARRAY ARRAY['livr', 'livrtot', 'livr1'] LOOP
    c := pkg_intrari_coloane_comune('tmp_' || t, t);
    PERFORM qlv_executa_pastrat(format('INSERT INTO %I (%s) SELECT %s FROM pg_temp.%I', t, c, c, 'tmp_' || t), NULL);
  END LOOP;
  PERFORM qlv_oblig_document_scrie((SELECT tipdoc FROM pg_temp.tmp_iesiri), id);
  PERFORM qlv_jurnal_document_scrie((SELECT tipdoc FROM pg_temp.tmp_iesiri), id);
  precid := id;
END $$;

CREATE FUNCTION pkg_iesiri_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- refused first while another document settled its obligations
  PERFORM qlv_oblig_document_sterge((SELECT tipdoc FROM iesiri WHERE codies = pcod), pcod);
  DELETE FROM ieslink WHERE codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = pcod);
  DELETE FROM iesprodlink WHERE codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = pcod);
  DELETE FROM iesvallink WHERE codies1 IN (SELECT codies1 FROM iesiri1 WHERE codies = pcod);
  DELETE FROM livr WHERE codies = pcod;
  DELETE FROM iesiri1 WHERE codies = pcod;
  PERFORM qlv_jurnal_document_sterge((SELECT tipdoc FROM iesiri WHERE codies = pcod), pcod);
  DELETE FROM iesiri WHERE codies = pcod;
END $$;

-- The inventory a stock decrease or increase belongs to: its code, -1 when that inventory is blocked, -2 when
-- more than one inventory claims the document, 0 when none.
CREATE FUNCTION pkg_inventar_getcodinventar(quelvar_result INOUT numeric, pcodies INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
BEGIN
  SELECT count(*) INTO n FROM inventar WHERE marire = pcodies OR diminuare = pcodies;
  IF n > 1 THEN
    quelvar_result := -2;
  ELSIF n = 0 THEN
    quelvar_result := 0;
  ELSE
    SELECT CASE WHEN COALESCE(blocat, 0) = 1 THEN -1 ELSE codinventar END INTO quelvar_result
      FROM inventar WHERE marire = pcodies OR diminuare = pcodies;
  END IF;
END $$;

-- Every output document by type and code (the view the document layer opens one through), and the browse
-- views of each kind.
CREATE VIEW v_lista_iesiri AS
  SELECT i.codies, i.tipdoc, i.prefixdoc, i.seriadoc, i.nrdoc, i.datadoc, i.partener, p.den_part, i.valdoc,
         i.tvadoc, i.an, i.luna, i.anulat, i.blocat, i.operat, i.subunitatea, i.userid
    FROM iesiri i LEFT JOIN npart p ON p.codpart = i.partener;
CREATE VIEW v_iesiri_fact AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc = 19;
CREATE VIEW v_iesiri_in_rosu AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc = 19 AND l.valdoc < 0;
CREATE VIEW v_diminuari AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc IN (14, 15);
CREATE VIEW v_lista_mariri_dimin AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc IN (14, 15);
CREATE VIEW v_iesiri_valuta AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc = 22;
CREATE VIEW v_iesiri_subunit AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc = 23;
CREATE VIEW v_ies_subunit_imp AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc = 23;
CREATE VIEW v_iesiri_consum AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc = 24;
CREATE VIEW v_iesiri_ae AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc = 20;
CREATE VIEW v_iesiri_factaviz AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc = 26;
CREATE VIEW v_iesiri_cf AS SELECT l.* FROM v_lista_iesiri l WHERE l.tipdoc = 21;
