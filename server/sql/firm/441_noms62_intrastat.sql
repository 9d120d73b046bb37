-- The Intrastat code lists: transaction nature (1), delivery terms (2) and transport mode (3), each code valid
-- between two months (year * 12 + month); alegere 1 marks the codes that may be chosen.
CREATE TABLE IF NOT EXISTS nintrastat (codnintrastat numeric PRIMARY KEY);
ALTER TABLE nintrastat ADD COLUMN IF NOT EXISTS tip numeric, ADD COLUMN IF NOT EXISTS alegere numeric DEFAULT 1,
  ADD COLUMN IF NOT EXISTS simbol varchar(30), ADD COLUMN IF NOT EXISTS denumire varchar(200),
  ADD COLUMN IF NOT EXISTS obs varchar(200), ADD COLUMN IF NOT EXISTS alstart numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS alstop numeric DEFAULT 999999;
CREATE INDEX IF NOT EXISTS nintrastat_tip ON nintrastat (tip);
