-- The workstation prints the affected-documents list as the central firm defines it.
\ir ../central/635_dirty223_lista223.sql
