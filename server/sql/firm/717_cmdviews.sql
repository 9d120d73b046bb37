-- Browse views of the order families: the order columns their row sources read and the per-order texts of the
-- approval state, the settlement and the receiving units.

ALTER TABLE comanda ADD COLUMN IF NOT EXISTS motivinchidere varchar(250),
  ADD COLUMN IF NOT EXISTS datacreare timestamp DEFAULT now(), ADD COLUMN IF NOT EXISTS codcmdparinte numeric,
  ADD COLUMN IF NOT EXISTS codtraseulivr numeric;

-- The approval state of a document: "Aprobata" when every level asked is approved, "Respinsa" when a level
-- refused, "In curs (n/m)" while levels are pending, "Neaprobata" when nothing was decided.
CREATE OR REPLACE FUNCTION pkg_globals_stare_aprobari(quelvar_result INOUT varchar, ptipdoc INOUT numeric,
  pcoddoc INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vniv numeric;
  vaprob numeric;
  vresp numeric;
BEGIN
  SELECT COALESCE(MAX(nrniveleaprob), 0) INTO vniv FROM comanda WHERE codcomanda = pcoddoc;
  SELECT COUNT(*) FILTER (WHERE aprobat = 1), COUNT(*) FILTER (WHERE aprobat = 2) INTO vaprob, vresp
    FROM cmdaprobari WHERE codcomanda = pcoddoc;
  IF vresp > 0 THEN
    quelvar_result := 'Respinsa';
  ELSIF vaprob = 0 THEN
    quelvar_result := 'Neaprobata';
  ELSIF vaprob >= vniv THEN
    quelvar_result := 'Aprobata';
  ELSE
    quelvar_result := 'In curs (' || vaprob || '/' || vniv || ')';
  END IF;
END $$;

-- The names of the management units that receive the lines of an order, distinct, joined with ", ".
CREATE OR REPLACE FUNCTION pkg_comanda_get_gestiuni_comanda1(quelvar_result INOUT varchar, pcodcomanda INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT string_agg(DISTINCT g.den_gest, ', ' ORDER BY g.den_gest) INTO quelvar_result
    FROM comanda1 l JOIN ngest g ON g.codgest = l.gestlivrare
   WHERE l.codcomanda = pcodcomanda;
END $$;

-- How far the order's lines are settled: "Stinsa" when every accepted quantity is settled, "Partial stinsa"
-- when some is, "Nestinsa" otherwise; an order without accepted quantity gives an empty text.
CREATE OR REPLACE FUNCTION pkg_comanda_info_stingere_comanda(quelvar_result INOUT varchar, pcodcomanda INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vacc numeric;
  vrest numeric;
BEGIN
  SELECT COALESCE(SUM(ABS(cantacceptat)), 0), COALESCE(SUM(ABS(restacceptat)), 0) INTO vacc, vrest
    FROM comanda1 WHERE codcomanda = pcodcomanda;
  quelvar_result := CASE WHEN vacc = 0 THEN '' WHEN vrest = 0 THEN 'Stinsa' WHEN vrest < vacc THEN 'Partial stinsa'
                         ELSE 'Nestinsa' END;
END $$;

-- Distinct non-blank values in their first order, joined with the session's list separator (PKG_GLOBALS.SETSEPARATOR,
-- "," when none was set), at most 3200 characters.
CREATE OR REPLACE FUNCTION fnc_array_to_vc3200_dist(pvalori varchar[]) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT left(string_agg(v, COALESCE(NULLIF(qlv_get_global('SEPARATOR'), ''), ',') ORDER BY o), 3200)
    FROM (SELECT v, min(o) o FROM unnest(pvalori) WITH ORDINALITY AS t(v, o)
           WHERE v IS NOT NULL AND btrim(v) <> '' GROUP BY v) d
$$;

-- The serviced vehicle of a car-service order: the kind of service order, the vehicle's chassis number, make and
-- model.
ALTER TABLE nparccom ADD COLUMN IF NOT EXISTS tipcomsa numeric;
ALTER TABLE nparcaut ADD COLUMN IF NOT EXISTS seriec varchar(50), ADD COLUMN IF NOT EXISTS codmarca numeric,
  ADD COLUMN IF NOT EXISTS codmodel numeric;
CREATE TABLE IF NOT EXISTS nmarciauto (
  codmarciauto numeric PRIMARY KEY,
  marca varchar(100)
);
CREATE TABLE IF NOT EXISTS nmodeleauto (
  codmodeleauto numeric PRIMARY KEY,
  codmarciauto numeric CONSTRAINT fk_nmodeleauto_nmarciauto REFERENCES nmarciauto,
  model varchar(100)
);
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS culansare numeric DEFAULT 0;

-- Rent-a-car reservations: values, invoicing, clone links and the broker of a reservation; the monetary report of
-- an emulated cash-register document; the vehicle's own management unit.
ALTER TABLE rac_rez ADD COLUMN IF NOT EXISTS valsofercm numeric, ADD COLUMN IF NOT EXISTS valsoferf numeric,
  ADD COLUMN IF NOT EXISTS valclientcm numeric, ADD COLUMN IF NOT EXISTS valclientf numeric,
  ADD COLUMN IF NOT EXISTS factlunara numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS nr_ref varchar(50),
  ADD COLUMN IF NOT EXISTS codcomisionar numeric, ADD COLUMN IF NOT EXISTS codrezervare numeric,
  ADD COLUMN IF NOT EXISTS sursaclient varchar(100), ADD COLUMN IF NOT EXISTS codccv numeric,
  ADD COLUMN IF NOT EXISTS predat numeric DEFAULT 0;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS codmonetar numeric;
ALTER TABLE nparcaut ADD COLUMN IF NOT EXISTS codgest numeric;
