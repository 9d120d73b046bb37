-- Production projects: the recipe documentation kept on a project's nodes, the projects' lookup view, the check
-- after the extension row is saved and the schedule carried onto the hidden copies that document lines use.

-- A node made by a recipe shows the recipe's drawing, archive, date and author as they were when it was chosen.
ALTER TABLE proiectnod ADD COLUMN IF NOT EXISTS identificator varchar(50),
  ADD COLUMN IF NOT EXISTS datadocumentatie date, ADD COLUMN IF NOT EXISTS arhiva varchar(100),
  ADD COLUMN IF NOT EXISTS proiectant varchar(100);

-- The projects a user may choose: the hidden copies that document lines keep are left out.
CREATE OR REPLACE VIEW v_proiect AS
SELECT p.codproiect, obj.denumire, p.codversiune, p.versiune, p.dataproiect, p.activ, p.codutilizare, p.finalizat,
       p.blocat, p.procesare, p.codobiectprod, COALESCE(p.masa, 0) AS masa, COALESCE(p.generic, 0) AS generic,
       COALESCE(p.implicit, 0) AS implicit, p.codextern
  FROM proiect p LEFT JOIN nartobj obj ON obj.codobiect = p.codobiectprod
 WHERE COALESCE(p.ascuns, 0) = 0;

-- After the extension editor saves: the project (of that version) must exist, and it keeps one extension row, the
-- newest, linked to it.
CREATE OR REPLACE FUNCTION pkg_proiect_checkextprj(pcodproiect numeric, pcodversiune numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  vpastrat numeric;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM proiect WHERE codproiect = pcodproiect
                  AND COALESCE(codversiune, 0) = COALESCE(pcodversiune, 0)) THEN
    PERFORM qlv_eroare(format('Proiectul %s nu exista', pcodproiect));
  END IF;
  SELECT max(codproiectext) INTO vpastrat FROM proiectext WHERE codproiect = pcodproiect;
  IF vpastrat IS NOT NULL THEN
    DELETE FROM proiectext WHERE codproiect = pcodproiect AND codproiectext <> vpastrat;
  END IF;
END $$;

-- The schedule of a project (its nodes' start rules and starts, its labour lines, its duration) carried onto its
-- hidden copies, the projects that order lines and launches use. A copy's node is the one at the same place in the
-- tree; its labour lines are made again from the project's.
CREATE OR REPLACE FUNCTION pkg_proiect_propagagant(pcodproiect numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT codproiect FROM proiect WHERE codproiectorig = pcodproiect AND COALESCE(ascuns, 0) = 1 LOOP
    CREATE TEMP TABLE IF NOT EXISTS qlv_noduri_gantt (sursa numeric, copie numeric) ON COMMIT DROP;
    DELETE FROM pg_temp.qlv_noduri_gantt;
    -- the copy keeps the project's tree: a node is its parent's copy's child at the same position
    INSERT INTO pg_temp.qlv_noduri_gantt
    WITH RECURSIVE perechi (sursa, copie) AS (
      SELECT s.codproiectnod, k.codproiectnod
        FROM proiectnod s JOIN proiectnod k ON k.codproiect = c.codproiect AND COALESCE(k.nodoriginal, 0) = 0
       WHERE s.codproiect = pcodproiect AND COALESCE(s.nodoriginal, 0) = 0
      UNION
      SELECT s.codproiectnod, k.codproiectnod
        FROM perechi p
        JOIN proiectnod s ON s.nodoriginal = p.sursa
        JOIN proiectnod k ON k.nodoriginal = p.copie AND COALESCE(k.pozitie, 0) = COALESCE(s.pozitie, 0))
    SELECT sursa, min(copie) FROM perechi GROUP BY sursa;
    UPDATE proiectnod k SET decalaj = s.decalaj, incepere = s.incepere
      FROM pg_temp.qlv_noduri_gantt g JOIN proiectnod s ON s.codproiectnod = g.sursa
     WHERE k.codproiectnod = g.copie;
    DELETE FROM proiectman WHERE codproiect = c.codproiect;
    INSERT INTO proiectman (codproiectman, codproiectnod, codproiect, nodoriginal, pozitie, codreteta, den_obiect, tip,
                            ordine, simbol, indexparinte, durata, cant, nivel, incepere, decalaj, duratanod,
                            copilmaxim, nodcritic, bara, lotoptim)
    SELECT nextval('seq_generator_doc'), g.copie, c.codproiect, COALESCE(gp.copie, m.nodoriginal), m.pozitie,
           m.codreteta, m.den_obiect, m.tip, m.ordine, m.simbol, m.indexparinte, m.durata, m.cant, m.nivel, m.incepere,
           m.decalaj, m.duratanod, m.copilmaxim, m.nodcritic, m.bara, m.lotoptim
      FROM proiectman m JOIN pg_temp.qlv_noduri_gantt g ON g.sursa = m.codproiectnod
      LEFT JOIN pg_temp.qlv_noduri_gantt gp ON gp.sursa = m.nodoriginal
     WHERE m.codproiect = pcodproiect;
    UPDATE proiect SET durata = (SELECT durata FROM proiect WHERE codproiect = pcodproiect)
     WHERE codproiect = c.codproiect;
  END LOOP;
END $$;
