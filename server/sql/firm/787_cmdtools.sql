-- Order-line tools: the average stock level per subunit that "Asigurare stoc mediu" brings the order to.
ALTER TABLE nartobjsubunit ADD COLUMN IF NOT EXISTS stocmed numeric(15,3);
