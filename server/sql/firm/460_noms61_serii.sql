-- Serial-number masks: the masks nomenclature (one mask per article through NART.CODMASCA), the firm's sequence
-- of unique serials and its restart, the last stored serial matching a pattern, and the serials of article
-- objects as the serial lookups read them. Nothing here commits.

CREATE SEQUENCE IF NOT EXISTS seq_mascaserart START 1000;
CREATE TABLE IF NOT EXISTS mascaserart (
  codmasca numeric PRIMARY KEY DEFAULT nextval('seq_mascaserart'),
  masca varchar(300) NOT NULL
);
ALTER TABLE mascaserart ADD COLUMN IF NOT EXISTS masca varchar(300);
-- The articles a mask is meant for, as its browse form lists them.
CREATE TABLE IF NOT EXISTS mascaserart1 (
  codmasca1 numeric PRIMARY KEY DEFAULT nextval('seq_mascaserart'),
  codmasca numeric NOT NULL CONSTRAINT fk_mascaserart1_masca REFERENCES mascaserart ON DELETE CASCADE,
  codarticol numeric
);
ALTER TABLE nart ADD COLUMN IF NOT EXISTS codmasca numeric;
ALTER TABLE nserii ADD COLUMN IF NOT EXISTS codobiect numeric;

CREATE SEQUENCE IF NOT EXISTS seq_serie_unica;

-- The last stored serial matching the pattern: the longest, then the greatest, so that a running number
-- with more digits counts as later.
CREATE OR REPLACE FUNCTION pkg_serii_getmascalastserie(quelvar_result INOUT varchar, ppattern INOUT varchar)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT (SELECT serie FROM nserii WHERE serie LIKE ppattern ORDER BY length(serie) DESC, serie DESC LIMIT 1),
         ppattern
$$;

-- Restarts the firm's unique-serial sequence so that its next value is pval. Users may take values of the
-- sequence but not own it, so the restart runs with the owner's rights.
CREATE OR REPLACE FUNCTION pkg_serii_set_seq_serie_unica(pval numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF pval IS NULL OR pval < 1 THEN
    RAISE EXCEPTION 'Valoare initiala invalida pentru seria unica: %', pval;
  END IF;
  PERFORM setval('seq_serie_unica'::regclass, pval::bigint, false);
END $$;

-- The serials of article objects, for the serial lookups.
CREATE OR REPLACE VIEW v_serii_obiect AS
  SELECT s.codserie, s.serie, s.codobiect, o.codarticol
    FROM nserii s LEFT JOIN nartobj o ON o.codobiect = s.codobiect;
