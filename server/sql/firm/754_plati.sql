-- Payment authorisations: what remains of an analysis node's budget for a month once the other authorisations of
-- that month took their share. The budget is the month's column of the node's budget rows (centre 1), less its
-- consumption rows (centres 4 and 5); an authorisation line counts in lei (its amount times the document's rate,
-- a rate of 0 counting as 1) on the node it was given (advances and direct payments) or its obligation's node.
CREATE OR REPLACE FUNCTION pkg_plati_getsoldbuget(pnod numeric, pan numeric, pluna numeric, pcodplata numeric,
                                                  ptipdoc numeric)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  buget numeric;
  luat numeric;
BEGIN
  IF COALESCE(pnod, 0) = 0 OR COALESCE(pluna, 0) NOT BETWEEN 1 AND 12 THEN
    RETURN 0;
  END IF;
  SELECT COALESCE(sum(CASE WHEN b.codcentru = 1 THEN 1 ELSE -1 END *
                      (ARRAY[b.b1, b.b2, b.b3, b.b4, b.b5, b.b6, b.b7, b.b8, b.b9, b.b10, b.b11, b.b12])[pluna]), 0)
    INTO buget
    FROM bugetanaliza b
   WHERE b.codanalizanod = pnod AND b.an = pan AND b.codcentru IN (1, 4, 5);
  SELECT COALESCE(sum(round(p1.valoare * CASE WHEN COALESCE(p.curs, 0) = 0 THEN 1 ELSE p.curs END, 2)), 0)
    INTO luat
    FROM plati1 p1 JOIN plati p ON p.codplata = p1.codplata
   WHERE COALESCE(p.tipdoc, 0) = COALESCE(ptipdoc, 0) AND p.an = pan AND p.luna = pluna
     AND p.codplata <> COALESCE(pcodplata, 0)
     AND CASE WHEN p1.codobligpif IN (0, 1, 2) THEN p1.codanalizanodx ELSE p1.codanalizanod END = pnod;
  RETURN buget - luat;
END $$;

-- The user-defined fields of a payment authorisation (the administrator adds columns after the second).
CREATE TABLE IF NOT EXISTS platiext (
  codplataext numeric PRIMARY KEY,
  codplata numeric CONSTRAINT fk_platiext_plati REFERENCES plati ON DELETE CASCADE
);
CREATE SEQUENCE IF NOT EXISTS seq_platiext START 100000;

-- The list parameters the server gave the last list: emptied before a list reads its own.
CREATE OR REPLACE FUNCTION pkg_list_struct_goleste_param() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  IF to_regclass('pg_temp.tmp_list_params') IS NOT NULL THEN
    DELETE FROM pg_temp.tmp_list_params;
  END IF;
END $$;

