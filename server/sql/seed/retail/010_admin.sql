-- Retail server: its own administration schema, with the workstation's firm RETAIL1 (schema retail1).
\ir ../common/admin.sql

INSERT INTO qlvadmin.firma (codfirma, denfirma, skemafirma, email, codfiscal, nrj, sector, strada, nr1, codlocalit,
                            capitals, idfirma, version, isqlvretail, codpostal, blocat, generat) VALUES
  (2, 'DEMO SRL - Casa 1', 'RETAIL1', 'magazin@demo.example', 'RO12345674', 'J40/1/2024', '3', 'Bd. Unirii', '5', 1,
   200, 'RETAIL1', 23.091, 1, '030167', 0, 1);
UPDATE qlvadmin.utilizator SET codfirmadef = 2;

INSERT INTO qlvadmin.quelvarcfg (codcfg, modul, tip, fname, doc) VALUES (1, -1, 1, 'QuelvarList_495.ini', '\x5b537472696e67735d0a');
DO $$ BEGIN PERFORM setval('qlvadmin.seq_quelvarcfg_codcfg', 100); END $$;
