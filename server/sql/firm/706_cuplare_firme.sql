-- Consolidation of firms: the firms coupled on a common chart of accounts with their accounts and the common chart
-- (kept here, edited through the session's working tables), the balance rows a firm exports to its balance file,
-- the table the files are cumulated into and the accounts their rows are matched to.

CREATE TABLE IF NOT EXISTS firmecuplate (
  cod numeric PRIMARY KEY,
  id varchar(100) NOT NULL,
  cuplata numeric NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX IF NOT EXISTS firmecuplate_id_uk ON firmecuplate (upper(id));

-- The first four columns are the row's keys: the common-chart generation copies an account from the fifth on.
CREATE TABLE IF NOT EXISTS ncontfirmecupl (
  codunic numeric PRIMARY KEY,
  codfirmacupl numeric NOT NULL REFERENCES firmecuplate,
  codcont numeric NOT NULL,
  codcontcomun numeric DEFAULT 0,
  simbol varchar(30),
  den_cont varchar(200),
  nivel numeric DEFAULT 1,
  tipcont numeric DEFAULT 0,
  vizibilbalanta numeric DEFAULT 1,
  nranalitice numeric DEFAULT 0,
  codparinte numeric DEFAULT 0,
  simbolcontcomun varchar(30),
  legaturainvalida numeric DEFAULT 0,
  UNIQUE (codfirmacupl, codcont)
);

CREATE TABLE IF NOT EXISTS ncontcomun (
  codcont numeric PRIMARY KEY,
  simbol varchar(30) NOT NULL,
  den_cont varchar(50),
  nivel numeric DEFAULT 1,
  tipcont numeric DEFAULT 0,
  vizibilbalanta numeric DEFAULT 1,
  nranalitice numeric DEFAULT 0,
  codparinte numeric DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ncontcomun_simbol_uk ON ncontcomun (simbol);

CREATE SEQUENCE IF NOT EXISTS seq_cuplare_firme;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_firmecuplate', 'firmecuplate', NULL),
  ('tmp_ncontfirmecupl', 'ncontfirmecupl', NULL),
  ('tmp_ncontcomun', 'ncontcomun', NULL)
ON CONFLICT DO NOTHING;

-- The session's working tables from the permanent ones.
CREATE OR REPLACE FUNCTION pkg_cuplare_firme_sp_getdata() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_firmecuplate');
  CALL create_qlv_temp('tmp_ncontfirmecupl');
  CALL create_qlv_temp('tmp_ncontcomun');
  DELETE FROM pg_temp.tmp_firmecuplate;
  DELETE FROM pg_temp.tmp_ncontfirmecupl;
  DELETE FROM pg_temp.tmp_ncontcomun;
  INSERT INTO pg_temp.tmp_firmecuplate SELECT * FROM firmecuplate;
  INSERT INTO pg_temp.tmp_ncontfirmecupl SELECT * FROM ncontfirmecupl;
  INSERT INTO pg_temp.tmp_ncontcomun SELECT * FROM ncontcomun;
END $$;

-- The working tables written back. Saves of the coupling are serialised: the last one writes the common chart
-- and the accounts of the firms it holds; a firm another session added meanwhile keeps its code and accounts, whose
-- links to common accounts that are gone are cleared. Negative codes of new rows become permanent, every reference
-- following them; a new firm whose identifier was saved meanwhile takes that firm's code.
CREATE OR REPLACE FUNCTION pkg_cuplare_firme_sp_postdata() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  LOCK TABLE firmecuplate IN SHARE ROW EXCLUSIVE MODE;
  CALL create_qlv_temp('tmp_firmecuplate');
  CALL create_qlv_temp('tmp_ncontfirmecupl');
  CALL create_qlv_temp('tmp_ncontcomun');
  IF EXISTS (SELECT 1 FROM pg_temp.tmp_firmecuplate WHERE COALESCE(trim(id), '') = '' OR cod IS NULL) THEN
    PERFORM qlv_eroare('Firma cuplata fara cod sau identificator');
  END IF;
  IF EXISTS (SELECT 1 FROM pg_temp.tmp_ncontcomun GROUP BY trim(simbol) HAVING count(*) > 1)
     OR EXISTS (SELECT 1 FROM pg_temp.tmp_ncontcomun WHERE COALESCE(trim(simbol), '') = '') THEN
    PERFORM qlv_eroare('Planul de conturi comun are simboluri goale sau repetate');
  END IF;

  CREATE TEMP TABLE IF NOT EXISTS cupl_map_firma (vechi numeric PRIMARY KEY, nou numeric) ON COMMIT DROP;
  DELETE FROM cupl_map_firma;
  INSERT INTO cupl_map_firma
  SELECT t.cod, COALESCE((SELECT f.cod FROM firmecuplate f WHERE upper(f.id) = upper(trim(t.id))),
                         CASE WHEN t.cod > 0 THEN t.cod ELSE nextval('seq_cuplare_firme') END)
    FROM pg_temp.tmp_firmecuplate t;
  INSERT INTO firmecuplate (cod, id, cuplata)
  SELECT m.nou, upper(trim(t.id)), COALESCE(t.cuplata, 1)
    FROM pg_temp.tmp_firmecuplate t JOIN cupl_map_firma m ON m.vechi = t.cod
  ON CONFLICT (cod) DO UPDATE SET cuplata = EXCLUDED.cuplata;

  CREATE TEMP TABLE IF NOT EXISTS cupl_map_comun (vechi numeric PRIMARY KEY, nou numeric) ON COMMIT DROP;
  DELETE FROM cupl_map_comun;
  INSERT INTO cupl_map_comun
  SELECT codcont, CASE WHEN codcont > 0 THEN codcont ELSE nextval('seq_cuplare_firme') END
    FROM pg_temp.tmp_ncontcomun;
  DELETE FROM ncontcomun;
  INSERT INTO ncontcomun (codcont, simbol, den_cont, nivel, tipcont, vizibilbalanta, nranalitice, codparinte)
  SELECT m.nou, trim(c.simbol), c.den_cont, c.nivel, c.tipcont, c.vizibilbalanta, c.nranalitice,
         COALESCE((SELECT p.nou FROM cupl_map_comun p WHERE p.vechi = c.codparinte AND c.codparinte <> 0), 0)
    FROM pg_temp.tmp_ncontcomun c JOIN cupl_map_comun m ON m.vechi = c.codcont;

  DELETE FROM ncontfirmecupl WHERE codfirmacupl IN (SELECT nou FROM cupl_map_firma);
  INSERT INTO ncontfirmecupl (codunic, codfirmacupl, codcont, codcontcomun, simbol, den_cont, nivel, tipcont,
                              vizibilbalanta, nranalitice, codparinte, simbolcontcomun, legaturainvalida)
  SELECT nextval('seq_cuplare_firme'), f.nou, a.codcont, COALESCE(c.nou, 0), a.simbol, a.den_cont, a.nivel,
         a.tipcont, a.vizibilbalanta, a.nranalitice, a.codparinte,
         CASE WHEN c.nou IS NULL THEN NULL ELSE a.simbolcontcomun END,
         CASE WHEN c.nou IS NULL THEN 0 ELSE COALESCE(a.legaturainvalida, 0) END
    FROM pg_temp.tmp_ncontfirmecupl a
    JOIN cupl_map_firma f ON f.vechi = a.codfirmacupl
    LEFT JOIN cupl_map_comun c ON c.vechi = a.codcontcomun AND a.codcontcomun <> 0;
  UPDATE ncontfirmecupl a SET codcontcomun = 0, simbolcontcomun = NULL, legaturainvalida = 0
   WHERE a.codcontcomun <> 0 AND NOT EXISTS (SELECT 1 FROM ncontcomun c WHERE c.codcont = a.codcontcomun);

  PERFORM pkg_cuplare_firme_sp_getdata();
END $$;

-- The cumulated trial balance. The client relies on the positions of the first 43 columns (0 analytic symbol,
-- 1-4 class, type, synthetic flag, level, 5-36 lei and currency of 16 amounts, 37 synthetic symbol, 38 account
-- code, 42 marker); the coupling reads the account attributes by name.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES ('tmp_list_balcumul', NULL,
  'simbol varchar(30), clasa numeric, tipcont numeric, balsint numeric, nivel numeric, '
  'soldid numeric(18,2), soldid_v numeric(18,2), soldic numeric(18,2), soldic_v numeric(18,2), '
  'rulajpd numeric(18,2), rulajpd_v numeric(18,2), rulajpc numeric(18,2), rulajpc_v numeric(18,2), '
  'rulajd numeric(18,2), rulajd_v numeric(18,2), rulajc numeric(18,2), rulajc_v numeric(18,2), '
  'rulajcd numeric(18,2), rulajcd_v numeric(18,2), rulajcc numeric(18,2), rulajcc_v numeric(18,2), '
  'totalcd numeric(18,2), totalcd_v numeric(18,2), totalcc numeric(18,2), totalcc_v numeric(18,2), '
  'soldfd numeric(18,2), soldfd_v numeric(18,2), soldfc numeric(18,2), soldfc_v numeric(18,2), '
  'soldiifrsd numeric(18,2), soldiifrsd_v numeric(18,2), soldiifrsc numeric(18,2), soldiifrsc_v numeric(18,2), '
  'soldfifrsd numeric(18,2), soldfifrsd_v numeric(18,2), soldfifrsc numeric(18,2), soldfifrsc_v numeric(18,2), '
  'simbolsint varchar(30), codcont numeric, den_cont varchar(200), vizibilbalanta numeric, nranalitice numeric, '
  'exclus numeric, codparinte numeric')
ON CONFLICT DO NOTHING;

-- The current firm's balance of the working month, with the options of SETPARAMS, into TMP_LIST_BALCUMUL: every
-- posting account of the main chart (no analytics: the cumulation matches those) that has a balance, computed from
-- its opening balance and the journal, lei and currency side by side; at subunit level the session's
-- subunit, else the firm's subunits summed. The synthetic symbol is the nearest account up the tree shown in the
-- synthetic balance, else the account's own.
CREATE OR REPLACE FUNCTION pkg_list_base_balanta_actualizeaza_tmp_balcumul() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  pan numeric := COALESCE(qlv_get_global('ANLUCRU')::numeric, 0);
  pluna numeric := COALESCE(qlv_get_global('LUNALUCRU')::numeric, 0);
  sub boolean := COALESCE(qlv_get_global('BAL_SUBUNITATI'), '0') = '1';
  codsub numeric := COALESCE(NULLIF(qlv_get_global('SUBUNITATE'), '')::numeric, 1);
  clase varchar := replace(COALESCE(qlv_get_global('BAL_CLASE'), ''), ' ', '');
BEGIN
  CALL create_qlv_temp('tmp_list_balcumul');
  DELETE FROM pg_temp.tmp_list_balcumul;
  INSERT INTO pg_temp.tmp_list_balcumul
  WITH b AS (
    SELECT 0 AS valuta, s.* FROM qlv_tb_balanta(pan, pluna, 1, 0, CASE WHEN sub THEN ARRAY[codsub] END, '', 0) s
     WHERE s.frunza = 1
    UNION ALL
    SELECT 1, s.* FROM qlv_tb_balanta(pan, pluna, 1, 1, CASE WHEN sub THEN ARRAY[codsub] END, '', 0) s
     WHERE s.frunza = 1),
  b2 AS (
    SELECT b.simbol, b.valuta, b.soldid, b.soldic, b.rulajpd, b.rulajpc, b.rulajd, b.rulajc,
           b.rulajpd + b.rulajd AS rulajcd, b.rulajpc + b.rulajc AS rulajcc, b.soldid + b.rulajpd + b.rulajd AS totalcd,
           b.soldic + b.rulajpc + b.rulajc AS totalcc, b.soldfd, b.soldfc, b.soldiifrsd, b.soldiifrsc, b.soldfifrsd,
           b.soldfifrsc
      FROM b)
  SELECT n.simbol, n.clasa, n.tipcont, n.balantasintetica, n.nivel,
         COALESCE(l.soldid, 0), COALESCE(v.soldid, 0), COALESCE(l.soldic, 0), COALESCE(v.soldic, 0),
         COALESCE(l.rulajpd, 0), COALESCE(v.rulajpd, 0), COALESCE(l.rulajpc, 0), COALESCE(v.rulajpc, 0),
         COALESCE(l.rulajd, 0), COALESCE(v.rulajd, 0), COALESCE(l.rulajc, 0), COALESCE(v.rulajc, 0),
         COALESCE(l.rulajcd, 0), COALESCE(v.rulajcd, 0), COALESCE(l.rulajcc, 0), COALESCE(v.rulajcc, 0),
         COALESCE(l.totalcd, 0), COALESCE(v.totalcd, 0), COALESCE(l.totalcc, 0), COALESCE(v.totalcc, 0),
         COALESCE(l.soldfd, 0), COALESCE(v.soldfd, 0), COALESCE(l.soldfc, 0), COALESCE(v.soldfc, 0),
         COALESCE(l.soldiifrsd, 0), COALESCE(v.soldiifrsd, 0), COALESCE(l.soldiifrsc, 0),
         COALESCE(v.soldiifrsc, 0), COALESCE(l.soldfifrsd, 0), COALESCE(v.soldfifrsd, 0),
         COALESCE(l.soldfifrsc, 0), COALESCE(v.soldfifrsc, 0),
         COALESCE(ps.simbol, n.simbol), n.codcont, n.denumire, n.vizibilbalanta,
         (SELECT count(*) FROM ncont f WHERE f.codparinte = n.codcont AND n.codcont <> 0), 0,
         COALESCE(n.codparinte, 0)
    FROM ncont n
    LEFT JOIN b2 l ON l.simbol = n.simbol AND l.valuta = 0
    LEFT JOIN b2 v ON v.simbol = n.simbol AND v.valuta = 1
    LEFT JOIN LATERAL (
      WITH RECURSIVE a(codcont, simbol, codparinte, balsint, d) AS (
        SELECT n.codcont, n.simbol, n.codparinte, n.balantasintetica, 0
        UNION ALL
        SELECT p.codcont, p.simbol, p.codparinte, p.balantasintetica, a.d + 1
          FROM ncont p JOIN a ON p.codcont = a.codparinte WHERE a.codparinte <> 0 AND a.d < 20)
      SELECT a.simbol FROM a WHERE a.balsint = 1 ORDER BY a.d LIMIT 1) ps ON true
   WHERE (l.simbol IS NOT NULL OR v.simbol IS NOT NULL)
     AND (length(clase) <> 1 OR left(n.simbol, 1) = clase)
   ORDER BY n.simbol;
END $$;

-- The accounts the rows of balance files are matched to, into TMP_CURSOR_PG, by position: Cont, CodFirma, CodCont,
-- then by chart (0 common, 1 main) and balance kind (0 analytic, 1 synthetic). One row per Cont and CodFirma: in
-- the common chart Cont is a coupled firm's account code (position 38 of its file).
CREATE OR REPLACE FUNCTION pkg_list_base_balanta_getconturibal() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  pplan numeric := COALESCE(qlv_get_global('BAL_PLAN')::numeric, 1);
  ptip numeric := COALESCE(qlv_get_global('BAL_TIP')::numeric, 0);
BEGIN
  -- the session's cursor table is shared by routines of several shapes: each makes its own
  DROP TABLE IF EXISTS pg_temp.tmp_cursor_pg;
  CREATE TEMP TABLE tmp_cursor_pg (cont varchar(30), codfirma numeric, codcont numeric, c4 numeric, c5 numeric,
                                   c6 numeric, c7 numeric, c8 numeric, c9 numeric);
  IF pplan = 0 THEN
    INSERT INTO pg_temp.tmp_cursor_pg (cont, codfirma, codcont, c4, c5)
    SELECT a.codcont::text, a.codfirmacupl, max(a.codcontcomun),
           max(CASE WHEN c.nranalitice > 0 THEN 1 ELSE 0 END), max(COALESCE(a.legaturainvalida, 0))
      FROM ncontfirmecupl a JOIN firmecuplate f ON f.cod = a.codfirmacupl AND f.cuplata = 1
      JOIN ncontcomun c ON c.codcont = a.codcontcomun
     GROUP BY a.codcont, a.codfirmacupl;
  ELSIF ptip = 1 THEN
    INSERT INTO pg_temp.tmp_cursor_pg (cont, codfirma, codcont, c4, c5)
    SELECT trim(n.simbol), 0, n.codcont, COALESCE(n.balantasintetica, 0),
           (SELECT count(*) FROM ncont f WHERE f.codparinte = n.codcont AND n.codcont <> 0
              AND COALESCE(f.balantasintetica, 0) = 1)
      FROM ncont n;
  ELSE
    INSERT INTO pg_temp.tmp_cursor_pg (cont, codfirma, codcont, c4, c5, c6, c7, c8, c9)
    SELECT trim(n.simbol), 0, n.codcont, n.clasa, n.tipcont, COALESCE(n.balantasintetica, 0), n.nivel,
           COALESCE(n.vizibilbalanta, 1),
           CASE WHEN EXISTS (SELECT 1 FROM ncont f WHERE f.codparinte = n.codcont AND n.codcont <> 0) THEN 0 ELSE 1 END
      FROM ncont n;
  END IF;
END $$;

-- The cumulated balance as the statements read a balance: TMP_LIST_BALCUMUL totalled by the account each row was
-- matched to (a common account in the common chart, else one of the firm's chart) into TMP_LIST_BALANTA_SEC. Lei
-- amounts for the lei balance; currency amounts at the rate of SETPARAMS for the manual rate, as they stand for the
-- statements currency.
CREATE OR REPLACE FUNCTION pkg_list_base_balanta_balcumul_in_sec() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  pplan numeric := COALESCE(qlv_get_global('BAL_PLAN')::numeric, 1);
  pvaluta numeric := COALESCE(qlv_get_global('BAL_VALUTA')::numeric, 0);
  k numeric := CASE COALESCE(qlv_get_global('BAL_VALUTA')::numeric, 0)
                 WHEN 1 THEN COALESCE(qlv_get_global('BAL_CURS')::numeric, 1) ELSE 1 END;
  c text := 'soldid, soldic, rulajpd, rulajpc, rulajd, rulajc, rulajcd, rulajcc, totalcd, totalcc, soldfd, soldfc, '
            'soldiifrsd, soldiifrsc, soldfifrsd, soldfifrsc';
BEGIN
  CALL create_qlv_temp('tmp_list_balcumul');
  CALL create_qlv_temp('tmp_list_balanta_sec');
  DELETE FROM pg_temp.tmp_list_balanta_sec;
  EXECUTE format('INSERT INTO pg_temp.tmp_list_balanta_sec (simbol, denumire, %s) '
                 'SELECT a.simbol, max(a.denumire), %s FROM pg_temp.tmp_list_balcumul b '
                 'JOIN (SELECT codcont, simbol, den_cont AS denumire FROM ncontcomun WHERE $1 = 0 '
                 '      UNION ALL SELECT codcont, simbol, denumire FROM ncont WHERE $1 <> 0) a '
                 '  ON a.codcont = b.codcont GROUP BY a.simbol',
                 c, (SELECT string_agg(format('round(sum(COALESCE(b.%I, 0)) * $2, 2)',
                                              CASE WHEN pvaluta = 0 THEN x ELSE x || '_v' END), ', ')
                       FROM unnest(string_to_array(c, ', ')) x))
    USING pplan, k;
END $$;
