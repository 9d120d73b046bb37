-- The recipe's labour lines as the labour grid shows them: the operation's code, the TPI time in hours and the
-- Gantt column.
UPDATE qlv_temp_def SET coloane = coloane || ', codextern varchar(30), tpih numeric(15,7), bara varchar(1)'
 WHERE nume = 'tmp_prodman' AND coloane NOT LIKE '%tpih%';

-- The recipes a selection chose for the user (CodProdComp, CodObiect, Cant, Pret, UserID), and the propagation of a
-- recipe's measurement sheet to them: each chosen recipe's sheet becomes a copy of this one's.
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_prodcomp_man', NULL, 'codprodcomp numeric, codobiect numeric, cant numeric, pret numeric, userid numeric')
ON CONFLICT (nume) DO NOTHING;

CREATE OR REPLACE FUNCTION qlv_prodcomp_alese(pcodprodcomp numeric) RETURNS SETOF numeric LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  RETURN QUERY SELECT DISTINCT t.codprodcomp FROM pg_temp.tmp_prodcomp_man t
   WHERE t.userid IS NOT DISTINCT FROM qlv_userid() AND t.codprodcomp <> pcodprodcomp
     AND EXISTS (SELECT 1 FROM prodcomp p WHERE p.codprodcomp = t.codprodcomp);
END $$;

CREATE OR REPLACE FUNCTION pkg_prodcomp_propagafisa(pcodprodcomp numeric) RETURNS void LANGUAGE plpgsql
SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM prodmas m WHERE m.codprodcomp IN (SELECT qlv_prodcomp_alese(pcodprodcomp));
  INSERT INTO prodmas (codprodmas, codprodcomp, indexlocal, descriere, frecventa, metoda, denumire, codobiect)
    SELECT nextval('seq_generator_doc'), t.cod, s.indexlocal, s.descriere, s.frecventa, s.metoda, s.denumire,
           s.codobiect
      FROM prodmas s CROSS JOIN qlv_prodcomp_alese(pcodprodcomp) t(cod)
     WHERE s.codprodcomp = pcodprodcomp
     ORDER BY t.cod, s.indexlocal;
END $$;

-- The measurement sheet's row height (lines of text) and its one-line display.
ALTER TABLE prodcomp ADD COLUMN IF NOT EXISTS hfactor numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS nohfactor numeric DEFAULT 0;
