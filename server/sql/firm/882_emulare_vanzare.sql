-- The counter sale's server side: the management units of a register, the stock positions of a scanned code or
-- of an object, the session's retail-price switch, the quantity sold per line of an object, and what the month's
-- accounting types say of fixed assets and inventory objects.

ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS cantvanz numeric DEFAULT 0;
ALTER TABLE nartamb ADD COLUMN IF NOT EXISTS codamb numeric;
UPDATE nartamb SET codamb = codnartamb WHERE codamb IS NULL;

UPDATE qlv_temp_def SET coloane = coloane || ', estemifix numeric DEFAULT 0, esteobinv numeric DEFAULT 0'
 WHERE nume = 'tmp_ioart_luna' AND coloane NOT LIKE '%estemifix%';
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_gest_casa', 'tmp_emul_codbare', 'tmp_emul_codbare_amb');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_gest_casa', NULL, 'codgest numeric'),
  ('tmp_emul_codbare', NULL, 'codobiect numeric, codarticol numeric, codnir numeric, codioart numeric, pretnirstoc numeric(15,4), rest numeric(15,3)'),
  ('tmp_emul_codbare_amb', NULL, 'codobiect numeric, codarticol numeric, codnir numeric, codioart numeric, pretnirstoc numeric(15,4), rest numeric(15,3), umambalare numeric');

-- TMP_GEST_CASA: the management units of the register.
CREATE OR REPLACE FUNCTION pkg_emulare_setgestiunicasa(pcodcasamarcat numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_gest_casa');
  DELETE FROM pg_temp.tmp_gest_casa;
  INSERT INTO pg_temp.tmp_gest_casa (codgest)
  SELECT DISTINCT codgestiune FROM ncasemarcat1 WHERE codcasemarcat = pcodcasamarcat AND codgestiune IS NOT NULL;
END $$;

-- The lots of the objects chosen (their rest less its reservations, lots with something left only) into
-- TMP_EMUL_CODBARE; those of the packagings chosen, with the packaging's unit, into TMP_EMUL_CODBARE_AMB.
CREATE OR REPLACE FUNCTION qlv_emul_codbare_umple(pobiecte numeric[], pambalaje numeric[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_emul_codbare');
  CALL create_qlv_temp('tmp_emul_codbare_amb');
  DELETE FROM pg_temp.tmp_emul_codbare;
  DELETE FROM pg_temp.tmp_emul_codbare_amb;
  INSERT INTO pg_temp.tmp_emul_codbare (codobiect, codarticol, codnir, codioart, pretnirstoc, rest)
  SELECT s.codobiect, o.codarticol, s.codnir, s.codioart, s.pret,
         s.rest - COALESCE((SELECT sum(r.rest) FROM rezervats r WHERE r.codnirstoc = s.codnirstoc), 0)
    FROM nirstoc s JOIN nartobj o ON o.codobiect = s.codobiect
   WHERE s.codobiect = ANY (pobiecte) AND s.rest > 0 AND s.codnir IS NOT NULL;
  INSERT INTO pg_temp.tmp_emul_codbare_amb (codobiect, codarticol, codnir, codioart, pretnirstoc, rest, umambalare)
  SELECT s.codobiect, o.codarticol, s.codnir, s.codioart, s.pret,
         s.rest - COALESCE((SELECT sum(r.rest) FROM rezervats r WHERE r.codnirstoc = s.codnirstoc), 0), a.umsec
    FROM nartamb a JOIN nirstoc s ON s.codobiect = a.codobiect JOIN nartobj o ON o.codobiect = s.codobiect
   WHERE a.codnartamb = ANY (pambalaje) AND s.rest > 0 AND s.codnir IS NOT NULL;
END $$;

-- The code is an external code (column kind other than 2) or an internal one (2), compared trimmed; the extended
-- search also takes the objects whose name contains it.
CREATE OR REPLACE FUNCTION qlv_emul_codbare_cauta(pcodbare varchar, ptipcod numeric, pextins boolean) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_emul_codbare_umple(
    ARRAY(SELECT codobiect FROM nartobj
           WHERE trim(CASE WHEN ptipcod = 2 THEN codintern ELSE codextern END) = pcodbare
              OR pextins AND strpos(upper(denumire), upper(pcodbare)) > 0),
    ARRAY(SELECT codnartamb FROM nartamb
           WHERE trim(CASE WHEN ptipcod = 2 THEN codintern ELSE codextern END) = pcodbare));
END $$;
CREATE OR REPLACE FUNCTION pkg_emulare_get_from_stoc_by_codbare(pcodbare varchar, ptipcod numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_emul_codbare_cauta(pcodbare, ptipcod, false);
$$;
CREATE OR REPLACE FUNCTION pkg_emulare_get_from_stoc_by_codbare_ext(pcodbare varchar, ptipcod numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_emul_codbare_cauta(pcodbare, ptipcod, true);
$$;
CREATE OR REPLACE FUNCTION pkg_emulare_get_from_stoc_by_codobiect(pcodobiect numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_emul_codbare_umple(ARRAY[pcodobiect], ARRAY[]::numeric[]);
END $$;

-- 1: the session's prices are retail prices; 0: ordinary ones.
CREATE OR REPLACE FUNCTION pkg_globals_setpretpentruretail(pflag numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('PRETPENTRURETAIL', COALESCE(pflag, 0)::text);
END $$;

