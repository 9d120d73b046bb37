-- Documents made by program code: what their generators call beyond the families' own packages.

-- The links of order lines to production plans, a working table of the order generator.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_planiflink', NULL, 'codplaniflink numeric, codcomanda1 numeric, codplanifprod numeric')
ON CONFLICT (nume) DO NOTHING;

-- The firm's user extensions of outputs are tables of the firm's schema; a firm without them has nothing to check.
CREATE OR REPLACE FUNCTION pkg_iesiri_check_struct_extensie_iescl() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN NULL; END $$;
CREATE OR REPLACE FUNCTION pkg_iesiri_check_struct_extensie_monetar() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN NULL; END $$;
CREATE OR REPLACE FUNCTION pkg_iesiri_check_struct_extensie_boncons() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN NULL; END $$;

-- Customs declarations are inputs of type 5: their package keeps the inputs' working tables and records.
CREATE OR REPLACE FUNCTION pkg_dvi_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_intrari_sp_lockrecord(pcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_dvi_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_intrari_sp_gotorecord(pcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_dvi_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
BEGIN
  SELECT count(*) INTO n FROM pg_temp.tmp_intrari WHERE tipdoc = 5;
  IF n <> 1 THEN
    PERFORM qlv_eroare('Declaratia vamala nu este incarcata');
  END IF;
  SELECT r.pnew, r.precid INTO pnew, precid FROM pkg_intrari_sp_postrecords(pnew, precid) r;
END $$;

CREATE OR REPLACE FUNCTION pkg_dvi_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM intrari WHERE codintr = pcod AND tipdoc = 5) THEN
    PERFORM qlv_eroare(format('Declaratia vamala %s nu exista', pcod));
  END IF;
  PERFORM pkg_intrari_sp_deleterecord(pcod);
END $$;

-- ---- simple families: a header and its line tables, written as the working tables hold them ----

CREATE SEQUENCE IF NOT EXISTS seq_generator_doc START 500000;

-- pdetalii: 'table.key.owner column' of each line table that has a permanent table.
-- New rows (keys 0 or below, or empty) take keys; the document's old lines the working tables no longer hold go.
CREATE OR REPLACE FUNCTION qlv_generator_posteaza(pnew numeric, precid numeric, pmaster text, pcheie text,
                                                  pdetalii text[]) RETURNS numeric
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n integer;
  vechi numeric;
  id numeric;
  d text;
  p text[];
BEGIN
  EXECUTE format('SELECT count(*) FROM pg_temp.%I', 'tmp_' || pmaster) INTO n;
  IF n <> 1 THEN
    PERFORM qlv_eroare(format('Documentul nu este incarcat (%s randuri in %s)', n, upper('tmp_' || pmaster)));
  END IF;
  EXECUTE format('SELECT %I FROM pg_temp.%I', pcheie, 'tmp_' || pmaster) INTO vechi;
  IF COALESCE(vechi, 0) > 0 AND pnew <> 1 THEN
    EXECUTE format('SELECT count(*) FROM %I WHERE %I = $1', pmaster, pcheie) INTO n USING vechi;
    IF n = 0 THEN
      PERFORM qlv_eroare(format('Documentul %s nu mai exista', vechi));
    END IF;
  END IF;
  id := CASE WHEN pnew = 1 OR COALESCE(vechi, 0) <= 0 THEN nextval('seq_generator_doc') ELSE vechi END;
  EXECUTE format('UPDATE pg_temp.%I SET %I = $1', 'tmp_' || pmaster, pcheie) USING id;
  PERFORM qlv_comanda_scrie(pmaster, 'tmp_' || pmaster, pcheie);
  FOREACH d IN ARRAY pdetalii LOOP
    p := string_to_array(d, '.');
    EXECUTE format('UPDATE pg_temp.%I SET %I = $1', 'tmp_' || p[1], p[3]) USING id;
    EXECUTE format('UPDATE pg_temp.%1$I SET %2$I = nextval(''seq_generator_doc'') WHERE COALESCE(%2$I, 0) <= 0',
                   'tmp_' || p[1], p[2]);
    EXECUTE format('DELETE FROM %1$I d WHERE d.%2$I = $1 AND NOT EXISTS (SELECT 1 FROM pg_temp.%3$I t '
                   'WHERE t.%4$I = d.%4$I)', p[1], p[3], 'tmp_' || p[1], p[2]) USING id;
    PERFORM qlv_comanda_scrie(p[1], 'tmp_' || p[1], p[2]);
  END LOOP;
  RETURN id;
END $$;

-- The document and its lines into the working tables.
CREATE OR REPLACE FUNCTION qlv_generator_incarca(pid numeric, pmaster text, pcheie text, pdetalii text[])
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  d text;
  p text[];
  c text;
BEGIN
  c := pkg_intrari_coloane_comune('tmp_' || pmaster, pmaster);
  EXECUTE format('DELETE FROM pg_temp.%I', 'tmp_' || pmaster);
  EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE %I = $1', 'tmp_' || pmaster, c, c, pmaster,
                 pcheie) USING pid;
  FOREACH d IN ARRAY pdetalii LOOP
    p := string_to_array(d, '.');
    c := pkg_intrari_coloane_comune('tmp_' || p[1], p[1]);
    EXECUTE format('DELETE FROM pg_temp.%I', 'tmp_' || p[1]);
    EXECUTE format('INSERT INTO pg_temp.%I (%s) SELECT %s FROM %I WHERE %I = $1', 'tmp_' || p[1], c, c, p[1], p[3])
      USING pid;
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION qlv_generator_sterge(pid numeric, pmaster text, pcheie text, pdetalii text[])
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  d text;
  p text[];