-- The lines of a payment document as its lists print them: the payee, its address and bank data, the
-- obligation's document and the budget that remains on the line's node after the document.
CREATE OR REPLACE FUNCTION pkg_plati_liniilista(pcodplata numeric, pcodpart numeric)
RETURNS TABLE (denfurn varchar, adrfurn varchar, prefixdoc varchar, nrdoc numeric, valdoc numeric,
               soldbuget numeric, nodanaliza varchar, simbolnodanaliza varchar, datadoc timestamp,
               termen timestamp, valoare numeric, contdest varchar, codswift varchar, codbnr varchar,
               codstatisticbnr varchar, curs numeric, ordine numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  WITH l AS (
    SELECT p1.*, p.an, p.luna, p.tipdoc, CASE WHEN COALESCE(p.curs, 0) = 0 THEN 1 ELSE p.curs END AS cursdoc,
           CASE WHEN p1.codobligpif IN (0, 1, 2) THEN p1.codanalizanodx ELSE p1.codanalizanod END AS nod
      FROM plati1 p1 JOIN plati p ON p.codplata = p1.codplata
     WHERE p1.codplata = pcodplata AND COALESCE(p1.avans, 0) <> 4
       AND (pcodpart IS NULL OR COALESCE(p1.codpart, 0) = pcodpart))
  SELECT (CASE COALESCE(l.avans, 0) WHEN 2 THEN pe.nume || ' ' || pe.prenume WHEN 3 THEN c.simbol
                                    ELSE n.den_part END)::varchar,
         l.adresafurn::varchar, l.doc::varchar,
         NULLIF(regexp_replace(COALESCE(l.nrdoc, ''), '[^0-9]', '', 'g'), '')::numeric, l.valdoc,
         CASE WHEN COALESCE(l.nod, 0) = 0 THEN 0
              ELSE pkg_plati_getsoldbuget(l.nod, l.an, l.luna, l.codplata, l.tipdoc)
                   - (SELECT COALESCE(sum(round(x.valoare * l.cursdoc, 2)), 0) FROM l x WHERE x.nod = l.nod) END,
         an.dennod::varchar, an.simbolnod::varchar,
         (SELECT i.datadoc FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral
            JOIN intrari i ON i.codintr = g.coddoc WHERE o.codobligpif = l.codobligpif LIMIT 1)::timestamp,
         l.termen::timestamp, l.valoare, l.contdest::varchar, l.codswift::varchar, l.codbnr::varchar,
         l.codstatisticbnr::varchar, l.cursdoc, l.codplati1
    FROM l
    LEFT JOIN npart n ON n.codpart = l.codpart
    LEFT JOIN npers pe ON pe.codpers = l.codpers
    LEFT JOIN ncont c ON c.codcont = l.codcont
    LEFT JOIN analizanod an ON an.codanalizanod = l.nod
$$;

-- The printed payment document (list 356) and the payments of one payee (list 424).
CREATE OR REPLACE FUNCTION pkg_list_base_docplati_setparams(pcodplata numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCPLATI.CODPLATA', COALESCE(pcodplata, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docplati_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCPLATI.CODPLATA', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format('INSERT INTO pg_temp.%I (denfurn, adrfurn, prefixdoc, nrdoc, valdoc, soldbuget, nodanaliza, '
                 'simbolnodanaliza, termen, valoare, contdest, codswift, codbnr, codstatisticbnr, curs) '
                 'SELECT denfurn, adrfurn, prefixdoc, nrdoc, valdoc, soldbuget, nodanaliza, simbolnodanaliza, '
                 'termen, valoare, contdest, codswift, codbnr, codstatisticbnr, curs '
                 'FROM pkg_plati_liniilista($1, NULL) ORDER BY denfurn, ordine', n) USING vcod;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docplatip_setparams(pcodplata numeric, pcodpart numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCPLATIP.CODPLATA', COALESCE(pcodplata, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_DOCPLATIP.CODPART', COALESCE(pcodpart, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_docplatip_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCPLATIP.CODPLATA', true), ''), '0')::numeric;
  vpart numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCPLATIP.CODPART', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format('INSERT INTO pg_temp.%I (denfurn, adrfurn, prefixdoc, nrdoc, valdoc, soldbuget, nodanaliza, '
                 'simbolnodanaliza, datadoc, termen, valoare, contdest, codswift, codbnr, codstatisticbnr) '
                 'SELECT denfurn, adrfurn, prefixdoc, nrdoc, valdoc, soldbuget, nodanaliza, simbolnodanaliza, '
                 'datadoc, termen, valoare, contdest, codswift, codbnr, codstatisticbnr '
                 'FROM pkg_plati_liniilista($1, $2) ORDER BY ordine', n) USING vcod, vpart;
END $$;

-- The purchase plan (list 466): per analysis node of the working year, its budget (rows of centre 1) against
-- what the year's payment authorisations pay on it, in lei.
CREATE OR REPLACE FUNCTION pkg_list_base_planachiz_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vluna numeric := qlv_luna_lucru_cod();
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'WITH b AS (SELECT codanalizanod AS nod, sum(COALESCE(b1, 0) + COALESCE(b2, 0) + COALESCE(b3, 0) + '
    '                  COALESCE(b4, 0) + COALESCE(b5, 0) + COALESCE(b6, 0) + COALESCE(b7, 0) + COALESCE(b8, 0) + '
    '                  COALESCE(b9, 0) + COALESCE(b10, 0) + COALESCE(b11, 0) + COALESCE(b12, 0)) AS buget '
    '             FROM bugetanaliza WHERE codcentru = 1 AND an = floor(($1 - 1) / 12) GROUP BY codanalizanod), '
    '     p AS (SELECT CASE WHEN p1.codobligpif IN (0, 1, 2) THEN p1.codanalizanodx ELSE p1.codanalizanod END AS nod, '
    '                  sum(round(p1.valoare * CASE WHEN COALESCE(p.curs, 0) = 0 THEN 1 ELSE p.curs END, 2)) AS plati '
    '             FROM plati1 p1 JOIN plati p ON p.codplata = p1.codplata '
    '            WHERE COALESCE(p.tipdoc, 0) = 1 AND p.an = floor(($1 - 1) / 12) GROUP BY 1) '
    'INSERT INTO pg_temp.%I (ccdenumire, val_buget, val_plati, diferenta) '
    'SELECT a.dennod, COALESCE(b.buget, 0), COALESCE(p.plati, 0), COALESCE(b.buget, 0) - COALESCE(p.plati, 0) '
    '  FROM (SELECT nod FROM b UNION SELECT nod FROM p WHERE nod IS NOT NULL) x '
    '  JOIN analizanod a ON a.codanalizanod = x.nod LEFT JOIN b ON b.nod = x.nod LEFT JOIN p ON p.nod = x.nod '
    ' ORDER BY a.dennod', n) USING vluna;
END $$;
