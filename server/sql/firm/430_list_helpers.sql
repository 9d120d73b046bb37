-- Default printout versions of documents, one integer per list, on management units and partners (empty: none).
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS verdisplivrtransf numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS verdisplivrsubunit numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS vernir numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS verfacties numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS verdisplivr numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS vernirtransf numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS vernirsubunit numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS verchitanta numeric;
ALTER TABLE ngest ADD COLUMN IF NOT EXISTS veremulare numeric;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS verfact numeric;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS verdisplivr numeric;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS veravizies numeric;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS verfactaviz numeric;
ALTER TABLE npart ADD COLUMN IF NOT EXISTS verproforma numeric;
