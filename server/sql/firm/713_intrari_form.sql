-- What the input document window reads and prints: the columns of the transport links, the extension tables of
-- pending documents and supplier-order lines where no family made them, the scale catalogue, the vehicle
-- registration number, and the line routines of the self-invoice and of the measurement sheet. SETPARAMS keeps
-- its key in a session setting; PROCESSLIST writes the lines into the working table the list engine made.
-- Nothing here commits.

-- a transport document's share given to each input document it carried
ALTER TABLE intrdoctransp ADD COLUMN IF NOT EXISTS valtransport numeric, ADD COLUMN IF NOT EXISTS den_part varchar(100),
  ADD COLUMN IF NOT EXISTS nrdoclink numeric, ADD COLUMN IF NOT EXISTS datadoclink date,
  ADD COLUMN IF NOT EXISTS prefixdoc varchar(10), ADD COLUMN IF NOT EXISTS voltot numeric,
  ADD COLUMN IF NOT EXISTS masatot numeric, ADD COLUMN IF NOT EXISTS valtot numeric;
UPDATE qlv_temp_def
   SET coloane = 'codintrdoctransp numeric, codintr numeric, codintrlink numeric, valtransport numeric, '
                 'den_part varchar(100), nrdoclink numeric, datadoclink date, prefixdoc varchar(10), '
                 'voltot numeric, masatot numeric, valtot numeric'
 WHERE nume = 'tmp_intrdoctransp';

-- user extension tables of pending invoices: header and lines
CREATE TABLE IF NOT EXISTS intrast (codintrast numeric PRIMARY KEY, codintr numeric);
CREATE TABLE IF NOT EXISTS intr1ast (codintr1ast numeric PRIMARY KEY, codintr1 numeric);

-- the registration number of a vehicle
ALTER TABLE nparcaut ADD COLUMN IF NOT EXISTS nrinreg varchar(20);
-- deferred expenses recorded from a document line
ALTER TABLE cheltavans ADD COLUMN IF NOT EXISTS codintr1 numeric;

-- ---- the self-invoice of an input document ----
CREATE OR REPLACE FUNCTION pkg_list_base_docautofact_setparams(pcodintr numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_DOCAUTOFACT.CODINTR', COALESCE(pcodintr, 0)::text, false);
END $$;

-- One row per document line, IDX its position on the document (the list sorts by it).
CREATE OR REPLACE FUNCTION pkg_list_base_docautofact_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vintr numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_DOCAUTOFACT.CODINTR', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (idx, art, um, cant, pu, val, tva, codextern, codintern) '
    'SELECT COALESCE(l.indexlocal, 0), COALESCE(o.denobiect, o.denumire, a.den_articol), u.den_um, l.cant, l.pu, '
    '       round(COALESCE(l.cant, 0) * COALESCE(l.pu, 0), 2), l.tva, o.codextern, COALESCE(o.codintern, a.codintern) '
    '  FROM intrari1 l '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    '  LEFT JOIN nart a ON a.codarticol = o.codarticol '
    '  LEFT JOIN num u ON u.codum = a.codum '
    ' WHERE l.codintr = $1 ORDER BY l.codintr1 DESC', n) USING vintr;
END $$;

-- ---- the measurement sheet of a production line ----
CREATE OR REPLACE FUNCTION pkg_list_base_fisamas_setparams(pcodfisamas numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_LIST_BASE_FISAMAS.CODFISAMAS', COALESCE(pcodfisamas, 0)::text, false);
END $$;

CREATE OR REPLACE FUNCTION pkg_list_base_fisamas_processlist(ptabla varchar, pid numeric, pver numeric)
RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n varchar := qlv_list_tabla_lucru(ptabla);
  vfm numeric := COALESCE(NULLIF(current_setting('PKG_LIST_BASE_FISAMAS.CODFISAMAS', true), ''), '0')::numeric;
BEGIN
  EXECUTE format('DELETE FROM pg_temp.%I', n);
  EXECUTE format(
    'INSERT INTO pg_temp.%I (valoare, stare, obs, descriere, frecventa, metoda, denumire) '
    'SELECT f.valoare, f.stare::varchar, f.obs, f.descriere, f.frecventa, f.metoda, COALESCE(o.denobiect, o.denumire) '
    '  FROM fisamas1 f JOIN fisamas m ON m.codfisamas = f.codfisamas '
    '  LEFT JOIN intrari1 l ON l.codintr1 = m.codintr1 '
    '  LEFT JOIN nartobj o ON o.codobiect = l.codobiect '
    ' WHERE f.codfisamas = $1 ORDER BY f.codfisamas1', n) USING vfm;
END $$;

-- what the measurement sheet's header reads through its line: the internal order line, its recipe, the order
ALTER TABLE intrari1 ADD COLUMN IF NOT EXISTS codcmdint1 numeric;
ALTER TABLE comanda1 ADD COLUMN IF NOT EXISTS codprodcomp numeric;
ALTER TABLE comanda ADD COLUMN IF NOT EXISTS nrdoc numeric, ADD COLUMN IF NOT EXISTS datadoc date,
  ADD COLUMN IF NOT EXISTS partener numeric;
