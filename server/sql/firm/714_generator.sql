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
