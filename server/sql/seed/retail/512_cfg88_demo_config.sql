-- The demo list's stored configuration, as on the central server.
\ir ../central/512_cfg88_demo_config.sql
