-- The firm's month locks kept by the administration, the users working in a month, and the tax-office tokens.
ALTER TABLE firma ADD COLUMN lunablocata numeric DEFAULT 0;

-- The month (year * 12 + month) the firm is locked on by the administration; 0 = none.
CREATE FUNCTION pkg_userfirme_get_lunafirma_blocat(quelvar_result INOUT numeric, pcodfirma INOUT numeric)
LANGUAGE plpgsql AS $$
BEGIN
  SELECT COALESCE(lunablocata, 0) INTO quelvar_result FROM qlvadmin.firma WHERE codfirma = pcodfirma;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;

CREATE FUNCTION pkg_userfirme_locklunafirma(pcodfirma numeric, plock numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE qlvadmin.firma SET lunablocata = COALESCE(plock, 0) WHERE codfirma = pcodfirma;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Firma cu codul %s nu exista', COALESCE(pcodfirma::text, 'NULL')));
  END IF;
END $$;

-- Users whose active firm is this one (the month arguments are the caller's current and working months).
CREATE FUNCTION pkg_userfirme_nruserilogatiluna(quelvar_result INOUT numeric, pcodfirma INOUT numeric,
                                                pcurenta INOUT numeric, plucru INOUT numeric)
LANGUAGE plpgsql AS $$
BEGIN
  SELECT count(*) INTO quelvar_result FROM qlvadmin.utilizator WHERE firmaactiva = pcodfirma;
END $$;

-- Tax-office access tokens per certificate series: field2 the token (Base64), field4 its expiry date.
CREATE TABLE efcr (
  field1 varchar(100) PRIMARY KEY,
  field2 varchar(4000),
  field3 varchar(4000),
  field4 date
);
