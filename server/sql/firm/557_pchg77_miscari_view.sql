-- Internal movements as their window reads one of them: the header with its subunit's name.
CREATE OR REPLACE VIEW v_miscari_interne AS
SELECT t.codtransf, t.tipdoc, t.prefixdoc, t.seriadoc, t.nrdoc, t.datadoc, t.valdoc, t.tvadoc, t.subunitatea,
       s.den_subunit, t.anulat, t.operat, t.an, t.luna, t.userid
  FROM transf t
  LEFT JOIN nsubunit s ON s.codsubunit = t.subunitatea;
