-- The partners' monthly records also carry their accounting type and block kind (read by the constants holder).
ALTER TABLE npart1 ADD COLUMN anstart numeric, ADD COLUMN lunastart numeric, ADD COLUMN codiopart numeric,
  ADD COLUMN tipblocaj numeric DEFAULT 0;
