-- The banks' and the retail workstations' nomenclatures, edited through TMP_NBANK and TMP_POSTRETAIL. A bank
-- that still has accounts stays. Nothing here commits.

CREATE SEQUENCE IF NOT EXISTS seq_nbank START 1000;
CREATE SEQUENCE IF NOT EXISTS seq_postretail START 1000;

CREATE FUNCTION pkg_banci_nivnational_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nbank;
  INSERT INTO pg_temp.tmp_nbank SELECT * FROM nbank WHERE codbank = pcod;
END $$;

CREATE FUNCTION pkg_banci_nivnational_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_nbank;
  INSERT INTO pg_temp.tmp_nbank (codbank) VALUES (0);
END $$;

CREATE FUNCTION pkg_banci_nivnational_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_nbank LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Banca nu este incarcata');
  END IF;
  IF pnew = 1 OR COALESCE(m.codbank, 0) <= 0 THEN
    id := nextval('seq_nbank');
    INSERT INTO nbank (codbank, simbol, denumire) VALUES (id, m.simbol, m.denumire);
  ELSE
    id := m.codbank;
    UPDATE nbank SET simbol = m.simbol, denumire = m.denumire WHERE codbank = id;
  END IF;
  precid := id;
END $$;

CREATE FUNCTION pkg_banci_nivnational_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM nbankcont WHERE codbank = pcod) THEN
    PERFORM qlv_eroare('Banca cu conturi existente !');
  END IF;
  DELETE FROM nbank WHERE codbank = pcod;
END $$;

CREATE FUNCTION pkg_banci_nivnational_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM nbank WHERE codbank = pcod FOR UPDATE NOWAIT;
END $$;

CREATE FUNCTION pkg_postretail_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_postretail;
  INSERT INTO pg_temp.tmp_postretail (cod, denumire, id, numefirma, subunitatea)
    SELECT cod, denumire, id, numefirma, subunitatea FROM postretail WHERE cod = pcod;
END $$;

CREATE FUNCTION pkg_postretail_sp_insertrecord() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_postretail;
  INSERT INTO pg_temp.tmp_postretail (cod, subunitatea) VALUES (0, 0);
END $$;

CREATE FUNCTION pkg_postretail_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  nou numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_postretail LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Postul de lucru nu este incarcat');
  END IF;
  IF pnew = 1 OR COALESCE(m.cod, 0) <= 0 THEN
    nou := GREATEST(nextval('seq_postretail'), (SELECT COALESCE(max(cod), 0) + 1 FROM postretail));
    INSERT INTO postretail (cod, denumire, id, numefirma, subunitatea)
      VALUES (nou, m.denumire, m.id, m.numefirma, m.subunitatea);
  ELSE
    nou := m.cod;
    UPDATE postretail SET denumire = m.denumire, id = m.id, numefirma = m.numefirma, subunitatea = m.subunitatea
     WHERE cod = nou;
  END IF;
  precid := nou;
END $$;

CREATE FUNCTION pkg_postretail_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM postretail WHERE cod = pcod;
END $$;

CREATE FUNCTION pkg_postretail_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM postretail WHERE cod = pcod FOR UPDATE NOWAIT;
END $$;
