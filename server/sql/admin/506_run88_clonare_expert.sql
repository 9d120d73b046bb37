-- An expert list made from a template id: the template's catalogue row is copied under the new id and name,
-- once; the copy keeps every other column of the template (columns added later included).
CREATE OR REPLACE FUNCTION pkg_list_utils_clonareexpert(ptemplate numeric, pnou numeric, pnume varchar) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM lists WHERE listid = pnou AND listver = 0) THEN
    RETURN;
  END IF;
  INSERT INTO lists
  SELECT (jsonb_populate_record(NULL::lists, to_jsonb(l) || jsonb_build_object('listid', pnou, 'name', pnume,
                                'denumire', pnume, 'codlists', nextval('seq_lists_cod')))).*
    FROM lists l WHERE l.listid = ptemplate AND l.listver = 0;
END $$;
