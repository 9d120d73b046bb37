-- The sales window's header: the client's terms, transport and country kept on the document, the receipts and
-- immediate-collection invoices a cash-register report collects, the order-closing and delivery-note routines the
-- window calls, the credit-note lines and the payment types a register hides.
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS scadentav numeric, ADD COLUMN IF NOT EXISTS simbautotara varchar(10),
  ADD COLUMN IF NOT EXISTS faratransport numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS discountpart numeric(15,4),
  ADD COLUMN IF NOT EXISTS coldiscpart numeric, ADD COLUMN IF NOT EXISTS majorariclient numeric(15,4),
  ADD COLUMN IF NOT EXISTS numarbonuri numeric, ADD COLUMN IF NOT EXISTS nrrivuvi numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nrincasim numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codparttert numeric,
  ADD COLUMN IF NOT EXISTS scadentesetatemanual numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS codpersc numeric,
  ADD COLUMN IF NOT EXISTS codpers numeric, ADD COLUMN IF NOT EXISTS gratie numeric,
  ADD COLUMN IF NOT EXISTS partcustodie numeric, ADD COLUMN IF NOT EXISTS platforma_online numeric,
  ADD COLUMN IF NOT EXISTS ef_status varchar(20);
ALTER TABLE tipuriplati ADD COLUMN IF NOT EXISTS invizibil numeric DEFAULT 0;
ALTER TABLE emulare ADD COLUMN IF NOT EXISTS codies numeric;
ALTER TABLE pachete ADD COLUMN IF NOT EXISTS operat numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS blocat numeric DEFAULT 0;
ALTER TABLE nparttr ADD COLUMN IF NOT EXISTS nrtransp varchar(20);

CREATE TABLE IF NOT EXISTS notecredit1 (
  codnotecredit1 numeric PRIMARY KEY, codncredit numeric, codobiect numeric, valoare numeric(15,2) DEFAULT 0
);
-- The invoices a cash-register report collects (issued with cash-register information or collected at once).
CREATE TABLE IF NOT EXISTS monetarlink (
  codmonetarlink numeric PRIMARY KEY, codies numeric, codfactura numeric, nrfactura varchar(30),
  datafactura varchar(20), valoare numeric(15,2) DEFAULT 0, den_part varchar(200), codfiscal varchar(30),
  obs varchar(20)
);
UPDATE qlv_temp_def SET coloane = coloane || ', codfactura numeric, nrfactura varchar(30), datafactura varchar(20), '
                                             'valoare numeric(15,2), den_part varchar(200), codfiscal varchar(30), '
                                             'obs varchar(20)'
 WHERE nume = 'tmp_monetarlink' AND position('codfactura' IN coloane) = 0;

DO $$
DECLARE
  c text;
  t text;
  antet text[] := ARRAY['scadentav numeric', 'simbautotara varchar(10)', 'faratransport numeric',
                        'discountpart numeric(15,4)', 'coldiscpart numeric', 'majorariclient numeric(15,4)',
                        'numarbonuri numeric', 'nrrivuvi numeric', 'nrincasim numeric', 'codparttert numeric',
                        'scadentesetatemanual numeric', 'codpersc numeric', 'codpers numeric', 'gratie numeric',
                        'partcustodie numeric', 'platforma_online numeric', 'ef_status varchar(20)'];
BEGIN
  FOREACH c IN ARRAY antet LOOP
    t := NULL;
    SELECT format_type(a.atttypid, a.atttypmod) INTO t FROM pg_attribute a
     WHERE a.attrelid = to_regclass(current_schema() || '.iesiri') AND a.attname = split_part(c, ' ', 1)
       AND a.attnum > 0 AND NOT a.attisdropped;
    UPDATE qlv_temp_def SET coloane = coloane || ', ' || split_part(c, ' ', 1) || ' ' ||
                                      COALESCE(t, substr(c, length(split_part(c, ' ', 1)) + 2))
     WHERE nume = 'tmp_iesiri' AND position(', ' || split_part(c, ' ', 1) || ' ' IN ', ' || coloane) = 0;
  END LOOP;
  -- a line's order with payment terms (minus its code) travels with the working line
  UPDATE qlv_temp_def SET coloane = coloane || ', zilecmd numeric'
   WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND position(', zilecmd ' IN ', ' || coloane) = 0;
END $$;

-- Closes a client order by hand (the invoice that sold it is being saved); the caller commits or rolls back.
CREATE OR REPLACE FUNCTION pkg_comanda_inchidecomanda(pcodcomanda numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  UPDATE comanda SET inchisa = 1 WHERE codcomanda = pcodcomanda;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Comanda % nu exista', pcodcomanda;
  END IF;
END $$;

-- A delivery-note line is settled when an operated, not cancelled invoice links to it (or a document follows it).
CREATE OR REPLACE FUNCTION pkg_iesiri_linieavizstinsa(INOUT quelvar_result numeric, INOUT pcod numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT GREATEST(COALESCE(qlv_urmasi('PKG_IESIRI_LINIEAVIZSTINSA', pcod, NULL), 0),
                  (SELECT count(*) FROM ieslink l JOIN iesiri1 i1 ON i1.codies1 = l.codies1
                     JOIN iesiri i ON i.codies = i1.codies
                    WHERE l.codlinieaviz = pcod AND i.operat = 1 AND COALESCE(i.anulat, 0) = 0)), pcod
$$;
