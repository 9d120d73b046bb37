-- Statement import: the national-bank code by which a bank's statement dialect is chosen.
ALTER TABLE nbank ADD COLUMN IF NOT EXISTS codbnr varchar(20);
