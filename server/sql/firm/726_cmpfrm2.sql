-- Uncertain-client types: the small nomenclature a compensation's header names by CODTIPPARTINCERT (client type
-- and taxation type), edited one record at a time through its working table; nothing here commits.

CREATE TABLE IF NOT EXISTS tippartincert (
  codtippartincert numeric PRIMARY KEY,
  tipclient varchar(100) NOT NULL,
  tipimpozitare varchar(100)
);
CREATE SEQUENCE IF NOT EXISTS seq_tippartincert START 1;

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_tippartincert', NULL, 'codtippartincert numeric, tipclient varchar(100), tipimpozitare varchar(100)')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_tippartincert;
  INSERT INTO pg_temp.tmp_tippartincert
    SELECT codtippartincert, tipclient, tipimpozitare FROM tippartincert WHERE codtippartincert = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_tippartincert;
  INSERT INTO pg_temp.tmp_tippartincert (codtippartincert) VALUES (0);
END $$;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  m record;
  id numeric;
BEGIN
  SELECT * INTO m FROM pg_temp.tmp_tippartincert LIMIT 1;
  IF NOT FOUND THEN
    PERFORM qlv_eroare('Tipul de client incert nu este incarcat');
  END IF;
  IF COALESCE(trim(m.tipclient), '') = '' THEN
    PERFORM qlv_eroare('Introdu tip client');
  END IF;
  IF pnew = 1 OR COALESCE(m.codtippartincert, 0) <= 0 THEN
    id := nextval('seq_tippartincert');
    INSERT INTO tippartincert (codtippartincert, tipclient, tipimpozitare) VALUES (id, m.tipclient, m.tipimpozitare);
  ELSE
    id := m.codtippartincert;
    UPDATE tippartincert SET tipclient = m.tipclient, tipimpozitare = m.tipimpozitare WHERE codtippartincert = id;
    IF NOT FOUND THEN
      PERFORM qlv_eroare(format('Tipul de client incert %s nu mai exista', id));
    END IF;
  END IF;
  precid := id;
END $$;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM tippartincert WHERE codtippartincert = pcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_tippartincert_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM tippartincert WHERE codtippartincert = pcod FOR UPDATE NOWAIT;
END $$;

-- The printed compensation document (list 106): the header of the document on every row, then the n-th debit
-- line beside the n-th credit line, each with the rest its settled obligation has; IDX numbers the rows.
CREATE OR REPLACE FUNCTION pkg_list_base_compensdoc_setparams(pcodcompens numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_COMPENSDOC.CODCOMPENS', COALESCE(pcodcompens, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_compensdoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_COMPENSDOC.CODCOMPENS', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'WITH l AS (SELECT CASE WHEN o.semnificatie < 1350 THEN 0 ELSE 1 END AS latura, '
    '                  row_number() OVER (PARTITION BY o.semnificatie < 1350 ORDER BY o.codobligpif) AS idx, '
    '                  o.dendoclegatura, p.den_part, o.simbolcont, o.valoare, o.curs, o.tvalei, '
    '                  (SELECT so.rest FROM stingere s JOIN obligpif so ON so.codobligpif = s.codstinspif '
    '                    WHERE s.codstingatorpif = o.codobligpif ORDER BY s.codstingere LIMIT 1) AS rest '
    '             FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral '
    '             LEFT JOIN npart p ON p.codpart = o.codpart '
    '            WHERE g.tipdoc = 28 AND g.coddoc = $1 AND o.semnificatie BETWEEN 1300 AND 1353), '
    '     r AS (SELECT generate_series(1, COALESCE((SELECT max(idx) FROM l), 0)) AS idx) '
    'INSERT INTO pg_temp.%I (nrdoc, datadoc, dencarnet, simbcarnet, sercarnet, expld, partd, contd, vald, restd, '
    '                        cursd, tvad, obsd, explc, partc, contc, valc, restc, cursc, tvac, obsc, idx) '
    'SELECT h.nrdoc::text, h.datadoc, dc.denumire, dc.simbol, dc.serie, d.dendoclegatura, d.den_part, '
    '       d.simbolcont, d.valoare, d.rest, d.curs, d.tvalei, h.obsd, c.dendoclegatura, c.den_part, c.simbolcont, '
    '       c.valoare, c.rest, c.curs, c.tvalei, h.obsc, r.idx '
    '  FROM r CROSS JOIN compens h LEFT JOIN doccarnete dc ON dc.codcarnet = h.carnetdoc '
    '  LEFT JOIN l d ON d.latura = 0 AND d.idx = r.idx LEFT JOIN l c ON c.latura = 1 AND c.idx = r.idx '
    ' WHERE h.codcompens = $1', n, n) USING vcod;
END $$;
