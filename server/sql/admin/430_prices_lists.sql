-- A list's name: a new list must take a name that is free in its list set.
ALTER TABLE qlvadmin.lists ADD COLUMN IF NOT EXISTS name varchar(200);
