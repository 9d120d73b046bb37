-- The hierarchical code lists of articles kept for every firm: CPV (public procurement) and NC (combined
-- nomenclature). A row's COD is its parent's code, '00000000' above the top level; FRUNZA 1 marks a code that can be
-- chosen. The contents are reference data loaded outside the program.
SET search_path TO qlvadmin;

CREATE TABLE IF NOT EXISTS cpv (
  codcpv varchar(20) PRIMARY KEY,
  denumire varchar(500),
  frunza numeric DEFAULT 0,
  cod varchar(20) NOT NULL DEFAULT '00000000'
);
CREATE INDEX IF NOT EXISTS cpv_cod ON cpv (cod);
CREATE TABLE IF NOT EXISTS nc (
  codnc varchar(20) PRIMARY KEY,
  denumire varchar(500),
  frunza numeric DEFAULT 0,
  cod varchar(20) NOT NULL DEFAULT '00000000'
);
CREATE INDEX IF NOT EXISTS nc_cod ON nc (cod);
GRANT SELECT ON cpv, nc TO qlv_users;
