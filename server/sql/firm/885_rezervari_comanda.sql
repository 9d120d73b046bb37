-- The reservations window of a client order: the order's launched lines that carry a project, each line's
-- components (the articles of its project's nodes) with their need and cover, reserving them from stock or asking
-- supply for them, and the management unit and accounting type chosen per component.
--
-- What the emulation computes: a component's need is the sum over the project's nodes of that article of the node's
-- quantity times the line's accepted rest; reserved from stock is what REZERVATS holds on stock positions for the
-- line and article, awaited what it holds on supplier-order lines, requested what REZCERERIFURN holds; the
-- uncovered rest is the need less the three; the nodes hold the stock reservations in their order, each up to its
-- need. A reservation takes the uncovered rest from the positions of the
-- component's management unit and accounting type, oldest receipt first, each up to what nobody holds of it.

-- what was asked of suppliers for a component of an order line
CREATE TABLE IF NOT EXISTS rezcererifurn (codcomanda1 numeric NOT NULL, codobiect numeric NOT NULL,
  cant numeric(15,5) DEFAULT 0, PRIMARY KEY (codcomanda1, codobiect));

DELETE FROM qlv_temp_def WHERE nume IN ('tmp_rez_ccom1', 'tmp_rez_rez', 'tmp_rez_proiectnod', 'tmp_rez_gestioart');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_rez_ccom1', NULL, 'codcomanda1 numeric, denumire varchar(200), um varchar(30), termen date, '
   'restacceptat numeric(15,5), codproiect numeric, paritate numeric, tipcomanda numeric, indexlocal numeric'),
  ('tmp_rez_rez', NULL, 'codcomanda1 numeric, codobiect numeric, denumire varchar(200), codextern varchar(30), '
   'gest_ioart varchar(210), codgest numeric, codioart numeric, um varchar(30), necesarini numeric(15,5), '
   'necesar numeric(15,5), cant numeric(15,5), rezolvat numeric(15,5), rez numeric(15,5), rezini numeric(15,5), '
   'rezfurn numeric(15,5), rezfurnini numeric(15,5), rezcmdfurn numeric(15,5), restcom numeric(15,5), idx numeric, '
   'datadoc date, umsec numeric, den_umsec varchar(30), den_um1 varchar(30), den_um2 varchar(30), um1 numeric, '
   'relatieum1 numeric, cantum1 numeric(15,5), d1 numeric, d2 numeric, d3 numeric'),
  ('tmp_rez_proiectnod', NULL, 'codcomanda1 numeric, codobiect numeric, necesar numeric(15,5), '
   'rezolvat numeric(15,5), rezervat numeric(15,5), rezfurn numeric(15,5), indexparinte varchar(200), ordine numeric'),
  ('tmp_rez_gestioart', NULL, 'codcomanda1 numeric, codobiect numeric, codgest numeric, codioart numeric');

