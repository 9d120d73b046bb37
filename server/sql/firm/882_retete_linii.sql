-- Recipe lines as the recipe window fills them: a tool's article, its parity and unit; a result's remarks; the
-- display columns the window writes into the working tables of results, tools and equivalents.
ALTER TABLE prodsdv ADD COLUMN IF NOT EXISTS codobiect numeric, ADD COLUMN IF NOT EXISTS paritate numeric(15,7) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS codum numeric;
ALTER TABLE prodrez ADD COLUMN IF NOT EXISTS obs varchar(200);

UPDATE qlv_temp_def SET coloane = 'denum varchar(30)' WHERE nume = 'tmp_prodsdv';
UPDATE qlv_temp_def SET coloane = coloane || ', codarticol numeric, codintern varchar(50), codextern varchar(50), '
                                             'denum varchar(30)'
 WHERE nume = 'tmp_prodrez' AND position('codintern' IN coloane) = 0;
UPDATE qlv_temp_def SET coloane = coloane || ', um numeric, den_um varchar(30)'
 WHERE nume = 'tmp_prodmatechiv' AND position('den_um' IN coloane) = 0;
