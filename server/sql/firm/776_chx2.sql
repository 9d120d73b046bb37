-- The article an article object belongs to, as the server's functions of one argument answer it (0 for an
-- unknown object): the VAT percentage of a returned input line is read through it.
CREATE OR REPLACE FUNCTION pkg_selectarticole_getartofobject(quelvar_result INOUT numeric, pcodobiect INOUT numeric)
LANGUAGE sql STABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((SELECT o.codarticol FROM nartobj o WHERE o.codobiect = pcodobiect), 0), pcodobiect
$$;

-- The input document a returned output line gives back, as shown on the line ("AE<nr>/<date>").
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS infodocretur varchar(100);
UPDATE qlv_temp_def SET coloane = coloane || ', infodocretur varchar(100)'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%infodocretur%';
