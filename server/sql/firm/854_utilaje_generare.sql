-- A new equipment made for a contract line's article, its unit and the contract's partner.
CREATE SEQUENCE IF NOT EXISTS seq_utilaje_codutilaj;
ALTER TABLE utilaje ADD COLUMN IF NOT EXISTS um numeric;

CREATE OR REPLACE FUNCTION pkg_utilaje_genutilaj(pcodobiect numeric, pum numeric, pcodpart numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pcodobiect, 0) = 0 THEN
    PERFORM qlv_eroare('Utilajul nu are articol');
  END IF;
  INSERT INTO utilaje (codutilaj, codobiect, um, codpart, inactiv)
  VALUES (nextval('seq_utilaje_codutilaj'), pcodobiect, NULLIF(pum, 0), NULLIF(pcodpart, 0), 0);
END $$;
