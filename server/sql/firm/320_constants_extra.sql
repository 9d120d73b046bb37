-- The partners' monthly records also carry their accounting type and block kind (read by the constants holder).
ALTER TABLE npart1 ADD COLUMN anstart numeric, ADD COLUMN lunastart numeric, ADD COLUMN codiopart numeric,
  ADD COLUMN tipblocaj numeric DEFAULT 0;
-- Status records of the files sent to the tax office also keep their kind (19: e-invoices), user and file.
ALTER TABLE statusdecl ADD COLUMN tipdoc numeric, ADD COLUMN username varchar(30), ADD COLUMN filename varchar(255);
