-- The workstation prints the price-change labels list as the central firm defines it.
\ir ../central/558_lbl95_lista495.sql
