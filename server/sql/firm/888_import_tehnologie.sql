-- What the technology import of the project window matches and links: the operations by their external code
-- (only the active ones), and a recipe's material line by its own code (CODMAT, the key of the line unless given),
-- which the project nodes made from the line keep as CODPRODMAT.
ALTER TABLE noper ADD COLUMN IF NOT EXISTS activ numeric DEFAULT 1, ADD COLUMN IF NOT EXISTS codextern varchar(50);

CREATE OR REPLACE FUNCTION qlv_prodmat_codmat() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.codmat := COALESCE(NEW.codmat, NEW.codprodmat);
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS prodmat_codmat ON prodmat;
CREATE TRIGGER prodmat_codmat BEFORE INSERT ON prodmat FOR EACH ROW EXECUTE FUNCTION qlv_prodmat_codmat();