BEGIN
  FOREACH d IN ARRAY pdetalii LOOP
    p := string_to_array(d, '.');
    EXECUTE format('DELETE FROM %I WHERE %I = $1', p[1], p[3]) USING pid;
  END LOOP;
  EXECUTE format('DELETE FROM %I WHERE %I = $1', pmaster, pcheie) USING pid;
END $$;

-- Offers: header and lines.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_oferta', 'oferta', NULL), ('tmp_oferta1', 'oferta1', NULL)
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_oferta_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN PERFORM 1 FROM oferta WHERE codoferta = pcod FOR UPDATE NOWAIT; END $$;
CREATE OR REPLACE FUNCTION pkg_oferta_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'oferta', 'codoferta', ARRAY['oferta1.codoferta1.codoferta']);
END $$;
CREATE OR REPLACE FUNCTION pkg_oferta_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_generator_posteaza(pnew, precid, 'oferta', 'codoferta', ARRAY['oferta1.codoferta1.codoferta']);
END $$;
CREATE OR REPLACE FUNCTION pkg_oferta_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_sterge(pcod, 'oferta', 'codoferta', ARRAY['oferta1.codoferta1.codoferta']);
END $$;

-- Production reports: the header, its quantities by order line and its outputs; the other tables have no permanent
-- table in this firm.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_raportp', 'raportp', NULL), ('tmp_raportp0', 'raportp0', NULL), ('tmp_raportp2', 'raportp2', NULL),
  ('tmp_raportp1', NULL, 'codraportp1 numeric, codraportp numeric, codobiect numeric, cant numeric'),
  ('tmp_raportp3', NULL, 'codraportp3 numeric, codraportp numeric, codpers numeric, ore numeric'),
  ('tmp_manprodlink', NULL, 'codmanprodlink numeric, codraportp numeric, codcmdprodman numeric')
ON CONFLICT (nume) DO NOTHING;
ALTER TABLE raportp2 ADD COLUMN IF NOT EXISTS codraportp numeric;

CREATE OR REPLACE FUNCTION pkg_raportp_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN PERFORM 1 FROM raportp WHERE codraportp = pcod FOR UPDATE NOWAIT; END $$;
CREATE OR REPLACE FUNCTION pkg_raportp_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'raportp', 'codraportp',
                                ARRAY['raportp0.codraportp0.codraportp', 'raportp2.codraportp2.codraportp']);
END $$;
-- The operation code the program sends stays in the session for the report's own checks.
CREATE OR REPLACE FUNCTION pkg_raportp_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_RAPORTP.OPERATIE', pnew::text, false);
  precid := qlv_generator_posteaza(pnew, precid, 'raportp', 'codraportp',
                                   ARRAY['raportp0.codraportp0.codraportp', 'raportp2.codraportp2.codraportp']);
END $$;
CREATE OR REPLACE FUNCTION pkg_raportp_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_sterge(pcod, 'raportp', 'codraportp',
                               ARRAY['raportp0.codraportp0.codraportp', 'raportp2.codraportp2.codraportp']);
END $$;

-- Contracts: header, linked documents and lines; the other tables have no permanent table in this firm.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_contract', 'contract', NULL), ('tmp_contract0', 'contract0', NULL), ('tmp_contract1', 'contract1', NULL),
  ('tmp_contract2', NULL, 'codcontract2 numeric, codcontract numeric, obs varchar(200)'),
  ('tmp_contractt', NULL, 'codcontractt numeric, codcontract numeric, termen date, valoare numeric'),
  ('tmp_contractv', NULL, 'codcontractv numeric, codcontract numeric, valoare numeric'),
  ('tmp_contractc', NULL, 'codcontractc numeric, codcontract numeric, codpers numeric'),
  ('tmp_contractl', NULL, 'codcontractl numeric, codcontract numeric, codlocatie numeric'),
  ('tmp_contractsedii', NULL, 'codcontractsedii numeric, codcontract numeric, codsediu numeric')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_contract_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$ BEGIN PERFORM 1 FROM contract WHERE codcontract = pcod FOR UPDATE NOWAIT; END $$;
CREATE OR REPLACE FUNCTION pkg_contract_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_incarca(pcod, 'contract', 'codcontract',
                                ARRAY['contract0.codcontract0.codcontract', 'contract1.codcontract1.codcontract']);
END $$;
CREATE OR REPLACE FUNCTION pkg_contract_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  precid := qlv_generator_posteaza(pnew, precid, 'contract', 'codcontract',
                                   ARRAY['contract0.codcontract0.codcontract', 'contract1.codcontract1.codcontract']);
END $$;
CREATE OR REPLACE FUNCTION pkg_contract_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_generator_sterge(pcod, 'contract', 'codcontract',
                               ARRAY['contract0.codcontract0.codcontract', 'contract1.codcontract1.codcontract']);
END $$;
