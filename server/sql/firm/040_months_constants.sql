-- The firm's months ----------------------------------------------------------------------------------
CREATE FUNCTION qlv_luna_firma(ptip varchar, pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT an, luna INTO pan, pluna FROM setluni WHERE tip = ptip;
  IF NOT FOUND THEN
    PERFORM qlv_eroare(format('Luna %s a firmei nu este stabilita', lower(ptip)));
  END IF;
END $$;

CREATE FUNCTION pkg_setluni_getlunainitiala(pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT q.pan, q.pluna INTO pan, pluna FROM qlv_luna_firma('INITIALA', NULL, NULL) q;
END $$;
CREATE FUNCTION pkg_setluni_getlunacurenta(pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT q.pan, q.pluna INTO pan, pluna FROM qlv_luna_firma('CURENTA', NULL, NULL) q;
END $$;
CREATE FUNCTION pkg_setluni_getlunamaxima(pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT q.pan, q.pluna INTO pan, pluna FROM qlv_luna_firma('MAXIMA', NULL, NULL) q;
END $$;

-- The current month stays between the initial and the maximum month.
CREATE FUNCTION pkg_setluni_setlunacurenta(pan numeric, pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  ai numeric; li numeric; am numeric; lm numeric;
BEGIN
  PERFORM qlv_luna_valida(pan, pluna);
  SELECT q.pan, q.pluna INTO ai, li FROM qlv_luna_firma('INITIALA', NULL, NULL) q;
  SELECT q.pan, q.pluna INTO am, lm FROM qlv_luna_firma('MAXIMA', NULL, NULL) q;
  IF pan * 12 + pluna < ai * 12 + li OR pan * 12 + pluna > am * 12 + lm THEN
    PERFORM qlv_eroare(format('Luna %s.%s este in afara lunilor firmei (%s.%s - %s.%s)', pluna, pan, li, ai, lm, am));
  END IF;
  INSERT INTO setluni (tip, an, luna) VALUES ('CURENTA', pan, pluna)
  ON CONFLICT (tip) DO UPDATE SET an = EXCLUDED.an, luna = EXCLUDED.luna;
END $$;
CREATE FUNCTION pkg_setluni_setlunainitiala(pan numeric, pluna numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_luna_valida(pan, pluna);
  INSERT INTO setluni (tip, an, luna) VALUES ('INITIALA', pan, pluna)
  ON CONFLICT (tip) DO UPDATE SET an = EXCLUDED.an, luna = EXCLUDED.luna;
END $$;

-- Constants -------------------------------------------------------------------------------------------
-- The month record of a constant in force in a month: the greatest start month not after it (and not
-- ended before it); for a user category only the session user's records, for the others user 0.
CREATE FUNCTION qlv_constluna_in_vigoare(pcodconst1 numeric, pan numeric, pluna numeric) RETURNS numeric
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  tip varchar;
  utilizator numeric;
  rezultat numeric;
  an numeric := COALESCE(pan, qlv_get_global('ANLUCRU')::numeric);
  luna numeric := COALESCE(pluna, qlv_get_global('LUNALUCRU')::numeric);
BEGIN
  IF an IS NULL OR luna IS NULL THEN
    PERFORM qlv_eroare('Luna de lucru nu este stabilita in aceasta sesiune');
  END IF;
  SELECT c.tipcateg INTO tip FROM const1 k JOIN categconst c ON c.codcateg = k.codcateg WHERE k.codconst1 = pcodconst1;
  utilizator := CASE WHEN tip = 'U' THEN COALESCE(qlv_get_global('USERID')::numeric, -1) ELSE 0 END;
  SELECT l.codconstluna INTO rezultat FROM constluna l
   WHERE l.codconst1 = pcodconst1 AND COALESCE(l.userid, 0) = utilizator
     AND l.anstart * 12 + l.lunastart <= an * 12 + luna
     AND (l.ansfarsit IS NULL OR l.ansfarsit * 12 + COALESCE(l.lunasfarsit, 12) >= an * 12 + luna)
   ORDER BY l.anstart * 12 + l.lunastart DESC, l.codconstluna DESC
   LIMIT 1;
  RETURN rezultat;
END $$;

CREATE FUNCTION qlv_valoare_constluna(pcodconstluna numeric) RETURNS varchar
LANGUAGE sql SET search_path FROM CURRENT AS $$
  SELECT string_agg(valoare, ',' ORDER BY valoare) FROM constval WHERE codconstluna = pcodconstluna
$$;

-- The constant of a symbol, whatever its case. A symbol that is not empty is looked up by the symbols' index (which
-- leaves out the sections' heading lines, whose symbol is empty): the clients ask constants by symbol dozens of
-- times a document.
CREATE FUNCTION qlv_const1_cod(psimbol varchar) RETURNS numeric LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT AS $$
DECLARE
  cod numeric;
BEGIN
  IF trim(psimbol) <> '' THEN
    SELECT codconst1 INTO cod FROM const1 WHERE upper(simbol) = upper(trim(psimbol)) AND simbol <> '';
  ELSE
    SELECT codconst1 INTO cod FROM const1 WHERE upper(simbol) = upper(trim(psimbol));
  END IF;
  RETURN cod;
END $$;

-- NULL when the constant does not exist (the client reads that as 0 = missing).
CREATE FUNCTION pkg_categconst_getcodconstbysimbol(quelvar_result INOUT numeric, psimbol INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := qlv_const1_cod(psimbol);
END $$;
CREATE FUNCTION pkg_categconst_getdenconstanta(quelvar_result INOUT varchar, psimbol INOUT varchar)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  SELECT denumire INTO quelvar_result FROM const1 WHERE codconst1 = qlv_const1_cod(psimbol);
END $$;
CREATE FUNCTION pkg_categconst_getvalconstanta(quelvar_result INOUT varchar, psimbol INOUT varchar,
                                               pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  cod numeric;
BEGIN
  cod := qlv_const1_cod(psimbol);
  quelvar_result := CASE WHEN cod IS NULL THEN NULL ELSE qlv_valoare_constluna(qlv_constluna_in_vigoare(cod, pan, pluna)) END;
END $$;
CREATE FUNCTION pkg_categconst_getvalconstbycode(quelvar_result INOUT varchar, pcod INOUT numeric,
                                                 pan INOUT numeric, pluna INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  quelvar_result := qlv_valoare_constluna(qlv_constluna_in_vigoare(pcod, pan, pluna));
END $$;
