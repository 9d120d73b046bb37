-- The supplier-order generator's need from sales: the parameters of the sales-need lists, kept per session, and the
-- lists that fill their working tables from them (what each list counts is described in server/README.md).
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lst_napr2', NULL, 'codobiect numeric, articol varchar(200), um varchar(50), codum1 numeric, '
   'codextern varchar(100), codintern varchar(100), totvanz numeric, stoc numeric, comfurn numeric, '
   'comcli numeric, stocnorma numeric, necesar numeric, codultfurn numeric, ultfurn varchar(200), '
   'ultprachiz numeric'),
  ('tmp_lst_napr6', NULL, 'codobiect numeric, denumire varchar(200), um varchar(50), codum1 numeric, '
   'codextern varchar(100), codintern varchar(100), ies3 numeric, ies12 numeric, stoc numeric, comfurn numeric, '
   'stocnorma numeric, zile numeric, necesar numeric, necesar2 numeric, codultfurn numeric, ultfurn varchar(200), '
   'ultprachiz numeric, codpart numeric, den_part varchar(200), codmoneda numeric, codlocatie numeric')
ON CONFLICT (nume) DO UPDATE SET baza = EXCLUDED.baza, coloane = EXCLUDED.coloane;

-- Positions 0-27 of the sales-need lists, each kept as the session setting PKG_LIST_BASE_NAPROVIZ2.P<n> (empty when
-- not given); 0 and 1 (all management units, all accounting types) also as vToateGest and vToateIoart, which the
-- client's own queries read.
CREATE OR REPLACE FUNCTION pkg_list_base_naproviz2_setparams(
  ptoategest numeric, ptoateioart numeric, pdatacini varchar, pdatacscad varchar, ptipdoc varchar,
  pperiodavanz numeric, pdatavini varchar, pdatavscad varchar, pultimaachiz numeric, ptermen numeric,
  pdatatermen varchar, ppezile numeric, pnrzile numeric, ptipnecesar numeric, pclasa numeric, pclasas numeric,
  pproducator numeric, pp17 numeric, pcodjob numeric, pp19 numeric, prestcmd numeric, pp21 numeric,
  pvanzemul numeric, pclasaw numeric, pperioadacom numeric, partfaravanz numeric, pp26 numeric, pp27 numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  v text[] := ARRAY[ptoategest::text, ptoateioart::text, pdatacini, pdatacscad, ptipdoc, pperiodavanz::text,
                    pdatavini, pdatavscad, pultimaachiz::text, ptermen::text, pdatatermen, ppezile::text,
                    pnrzile::text, ptipnecesar::text, pclasa::text, pclasas::text, pproducator::text, pp17::text,
                    pcodjob::text, pp19::text, prestcmd::text, pp21::text, pvanzemul::text, pclasaw::text,
                    pperioadacom::text, partfaravanz::text, pp26::text, pp27::text];
BEGIN
  FOR i IN 1 .. array_length(v, 1) LOOP
    PERFORM qlv_set_pkg('PKG_LIST_BASE_NAPROVIZ2.P' || (i - 1), v[i]);
  END LOOP;
  PERFORM qlv_set_pkg('PKG_LIST_BASE_NAPROVIZ2.vToateGest', CASE WHEN COALESCE(ptoategest, 0) = 1 THEN 'true' ELSE 'false' END);
  PERFORM qlv_set_pkg('PKG_LIST_BASE_NAPROVIZ2.vToateIoart', CASE WHEN COALESCE(ptoateioart, 0) = 1 THEN 'true' ELSE 'false' END);
END $$;

-- One position of the parameters as given (NULL when not given) and read as a number or a date.
CREATE OR REPLACE FUNCTION qlv_naproviz2_p(pn integer) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT qlv_get_pkg('PKG_LIST_BASE_NAPROVIZ2.P' || pn)
$$;
CREATE OR REPLACE FUNCTION qlv_naproviz2_nr(pn integer) RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN COALESCE(trim(qlv_naproviz2_p(pn))::numeric, 0);
EXCEPTION WHEN invalid_text_representation THEN
  RETURN 0;
END $$;
CREATE OR REPLACE FUNCTION qlv_naproviz2_data(pn integer) RETURNS date LANGUAGE plpgsql STABLE AS $$
DECLARE
  t text := trim(qlv_naproviz2_p(pn));
BEGIN
  IF t IS NULL OR t !~ '^\d{2}\.\d{2}\.\d{4}$' THEN
    RETURN NULL;
  END IF;
  RETURN to_date(t, 'DD.MM.YYYY');
EXCEPTION WHEN OTHERS THEN
  RETURN NULL;
END $$;

-- Whether an article passes the class and producer filters of the parameters (class codes compared as the
-- chosen class's identification code, a prefix of its sub-classes').
CREATE OR REPLACE FUNCTION qlv_naproviz_articol_admis(pcodobiect numeric, pclasa numeric, pclasas numeric,
                                                      pprod numeric, pclasaw numeric) RETURNS boolean
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT EXISTS (
    SELECT 1 FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol
     WHERE o.codobiect = pcodobiect
       AND (COALESCE(pprod, 0) <= 0 OR COALESCE(o.codproducator, 0) = pprod)
       AND (COALESCE(pclasa, 0) <= 0 OR EXISTS (
             SELECT 1 FROM nclasea c, nclasea f WHERE c.codclasea = a.clasa AND f.codclasea = pclasa
                AND instrb(c.codident, f.codident) = 1))
       AND (COALESCE(pclasas, 0) <= 0 OR EXISTS (
             SELECT 1 FROM nclaseas c, nclaseas f WHERE c.codclaseas = a.clasas AND f.codclaseas = pclasas
                AND instrb(c.codident, f.codident) = 1))
       AND (COALESCE(pclasaw, 0) <= 0 OR EXISTS (
             SELECT 1 FROM nclaseas c, nclaseas f WHERE c.codclaseas = a.clasaw AND f.codclaseas = pclasaw
                AND instrb(c.codident, f.codident) = 1)))
$$;

-- The stock of an article in the management units and accounting types the session's filter rows admit (all of
-- them when the parameters say so).
CREATE OR REPLACE FUNCTION qlv_naproviz_stoc(pcodobiect numeric) RETURNS numeric
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN (SELECT COALESCE(SUM(ns.rest), 0) FROM nirstoc ns JOIN nir ON nir.codnir = ns.codnir
           WHERE ns.codobiect = pcodobiect AND COALESCE(nir.anulat, 0) = 0
             AND (qlv_naproviz2_nr(0) = 1 OR nir.gest IN (SELECT trim(valoare)::numeric FROM tmp_manevra_liste
                                                          WHERE filtru = 'CODGEST' AND trim(valoare) ~ '^\d+$'))
             AND (qlv_naproviz2_nr(1) = 1 OR ns.codioart IN (SELECT trim(valoare)::numeric FROM tmp_manevra_liste
                                                             WHERE filtru = 'CODIOART' AND trim(valoare) ~ '^\d+$')));
