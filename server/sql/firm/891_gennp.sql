-- Production completion reporting: the session's working tables that the reporting window's five cursors read
-- (articles, materials per article, materials centralised, residues, labour) and the routines that empty them.
-- Quantities that the centralisation sums keep a base-unit companion "<column>_p".

DELETE FROM qlv_temp_def WHERE nume IN ('tmp_gennp_art', 'tmp_gennp_mat', 'tmp_gennp_matc', 'tmp_gennp_rez',
  'tmp_gennp_man');
INSERT INTO qlv_temp_def (nume, baza, coloane) VALUES
  ('tmp_gennp_art', NULL,
   'nrdoc numeric, datadoc date, denumire varchar(200), codextern varchar(50), gestloccont varchar(500), '
   'den_um1 varchar(30), pret numeric(20,5) DEFAULT 0, programat numeric(20,5) DEFAULT 0, '
   'predat numeric(20,5) DEFAULT 0, restpf numeric(20,5) DEFAULT 0, realizat numeric(20,5) DEFAULT 0, '
   'raportat numeric(20,5) DEFAULT 0, r_predat numeric(20,5) DEFAULT 0, rebut numeric(20,5) DEFAULT 0, '
   'den_angajat varchar(200), fisamas varchar(100), avizat varchar(10), den_ums varchar(30), d1 numeric, '
   'd2 numeric, d3 numeric, raportatum1 numeric(20,5) DEFAULT 0, utilaj varchar(200), schimb numeric DEFAULT 0, '
   'nrdoccli numeric, codintern varchar(50), obscli varchar(500), codintr1 numeric, codobiect numeric, '
   'codcomanda1 numeric, codprogramf1 numeric, codcmdprodmat numeric, codgestnir numeric, codioartnir numeric, '
   'termen date, paritate numeric(20,5) DEFAULT 1, umsec numeric'),
  ('tmp_gennp_mat', NULL,
   'denumire varchar(200), codextern varchar(50), codintern varchar(50), echivstring varchar(50), '
   'den_um1 varchar(30), stoc numeric(20,5) DEFAULT 0, transferat numeric(20,5) DEFAULT 0, '
   'unitar numeric(20,8) DEFAULT 0, total numeric(20,5) DEFAULT 0, consumat numeric(20,5) DEFAULT 0, '
   'realizat numeric(20,5) DEFAULT 0, programat numeric(20,5) DEFAULT 0, raportat numeric(20,5) DEFAULT 0, '
   'den_um_1 varchar(30), d1 numeric, d2 numeric, d3 numeric, raportatum1 numeric(20,5) DEFAULT 0, '
   'stoct numeric(20,5) DEFAULT 0, codobiect numeric, codarticol numeric, codgest numeric, echivalenta numeric, '
   'codcomanda1 numeric, codprogramf1 numeric, paritate numeric(20,5) DEFAULT 1, zecimale numeric, umsec numeric, '
   'unitar_p numeric(20,8) DEFAULT 0, total_p numeric(20,5) DEFAULT 0, consumat_p numeric(20,5) DEFAULT 0, '
   'realizat_p numeric(20,5) DEFAULT 0, programat_p numeric(20,5) DEFAULT 0, raportat_p numeric(20,5) DEFAULT 0'),
  ('tmp_gennp_matc', NULL,
   'denumire varchar(200), denumireekiv varchar(200), codextern varchar(50), den_um1 varchar(30), '
   'stoc numeric(20,5) DEFAULT 0, raportat numeric(20,5) DEFAULT 0, transfer numeric(20,5) DEFAULT 0, '
   'stoct numeric(20,5) DEFAULT 0, cantekiv numeric(20,5) DEFAULT 0, stoctekiv numeric(20,5) DEFAULT 0, '
   'codobiect numeric, consumat numeric(20,5) DEFAULT 0, realizat numeric(20,5) DEFAULT 0, '
   'programat numeric(20,5) DEFAULT 0'),
  ('tmp_gennp_rez', NULL,
   'denumire varchar(200), codextern varchar(50), gestloccont varchar(500), den_um1 varchar(30), '
   'pret numeric(20,5) DEFAULT 0, unitar numeric(20,8) DEFAULT 0, total numeric(20,5) DEFAULT 0, '
   'predat numeric(20,5) DEFAULT 0, realizat numeric(20,5) DEFAULT 0, programat numeric(20,5) DEFAULT 0, '
   'raportat numeric(20,5) DEFAULT 0, um1 varchar(30), d1 numeric, d2 numeric, d3 numeric, '
   'raportatum1 numeric(20,5) DEFAULT 0, codgestnir numeric, codioartnir numeric, codobiect numeric, '
   'codarticol numeric, codcomanda1 numeric, codprogramf1 numeric'),
  ('tmp_gennp_man', NULL,
   'den_op varchar(60), total numeric(20,5) DEFAULT 0, realizat numeric(20,5) DEFAULT 0, '
   'programat numeric(20,5) DEFAULT 0, raportat numeric(20,5) DEFAULT 0, rebutate numeric(20,5) DEFAULT 0, '
   'refacute numeric(20,5) DEFAULT 0, den_tarif varchar(100), tarif numeric(20,5) DEFAULT 0, '
   'ore numeric(20,5) DEFAULT 0, valoare numeric(20,2) DEFAULT 0, nrop numeric, detalii varchar(200), '
   'datastartc varchar(5), datastopc varchar(5), tu numeric(15,4) DEFAULT 0, obs varchar(250), '
   'codcmdprodman numeric, codprogramf1 numeric, codcomanda1 numeric, codobiect numeric');

-- What the cursors read: emptied before each new take-over.
CREATE OR REPLACE FUNCTION pkg_gennp_clearcrs() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  DELETE FROM tmp_gennp_art;
  DELETE FROM tmp_gennp_mat;
  DELETE FROM tmp_gennp_matc;
  DELETE FROM tmp_gennp_rez;
  DELETE FROM tmp_gennp_man;
END $$;

-- Every working table the filling writes; today those are the cursors' own.
CREATE OR REPLACE FUNCTION pkg_gennp_cleartemps() RETURNS void LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM pkg_gennp_clearcrs();
END $$;
