-- Production projects: the header, its nodes, the labour schedule of its nodes and the user extension row, their
-- working copies, the package that loads, locks, writes and deletes a project, and the default flag. Also the
-- launch simulation's remaining needs per node and order line.

-- ---- permanent tables ----
ALTER TABLE proiect ALTER COLUMN versiune TYPE varchar(200) USING versiune::text;
ALTER TABLE proiect ADD COLUMN IF NOT EXISTS intocmita numeric, ADD COLUMN IF NOT EXISTS clasa numeric,
  ADD COLUMN IF NOT EXISTS complex numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS invizibila numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS durata numeric(15,4) DEFAULT 0, ADD COLUMN IF NOT EXISTS marjaordine numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obs1 varchar(100), ADD COLUMN IF NOT EXISTS obs2 varchar(100),
  ADD COLUMN IF NOT EXISTS obs3 varchar(100), ADD COLUMN IF NOT EXISTS obs4 varchar(100),
  ADD COLUMN IF NOT EXISTS obs5 varchar(100), ADD COLUMN IF NOT EXISTS obs6 varchar(100),
  ADD COLUMN IF NOT EXISTS codextern varchar(50);

ALTER TABLE proiectnod ADD COLUMN IF NOT EXISTS ordine numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS decalaj numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS incepere numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS obs varchar(200);
CREATE INDEX IF NOT EXISTS ix_proiectnod_proiect ON proiectnod (codproiect);

-- One labour line per node that has a recipe: its duration for the node's quantity and its start in the project.
CREATE TABLE IF NOT EXISTS proiectman (codproiectman numeric PRIMARY KEY, codproiectnod numeric, codproiect numeric,
  nodoriginal numeric, pozitie numeric DEFAULT 0, codreteta numeric, den_obiect varchar(200), tip numeric DEFAULT 0,
  ordine numeric DEFAULT 0, simbol varchar(200), indexparinte varchar(200), durata numeric(15,7) DEFAULT 0,
  cant numeric(15,7) DEFAULT 0, nivel numeric DEFAULT 0, incepere numeric(15,7) DEFAULT 0, decalaj numeric DEFAULT 1,
  duratanod numeric(15,7) DEFAULT 0, copilmaxim numeric DEFAULT -1, nodcritic varchar(20), bara varchar(20),
  lotoptim numeric(15,7) DEFAULT 0);
CREATE INDEX IF NOT EXISTS ix_proiectman_proiect ON proiectman (codproiect);
-- The user extension row of a project.
CREATE TABLE IF NOT EXISTS proiectext (codproiectext numeric PRIMARY KEY, codproiect numeric);

-- The equivalents chosen per node and order line.
ALTER TABLE nodechiv ADD COLUMN IF NOT EXISTS codproiectnod numeric, ADD COLUMN IF NOT EXISTS codobiect numeric,
  ADD COLUMN IF NOT EXISTS paritate numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS tip numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS d1 numeric, ADD COLUMN IF NOT EXISTS d2 numeric, ADD COLUMN IF NOT EXISTS d3 numeric;
CREATE INDEX IF NOT EXISTS ix_nodechiv_nod ON nodechiv (codproiectnod, codcomanda1);

-- ---- working tables ----
DELETE FROM qlv_temp_def WHERE nume IN ('tmp_proiect', 'tmp_proiectnod', 'tmp_proiectman', 'tmp_proiectgrid',
  'tmp_proiectext', 'tmp_sim_lans1');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_proiect', 'proiect', 'den_obiect varchar(200)'),
  ('tmp_proiectnod', 'proiectnod', 'denumire varchar(200), denum varchar(30)'),
  ('tmp_proiectman', 'proiectman', NULL),
  ('tmp_proiectgrid', NULL, 'codproiectgrid numeric, codproiect numeric, codproiectnod numeric, denumire varchar(200)'),
  ('tmp_proiectext', 'proiectext', NULL),
  -- what the launch simulation leaves still to be launched, per node and order line
  ('tmp_sim_lans1', NULL, 'codproiectnod numeric, codcomanda1 numeric, diferente numeric(15,7) DEFAULT 0');

-- ---- the package ----
CREATE OR REPLACE FUNCTION pkg_proiect_sp_insertrecord() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM pg_temp.tmp_proiect;
  DELETE FROM pg_temp.tmp_proiectnod;
  DELETE FROM pg_temp.tmp_proiectman;
  DELETE FROM pg_temp.tmp_proiectgrid;
  DELETE FROM pg_temp.tmp_proiectext;
END $$;

