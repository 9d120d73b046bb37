-- The printouts of an offer, of the pro-forma made from an offer's lines and of a voucher. SETPARAMS keeps the
-- document in the session; PROCESSLIST writes into those columns of the list's working table the layout declared.

CREATE OR REPLACE FUNCTION pkg_list_base_ofertadoc_setparams(pcodoferta numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_OFERTADOC', pcodoferta) $$;

CREATE OR REPLACE FUNCTION pkg_list_base_ofertadoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'art', 'COALESCE(ob.denumire, a.den_articol)', 'um', 'COALESCE(u1.den_um1, u.den_um)',
      'cantmin', 'o1.cantmin', 'pret', 'o1.pret', 'adaos', 'o1.procadaos', 'disc', 'o1.procdiscount',
      'obs', 'o1.obs', 'zilec', 'o1.zilec', 'zilel', 'o1.zilel', 'codlistat', 'COALESCE(o1.codextofe, ob.codextern)',
      'um1', 'u1.den_um1', 'cant1', 'o1.cantminum1', 'd1', 'o1.d1', 'd2', 'o1.d2', 'd3', 'o1.d3',
      'pretachiz', 'o1.pretachiz', 'valachiz', 'round(COALESCE(o1.cantmin, 0) * o1.pretachiz, 2)',
      'marja', 'o1.pret - o1.pretachiz',
      'valmarja', 'round(COALESCE(o1.cantmin, 0) * (o1.pret - o1.pretachiz), 2)'),
    'FROM oferta o JOIN oferta1 o1 ON o1.codoferta = o.codoferta '
    '  LEFT JOIN nartobj ob ON ob.codobiect = o1.codobiect LEFT JOIN nart a ON a.codarticol = ob.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum LEFT JOIN num1 u1 ON u1.codum1 = o1.umsec '
    ' WHERE o.codoferta = $1 ORDER BY o1.indexlocal, o1.codoferta1', qlv_list_comanda('PKG_LIST_BASE_OFERTADOC'));
END $$;

-- The pro-forma reads the offer's lines the client copied into TMP_LIST_PROFORMA1, at the offer's rate.
CREATE OR REPLACE FUNCTION pkg_list_base_ofeproforma_setparams(pcodoferta numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_OFEPROFORMA', pcodoferta) $$;

CREATE OR REPLACE FUNCTION pkg_list_base_ofeproforma_get_cursor_coloane()
RETURNS TABLE (codum1 numeric, den_um1 varchar) LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  CALL create_qlv_temp('tmp_list_proforma1');
  RETURN QUERY
  SELECT DISTINCT u.codum1, u.den_um1::varchar
    FROM pg_temp.tmp_list_proforma1 l
    JOIN nartobj o ON o.codobiect::text = l.codobiect
    JOIN num1 u ON u.codum1 = o.umambalare
   ORDER BY u.codum1;
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_ofeproforma_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  CALL create_qlv_temp('tmp_list_proforma1');
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'art', 'l.denobiect', 'um', 'l.denum', 'cant', 'l.cant', 'pret', 'l.pretorig',
      'pret_lei', 'round(l.pretorig * k.curs, 4)', 'procadaos', 'l.addim',
      'valadaos', 'round(l.pretorig * COALESCE(l.addim, 0) / 100, 4)',
      'valadaos_lei', 'round(l.pretorig * COALESCE(l.addim, 0) / 100 * k.curs, 4)',
      'pu', 'l.pu', 'pu_lei', 'round(l.pu * k.curs, 4)',
      'pd', 'round(l.pu * (1 - COALESCE(l.procdisc, 0) / 100), 6)',
      'pd_lei', 'round(l.pu * (1 - COALESCE(l.procdisc, 0) / 100) * k.curs, 6)',
      'val', 'l.valoare', 'val_lei', 'round(l.valoare * k.curs, 2)', 'proctva', 'l.proctva',
      'obsart', 'l.obs', 'codintern', 'o.codintern', 'codextern', 'o.codextern', 'masa', 'o.masa',
      'volum', 'o.volum', 'codvamal', 'o.codvamal', 'procdisc', 'l.procdisc', 'cant1', 'l.cantum1',
      'idx', 'CASE WHEN l.indexlocal ~ ''^[0-9]+$'' THEN l.indexlocal::numeric END'),
    'FROM pg_temp.tmp_list_proforma1 l LEFT JOIN nartobj o ON o.codobiect::text = l.codobiect '
    ' CROSS JOIN (SELECT COALESCE((SELECT NULLIF(f.curs, 0) FROM oferta f WHERE f.codoferta = $1), 1) curs) k '
    ' ORDER BY 1', qlv_list_comanda('PKG_LIST_BASE_OFEPROFORMA'));
END $$;

-- A voucher: its holder, validity, value, what was used of it, the management unit that issued it and the
-- reservations that use it.
CREATE OR REPLACE FUNCTION pkg_list_base_voucherdoc_setparams(pcodvoucher numeric) RETURNS void
LANGUAGE sql SET search_path FROM CURRENT AS $$ SELECT qlv_list_setcomanda('PKG_LIST_BASE_VOUCHERDOC', pcodvoucher) $$;

CREATE OR REPLACE FUNCTION pkg_list_base_voucherdoc_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
BEGIN
  PERFORM qlv_list_insereaza_coloane(n, jsonb_build_object(
      'obs', 'v.identificator', 'part', 'v.partener', 'datastart', 'v.datastart', 'datastop', 'v.datastop',
      'moneda', 'v.den_moneda', 'valoare', 'to_char(v.valoare, ''FM999999999990.00'')',
      'rest', 'to_char(v.rest, ''FM999999999990.00'')', 'gestemit', 'ge.den_gest',
      'gestfol', '(SELECT string_agg(DISTINCT g.den_gest, '', '') FROM rac_rez r JOIN ngest g '
                 'ON g.codgest = r.codgestsursa WHERE r.codvoucher = v.codvoucher)',
      'nrdatarez', '(SELECT string_agg(c.nrdoc || '' / '' || to_char(c.datadoc, ''DD.MM.YYYY''), '', '' '
                   'ORDER BY c.datadoc, c.codcomanda) FROM rac_rez r JOIN comanda c ON c.codcomanda = r.codcomanda '
                   'WHERE r.codvoucher = v.codvoucher)',
      'valoareut', 'to_char(v.valoare - v.rest, ''FM999999999990.00'')'),
    'FROM v_voucher v JOIN voucher vv ON vv.codvoucher = v.codvoucher LEFT JOIN ngest ge ON ge.codgest = vv.codgest '
    ' WHERE v.codvoucher = $1', qlv_list_comanda('PKG_LIST_BASE_VOUCHERDOC'));
END $$;
