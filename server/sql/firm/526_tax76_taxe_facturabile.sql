-- The billable taxes of one article object: the client names the object on its session
-- (PKG_SELECTARTICOLE.SET_OBIECT_TAXE_FACTURARE) and reads one row per billable tax of the working month that
-- the object's article carries (the tax of its card and the two of its monthly record), described by the tax's own
-- billed service object. The client filters by "JAchiz" / "JVanz" and by "tippart". Nothing here commits.

CREATE OR REPLACE VIEW v_taxe_facturabile AS
  SELECT s.codarticol AS codarticol, s.codobiect AS codobiect, s.denumire AS denobiect, sa.codum AS um,
         sa.contserviciu AS contserviciu, d.rotvaloare AS rotvaloare, 1::numeric AS nr, d.valoare AS valoare,
         d.laceaplic AS laceaplic, COALESCE(o.masa, 0) AS masa, COALESCE(o.volum, 0) AS volum,
         sa.codtva AS codtva, 0::numeric AS codaccize, 0::numeric AS codaccizedvi, tx.t AS codtaxa1,
         0::numeric AS codtaxa2, COALESCE(d.jachiz, 0) AS jachiz, COALESCE(d.jvanz, 0) AS jvanz,
         COALESCE(nt.tippart, 0) AS tippart
    FROM nartobj o
    JOIN nart a ON a.codarticol = o.codarticol
    LEFT JOIN LATERAL (SELECT v.codtaxa1, v.codtaxa2 FROM nart1 v
                        WHERE v.codarticol = a.codarticol
                          AND v.anstart * 12 + v.lunastart <= qlv_get_global('ANLUCRU')::numeric * 12
                                                             + qlv_get_global('LUNALUCRU')::numeric
                        ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) l ON true
    JOIN LATERAL (SELECT DISTINCT x.t FROM unnest(ARRAY[a.codtaxa, l.codtaxa1, l.codtaxa2]) x(t)
                   WHERE COALESCE(x.t, 0) > 0) tx ON true
    JOIN LATERAL (SELECT v.* FROM ntaxe1 v
                   WHERE v.codtaxa = tx.t
                     AND v.anstart * 12 + v.lunastart <= qlv_get_global('ANLUCRU')::numeric * 12
                                                        + qlv_get_global('LUNALUCRU')::numeric
                   ORDER BY v.anstart * 12 + v.lunastart DESC LIMIT 1) d ON true
    JOIN ntaxe nt ON nt.codtaxa = tx.t
    JOIN nartobj s ON s.codobiect = d.codservfact
    JOIN nart sa ON sa.codarticol = s.codarticol
   WHERE o.codobiect = qlv_get_pkg('PKG_SELECTARTICOLE.OBIECT_TAXE_FACTURARE')::numeric
     AND COALESCE(d.facturabil, 0) = 1;
