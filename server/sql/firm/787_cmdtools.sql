-- Order-line tools: the stock level per subunit that "Asigurare stoc mediu" brings the order to, the statistical
-- class of an article that narrows it.
ALTER TABLE nartobjsubunit ADD COLUMN IF NOT EXISTS stocmed numeric(15,3);
ALTER TABLE nart ADD COLUMN IF NOT EXISTS clasastatist numeric;
