-- The batch generator's stock: one row per receipt stock line (and serial) that may be delivered, rebuilt for the
-- session as the view v_stoc_gen_fact_<user id> before every open. The stock is the rest net of every session's
-- locks; the session's filters (management unit, accounting type, article class) and the client's interface filter
-- over the view's columns apply.
CREATE OR REPLACE FUNCTION pkg_stoc_generare_facturi_set_inclusiv_stoc_zero(pvaloare numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_set_pkg('PKG_STOC_GENERARE_FACTURI.INCLUSIV_STOC_ZERO', pvaloare::text);
$$;
CREATE OR REPLACE FUNCTION pkg_stoc_generare_facturi_set_codliniecomanda(pvaloare numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT qlv_set_pkg('PKG_STOC_GENERARE_FACTURI.CODLINIECOMANDA', pvaloare::text);
$$;

CREATE OR REPLACE VIEW v_stoc_gen_fact AS
  SELECT s.codnirstoc, COALESCE(sr.codnirser, 0) AS codnirser, s.codobiect,
         CAST(o.denumire AS varchar(200)) AS denobiect, o.codextern, o.codintern,
         COALESCE(sr.rest, s.rest, 0) - qlv_stoclock_blocat(s.codnirstoc, COALESCE(sr.codnirser, 0), NULL) AS stoc,
         s.supliment, CAST(um.den_um AS varchar(20)) AS denum, COALESCE(sr.tg, s.tg) AS tg,
         COALESCE(o.blocat, 0) AS blocat, CAST(0 AS numeric) AS stare, a.clasa, sr.codserie,
         CAST(ns.serie AS varchar(30)) AS serie, s.codioart, CAST(COALESCE(a.tiparticol, '0') AS varchar(1)) AS tiparticol,
         a.codum, COALESCE(a.relatieum1, 0) AS relatieum1, COALESCE(l.codtva, a.codtva) AS codtva,
         COALESCE((SELECT t.procent FROM ntva1 t WHERE t.codtva = COALESCE(l.codtva, a.codtva)
                      AND t.anstart * 12 + t.lunastart <= luna.m
                    ORDER BY t.anstart * 12 + t.lunastart DESC LIMIT 1),
                  (SELECT t.procent FROM ntva t WHERE t.codtva = COALESCE(l.codtva, a.codtva))) AS proctva,
         s.procentadaos, COALESCE(l.codaccize, 0) AS codaccize, COALESCE(l.codtaxa1, 0) AS codtaxa1,
         COALESCE(l.codtaxa2, 0) AS codtaxa2, s.provizion, s.d1, s.d2, s.d3, CAST(0 AS numeric) AS disclikistoc,
         s.tva, s.adaos, COALESCE(s.pretinreg, s.pret) AS pret, s.pretachiz, s.pumaximal, s.adaosexceptie,
         COALESCE(s.codgest, n.gest) AS gest, CAST(g.den_gest AS varchar(30)) AS den_gest,
         CAST(io.den_ioart AS varchar(30)) AS den_ioart, sr.codcertif, s.subunitatea AS codsubunit,
         CAST(su.den_subunit AS varchar(50)) AS den_subunit, COALESCE(o.termenplata, 0) AS termenplata,
         n.datadoc AS intratla, COALESCE(o.nefacturabil, 0) AS nefacturabil, s.dataachiz,
         CAST(NULL AS varchar(30)) AS locatie, a.dci, COALESCE(o.promotie, 0) AS promotie,
         CAST(0 AS numeric) AS difpret
    FROM nirstoc s
    CROSS JOIN (SELECT COALESCE(NULLIF(qlv_get_global('ANLUCRU'), '')::numeric * 12
                                + NULLIF(qlv_get_global('LUNALUCRU'), '')::numeric, 999999) AS m) luna
    JOIN nartobj o ON o.codobiect = s.codobiect
    LEFT JOIN nart a ON a.codarticol = o.codarticol
    LEFT JOIN LATERAL (SELECT v.codtva, v.codaccize, v.codtaxa1, v.codtaxa2 FROM nart1 v
                        WHERE v.codarticol = a.codarticol AND v.anstart * 12 + v.lunastart <= luna.m
                        ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) l ON true
    LEFT JOIN nir n ON n.codnir = s.codnir
    LEFT JOIN nirser sr ON sr.codnirstoc = s.codnirstoc
    LEFT JOIN nserii ns ON ns.codserie = sr.codserie
    LEFT JOIN num um ON um.codum = a.codum
    LEFT JOIN ngest g ON g.codgest = COALESCE(s.codgest, n.gest)
    LEFT JOIN ioart io ON io.codioart = s.codioart
    LEFT JOIN nsubunit su ON su.codsubunit = s.subunitatea
   WHERE (SELECT f.quelvar_result FROM pkg_nomgest_gestiune_filtru_valida(NULL, COALESCE(s.codgest, n.gest)) f) = 1
     AND (SELECT f.quelvar_result FROM pkg_configart_codioart_filtru_valid(NULL, s.codioart) f) = 1
     AND (SELECT f.quelvar_result FROM pkg_claseart_codclasa_filtru_valid(NULL, a.clasa) f) = 1;

-- The session's view of the user: the stock rows that pass the interface filter the client last sent.
CREATE OR REPLACE FUNCTION pkg_stoc_generare_facturi_make_stoc_generare_facturi() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  filtru text := NULLIF(trim(COALESCE(qlv_get_pkg('PKG_STOC_GENERARE_FACTURI.INTERFACE_FILTER'), '')), '');
BEGIN
  EXECUTE format('CREATE OR REPLACE TEMP VIEW %I AS SELECT * FROM %I.v_stoc_gen_fact WHERE %s',
                 'v_stoc_gen_fact_' || COALESCE(qlv_userid(), 0)::text, current_schema(),
                 COALESCE(filtru, '1 = 1'));
END $$;
