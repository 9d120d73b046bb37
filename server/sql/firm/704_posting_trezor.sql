-- The posting of cash and bank documents: the month's accounting configurations of cash and bank accounts and of
-- subunits by account index (the engine reads them by position), and the provision rate of a settled obligation.

-- Cash and bank accounts: 2 the account, 3 interest, 4 commission, 5 and 6 unfavourable and favourable exchange
-- differences, 7 to 9 cheques, bills and remitted bills to pay, 10 to 12 the same to collect.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_iobank_luna', NULL, 'codiobank numeric, cont1 numeric, cont numeric, dobanda numeric, comision numeric, '
   'cheltuielicv numeric, venituricv numeric, pcec numeric, pefecte numeric, pefecterem numeric, icec numeric, '
   'iefecte numeric, iefecterem numeric'),
-- Subunits: 2 to 6 the settlement accounts between subunits, in the order of their configuration.
  ('tmp_iofilial_luna', NULL, 'codiofilial numeric, cont1 numeric, contdecontaref numeric, contdecontare numeric, '
   'contdecontserv numeric, contdecontcb numeric, contdecontcmp numeric')
ON CONFLICT (nume) DO UPDATE SET coloane = EXCLUDED.coloane, baza = NULL;

-- The rate of the latest partner regularisation (type 46) of the obligation's general code up to the month; 0 when
-- there is none or the firm keeps no regularisation lines.
CREATE OR REPLACE FUNCTION pkg_regpart_get_curs_reg_provizion(quelvar_result INOUT numeric, pcodobligpif INOUT numeric,
  pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := 0;
  IF to_regclass(current_schema() || '.reg1') IS NULL THEN
    RETURN;
  END IF;
  EXECUTE 'SELECT r1.curs FROM reg r JOIN reg1 r1 ON r1.codreg = r.codreg JOIN obligpif o ON o.codgeneral = r1.codgeneral
            WHERE o.codobligpif = $1 AND r.tipreg = 46 AND r.an * 12 + r.luna <= $2 * 12 + $3
            ORDER BY r.an * 12 + r.luna DESC LIMIT 1'
    INTO quelvar_result USING pcodobligpif, pan, pluna;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;
