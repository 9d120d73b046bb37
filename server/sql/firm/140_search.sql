-- What the search windows call: the custom form in use by this session, and the documents of the generic
-- family seen as a list whose records are documents (its first field is CODIES).

-- The custom form whose window is active in this session (0: none).
CREATE FUNCTION pkg_customform_setcodcustom(pcod numeric) RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM set_config('PKG_CUSTOMFORM.CODCUSTOM', COALESCE(pcod, 0)::text, false);
END $$;

CREATE VIEW v_docgen_ies AS
  SELECT coddoc AS codies, nrdoc, datadoc, valoare, obs FROM docgen;
