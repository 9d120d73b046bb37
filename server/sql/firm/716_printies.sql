-- Printouts of the other output documents: stock increases and decreases, cash-register sales, consumption
-- notes, retail invoices, delivery dispositions of outputs and inputs, unresolved deliveries and the weighing
-- note of an output; and the documents of a given list (323). Each SETPARAMS keeps its keys in session
-- settings; each PROCESSLIST writes the lines into the working table the list engine made and, where the list
-- reads them from the server, the document's header into TMP_LIST_PARAMS. Nothing here commits.

ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS codpersc numeric, ADD COLUMN IF NOT EXISTS mijltransp varchar(50),
  ADD COLUMN IF NOT EXISTS nrtransp varchar(50);

-- The warehouses a cash register sells from.
CREATE TABLE IF NOT EXISTS ncasemarcat1 (
  codcasemarcat1 numeric PRIMARY KEY,
  codcasemarcat numeric NOT NULL,
  codgestiune numeric
);

CREATE OR REPLACE FUNCTION qlv_printies_cod(pnume varchar) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(current_setting(pnume, true), ''), '0')::numeric
$$;

-- The documents of a batch print (code 0): those the caller put in the list filters.
CREATE OR REPLACE FUNCTION qlv_printies_coduri(pcod numeric) RETURNS SETOF numeric
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF COALESCE(pcod, 0) <> 0 THEN
    RETURN NEXT pcod;
    RETURN;
  END IF;
  CALL create_qlv_temp('tmp_manevra_liste');
  RETURN QUERY SELECT DISTINCT f.valoare::numeric FROM pg_temp.tmp_manevra_liste f
                WHERE upper(f.filtru) IN ('CODDOC', 'CODIES') AND f.valoare ~ '^[0-9]+$';
END $$;

-- ---- stock increases and decreases ----

