-- The article chooser: an article's default object with its packaging, payment days, price limits, codes,
-- blocking and rounding; the packaging units an object uses by default per document type; the session's
-- current article.

-- An object's sales settings (kept beside the object, whose working table copies only its own columns).
CREATE TABLE nartobjinfo (
  codobiect numeric PRIMARY KEY CONSTRAINT fk_nartobjinfo_nartobj REFERENCES nartobj,
  implicit numeric DEFAULT 0,
  umambalare numeric,
  termenplata numeric,
  tippretmax numeric,
  pretmax numeric(15,4),
  procadaosnir numeric(15,4),
  blocat numeric DEFAULT 0,
  rotunjire numeric
);

-- IMPLICITTIPDOC: bit 2^t set when the unit is the default packaging on document type t.
CREATE TABLE nartamb (
  codnartamb numeric PRIMARY KEY,
  codobiect numeric NOT NULL CONSTRAINT fk_nartamb_nartobj REFERENCES nartobj,
  umsec numeric NOT NULL,
  implicittipdoc numeric DEFAULT 0
);

CREATE FUNCTION pkg_selectarticole_setcodart(pcodart numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('CODART', COALESCE(pcodart, 0)::text);
END $$;

-- The default object: the one marked implicit, else the article's only object; none leaves every value null.
CREATE FUNCTION pkg_selectarticole_getobiectimplicit(pcodobiect INOUT numeric, pcodarticol INOUT numeric,
  pumambalare INOUT numeric, pzileplata INOUT numeric, ptippretmax INOUT numeric, ppretmax INOUT numeric,
  pprocadaosnir INOUT numeric, pcodextern INOUT varchar, pcodintern INOUT varchar, pblocat INOUT numeric,
  protunjire INOUT numeric)
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r record;
BEGIN
  pcodobiect := NULL; pumambalare := NULL; pzileplata := NULL; ptippretmax := NULL; ppretmax := NULL;
  pprocadaosnir := NULL; pcodextern := NULL; pcodintern := NULL; pblocat := NULL; protunjire := NULL;
  SELECT o.codobiect, o.codextern, o.codintern, i.umambalare, i.termenplata, i.tippretmax, i.pretmax,
         i.procadaosnir, i.blocat, i.rotunjire
    INTO r FROM nartobj o LEFT JOIN nartobjinfo i ON i.codobiect = o.codobiect
    WHERE o.codarticol = pcodarticol
      AND (COALESCE(i.implicit, 0) = 1 OR (SELECT count(*) FROM nartobj x WHERE x.codarticol = pcodarticol) = 1)
    ORDER BY COALESCE(i.implicit, 0) DESC, o.codobiect LIMIT 1;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  pcodobiect := r.codobiect; pumambalare := r.umambalare; pzileplata := r.termenplata;
  ptippretmax := r.tippretmax; ppretmax := r.pretmax; pprocadaosnir := r.procadaosnir;
  pcodextern := r.codextern; pcodintern := r.codintern; pblocat := r.blocat; protunjire := r.rotunjire;
END $$;

-- The main unit whose secondary units the units chooser lists.
CREATE FUNCTION pkg_selectarticole_setumprincipala(pcodum numeric) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM qlv_set_global('UMPRINCIPALA', COALESCE(pcodum, 0)::text);
END $$;

CREATE VIEW v_umsec AS
  SELECT u.codum1, u.den_um1, u.raport AS paritate, u.zecimale, u.codum
  FROM num1 u
  WHERE u.codum = COALESCE(NULLIF(qlv_get_global('UMPRINCIPALA'), '')::numeric, 0);