END $$;

-- What suppliers still owe of an article, up to the latest term when the parameters limit it.
CREATE OR REPLACE FUNCTION qlv_naproviz_comfurn(pcodobiect numeric, ptermen date) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(SUM(c1.restacceptat), 0) FROM comanda c JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda
   WHERE c1.codobiect = pcodobiect AND c.tipdoc = 8 AND COALESCE(c.anulat, 0) = 0 AND COALESCE(c.inchisa, 0) = 0
     AND c1.restacceptat > 0 AND (ptermen IS NULL OR c1.termen <= ptermen)
$$;

-- The article's norm chosen by the parameters' item (0 none, 1 minimum, 2 average, 3 maximum).
CREATE OR REPLACE FUNCTION qlv_naproviz_norma(pcodobiect numeric, ptip numeric) RETURNS numeric
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(CASE ptip WHEN 1 THEN o.stocmin WHEN 2 THEN o.stocmed WHEN 3 THEN o.stocmax END, 0)
    FROM nartobj o WHERE o.codobiect = pcodobiect
$$;

-- The sales of an article in a period over the document kinds of the list.
CREATE OR REPLACE FUNCTION qlv_naproviz_vanzari(pcodobiect numeric, pde date, ppana date, ptipuri numeric[])
RETURNS numeric LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(SUM(i1.cant), 0) FROM iesiri i JOIN iesiri1 i1 ON i1.codies = i.codies
   WHERE i1.codobiect = pcodobiect AND i.tipdoc = ANY (ptipuri) AND COALESCE(i.anulat, 0) = 0
     AND COALESCE(i.blocat, 0) = 0 AND COALESCE(i.operat, 0) = 1
     AND (pde IS NULL OR i.datadoc >= pde) AND (ppana IS NULL OR i.datadoc <= ppana)