CREATE OR REPLACE FUNCTION pkg_list_base_docmariri_setparams(pcodies numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCMARIRI.CODIES', COALESCE(pcodies, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docmariri_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_printies_cod('PKG_LIST_BASE_DOCMARIRI.CODIES');
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (datadoc, denumire, cant, den_um1, clasa_art, gestiunea, puinreg, puachiz, '
    '                        valinreg, valachiz, codintern, codextern) '
    'SELECT i.datadoc, COALESCE(l.denobiect, o.denobiect, o.denumire, a.den_articol), l.cantitate, u.den_um, '
    '       c.den_clasea, g.den_gest, l.pret, COALESCE(l.pu, l.pret), l.valoare, '
    '       round(COALESCE(l.pu, l.pret) * l.cantitate, 2), COALESCE(o.codintern, a.codintern), o.codextern '
    '  FROM iesiri i JOIN iesiri1 l ON l.codies = i.codies '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN nclasea c ON c.codclasea = a.clasa '
    '  LEFT JOIN ngest g ON g.codgest = l.gestact '
    ' WHERE i.codies = $1 ORDER BY l.indexlocal NULLS LAST, l.codies1', n) USING vcod;
  PERFORM pkg_list_base_docies_antet(vcod);
END $$;

-- ---- cash-register sales, consumption notes and retail invoices: the lines of the output in its order ----

CREATE OR REPLACE FUNCTION pkg_list_base_docmonetare_setparams(pcodies numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCMONETARE.CODIES', COALESCE(pcodies, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docbonconsum_setparams(pcodies numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCBONCONSUM.CODIES', COALESCE(pcodies, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_dociesretail_setparams(pcodies numeric, pfiltruclasaart numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCIESRETAIL.CODIES', COALESCE(pcodies, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_DOCIESRETAIL.FILTRU', COALESCE(pfiltruclasaart, 0)::text, false);
  CALL create_qlv_temp('tmp_dinamic_cols');
  DELETE FROM pg_temp.tmp_dinamic_cols;
END $$;

-- The shared lines of these outputs: article, unit, quantity, price, value, VAT, codes, class, index.
CREATE OR REPLACE FUNCTION qlv_printies_linii(ptabla varchar, pcod numeric, pcupret boolean, pcupu boolean)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (art, um, cant, %s val, codintern, codextern, denclasaa, simbclasaa, idx) '
    'SELECT COALESCE(l.denobiect, o.denobiect, o.denumire, a.den_articol), u.den_um, l.cantitate, %s l.valoare, '
    '       COALESCE(o.codintern, a.codintern), o.codextern, c.den_clasea, c.simbol, '
    '       row_number() OVER (ORDER BY l.indexlocal NULLS LAST, l.codies1) '
    '  FROM iesiri1 l '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN nclasea c ON c.codclasea = a.clasa '
    ' WHERE l.codies = $1 ORDER BY l.indexlocal NULLS LAST, l.codies1', n,
    CASE WHEN pcupret THEN 'pret, ' ELSE '' END || CASE WHEN pcupu THEN 'pu, ' ELSE '' END,
    CASE WHEN pcupret THEN 'l.pret, ' ELSE '' END || CASE WHEN pcupu THEN 'COALESCE(l.pu, l.pret), ' ELSE '' END)
    USING pcod;
  PERFORM pkg_list_base_docies_antet(pcod);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docmonetare_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_printies_linii(ptabla, qlv_printies_cod('PKG_LIST_BASE_DOCMONETARE.CODIES'), true, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docbonconsum_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_printies_linii(ptabla, qlv_printies_cod('PKG_LIST_BASE_DOCBONCONSUM.CODIES'), true, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_dociesretail_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_printies_linii(ptabla, qlv_printies_cod('PKG_LIST_BASE_DOCIESRETAIL.CODIES'), true, true);
END $$;

-- ---- delivery dispositions ----

CREATE OR REPLACE FUNCTION pkg_list_base_livrdoc_setparams(pcoddoc numeric, pcodgest numeric, pdoarinrosu numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_LIVR.CODDOC', COALESCE(pcoddoc, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_LIVR.CODGEST', COALESCE(pcodgest, -1)::text, false);
  PERFORM set_config('PKG_LIST_BASE_LIVR.DOARINROSU', COALESCE(pdoarinrosu, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_LIVR.INTRARI', '0', false);
  CALL create_qlv_temp('tmp_dinamic_cols');
  DELETE FROM pg_temp.tmp_dinamic_cols;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_livrintrdoc_setparams(pcoddoc numeric, pcodgest numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_LIVR.CODDOC', COALESCE(pcoddoc, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_LIVR.CODGEST', COALESCE(pcodgest, -1)::text, false);
  PERFORM set_config('PKG_LIST_BASE_LIVR.DOARINROSU', '0', false);
  PERFORM set_config('PKG_LIST_BASE_LIVR.INTRARI', '1', false);
END $$;

-- The stock positions each line is delivered from, for one warehouse or all (-1); a red line is one whose
-- delivered quantity falls short of the document's.
CREATE OR REPLACE FUNCTION qlv_printies_livrari(ptabla varchar, pintrari boolean)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_printies_cod('PKG_LIST_BASE_LIVR.CODDOC');
  vgest numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_LIVR.CODGEST', true), ''), '-1')::numeric;
  vrosu boolean := qlv_printies_cod('PKG_LIST_BASE_LIVR.DOARINROSU') = 1;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (art, um, cantdoc, cantlivr, pach, pinreg, pvanz, valach, valinreg, valvanz, gestiune, '
    '                        nrlivr, datalivr, codintern, codextern, nrdoc, datadoc, prefixdoc, pmp) '
    'SELECT COALESCE(o.denobiect, o.denumire, a.den_articol), u.den_um, t.cant, l1.cant, l1.pretcost, l1.pretcost, '
    '       l1.pret, round(l1.pretcost * l1.cant, 2), round(l1.pretcost * l1.cant, 2), round(l1.pret * l1.cant, 2), '
    '       g.den_gest, lv.nrlivr, lv.datalivr, COALESCE(o.codintern, a.codintern), o.codextern, d.nrdoc, '
    '       d.datadoc, d.prefixdoc, l1.pmp '
    '  FROM livr lv JOIN livrtot t ON t.codlivr = lv.codlivr JOIN livr1 l1 ON l1.codlivrtot = t.codlivrtot '
    '  LEFT JOIN LATERAL (SELECT CASE WHEN i.nrdoc ~ ''^[0-9]+$'' THEN i.nrdoc::numeric END AS nrdoc, i.datadoc, i.prefixdoc FROM iesiri i '
    '                      WHERE NOT $4 AND i.codies = lv.codies '
    '                     UNION ALL SELECT r.nrdoc::numeric, r.datadoc, r.prefixdoc FROM intrari r '
    '                      WHERE $4 AND r.codintr = lv.codintr) d ON true '
    '  LEFT JOIN nartobj o ON o.codobiect = t.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN ngest g ON g.codgest = t.codgest '
    ' WHERE CASE WHEN $4 THEN lv.codintr ELSE lv.codies END IN (SELECT qlv_printies_coduri($1)) '
    '   AND ($2 = -1 OR t.codgest = $2) '
    '   AND (NOT $3 OR t.cant > (SELECT COALESCE(SUM(x.cant), 0) FROM livr1 x WHERE x.codlivrtot = t.codlivrtot)) '
    ' ORDER BY g.den_gest, t.indexmaster NULLS LAST, t.codlivrtot, l1.codlivr1', n)
    USING vcod, vgest, vrosu, pintrari;
  IF pintrari THEN
    PERFORM pkg_list_base_docintr_antet(vcod);
  ELSE
    PERFORM pkg_list_base_docies_antet(vcod);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_livrdoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_printies_livrari(ptabla, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_livrintrdoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_printies_livrari(ptabla, true);
END $$;

-- The total deliveries of the open sales document whose stock is not resolved yet.
CREATE OR REPLACE FUNCTION pkg_list_base_livrnerez_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  CALL create_qlv_temp('tmp_livrtot');
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (seriefactura, nrfactura, denobiect, cant, denum, client, comanda) '
    'SELECT i.seriadoc, CASE WHEN i.nrdoc ~ ''^[0-9]+$'' THEN i.nrdoc::numeric END, COALESCE(t.denobiect, o.denobiect, o.denumire), t.cant, t.denum, '
    '       p.den_part, t.nrdoclink '
    '  FROM pg_temp.tmp_livrtot t '
    '  LEFT JOIN iesiri1 l ON l.codies1 = t.codiesint1 '
    '  LEFT JOIN iesiri i ON i.codies = l.codies '
    '  LEFT JOIN npart p ON p.codpart = i.partener '
    '  LEFT JOIN nartobj o ON o.codobiect = t.codobiect '
    ' WHERE COALESCE(t.stocrezolvat, 0) = 0 ORDER BY t.indexmaster NULLS LAST, t.codlivrtot', n);
END $$;

-- ---- the weighing note of an output ----

CREATE OR REPLACE FUNCTION pkg_list_base_notacantaries_setparams(pcodies numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_NOTACANTARIES.CODIES', COALESCE(pcodies, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_notacantaries_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := qlv_printies_cod('PKG_LIST_BASE_NOTACANTARIES.CODIES');
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (art, net, brut, idx) '
    'SELECT COALESCE(l.denobiect, o.denobiect, o.denumire, a.den_articol), '
    '       round(l.cantitate * COALESCE(l.masa, o.masa, 0), 3), round(l.cantitate * COALESCE(l.masa, o.masa, 0), 3), '
    '       row_number() OVER (ORDER BY l.indexlocal NULLS LAST, l.codies1) '
    '  FROM iesiri1 l '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    ' WHERE l.codies = $1 ORDER BY l.indexlocal NULLS LAST, l.codies1', n) USING vcod;
END $$;

-- ---- the orders a recipe change affects (list 323 of PKG_LIST_BASE_DIRTY): those the caller listed under
-- "CODDOC" ----

CREATE OR REPLACE FUNCTION pkg_list_base_dirty_comenzi(ptabla varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  CALL create_qlv_temp('tmp_manevra_liste');
  EXECUTE format(
    'INSERT INTO pg_temp.%I (nav_coddoc, nav_tipdoc, datadoc, document, obs, subunitatea, numedoc) '
    'SELECT c.codcomanda, c.tipdoc, c.datadoc, concat_ws(''  '', c.prefixdoc, c.nrdoc::text), c.obs, '
    '       s.den_subunit, (SELECT r.quelvar_result FROM pkg_list_base_utils_decode_tipdoc(NULL, c.tipdoc) r) '
    '  FROM comanda c LEFT JOIN nsubunit s ON s.codsubunit = c.subunitatea '
    ' WHERE c.codcomanda IN (SELECT f.valoare::numeric FROM pg_temp.tmp_manevra_liste f '
    '                         WHERE upper(f.filtru) = ''CODDOC'' AND f.valoare ~ ''^[0-9]+$'') '
    ' ORDER BY c.datadoc, c.nrdoc, c.codcomanda', n);
END $$;
