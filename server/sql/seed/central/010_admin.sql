-- Central server: the administration seed. Firm 1 DEMO is the central firm (schema demo), with a short
-- postal code, a Bucharest sector and partner 1 as its fiscal representative; firm 3 is a locked firm
-- without a schema, for the blocked-firm cases.
\ir ../common/admin.sql

INSERT INTO qlvadmin.firma (codfirma, denfirma, skemafirma, email, numeadmin, prenumeadmin, codfiscal, nrj, sector,
                            strada, nr1, bloc, scara, etaj, ap, codlocalit, capitals, telefon1, telefon2, fax, idfirma,
                            version, isqlvretail, codpostal, tipreprezentant, codreprezentant, blocat, generat) VALUES
  (1, 'DEMO SRL', 'DEMO', 'office@demo.example', 'POPESCU', 'MARIA', 'RO12345674', 'J40/1/2024', '3',
   'Str. Lalelelor', '10', 'A1', '2', '3', '12', 4, 12345.5, '021 000 0001', NULL, '021 000 0009', 'DEMO',
   23.091, 0, '123', 0, 1, 0, 1),
  (3, 'BLOCATA SRL', 'BLOCATA', NULL, NULL, NULL, 'RO22222229', 'J40/3/2024', NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, 2, 200, NULL, NULL, NULL, 'BLOCATA', 23.091, 0, NULL, 0, 0, 1, 1);
UPDATE qlvadmin.utilizator SET firmaactiva = NULL, codfirmadef = 1;
INSERT INTO qlvadmin.restrictuser (coduser, codfirma, codsubunit) VALUES (2, 1, 2);

-- Mail account of user 1 on server 1 for firm 1 (none for the others).
INSERT INTO qlvadmin.usermail (coduser, codserver, codfirma, username, parola, fromaddress, semnatura, port,
                               servermail, domain, authtype, usetls) VALUES
  (1, 1, 1, 'demo@firma.ro', qlvadmin.qlv_cripteaza_parola_mail('parola-demo'), 'demo@firma.ro', 'Cu stima, DEMO SRL',
   587, 'smtp.firma.ro', 'firma.ro', 1, 1);
-- One stored configuration file.
INSERT INTO qlvadmin.quelvarcfg (codcfg, modul, tip, fname, doc) VALUES (1, -1, 1, 'QuelvarList_495.ini', '\x5b537472696e67735d0a');
DO $$ BEGIN PERFORM setval('qlvadmin.seq_quelvarcfg_codcfg', 100); END $$;
