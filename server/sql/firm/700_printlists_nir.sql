-- Receipt printouts. The columns the receipt header reads where their tables' families have not added them,
-- and the line routines of a receipt and of the serials of one of its stock lines. SETPARAMS keeps its keys in
-- session settings; PROCESSLIST writes the lines into the working table the list engine made. Nothing here commits.

ALTER TABLE nir ADD COLUMN IF NOT EXISTS carnetnir numeric, ADD COLUMN IF NOT EXISTS nrnir numeric;
ALTER TABLE nparttr ADD COLUMN IF NOT EXISTS nrtransp varchar(30), ADD COLUMN IF NOT EXISTS cnp varchar(20),
  ADD COLUMN IF NOT EXISTS seriedoc varchar(10), ADD COLUMN IF NOT EXISTS nrdoc varchar(20),
  ADD COLUMN IF NOT EXISTS eliberat varchar(100);
ALTER TABLE intrari ADD COLUMN IF NOT EXISTS codcontract numeric, ADD COLUMN IF NOT EXISTS curs numeric;
ALTER TABLE iesiri ADD COLUMN IF NOT EXISTS curs numeric;
ALTER TABLE obligpif ADD COLUMN IF NOT EXISTS codgeneral numeric, ADD COLUMN IF NOT EXISTS termen date,
  ADD COLUMN IF NOT EXISTS majorari numeric;

-- The receipt, the source document's type, the reverse side (1/0) and one stock line or null for all.
CREATE OR REPLACE FUNCTION pkg_list_base_nir_setparams(pcodnir numeric, ptipdoc numeric, pverso numeric,
                                                       pcodnirstoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_NIR.CODNIR', COALESCE(pcodnir, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_NIR.TIPDOC', COALESCE(ptipdoc, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_NIR.VERSO', COALESCE(pverso, 0)::text, false);
  PERFORM set_config('PKG_LIST_BASE_NIR.CODNIRSTOC', COALESCE(pcodnirstoc::text, ''), false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_nir_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vnir numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_NIR.CODNIR', true), ''), '0')::numeric;
  vstoc numeric := NULLIF(current_setting('PKG_LIST_BASE_NIR.CODNIRSTOC', true), '')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (document, ord, denumire, den_um1, cant, cantnir, pu, pret, valoare, den_gest, '
    '                        codintern, pretmaximal, serii) '
    'SELECT COALESCE(n.nrnir::text, n.nrdoc), row_number() OVER (ORDER BY s.codnirstoc), '
    '       COALESCE(o.denobiect, o.denumire, a.den_articol), u.den_um, s.cantitate, COALESCE(s.cantnir, s.cantitate), '
    '       s.pretachiz, s.pret, round(COALESCE(s.cantnir, s.cantitate) * s.pret, 2), g.den_gest, '
    '       COALESCE(o.codintern, a.codintern), s.pretmaximal, '
    '       (SELECT string_agg(sr.serie || ''('' || trim_scale(x.cantnir)::text || '')'', '','' '
    '                          ORDER BY x.codnirser)::varchar(3200) '
    '          FROM nirser x JOIN nserii sr ON sr.codserie = x.codserie WHERE x.codnirstoc = s.codnirstoc) '
    '  FROM nir n JOIN nirstoc s ON s.codnir = n.codnir '
    '  LEFT JOIN nartobj o ON o.codobiect = s.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    '  LEFT JOIN ngest g ON g.codgest = n.gest '
    ' WHERE n.codnir = $1 AND ($2 IS NULL OR s.codnirstoc = $2) '
    ' ORDER BY s.codnirstoc', n) USING vnir, vstoc;
END $$;

-- The serials of one receipt stock line.
CREATE OR REPLACE FUNCTION pkg_list_base_nirserii_setparams(pcodnirstoc numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_NIRSERII.CODNIRSTOC', COALESCE(pcodnirstoc, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_nirserii_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vstoc numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_NIRSERII.CODNIRSTOC', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (articol, codextern, codintern, serie, um, cant, divizor, bucati) '
    'SELECT COALESCE(o.denobiect, o.denumire, a.den_articol), o.codextern, COALESCE(o.codintern, a.codintern), '
    '       sr.serie, u.den_um, x.cantnir, 1, x.cantnir '
    '  FROM nirser x JOIN nserii sr ON sr.codserie = x.codserie '
    '  JOIN nirstoc s ON s.codnirstoc = x.codnirstoc '
    '  LEFT JOIN nartobj o ON o.codobiect = s.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    ' WHERE x.codnirstoc = $1 ORDER BY x.codnirser', n) USING vstoc;
END $$;
