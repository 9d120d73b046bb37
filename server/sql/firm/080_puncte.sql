-- Loyalty points. Each workstation records its point movements (PARTPUNCTE); the central firm keeps the
-- totals per partner, scheme and workstation (TOTALPUNCTE), brought up to date from the rows a session
-- hands over in TMP_TOTALPUNCTE.
CREATE TABLE punctaje (
  codpunctaj numeric PRIMARY KEY,
  denumire varchar(100) NOT NULL,
  datastart date,
  dataend date
);
CREATE TABLE puncteuse (
  codpuncteuse numeric PRIMARY KEY,
  codpunctaj numeric NOT NULL CONSTRAINT fk_puncteuse_punctaje REFERENCES punctaje,
  puncte numeric,
  valacordata numeric(15,2)
);
CREATE SEQUENCE seq_partpuncte_cod START 1000;
CREATE TABLE partpuncte (
  codpartpuncte numeric PRIMARY KEY DEFAULT nextval('seq_partpuncte_cod'),
  codpart numeric NOT NULL,
  codpunctaj numeric NOT NULL,
  puncte numeric NOT NULL DEFAULT 0,
  valoare numeric(15,2) DEFAULT 0,
  codpostretail numeric,
  data timestamp(0) DEFAULT localtimestamp(0)
);
CREATE SEQUENCE seq_totalpuncte_cod START 1000;
CREATE TABLE totalpuncte (
  codtotalpuncte numeric PRIMARY KEY DEFAULT nextval('seq_totalpuncte_cod'),
  codpart numeric NOT NULL,
  codpostretail numeric NOT NULL,
  codpunctaj numeric NOT NULL,
  puncte numeric NOT NULL DEFAULT 0,
  valoare numeric(15,2) DEFAULT 0,
  UNIQUE (codpart, codpostretail, codpunctaj)
);

-- Written by the client with the schema's name in front, so an ordinary table: every row carries its
-- session, and a session sees and clears only its own rows.
CREATE TABLE tmp_totalpuncte (
  cod numeric,
  codpart numeric,
  codpunctaj numeric,
  codpostretail numeric,
  puncte numeric,
  valoare numeric(15,2),
  sesiune integer
);
CREATE FUNCTION tmp_totalpuncte_sesiune() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.sesiune := pg_backend_pid();
  RETURN NEW;
END $$;
CREATE TRIGGER tmp_totalpuncte_sesiune BEFORE INSERT ON tmp_totalpuncte
  FOR EACH ROW EXECUTE FUNCTION tmp_totalpuncte_sesiune();
ALTER TABLE tmp_totalpuncte ENABLE ROW LEVEL SECURITY;
CREATE POLICY sesiune_proprie ON tmp_totalpuncte USING (sesiune = pg_backend_pid())
  WITH CHECK (sesiune = pg_backend_pid());

-- Replaces the totals of (partner, workstation) by the rows this session handed over for them.
CREATE FUNCTION pkg_postretail_updatepuncteretail(pcodpart numeric, pcodpostretail numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF pcodpart IS NULL THEN
    PERFORM qlv_eroare('Lipseste codul partenerului');
  END IF;
  PERFORM qlv_post_retail_valid(pcodpostretail);
  DELETE FROM totalpuncte WHERE codpart = pcodpart AND codpostretail = pcodpostretail;
  INSERT INTO totalpuncte (codpart, codpostretail, codpunctaj, puncte, valoare)
  SELECT pcodpart, pcodpostretail, codpunctaj, sum(COALESCE(puncte, 0)), sum(COALESCE(valoare, 0))
    FROM tmp_totalpuncte
   WHERE sesiune = pg_backend_pid() AND codpart = pcodpart AND COALESCE(codpostretail, pcodpostretail) = pcodpostretail
     AND codpunctaj IS NOT NULL
   GROUP BY codpunctaj;
  DELETE FROM tmp_totalpuncte WHERE sesiune = pg_backend_pid() AND codpart = pcodpart;
END $$;

-- Replaces all totals of a workstation by the rows this session handed over for it.
CREATE FUNCTION pkg_postretail_preia_puncte_pebaza(pcodpostretail numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_post_retail_valid(pcodpostretail);
  DELETE FROM totalpuncte WHERE codpostretail = pcodpostretail;
  INSERT INTO totalpuncte (codpart, codpostretail, codpunctaj, puncte, valoare)
  SELECT codpart, pcodpostretail, codpunctaj, sum(COALESCE(puncte, 0)), sum(COALESCE(valoare, 0))
    FROM tmp_totalpuncte
   WHERE sesiune = pg_backend_pid() AND COALESCE(codpostretail, pcodpostretail) = pcodpostretail
     AND codpart IS NOT NULL AND codpunctaj IS NOT NULL
   GROUP BY codpart, codpunctaj;
  DELETE FROM tmp_totalpuncte WHERE sesiune = pg_backend_pid();
END $$;
