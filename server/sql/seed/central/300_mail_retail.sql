-- Central server: which workstation's live data the firm and user ANA watch, the firm's mail servers, the
-- addresses of a contact, a management unit and an agent, and a document with attached files.

-- The firm watches workstation 1 from 2024.1 and workstation 2 only from 2024.5; ANA (user 2) watches 2.
INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES
  (20, 1, 20, 'POSTRETINFOSOC', 'Postul retail urmarit de firma', 0),
  (21, 2, 21, 'POSTRETINFOSOCUSR', 'Postul retail urmarit de utilizator', 0);
INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid, valafis) VALUES
  (20, 20, 2024, 1, 0, '1'),
  (21, 20, 2024, 5, 0, '2'),
  (22, 21, 2024, 1, 2, '2');
INSERT INTO constval (valoare, codconstluna) VALUES ('1', 20), ('2', 21), ('2', 22);

INSERT INTO qlvadmin.servmail (codservmail, denumire, servermail, portmail, domeniumail) VALUES
  (1, 'Server firma', 'smtp.firma.ro', 587, 'firma.ro'),
  (2, 'Agentie marketing', 'mail.agentie.example', 465, 'agentie.example');
UPDATE qlvadmin.firma SET codserver = 1 WHERE codfirma = 1;

-- Partner 1's delivery point shares the head office's e-mail and telephone.
INSERT INTO nagenda (codagenda, codpart, email, strada, codlocalit, telefon, sediusocial) VALUES
  (10, 1, 'alfa@client.example', 'Str. Fabricii', 2, '0264 000 003', 0);
INSERT INTO nagenda (codagenda, codgest, email, telefon) VALUES (11, 1, 'raft@demo.example', '021 000 0011');
INSERT INTO nagenda (codagenda, codpers, email, telefon) VALUES (12, 1, 'maria.popescu@demo.example', '0722 000 012');
INSERT INTO nperscontact (codpersc, codpart, nume, prenume, telefon, email, functie, tip, implicit) VALUES
  (1, 2, 'POP', 'ION', '0722 000 001', 'ion.pop@client.example,vanzari@client.example', 'Achizitii', 1, 1),
  (2, 2, 'DUMITRU', 'ELENA', '0733 000 002', NULL, 'Director', 1, 1);

-- Output document 1 (type 5) has two attached files.
INSERT INTO documente (coddocument, tipdoc, coddoc, numefisier) VALUES
  (1, 5, 1, 'contract.pdf'), (2, 5, 1, 'aviz.pdf'), (3, 6, 1, 'altul.pdf');
DO $$ BEGIN PERFORM setval('seq_documente_coddocument', 100); END $$;