-- Loads a project with the names of its product and of its nodes' objects and units.
CREATE OR REPLACE FUNCTION pkg_proiect_sp_gotorecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  -- the generator names the line tables only as text
  CALL create_qlv_temp('tmp_proiectnod');
  CALL create_qlv_temp('tmp_proiectman');
  CALL create_qlv_temp('tmp_proiectext');
  CALL create_qlv_temp('tmp_proiectgrid');
  IF NOT EXISTS (SELECT 1 FROM proiect WHERE codproiect = pcod) THEN
    PERFORM qlv_eroare(format('Proiectul %s nu exista', pcod));
  END IF;
  PERFORM qlv_generator_incarca(pcod, 'proiect', 'codproiect',
    ARRAY['proiectnod.codproiectnod.codproiect', 'proiectman.codproiectman.codproiect',
          'proiectext.codproiectext.codproiect']);
  DELETE FROM pg_temp.tmp_proiectgrid;
  UPDATE pg_temp.tmp_proiect t SET den_obiect = o.denumire FROM nartobj o WHERE o.codobiect = t.codobiectprod;
  UPDATE pg_temp.tmp_proiectnod t SET denumire = o.denumire, denum = u.den_um
    FROM nartobj o LEFT JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum
   WHERE o.codobiect = t.codobiect;
END $$;

CREATE OR REPLACE FUNCTION pkg_proiect_sp_lockrecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM proiect WHERE codproiect = pcod FOR UPDATE NOWAIT;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Proiectul %s nu exista', pcod));
  END IF;
END $$;

