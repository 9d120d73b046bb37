-- The sales window's commands on recipes, equivalents and credit notes: the article a line stood for before it
-- was replaced by an equivalent (or the article a credit-note difference is about), the custody mark of a line,
-- the materials of a recipe with their dimensions and first-unit quantities, and the equivalents a recipe allows for
-- one of its materials.
ALTER TABLE iesiri1 ADD COLUMN IF NOT EXISTS codobiectorig numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS custodie numeric DEFAULT 0;
UPDATE qlv_temp_def SET coloane = coloane || ', codobiectorig numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%codobiectorig%';
UPDATE qlv_temp_def SET coloane = coloane || ', custodie numeric'
 WHERE nume IN ('tmp_iesiri1', 'iesiri1_man') AND coloane NOT LIKE '%, custodie numeric%';

ALTER TABLE prodmat ADD COLUMN IF NOT EXISTS codmat numeric,
  ADD COLUMN IF NOT EXISTS cantum1 numeric(15,7) DEFAULT 0, ADD COLUMN IF NOT EXISTS d1 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS d2 numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS d3 numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS indexlocal numeric DEFAULT 0, ADD COLUMN IF NOT EXISTS valoare numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codreteta numeric DEFAULT 0;

-- The material's code is its key under the name the recipe queries use. A plain column kept by a trigger, not a
-- generated one: the recipe package writes rows back from their working copy column for column.
UPDATE prodmat SET codmat = codprodmat WHERE codmat IS DISTINCT FROM codprodmat;
CREATE OR REPLACE FUNCTION prodmat_codmat() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.codmat := NEW.codprodmat;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS prodmat_codmat ON prodmat;
CREATE TRIGGER prodmat_codmat BEFORE INSERT OR UPDATE ON prodmat FOR EACH ROW EXECUTE FUNCTION prodmat_codmat();

-- An equivalent of a recipe's material: PARITATE of it replaces one base unit of the material.
CREATE TABLE IF NOT EXISTS prodmatechiv (codprodmatechiv numeric PRIMARY KEY, codmat numeric, codobiect numeric,
  paritate numeric DEFAULT 1);


-- The article's minimum mark-up percent, against which the sales window's mark-up list shows a loss.
ALTER TABLE nartobj ADD COLUMN IF NOT EXISTS adaosexceptie numeric DEFAULT 0;

-- The output line a reception made by an output document belongs to (a weighed batch finds its reception by it).
ALTER TABLE nirstoc ADD COLUMN IF NOT EXISTS codies1 numeric;
UPDATE qlv_temp_def SET coloane = coloane || ', codies1 numeric'
 WHERE nume = 'tmp_nirstoc' AND coloane NOT LIKE '%codies1%';