$$;

-- The document kinds of the parameters' list ("19,21,16").
CREATE OR REPLACE FUNCTION qlv_naproviz2_tipuri() RETURNS numeric[] LANGUAGE sql STABLE AS $$
  SELECT COALESCE(array_agg(trim(t)::numeric), ARRAY[]::numeric[])
    FROM unnest(string_to_array(COALESCE(qlv_naproviz2_p(4), ''), ',')) t WHERE trim(t) ~ '^\d+$'
$$;

-- The article's last receipt from a supplier: the supplier, its name and the purchase price.
CREATE OR REPLACE FUNCTION qlv_naproviz_ultima_achizitie(pcodobiect numeric, pcodpart numeric,
  codpart OUT numeric, den_part OUT varchar, pret OUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT nir.codpart, p.den_part::varchar, ns.pretachiz
    FROM nirstoc ns JOIN nir ON nir.codnir = ns.codnir LEFT JOIN npart p ON p.codpart = nir.codpart
   WHERE ns.codobiect = pcodobiect AND COALESCE(nir.codpart, 0) > 0 AND COALESCE(nir.anulat, 0) = 0
     AND (pcodpart IS NULL OR nir.codpart = pcodpart)
   ORDER BY nir.datadoc DESC NULLS LAST, nir.codnir DESC LIMIT 1
$$;

-- Sales need (kind 4): per article, the sales of the period (or their daily average over the days asked), plus the
-- chosen norm and the open customer orders of the order period when asked, less the stock and what suppliers owe.
CREATE OR REPLACE FUNCTION pkg_list_base_naproviz2_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
  tipuri numeric[] := qlv_naproviz2_tipuri();
  dvi date := qlv_naproviz2_data(6);
  dvs date := qlv_naproviz2_data(7);
  termen date := CASE WHEN qlv_naproviz2_nr(9) = 1 THEN qlv_naproviz2_data(10) END;
  zile numeric := CASE WHEN qlv_naproviz2_nr(11) = 1 AND dvi IS NOT NULL AND dvs IS NOT NULL AND dvs >= dvi
                       THEN dvs - dvi + 1 END;
  cucom boolean := qlv_naproviz2_nr(24) = 1;
  dci date := qlv_naproviz2_data(2);
  dcs date := qlv_naproviz2_data(3);
BEGIN
  CALL create_qlv_temp('tmp_lst_napr2');
  n := qlv_list_tabla_lucru(ptabla);
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format($q$
    INSERT INTO pg_temp.%I (codobiect, articol, um, codum1, codextern, codintern, totvanz, stoc, comfurn, comcli,
                            stocnorma, necesar, codultfurn, ultfurn, ultprachiz)
    SELECT x.codobiect, x.denumire, x.den_um1, x.codum1, x.codextern, x.codintern, x.totvanz, x.stoc, x.comfurn,
           x.comcli, x.norma,
           CASE WHEN $3 IS NULL THEN x.totvanz ELSE round(x.totvanz / $3 * $4, 7) END + x.norma + x.comcli
             - x.stoc - x.comfurn,
           u.codpart, u.den_part, u.pret
      FROM (SELECT o.codobiect, o.denumire, um.den_um1, um.codum1, o.codextern, o.codintern,
                   qlv_naproviz_vanzari(o.codobiect, $1, $2, $5) AS totvanz,
                   qlv_naproviz_stoc(o.codobiect) AS stoc,
                   qlv_naproviz_comfurn(o.codobiect, $6) AS comfurn,
                   CASE WHEN $7 THEN (SELECT COALESCE(SUM(c1.restacceptat), 0) FROM comanda c
                                        JOIN comanda1 c1 ON c1.codcomanda = c.codcomanda
                                       WHERE c1.codobiect = o.codobiect AND c.tipdoc = 18
                                         AND COALESCE(c.anulat, 0) = 0 AND COALESCE(c.inchisa, 0) = 0
                                         AND COALESCE(c.operat, 0) = 1 AND c1.restacceptat > 0
                                         AND ($8 IS NULL OR c.datadoc >= $8) AND ($9 IS NULL OR c.datadoc <= $9))
                        ELSE 0 END AS comcli,
                   qlv_naproviz_norma(o.codobiect, $10) AS norma
              FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol
              LEFT JOIN LATERAL (SELECT u1.codum1, u1.den_um1 FROM num1 u1
                                  WHERE u1.codum = a.codum AND COALESCE(u1.secundara, 0) <> 1
                                  ORDER BY u1.codum1 LIMIT 1) um ON true
             WHERE qlv_naproviz_articol_admis(o.codobiect, $11, $12, $13, $14)) x
      LEFT JOIN LATERAL qlv_naproviz_ultima_achizitie(x.codobiect, NULL) u ON true
     WHERE x.totvanz <> 0 OR $15
  $q$, n) USING dvi, dvs, zile, qlv_naproviz2_nr(12), tipuri, termen, cucom, dci, dcs, qlv_naproviz2_nr(13),
                qlv_naproviz2_nr(14), qlv_naproviz2_nr(15), qlv_naproviz2_nr(16), qlv_naproviz2_nr(23),
                qlv_naproviz2_nr(25) = 1;
END $$;

-- Forecast need (kind 5): the sales of the current period (positions 6-7, Ies3) and of the previous one (positions
-- 2-3, Ies12); Necesar repeats the current period, Necesar2 the busier of the two; both add the chosen norm and
-- take off the stock and what suppliers owe. Articles sold in neither period are left out.
CREATE OR REPLACE FUNCTION pkg_list_base_naproviz6_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar;
  termen date := CASE WHEN qlv_naproviz2_nr(9) = 1 THEN qlv_naproviz2_data(10) END;
BEGIN
  CALL create_qlv_temp('tmp_lst_napr6');
  n := qlv_list_tabla_lucru(ptabla);
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format($q$
    INSERT INTO pg_temp.%I (codobiect, denumire, um, codum1, codextern, codintern, ies3, ies12, stoc, comfurn,
                            stocnorma, necesar, necesar2, codultfurn, ultfurn, ultprachiz)
    SELECT x.codobiect, x.denumire, x.den_um1, x.codum1, x.codextern, x.codintern, x.ies3, x.ies12, x.stoc,
           x.comfurn, x.norma, x.ies3 + x.norma - x.stoc - x.comfurn,
           greatest(x.ies3, x.ies12) + x.norma - x.stoc - x.comfurn, u.codpart, u.den_part, u.pret
      FROM (SELECT o.codobiect, o.denumire, um.den_um1, um.codum1, o.codextern, o.codintern,
                   qlv_naproviz_vanzari(o.codobiect, $1, $2, $5) AS ies3,
                   qlv_naproviz_vanzari(o.codobiect, $3, $4, $5) AS ies12,
                   qlv_naproviz_stoc(o.codobiect) AS stoc, qlv_naproviz_comfurn(o.codobiect, $6) AS comfurn,
                   qlv_naproviz_norma(o.codobiect, $7) AS norma
              FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol
              LEFT JOIN LATERAL (SELECT u1.codum1, u1.den_um1 FROM num1 u1
                                  WHERE u1.codum = a.codum AND COALESCE(u1.secundara, 0) <> 1
                                  ORDER BY u1.codum1 LIMIT 1) um ON true
             WHERE qlv_naproviz_articol_admis(o.codobiect, $8, $9, $10, $11)) x
      LEFT JOIN LATERAL qlv_naproviz_ultima_achizitie(x.codobiect, NULL) u ON true
     WHERE x.ies3 <> 0 OR x.ies12 <> 0
  $q$, n) USING qlv_naproviz2_data(6), qlv_naproviz2_data(7), qlv_naproviz2_data(2), qlv_naproviz2_data(3),
                qlv_naproviz2_tipuri(), termen, qlv_naproviz2_nr(13), qlv_naproviz2_nr(14), qlv_naproviz2_nr(15),
                qlv_naproviz2_nr(16), qlv_naproviz2_nr(23);
END $$;

-- Forecast need of one supply day (kind 6), into the session's TMP_LST_NAPR6: for every supplier of the filter rows
-- ("CODPART") and every article of its catalogue (NARTCLI), the daily rate of the invoiced and receipted sales of the
-- 28 days before the day times the days until the supplier's next supply day at the session's subunit (7 when it
-- has one a week), less the stock and what suppliers owe; with the supplier's currency, its first location and
-- the price of its last receipt of the article.
CREATE OR REPLACE FUNCTION pkg_list_base_naproviz6_umpletabela6z(pdata varchar, pclasa numeric, pclasas numeric,
                                                                 pprod numeric, pclasaw numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  zi date;
  sub numeric := COALESCE(qlv_get_global('SUBUNITATE')::numeric, 0);
BEGIN
  IF pdata IS NULL OR trim(pdata) !~ '^\d{2}\.\d{2}\.\d{4}$' THEN
    PERFORM qlv_eroare('Data de aprovizionare invalida !');
  END IF;
  zi := to_date(trim(pdata), 'DD.MM.YYYY');
  CALL create_qlv_temp('tmp_lst_napr6');
  DELETE FROM pg_temp.tmp_lst_napr6;
  INSERT INTO pg_temp.tmp_lst_napr6 (codobiect, denumire, um, codum1, codextern, codintern, ies3, stoc, comfurn,
                                     zile, necesar, codultfurn, ultfurn, ultprachiz, codpart, den_part, codmoneda,
                                     codlocatie)
  SELECT x.codobiect, x.denumire, x.den_um1, x.codum1, x.codextern, x.codintern, x.vanz, x.stoc, x.comfurn, x.zile,
         round(x.vanz / 28 * x.zile, 7) - x.stoc - x.comfurn, x.codpart, x.den_part, u.pret, x.codpart, x.den_part,
         x.codmoneda, x.codlocatie
    FROM (SELECT o.codobiect, o.denumire, um.den_um1, um.codum1, o.codextern, o.codintern, p.codpart,
                 p.den_part, p.codmoneda,
                 (SELECT min(g.codagenda) FROM nagenda g WHERE g.codpart = p.codpart) AS codlocatie,
                 qlv_naproviz_vanzari(o.codobiect, zi - 28, zi - 1, ARRAY[19, 21, 26]::numeric[]) AS vanz,
                 (SELECT COALESCE(SUM(ns.rest), 0) FROM nirstoc ns WHERE ns.codobiect = o.codobiect) AS stoc,
                 qlv_naproviz_comfurn(o.codobiect, NULL) AS comfurn,
                 COALESCE((SELECT min(((s.ziaproviz - extract(isodow FROM zi)::numeric + 6) % 7) + 1)
                             FROM npartsubunit s
                            WHERE s.codpart = p.codpart AND s.subunitatea = sub AND s.ziaproviz BETWEEN 1 AND 7
                              AND s.ziaproviz <> extract(isodow FROM zi)), 7) AS zile
            FROM (SELECT DISTINCT trim(valoare)::numeric AS codpart FROM tmp_manevra_liste
                   WHERE filtru = 'CODPART' AND trim(valoare) ~ '^\d+$') f
            JOIN npart p ON p.codpart = f.codpart
            JOIN nartcli nc ON nc.codpart = p.codpart
            JOIN nartobj o ON o.codobiect = nc.codobiect
            JOIN nart a ON a.codarticol = o.codarticol
            LEFT JOIN LATERAL (SELECT u1.codum1, u1.den_um1 FROM num1 u1
                                WHERE u1.codum = a.codum AND COALESCE(u1.secundara, 0) <> 1
                                ORDER BY u1.codum1 LIMIT 1) um ON true
           WHERE qlv_naproviz_articol_admis(o.codobiect, pclasa, pclasas, pprod, pclasaw)) x
    LEFT JOIN LATERAL qlv_naproviz_ultima_achizitie(x.codobiect, x.codpart) u ON true;
END $$;
