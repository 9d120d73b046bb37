-- The compound-article sheet (list 147): SETPARAMS keeps the recipe in the session; PROCESSLIST writes into the
-- list's working table the recipe's consumed articles, its results and its labour, in that order.
CREATE OR REPLACE FUNCTION pkg_list_base_prodcomp_setparams(pcodprodcomp numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_PRODCOMP', pcodprodcomp) $$;

CREATE OR REPLACE FUNCTION pkg_list_base_prodcomp_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'denart', 'x.denart', 'um', 'x.um', 'cant', 'x.cant', 'pret', 'x.pret', 'd1', 'x.d1', 'd2', 'x.d2',
      'd3', 'x.d3', 'um1', 'x.um1', 'cantum1', 'x.cantum1', 'atribut', 'x.atribut', 'indexlocal', 'x.indexlocal',
      'valmat', 'x.valmat', 'valman', 'x.valman', 'valregie', 'x.valregie', 'reteta', 'x.reteta',
      'sectieexec', 'x.sectieexec', 'ordine', 'x.ordine', 'nrop', 'x.nrop', 'operatie', 'x.operatie',
      'locmunca', 'x.locmunca', 'dentarif', 'x.dentarif', 'tarif', 'x.tarif', 'tu', 'x.tu', 'valoare', 'x.valoare',
      'dsv', 'x.dsv', 'bps', 'x.bps', 'tpi', 'x.tpi', 'obs', 'x.obs', 'detalii', 'x.detalii', 'tip', 'x.tip',
      'proc', 'x.proc', 'proctransp', 'x.proctransp'),
    'FROM (SELECT 1 grp, o.denumire::varchar denart, u.den_um::varchar um, m.cant, m.pret, m.d1, m.d2, m.d3, '
    '             u1.den_um::varchar um1, m.cantum1, NULL::varchar atribut, m.indexlocal, m.valmat, m.valman, '
    '             m.valregie, r.obs::varchar reteta, g.den_gest::varchar sectieexec, NULL::numeric ordine, '
    '             NULL::numeric nrop, NULL::varchar operatie, NULL::varchar locmunca, NULL::varchar dentarif, '
    '             NULL::numeric tarif, NULL::numeric tu, m.valoare, NULL::numeric dsv, NULL::numeric bps, '
    '             NULL::numeric tpi, m.obs::varchar obs, NULL::numeric detalii, ''Articol consumat''::varchar tip, '
    '             m.adddim proc, m.adddim_transp proctransp '
    '        FROM prodmat m LEFT JOIN nartobj o ON o.codobiect = m.codobiect '
    '             LEFT JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum '
    '             LEFT JOIN num u1 ON u1.codum = a.um1 LEFT JOIN prodcomp r ON r.codprodcomp = m.codreteta '
    '             LEFT JOIN prodgest pg ON pg.codprodgest = m.codprodgest LEFT JOIN ngest g ON g.codgest = pg.codgest '
    '       WHERE m.codprodcomp = $1 '
    '      UNION ALL '
    '      SELECT 2, o.denumire, u.den_um, z.cant, z.pret, z.d1, z.d2, z.d3, u1.den_um, z.cantum1, NULL, z.indexlocal, '
    '             NULL, NULL, NULL, NULL, g.den_gest, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '
    '             NULL, z.obs, NULL, ''Articol rezultat'', NULL, NULL '
    '        FROM prodrez z LEFT JOIN nartobj o ON o.codobiect = z.codobiect '
    '             LEFT JOIN nart a ON a.codarticol = o.codarticol LEFT JOIN num u ON u.codum = a.codum '
    '             LEFT JOIN num u1 ON u1.codum = a.um1 '
    '             LEFT JOIN prodgest pg ON pg.codprodgest = z.codprodgest LEFT JOIN ngest g ON g.codgest = pg.codgest '
    '       WHERE z.codprodcomp = $1 '
    '      UNION ALL '
    '      SELECT 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '
    '             g.den_gest, p.indexlocal, p.nrop, op.denumire, lm.denumire, t.denumire, t.tarif, p.tu, p.valoare, '
    '             p.dsv, p.bps, p.tpi, p.obs, p.detalii, ''Manopera'', NULL, NULL '
    '        FROM prodman p LEFT JOIN noper op ON op.codop = p.codop LEFT JOIN locmunca lm ON lm.codloc = p.codloc '
    '             LEFT JOIN v_tarifeman t ON t.codtarif = p.codtarif '
    '             LEFT JOIN prodgest pg ON pg.codprodgest = p.codprodgest LEFT JOIN ngest g ON g.codgest = pg.codgest '
    '       WHERE p.codprodcomp = $1) x '
    'ORDER BY x.grp, x.indexlocal, x.nrop, x.detalii', qlv_list_comanda('PKG_LIST_BASE_PRODCOMP'));
END $$;
