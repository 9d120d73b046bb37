-- Server routines the framework reaches by names it composes from the data modules' packages and views.

-- Deleting an article from its lists: its objects with every detail the card keeps, then the article. An article
-- whose objects are on document lines or in the stock's history stays, with a message.
CREATE OR REPLACE FUNCTION pkg_nom_articol_sp_deleterecord(pcod numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
DECLARE
  t text;
  folosit boolean;
BEGIN
  FOREACH t IN ARRAY ARRAY['intrari1', 'iesiri1', 'transf1', 'inventar1', 'docgen1', 'comanda1', 'contract1',
                           'oferta1', 'pmp', 'nserii'] LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL THEN
      EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I d JOIN nartobj o ON o.codobiect = d.codobiect '
                     'WHERE o.codarticol = $1)', t) INTO folosit USING pcod;
      IF folosit THEN
        RAISE EXCEPTION 'Articolul este folosit in documente si nu poate fi sters' USING ERRCODE = 'P0001';
      END IF;
    END IF;
  END LOOP;
  -- the discounts of the objects' criteria go with the criteria
  FOREACH t IN ARRAY ARRAY['discount', 'discinterval'] LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL THEN
      EXECUTE format('DELETE FROM %I d USING criteriidisc c JOIN nartobj o ON o.codobiect = c.codobiect '
                     'WHERE d.codcriteriu = c.codcriteriu AND o.codarticol = $1', t) USING pcod;
    END IF;
  END LOOP;
  FOREACH t IN ARRAY ARRAY['natrobj', 'nartobj1', 'pretmamb', 'pretm', 'nartcli', 'nechiv', 'nartamb',
                           'nartobjsubunit', 'nartobjcolet', 'codextalt', 'codintalt', 'nartopt', 'nartobjtrad',
                           'discpromoretail', 'nartobjext', 'nartobjimp', 'nartobjinfo', 'nartobjplu', 'discart',
                           'criteriidisc'] LOOP
    IF to_regclass(format('%I', t)) IS NOT NULL THEN
      EXECUTE format('DELETE FROM %I d USING nartobj o WHERE o.codobiect = d.codobiect AND o.codarticol = $1', t)
        USING pcod;
    END IF;
  END LOOP;
  DELETE FROM nartobj WHERE codarticol = pcod;
  DELETE FROM nart1 WHERE codarticol = pcod;
  DELETE FROM nartatr WHERE codarticol = pcod;
  DELETE FROM nartimplicite WHERE codarticol = pcod;
  DELETE FROM nartdim WHERE codarticol = pcod;
  DELETE FROM nart WHERE codarticol = pcod;
END $$;

-- The article the session's object choosers are narrowed to (PKG_GLOBALS.CODARTCURENT); 0: none, every object.
CREATE OR REPLACE FUNCTION pkg_selectarticole_getcodartcurent(quelvar_result INOUT numeric, fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(NULLIF(qlv_get_global('CODARTCURENT'), '')::numeric, 0), fakeparam
$$;
