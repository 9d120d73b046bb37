-- Partner classes: one hierarchy in one table, each class under its parent's code (NULL or 0 at the top).
CREATE TABLE IF NOT EXISTS nclasep (
  codclasep integer PRIMARY KEY,
  codparinte integer,
  den_clasep varchar(100) NOT NULL
);
ALTER TABLE nclasep ADD COLUMN IF NOT EXISTS codparinte integer;
