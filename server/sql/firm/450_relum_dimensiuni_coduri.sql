-- The unit relation by dimensions and the code generator: the dimension factors of an article, the dimensions
-- accepted for an article (NARTDIM), the tables whose codes count as used, and the locks of generated article
-- codes. Nothing here commits.

-- Units: the coefficient of a unit to the base measure of its kind; the related units as the constants cache them.
ALTER TABLE num ADD COLUMN IF NOT EXISTS coef numeric(15,6) DEFAULT 0;
ALTER TABLE num1 ADD COLUMN IF NOT EXISTS zecimale numeric DEFAULT 2, ADD COLUMN IF NOT EXISTS secundara numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS den_um1 varchar(30);

-- The factors that turn the dimensions' measure into the unit's measure (their product is the line's
-- coefficient), and the article's unit relation.
ALTER TABLE nart ADD COLUMN IF NOT EXISTS relatieum1 numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS um1 numeric,
  ADD COLUMN IF NOT EXISTS paritated1 numeric(15,6) DEFAULT 1, ADD COLUMN IF NOT EXISTS paritated2 numeric(15,6) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS paritated3 numeric(15,6) DEFAULT 1;

-- Dimensions accepted for an article (CODOBIECT 0 or null: the whole article). TIP 1 rows are correlated
-- triples (only those combinations are allowed); other rows list accepted values of each dimension alone.
CREATE SEQUENCE IF NOT EXISTS seq_nartdim START 1000;
CREATE TABLE IF NOT EXISTS nartdim (
  codnartdim numeric PRIMARY KEY DEFAULT nextval('seq_nartdim'),
  codarticol numeric NOT NULL CONSTRAINT fk_nartdim_nart REFERENCES nart ON DELETE CASCADE,
  tip numeric DEFAULT 0,
  d1 numeric(15,4),
  d2 numeric(15,4),
  d3 numeric(15,4),
  codobiect numeric
);
CREATE INDEX IF NOT EXISTS ix_nartdim_codarticol ON nartdim (codarticol);

-- Codes that count as used: packaging codes, alternative internal codes, serial numbers.
ALTER TABLE nartamb ADD COLUMN IF NOT EXISTS codextern varchar(30), ADD COLUMN IF NOT EXISTS codintern varchar(30);
CREATE TABLE IF NOT EXISTS codintalt (
  codcodintalt numeric PRIMARY KEY,
  codobiect numeric NOT NULL CONSTRAINT fk_codintalt_nartobj REFERENCES nartobj,
  codintern varchar(30) NOT NULL
);
CREATE TABLE IF NOT EXISTS nserii (codserie numeric PRIMARY KEY, serie varchar(50));
ALTER TABLE nserii ADD COLUMN IF NOT EXISTS codobiect numeric;

-- Article codes handed out by the generator and not yet saved, one row per code, held by the user who got it.
-- The key keeps two sessions from locking the same code.
CREATE TABLE IF NOT EXISTS codextartlock (codextern numeric PRIMARY KEY, userid numeric, datalock timestamp(0) DEFAULT now());
CREATE TABLE IF NOT EXISTS codintartlock (codintern numeric PRIMARY KEY, userid numeric, datalock timestamp(0) DEFAULT now());

-- 1 when the code was free (not an object's code, not locked) and is now locked for the user; 0 otherwise.
-- A code locked by another session in a transaction still open waits for it.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_can_lock_codextern_art(quelvar_result INOUT numeric, pcod INOUT numeric,
  puserid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := 0;
  IF pcod IS NULL OR EXISTS (SELECT 1 FROM nartobj WHERE codextern ~ '^[0-9]{1,30}$' AND codextern::numeric = pcod) THEN
    RETURN;
  END IF;
  INSERT INTO codextartlock (codextern, userid) VALUES (pcod, puserid) ON CONFLICT (codextern) DO NOTHING;
  IF FOUND THEN
    quelvar_result := 1;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_generare_coduri_can_lock_codintern_art(quelvar_result INOUT numeric, pcod INOUT numeric,
  puserid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := 0;
  IF pcod IS NULL OR EXISTS (SELECT 1 FROM nartobj WHERE codintern ~ '^[0-9]{1,30}$' AND codintern::numeric = pcod) THEN
    RETURN;
  END IF;
  INSERT INTO codintartlock (codintern, userid) VALUES (pcod, puserid) ON CONFLICT (codintern) DO NOTHING;
  IF FOUND THEN
    quelvar_result := 1;
  END IF;
END $$;

-- Releases every article code the user locked.
CREATE OR REPLACE FUNCTION pkg_generare_coduri_unlock_codextern_art(puserid numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM codextartlock WHERE userid IS NOT DISTINCT FROM puserid;
$$;
CREATE OR REPLACE FUNCTION pkg_generare_coduri_unlock_codintern_art(puserid numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  DELETE FROM codintartlock WHERE userid IS NOT DISTINCT FROM puserid;
$$;
