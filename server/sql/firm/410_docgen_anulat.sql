-- A generic document can be cancelled: the edit forms open a cancelled document (anulat <> 0) read only.
-- The working table TMP_DOCGEN is made like DOCGEN at log-on, so it carries the flag as well; the post
-- procedure leaves it as the server set it.
ALTER TABLE docgen ADD COLUMN IF NOT EXISTS anulat numeric DEFAULT 0;
