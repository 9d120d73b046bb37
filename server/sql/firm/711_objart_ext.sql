-- The extended article objects and the taxes billable with an article, as the client's texts read them: the article
-- and object columns they name, and the object whose taxes are billed, as the session set it.
ALTER TABLE nart ADD COLUMN IF NOT EXISTS aretg numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS certificat varchar(100),
  ADD COLUMN IF NOT EXISTS evolutiepret numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS sufixcodextern varchar(30);
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS umambalare numeric, ADD COLUMN IF NOT EXISTS stocmin numeric(15,5),
  ADD COLUMN IF NOT EXISTS stocmax numeric(15,5), ADD COLUMN IF NOT EXISTS termenplata numeric,
  ADD COLUMN IF NOT EXISTS procadaosnir numeric(15,6), ADD COLUMN IF NOT EXISTS promotie numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rotvaluta numeric;

CREATE OR REPLACE FUNCTION pkg_selectarticole_get_obiect_taxe_facturare(quelvar_result INOUT numeric,
                                                                         fakeparam INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(qlv_get_pkg('PKG_SELECTARTICOLE.OBIECT_TAXE_FACTURARE')::numeric, 0), fakeparam
$$;
