-- The printouts of a project's structure (list 143): the nodes of a project, or of the project of a client order
-- line with the objects its equivalents put in the nodes' place, tree order (by the nodes' paths).
CREATE OR REPLACE FUNCTION pkg_list_base_proiect_setparams(pcodproiect numeric, pcodcomanda1 numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_pkg('pkg_list_base_proiect.codproiect', COALESCE(pcodproiect, 0)::text);
  PERFORM qlv_set_pkg('pkg_list_base_proiect.codcomanda1', COALESCE(pcodcomanda1, 0)::text);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_proiect_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  linie numeric := COALESCE(qlv_get_pkg('pkg_list_base_proiect.codcomanda1'), '0')::numeric;
  proiect numeric := COALESCE(qlv_get_pkg('pkg_list_base_proiect.codproiect'), '0')::numeric;
BEGIN
  IF linie > 0 THEN
    SELECT COALESCE(c1.codproiect, 0) INTO proiect FROM comanda1 c1 WHERE c1.codcomanda1 = linie;
  END IF;
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (obiect, um, cant, pozitie, nivel, ordine, obs) '
    'SELECT COALESCE(oe.denumire, o.denumire), u.den_um, n.cant, n.pozitie, n.nivel, n.indexparinte, '
    '       COALESCE(r.obs, n.obs) '
    '  FROM proiectnod n '
    '  LEFT JOIN nodechiv e ON e.codproiectnod = n.codproiectnod AND e.codcomanda1 = $2 '
    '  LEFT JOIN nartobj oe ON oe.codobiect = e.codobiect '
    '  LEFT JOIN nartobj o ON o.codobiect = n.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = COALESCE(oe.codarticol, o.codarticol) '
    '  LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN prodcomp r ON r.codprodcomp = n.codreteta '
    ' WHERE n.codproiect = $1 '
    ' ORDER BY n.indexparinte, n.pozitie', n) USING COALESCE(proiect, 0), linie;
END $$;

-- The project a launch was made from: a project launched stays locked in the project window.
ALTER TABLE lansare ADD COLUMN IF NOT EXISTS codproiect numeric;