-- The order's launched lines with a project, as the session's lines of the window.
CREATE OR REPLACE FUNCTION pkg_rezervari_get_tmp_manevra_liniicomenzi(pcodcomanda numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_manevra_liniicomenzi');
  DELETE FROM pg_temp.tmp_manevra_liniicomenzi;
  INSERT INTO pg_temp.tmp_manevra_liniicomenzi (codcomanda1)
    SELECT codcomanda1 FROM comanda1
     WHERE codcomanda = pcodcomanda AND COALESCE(culansare, 0) = 1 AND COALESCE(codproiect, 0) <> 0;
END $$;

CREATE OR REPLACE FUNCTION pkg_rezervari_get_tmp_rezuri() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_manevra_liniicomenzi');
  CALL create_qlv_temp('tmp_rez_ccom1');
  CALL create_qlv_temp('tmp_rez_rez');
  CALL create_qlv_temp('tmp_rez_proiectnod');
  CALL create_qlv_temp('tmp_rez_gestioart');
  DELETE FROM pg_temp.tmp_rez_ccom1;
  DELETE FROM pg_temp.tmp_rez_rez;
  DELETE FROM pg_temp.tmp_rez_proiectnod;
  INSERT INTO pg_temp.tmp_rez_ccom1 (codcomanda1, denumire, um, termen, restacceptat, codproiect, paritate,
                                     tipcomanda, indexlocal)
    SELECT c1.codcomanda1, o.denumire, u.den_um1, c1.termen, COALESCE(c1.restacceptat, 0), c1.codproiect, 1, 1,
           c1.indexlocal
      FROM pg_temp.tmp_manevra_liniicomenzi m
      JOIN comanda1 c1 ON c1.codcomanda1 = m.codcomanda1
      LEFT JOIN nartobj o ON o.codobiect = c1.codobiect
      LEFT JOIN num1 u ON u.codum1 = c1.umsec;
  INSERT INTO pg_temp.tmp_rez_proiectnod (codcomanda1, codobiect, necesar, rezolvat, rezervat, rezfurn, indexparinte,
                                          ordine)
    SELECT l.codcomanda1, n.codobiect, COALESCE(n.cant, 0) * l.restacceptat, 0, 0, 0,
           COALESCE(n.indexparinte, n.codproiectnod::text), COALESCE(n.pozitie, 0) * 1000000 + n.codproiectnod
      FROM pg_temp.tmp_rez_ccom1 l
      JOIN proiectnod n ON n.codproiect = l.codproiect AND COALESCE(n.codobiect, 0) > 0;
  INSERT INTO pg_temp.tmp_rez_rez (codcomanda1, codobiect, denumire, codextern, codgest, codioart, necesarini, necesar,
                                   cant, rezini, rez, rezfurnini, rezfurn, rezcmdfurn, idx, datadoc, umsec, um1,
                                   relatieum1, cantum1, d1, d2, d3)
    SELECT p.codcomanda1, p.codobiect, o.denumire, o.codextern, COALESCE(a.codgest, 0), COALESCE(a.codioart, 0),
           p.necesar, p.necesar, p.necesar,
           COALESCE((SELECT SUM(r.rest) FROM rezervats r WHERE r.codcomanda1 = p.codcomanda1
                        AND r.codobiect = p.codobiect AND COALESCE(r.codnirstoc, 0) > 0), 0),
           COALESCE((SELECT SUM(r.rest) FROM rezervats r WHERE r.codcomanda1 = p.codcomanda1
                        AND r.codobiect = p.codobiect AND COALESCE(r.codnirstoc, 0) > 0), 0),
           COALESCE(f.cant, 0), COALESCE(f.cant, 0),
           COALESCE((SELECT SUM(r.rest) FROM rezervats r WHERE r.codcomanda1 = p.codcomanda1
                        AND r.codobiect = p.codobiect AND COALESCE(r.codnirstoc, 0) = 0
                        AND COALESCE(r.codcomanda1f, 0) > 0), 0),
           p.idx, c.datadoc, 1, 0, 0, 0, 0, 0, 0
      FROM (SELECT n.codcomanda1, n.codobiect, SUM(n.necesar) AS necesar, 2 AS idx
              FROM pg_temp.tmp_rez_proiectnod n GROUP BY n.codcomanda1, n.codobiect) p
      JOIN comanda1 c1 ON c1.codcomanda1 = p.codcomanda1
      JOIN comanda c ON c.codcomanda = c1.codcomanda
      LEFT JOIN nartobj o ON o.codobiect = p.codobiect
      LEFT JOIN pg_temp.tmp_rez_gestioart a ON a.codcomanda1 = p.codcomanda1 AND a.codobiect = p.codobiect
      LEFT JOIN rezcererifurn f ON f.codcomanda1 = p.codcomanda1 AND f.codobiect = p.codobiect;
  UPDATE pg_temp.tmp_rez_rez r
     SET rezolvat = r.rez + r.rezfurn + r.rezcmdfurn,
         restcom = GREATEST(r.necesarini - r.rez - r.rezfurn - r.rezcmdfurn, 0),
         gest_ioart = COALESCE((SELECT g.den_gest FROM ngest g WHERE g.codgest = r.codgest), '???') || chr(13) ||
                      COALESCE((SELECT i.den_ioart FROM ioart i WHERE i.codioart = r.codioart), '???');
  -- what a component holds on stock goes to its nodes in their order, each up to its need, as the window spreads it
  UPDATE pg_temp.tmp_rez_proiectnod n
     SET rezervat = LEAST(n.necesar, GREATEST(r.rez - x.inainte, 0))
    FROM (SELECT codcomanda1, codobiect, ordine,
                 COALESCE(SUM(necesar) OVER (PARTITION BY codcomanda1, codobiect ORDER BY indexparinte, ordine
                                             ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS inainte
            FROM pg_temp.tmp_rez_proiectnod) x,
         pg_temp.tmp_rez_rez r
   WHERE x.codcomanda1 = n.codcomanda1 AND x.codobiect = n.codobiect AND x.ordine = n.ordine
     AND r.codcomanda1 = n.codcomanda1 AND r.codobiect = n.codobiect;
END $$;

-- The need left after what is reserved, per component.
CREATE OR REPLACE FUNCTION pkg_rezervari_updatenecesarperez() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_rez_rez');
  UPDATE pg_temp.tmp_rez_rez SET necesar = GREATEST(necesarini - rez, 0);
END $$;

-- Reserves the uncovered rest of the components of one line (0: every line of the window) that have a management
-- unit and an accounting type.
CREATE OR REPLACE FUNCTION pkg_rezervari_dorezervare(pcodcomanda1 numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c record;
  p record;
  ramas numeric;
  ia numeric;
BEGIN
  CALL create_qlv_temp('tmp_rez_rez');
  FOR c IN SELECT * FROM pg_temp.tmp_rez_rez
            WHERE (COALESCE(pcodcomanda1, 0) = 0 OR codcomanda1 = pcodcomanda1) AND restcom > 0
              AND codgest > 0 AND codioart > 0
            ORDER BY codcomanda1, codobiect LOOP
    ramas := c.restcom;
    FOR p IN SELECT ns.codnirstoc, ns.umsec,
                    ns.rest - COALESCE((SELECT SUM(r.rest) FROM rezervats r WHERE r.codnirstoc = ns.codnirstoc), 0)
                      AS liber
               FROM nirstoc ns JOIN nir n ON n.codnir = ns.codnir
              WHERE ns.codobiect = c.codobiect AND n.gest = c.codgest AND ns.codioart = c.codioart
              ORDER BY n.datanir, ns.codnirstoc FOR UPDATE OF ns LOOP
      EXIT WHEN ramas <= 0;
      CONTINUE WHEN p.liber <= 0;
      ia := LEAST(p.liber, ramas);
      INSERT INTO rezervats (codrezervats, codcomanda1, codnirstoc, codnirser, rest, rezervatini, umsec, codobiect,
                             codcomanda1f)
        VALUES (nextval('seq_rezervats_codrezervats'), c.codcomanda1, p.codnirstoc, 0, ia, ia, p.umsec, c.codobiect, 0);
      ramas := ramas - ia;
    END LOOP;
  END LOOP;
END $$;

-- Asks supply for the uncovered rest of the components of one line (0: every line of the window).
CREATE OR REPLACE FUNCTION pkg_rezervari_cerere_achizitie(pcodcomanda1 numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_rez_rez');
  INSERT INTO rezcererifurn AS f (codcomanda1, codobiect, cant)
    SELECT codcomanda1, codobiect, restcom FROM pg_temp.tmp_rez_rez
     WHERE (COALESCE(pcodcomanda1, 0) = 0 OR codcomanda1 = pcodcomanda1) AND restcom > 0
  ON CONFLICT (codcomanda1, codobiect) DO UPDATE SET cant = f.cant + EXCLUDED.cant;
END $$;

-- The management unit and accounting type a component is taken from.
CREATE OR REPLACE FUNCTION pkg_rezervari_updategestioart(pcodcomanda1 numeric, pcodobiect numeric, pcodgest numeric,
  pcodioart numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_rez_gestioart');
  DELETE FROM pg_temp.tmp_rez_gestioart WHERE codcomanda1 = pcodcomanda1 AND codobiect = pcodobiect;
  INSERT INTO pg_temp.tmp_rez_gestioart (codcomanda1, codobiect, codgest, codioart)
    VALUES (pcodcomanda1, pcodobiect, pcodgest, pcodioart);
  CALL create_qlv_temp('tmp_rez_rez');
  UPDATE pg_temp.tmp_rez_rez SET codgest = pcodgest, codioart = pcodioart
   WHERE codcomanda1 = pcodcomanda1 AND codobiect = pcodobiect;
END $$;


-- ---- list 261: the reservations of an order as the window put them into TMP_REZERVARI_COMANDA

ALTER TABLE comanda ADD COLUMN IF NOT EXISTS codgest numeric, ADD COLUMN IF NOT EXISTS codformatie numeric,
  ADD COLUMN IF NOT EXISTS schimb numeric, ADD COLUMN IF NOT EXISTS verificat numeric DEFAULT 0;

DELETE FROM qlv_temp_def WHERE nume = 'tmp_rezervari_comanda';
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_rezervari_comanda', NULL, 'produs varchar(200), umprodus varchar(15), termen timestamp(0), '
   'cantacceptat numeric(15,5), component varchar(200), gestiune varchar(100), tipcontabil varchar(100), '
   'umcomponent varchar(15), necesar numeric(15,5), rezstoc numeric(15,5), cerfurn numeric(15,5), '
   'nesosit numeric(15,5), neacoperit numeric(15,5)');

CREATE OR REPLACE FUNCTION pkg_list_base_rezdoc_setparams(pcodcomanda numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_REZDOC', pcodcomanda) $$;

CREATE OR REPLACE FUNCTION pkg_list_base_rezdoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  CALL create_qlv_temp('tmp_rezervari_comanda');
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'produs', 't.produs', 'umprodus', 't.umprodus', 'termen', 't.termen', 'cantacceptat', 't.cantacceptat',
      'component', 't.component', 'gestiune', 't.gestiune', 'tipcontabil', 't.tipcontabil',
      'umcomponent', 't.umcomponent', 'necesar', 't.necesar', 'rezstoc', 't.rezstoc', 'cerfurn', 't.cerfurn',
      'nesosit', 't.nesosit', 'neacoperit', 't.neacoperit'),
    'FROM pg_temp.tmp_rezervari_comanda t WHERE $1 IS NOT NULL', qlv_list_comanda('PKG_LIST_BASE_REZDOC'));
END $$;
