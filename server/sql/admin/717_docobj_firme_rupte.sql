-- The firms a document may read reversed lines from, with the schema that holds their documents.
CREATE OR REPLACE VIEW v_firme_rupte AS
  SELECT r.codfirma, r.denfirma, f.skemafirma FROM firme_rupte r LEFT JOIN firma f ON f.codfirma = r.codfirma;

-- The firm the session works in, for the administration routines that read it.
CREATE OR REPLACE FUNCTION pkg_userfirme_setcodfirma(pcodfirma numeric) RETURNS void LANGUAGE sql
SET search_path FROM CURRENT AS $$
  SELECT set_config('pkg_userfirme.codfirma', COALESCE(pcodfirma, 0)::text, false);
$$;
