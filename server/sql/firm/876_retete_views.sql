-- The recipes' browse and print views, and the session values the ordered-recipes lists read: the current
-- management unit of the locations, the output document's date, and whether an internal order line still has
-- products to receive.

CREATE OR REPLACE FUNCTION pkg_nomgest_get_gest_curenta_locatii(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := COALESCE(NULLIF(qlv_get_pkg('PKG_NOMGEST.GEST_CURENTA_LOCATII'), ''), '0')::numeric;
END $$;

-- The date set by pkg_iesiri_setdatadoc; null when none was set.
CREATE OR REPLACE FUNCTION pkg_iesiri_getdatadoc(quelvar_result INOUT date, fakeparam INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := to_date(NULLIF(qlv_get_pkg('PKG_IESIRI.DATADOC'), ''), 'DD.MM.YYYY');
END $$;

-- 1 while the internal order line's accepted quantity exceeds what the receipts linked to it took in, else 0.
CREATE OR REPLACE FUNCTION pkg_comanda_sunt_prod_neintrate(quelvar_result INOUT numeric, pcodcomanda1 INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT CASE WHEN COALESCE(c1.cantacceptat, 0) > COALESCE((SELECT sum(l.cant) FROM intrprodlink l
                                                             WHERE l.codliniecomanda = c1.codcomanda1), 0)
              THEN 1 ELSE 0 END
    INTO quelvar_result FROM comanda1 c1 WHERE c1.codcomanda1 = pcodcomanda1;
  quelvar_result := COALESCE(quelvar_result, 0);
END $$;

-- Every recipe with its product, unit, class and producer: the browse view's columns before the session's rules.
CREATE OR REPLACE VIEW v_prodcomp AS
  SELECT p.codprodcomp, p.codobiect, p.obs, p.data, obj.codintern, obj.codextern, obj.denumire, p.cant, num.den_um,
         art.codarticol, p.tipreteta, p.pret, p.coefindirecte, pr.den_part AS producator,
         COALESCE(p.generic, 0) AS generic, COALESCE(p.inactiv, 0) AS inactiv, COALESCE(p.anulat, 0) AS anulat,
         COALESCE(p.blocat, 0) AS blocat, COALESCE(p.operat, 0) AS operat, COALESCE(p.implicit, 0) AS implicit,
         COALESCE(p.invizibila, 0) AS invizibila, COALESCE(p.ascuns, 0) AS ascuns,
         (CASE WHEN p.tipreteta = 2 THEN 'Dezagregare' ELSE 'Agregare' END)::varchar AS s_tipreteta,
         cls.den_claseprod
    FROM prodcomp p
    LEFT JOIN nartobj obj ON obj.codobiect = p.codobiect
    LEFT JOIN nart art ON art.codarticol = obj.codarticol
    LEFT JOIN nclaseprod cls ON cls.codclaseprod = p.codclaseprod
    LEFT JOIN num ON num.codum = art.codum
    LEFT JOIN npart pr ON pr.codpart = obj.codproducator AND COALESCE(obj.codproducator, 0) <> 0;

-- A recipe as printed: its header with the product, and its totals.
CREATE OR REPLACE VIEW v_lista_prodcomp AS
  SELECT p.codprodcomp, p.codobiect, obj.denumire, obj.codintern, obj.codextern, num.den_um, p.obs, p.data, p.cant,
         p.cantum1, p.tipreteta,
         (CASE WHEN p.tipreteta = 1 THEN 'Agregare' ELSE 'Dezagregare' END)::varchar AS tipstringreteta,
         p.pret, p.coefindirecte, p.durata, p.totalman, p.valman, p.identificator, p.datadocumentatie, p.arhiva,
         p.proiectant, p.obs1, p.obs2, p.obs3, p.obs4, p.obs5, p.obs6, cls.den_claseprod,
         COALESCE(p.operat, 0) AS operat, COALESCE(p.anulat, 0) AS anulat, COALESCE(p.inactiv, 0) AS inactiv,
         COALESCE(p.implicit, 0) AS implicit, COALESCE(p.generic, 0) AS generic
    FROM prodcomp p
    LEFT JOIN nartobj obj ON obj.codobiect = p.codobiect
    LEFT JOIN nart art ON art.codarticol = obj.codarticol
    LEFT JOIN num ON num.codum = art.codum
    LEFT JOIN nclaseprod cls ON cls.codclaseprod = p.codclaseprod;