-- Writes the project back. Nodes made in the client carry keys of 0 or below; their children and their labour lines
-- follow them to their new keys.
CREATE OR REPLACE FUNCTION pkg_proiect_sp_postrecords(pnew INOUT numeric, precid INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_proiectnod');
  CALL create_qlv_temp('tmp_proiectman');
  CALL create_qlv_temp('tmp_proiectext');
  CREATE TEMP TABLE IF NOT EXISTS qlv_proiect_chei (vechi numeric, nou numeric) ON COMMIT DROP;
  DELETE FROM pg_temp.qlv_proiect_chei;
  INSERT INTO pg_temp.qlv_proiect_chei SELECT codproiectnod, nextval('seq_generator_doc')
    FROM (SELECT DISTINCT codproiectnod FROM pg_temp.tmp_proiectnod WHERE COALESCE(codproiectnod, 0) <= 0) x;
  UPDATE pg_temp.tmp_proiectnod t SET codproiectnod = k.nou FROM pg_temp.qlv_proiect_chei k
   WHERE t.codproiectnod = k.vechi;
  -- the root's parent is 0 and stays so
  UPDATE pg_temp.tmp_proiectnod t SET nodoriginal = k.nou FROM pg_temp.qlv_proiect_chei k
   WHERE t.nodoriginal = k.vechi AND k.vechi <> 0;
  UPDATE pg_temp.tmp_proiectman t SET codproiectnod = k.nou FROM pg_temp.qlv_proiect_chei k
   WHERE t.codproiectnod = k.vechi;
  UPDATE pg_temp.tmp_proiectman t SET nodoriginal = k.nou FROM pg_temp.qlv_proiect_chei k
   WHERE t.nodoriginal = k.vechi AND k.vechi <> 0;
  precid := qlv_generator_posteaza(pnew, precid, 'proiect', 'codproiect',
    ARRAY['proiectnod.codproiectnod.codproiect', 'proiectman.codproiectman.codproiect',
          'proiectext.codproiectext.codproiect']);
END $$;

CREATE OR REPLACE FUNCTION pkg_proiect_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM proiect WHERE codproiect = pcod FOR UPDATE NOWAIT;
  DELETE FROM nodechiv WHERE codproiectnod IN (SELECT codproiectnod FROM proiectnod WHERE codproiect = pcod);
  PERFORM qlv_generator_sterge(pcod, 'proiect', 'codproiect',
    ARRAY['proiectnod.codproiectnod.codproiect', 'proiectman.codproiectman.codproiect',
          'proiectext.codproiectext.codproiect']);
END $$;

-- The default flag of a stored project, changed when the project is not being edited elsewhere; true when the row
-- was changed.
CREATE OR REPLACE FUNCTION pkg_proiect_updateimplicit(quelvar_result INOUT boolean, pcodproiect INOUT numeric,
  pimplicit INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM 1 FROM proiect WHERE codproiect = pcodproiect FOR UPDATE NOWAIT;
  UPDATE proiect SET implicit = pimplicit WHERE codproiect = pcodproiect;
  quelvar_result := FOUND;
EXCEPTION WHEN lock_not_available THEN
  quelvar_result := false;
END $$;

-- A project as printed: its header with the product and the root's recipe.
CREATE OR REPLACE VIEW v_lista_proiect AS
  SELECT p.codproiect, p.codversiune, p.versiune, p.dataproiect, p.codobiectprod, obj.denumire, obj.codextern,
         num.den_um, pn0.cant, pn0.codreteta, p.procesare, COALESCE(p.activ, 0) AS activ,
         COALESCE(p.finalizat, 0) AS finalizat, COALESCE(p.blocat, 0) AS blocat, COALESCE(p.generic, 0) AS generic,
         COALESCE(p.implicit, 0) AS implicit, p.durata, p.codextern AS codexternproiect, p.obs1, p.obs2, p.obs3,
         p.obs4, p.obs5, p.obs6
    FROM proiect p
    LEFT JOIN proiectnod pn0 ON pn0.codproiect = p.codproiect AND COALESCE(pn0.nodoriginal, 0) = 0
    LEFT JOIN nartobj obj ON obj.codobiect = p.codobiectprod
    LEFT JOIN nart art ON art.codarticol = obj.codarticol
    LEFT JOIN num ON num.codum = art.codum
   WHERE COALESCE(p.ascuns, 0) = 0;

-- ---- equivalents the recipe module lists ----
-- The equivalents of the object the session named (PKG_SELECTARTICOLE.SET_OBIECT_ECHIVALAT): the other members of its
-- equivalence groups, each with its quantity per unit of that object.
CREATE OR REPLACE VIEW v_obiecteechivalente_simplu AS
  SELECT e.codobiect, o.denumire AS denobiect, o.codextern, o.codintern, o.codarticol,
         e.paritate / NULLIF(orig.paritate, 0) AS paritate, e.paritate / NULLIF(orig.paritate, 0) AS necesar,
         e.codgrupa
    FROM nechiv orig
    JOIN nechiv e ON e.codgrupa = orig.codgrupa AND e.codobiect <> orig.codobiect
    JOIN nartobj o ON o.codobiect = e.codobiect
   WHERE orig.codobiect = COALESCE(NULLIF(current_setting('PKG_SELECTARTICOLE.OBIECT_ECHIVALAT', true), ''), '0')::numeric;

-- The equivalents of the material line the session named (PKG_PRODCOMP.SET_MAT_ECHIVALAT): the line's own object first
-- (priority 0), then its recipe equivalents by priority.
CREATE OR REPLACE VIEW v_obiecteechivalente_reteta AS
  SELECT m.codobiect, o.denumire AS denobiect, o.codextern, o.codintern, o.codarticol, 1::numeric AS paritate,
         m.cant AS necesar, 0::numeric AS ordine, m.codprodmat AS codmat, 1::numeric AS propriu
    FROM prodmat m JOIN nartobj o ON o.codobiect = m.codobiect
   WHERE m.codprodmat = COALESCE(NULLIF(current_setting('PKG_PRODCOMP.MAT_ECHIVALAT', true), ''), '0')::numeric
  UNION ALL
  SELECT e.codobiect, o.denumire, o.codextern, o.codintern, o.codarticol, e.paritate, m.cant * e.paritate,
         COALESCE(e.ordine, 0), m.codprodmat, 0::numeric
    FROM prodmatechiv e JOIN prodmat m ON m.codprodmat = e.codmat JOIN nartobj o ON o.codobiect = e.codobiect
   WHERE m.codprodmat = COALESCE(NULLIF(current_setting('PKG_PRODCOMP.MAT_ECHIVALAT', true), ''), '0')::numeric;

-- Both kinds together: TIP 1 the object's equivalence groups, TIP 2 the named material line's recipe equivalents.
CREATE OR REPLACE VIEW v_obiecteechivalente_cumul AS
  SELECT s.codobiect, s.denobiect, 1::numeric AS tip, s.codextern, s.codintern, s.codarticol, s.paritate, s.necesar
    FROM v_obiecteechivalente_simplu s
  UNION ALL
  SELECT r.codobiect, r.denobiect, 2::numeric, r.codextern, r.codintern, r.codarticol, r.paritate, r.necesar
    FROM v_obiecteechivalente_reteta r WHERE r.propriu = 0;

-- What an order line's production materials keep of their article for the order form: its unit relation, specific
-- unit and codes.
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS relatieum1 numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS um1 numeric,
  ADD COLUMN IF NOT EXISTS codintern varchar(50), ADD COLUMN IF NOT EXISTS codextern varchar(50);
-- the line's own unit and its name, and the material's internal code kept apart from the one shown
ALTER TABLE cmdprodmat ADD COLUMN IF NOT EXISTS codum1 numeric, ADD COLUMN IF NOT EXISTS den_um varchar(50),
  ADD COLUMN IF NOT EXISTS codintern1 varchar(50);
