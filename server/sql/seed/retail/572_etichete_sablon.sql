-- The workstation prints the same shelf label as the central firm.
\ir ../central/572_etichete_sablon.sql
