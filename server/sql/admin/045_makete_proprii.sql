-- User-defined document types: documents (ISDOCUMENT 2) that take their numbers from number books (CUCARNET 2)
-- are offered next to the suite's templates.
SET search_path TO qlvadmin;

CREATE TABLE IF NOT EXISTS maketeproprii (
  iddocument numeric PRIMARY KEY,
  prefix varchar(30),
  denumire varchar(100),
  caption varchar(100),
  isdocument numeric DEFAULT 0,
  cucarnet numeric DEFAULT 0
);
