-- What the promotion editor reads beyond the promotion tables: the attribute rows' own code, the serials of the
-- article made current, and the printout of one promotion computed into the session's working table.
ALTER TABLE natrobj ADD COLUMN IF NOT EXISTS codatrobj numeric;
ALTER TABLE promo1 ADD COLUMN IF NOT EXISTS pretamanunt numeric(15,4);
UPDATE natrobj SET codatrobj = codnatrobj WHERE codatrobj IS NULL;

-- The article whose serials the serials view lists, per session.
CREATE OR REPLACE FUNCTION pkg_serii_setobiectcurent(pcodobiect numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_SERII.OBIECTCURENT', COALESCE(pcodobiect, 0)::text, false);
END $$;
CREATE OR REPLACE FUNCTION pkg_serii_getobiectcurent() RETURNS numeric LANGUAGE sql STABLE
SET search_path FROM CURRENT AS $$
  SELECT COALESCE(NULLIF(current_setting('PKG_SERII.OBIECTCURENT', true), ''), '0')::numeric;
$$;
CREATE OR REPLACE VIEW v_serii_obiectcurent AS
  SELECT s.codserie, s.serie, s.codobiect FROM nserii s WHERE s.codobiect = pkg_serii_getobiectcurent();

INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_lst_pdoc', NULL, 'globalid numeric, art varchar(200), um varchar(100), cant numeric(15,5), pret numeric(15,4), '
                         'pretamanunt numeric(15,4), disc numeric(9,4), zilec numeric, tiplimita varchar(100), '
                         'tg_max varchar(100), zile_exp numeric, serii varchar(400), cadou varchar(2), ordine numeric')
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION pkg_list_base_promodoc_setparams(pcodpromo numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_PROMODOC.CODPROMO', COALESCE(pcodpromo, 0)::text, false);
END $$;

-- The condition lines in their order, then the gifts (CADOU "D"); quantities in the line's unit, prices of it.
-- The list reads the rows in the order of GLOBALID.
CREATE OR REPLACE FUNCTION pkg_list_base_promodoc_processlist() RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  vcod numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_PROMODOC.CODPROMO', true), ''), '0')::numeric;
BEGIN
  CALL create_qlv_temp('tmp_lst_pdoc');
  DELETE FROM pg_temp.tmp_lst_pdoc;
  INSERT INTO pg_temp.tmp_lst_pdoc (art, um, cant, pret, pretamanunt, disc, zilec, tiplimita, tg_max, zile_exp, serii,
                                    cadou, ordine)
  SELECT CASE WHEN COALESCE(p.demana, 0) = 3 THEN ca.den_clasea
              WHEN COALESCE(p1.codobiect, 0) = 0 THEN '***TOATE***' ELSE o.denumire END,
         u.den_um1, p1.cant / COALESCE(NULLIF(u.raport, 0), 1), p1.pret * COALESCE(NULLIF(u.raport, 0), 1),
         p1.pretamanunt * COALESCE(NULLIF(u.raport, 0), 1), p1.procdisc, p1.zilec,
         CASE COALESCE(p1.tiplimita, 0) WHEN 1 THEN 'Data expirare' WHEN 2 THEN 'Zile pana la expirare'
              WHEN 3 THEN 'Serie' ELSE 'Stoc disponibil' END,
         to_char(p1.tg_max, 'dd.mm.yyyy'), p1.zile_exp,
         (SELECT string_agg(s.serie, ', ' ORDER BY s.codpromo1ser) FROM promo1ser s WHERE s.codpromo1 = p1.codpromo1),
         'N', row_number() OVER (ORDER BY p1.indexlocal, p1.codpromo1)
    FROM promo1 p1 JOIN promo p ON p.codpromo = p1.codpromo
    LEFT JOIN nartobj o ON o.codobiect = p1.codobiect
    LEFT JOIN nclasea ca ON ca.codclasea = p1.codclasea
    LEFT JOIN num1 u ON u.codum1 = p1.umsec
   WHERE p1.codpromo = vcod;
  INSERT INTO pg_temp.tmp_lst_pdoc (art, um, cant, tiplimita, tg_max, zile_exp, serii, cadou, ordine)
  SELECT o.denumire, u.den_um1, c.cant / COALESCE(NULLIF(u.raport, 0), 1),
         CASE COALESCE(c.tiplimita, 0) WHEN 1 THEN 'Data expirare' WHEN 2 THEN 'Zile pana la expirare'
              WHEN 3 THEN 'Serie' ELSE 'Stoc disponibil' END,
         to_char(c.tg_max, 'dd.mm.yyyy'), c.zile_exp,
         (SELECT string_agg(s.serie, ', ' ORDER BY s.codpromo1cadouser) FROM promo1cadouser s
           WHERE s.codcadou = c.codcadou),
         'D', 1000000 + row_number() OVER (ORDER BY c.indexlocal, c.codcadou)
    FROM promo1cadou c
    LEFT JOIN nartobj o ON o.codobiect = c.codobiect
    LEFT JOIN num1 u ON u.codum1 = c.umsec
   WHERE c.codpromo = vcod;
  UPDATE pg_temp.tmp_lst_pdoc SET globalid = ordine;
END $$;
