-- Extra billed services edited through the session's working tables: one definition and its tiers.
CREATE SEQUENCE IF NOT EXISTS seq_servfact START 1;
CREATE SEQUENCE IF NOT EXISTS seq_servfact1 START 1;
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_servfact', 'servfact', NULL),
  ('tmp_servfact1', 'servfact1', NULL)
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_servfact_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_servfact;
  DELETE FROM pg_temp.tmp_servfact1;
  INSERT INTO pg_temp.tmp_servfact (codservfact, denumire, modcalcul, cod, codobiect, sumapornirekm, sumapornirecant,
                                    procpornirekm, procpornirecant)
  SELECT codservfact, denumire, modcalcul, cod, codobiect, sumapornirekm, sumapornirecant, procpornirekm,
         procpornirecant
    FROM servfact WHERE codservfact = pcod;
  INSERT INTO pg_temp.tmp_servfact1 (codservfact1, codservfact, panala, valoare)
  SELECT codservfact1, codservfact, panala, valoare FROM servfact1 WHERE codservfact = pcod ORDER BY panala;
END $$;

CREATE OR REPLACE FUNCTION pkg_servfact_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_servfact;
  DELETE FROM pg_temp.tmp_servfact1;
  INSERT INTO pg_temp.tmp_servfact (codservfact, modcalcul) VALUES (0, 0);
END $$;

-- The definition and its tiers as the working tables hold them; a tier without a key gets one.
CREATE OR REPLACE FUNCTION pkg_servfact_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_servfact LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Serviciul suplimentar nu este incarcat');
  END IF;
  IF pnew = 1 OR COALESCE(m.codservfact, 0) <= 0 THEN
    id := nextval('seq_servfact');
    INSERT INTO servfact (codservfact, denumire, modcalcul, cod, codobiect, sumapornirekm, sumapornirecant,
                          procpornirekm, procpornirecant)
    VALUES (id, m.denumire, COALESCE(m.modcalcul, 0), m.cod, m.codobiect, m.sumapornirekm, m.sumapornirecant,
            m.procpornirekm, m.procpornirecant);
  ELSE
    id := m.codservfact;
    UPDATE servfact SET denumire = m.denumire, modcalcul = COALESCE(m.modcalcul, 0), cod = m.cod,
                        codobiect = m.codobiect, sumapornirekm = m.sumapornirekm,
                        sumapornirecant = m.sumapornirecant, procpornirekm = m.procpornirekm,
                        procpornirecant = m.procpornirecant
     WHERE codservfact = id;
  END IF;
  DELETE FROM servfact1 WHERE codservfact = id;
  INSERT INTO servfact1 (codservfact1, codservfact, panala, valoare)
  SELECT CASE WHEN COALESCE(t.codservfact1, 0) > 0 THEN t.codservfact1 ELSE nextval('seq_servfact1') END, id,
         t.panala, t.valoare
    FROM pg_temp.tmp_servfact1 t;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_servfact_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM servfact1 WHERE codservfact = pcod;
  DELETE FROM servfact WHERE codservfact = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_servfact_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM servfact WHERE codservfact = pcod FOR UPDATE NOWAIT;
END $$;
