-- Central firm DEMO: the shared nomenclatures, the two workstations, and what is queued for them.
\ir ../common/firm.sql

INSERT INTO postretail (cod, id, denumire, numefirma) VALUES
  (1, 'POS1', 'Casa 1', 'RETAIL1'),
  (2, 'POS2', 'Casa 2', 'RETAIL2');
INSERT INTO ngest (codgest, den_gest, codsubunit, gmaster, codpostretail) VALUES
  (1, 'Magazin - raft', 2, 1, 1),
  (2, 'Depozit central', 3, 1, NULL),
  (3, 'Magazin - rezerva', 2, 0, 1),
  (4, 'Casa 2 - raft', 2, 0, 2);

-- An object the workstation does not have yet: it arrives with its first price.
INSERT INTO nartobj (codobiect, codarticol, denumire, codintern, codextern) VALUES
  (6, 4, 'Cafea 250g decofeinizata', 'C002', '5940000000066');
INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES (6, 6, 2024, 1);

-- Current prices of the central firm (codpretm = object * 10 + category).
INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, anstart, lunastart, datamodif) VALUES
  (11, 1, 1, 4.50, 2024, 3, TIMESTAMP '2024-03-10 09:00:00'),
  (12, 1, 2, 3.90, 2024, 1, TIMESTAMP '2024-01-05 08:00:00'),
  (21, 2, 1, 7.20, 2024, 3, TIMESTAMP '2024-03-10 09:00:00'),
  (41, 4, 1, 18.90, 2024, 1, TIMESTAMP '2024-01-05 08:00:00'),
  (51, 5, 1, 3.50, 2024, 3, TIMESTAMP '2024-03-10 09:00:00'),
  (61, 6, 1, 21.00, 2024, 3, TIMESTAMP '2024-03-10 09:00:00');
INSERT INTO pretmamb (codpretmamb, codobiect, codcatpret, pret) VALUES (1, 5, 1, 0.50);

-- The price queue: four changes pending for POS1, one it took already, two pending for POS2.
INSERT INTO syncpretretail (codsyncpret, codpostretail, codobiect, codcatpret, pretvechi, pretnou, data, sincronizat) VALUES
  (1, 1, 4, 1, 18.50, 18.90, TIMESTAMP '2024-01-05 08:00:00', 1),
  (2, 1, 1, 1, 4.20, 4.50, TIMESTAMP '2024-03-10 09:00:00', 0),
  (3, 1, 2, 1, 6.90, 7.20, TIMESTAMP '2024-03-10 09:00:00', 0),
  (4, 1, 5, 1, 3.20, 3.50, TIMESTAMP '2024-03-10 09:01:00', NULL),
  (5, 1, 6, 1, NULL, 21.00, TIMESTAMP '2024-03-10 09:02:00', 0),
  (6, 2, 1, 2, 3.70, 3.90, TIMESTAMP '2024-03-10 09:00:00', 0),
  (7, 2, 4, 1, 18.50, 18.90, TIMESTAMP '2024-03-10 09:00:00', 0);
DO $$ BEGIN PERFORM setval('seq_syncpretretail_cod', 100); END $$;

-- Promotions: 1 new for POS1, 2 changed (POS1 has an older version), 3 deleted (POS1 still has it).
INSERT INTO promo (codpromo, denumire, datastart, datastop, tippromo, activ) VALUES
  (1, 'Lapte 2+1 gratis', DATE '2024-03-01', DATE '2024-03-31', 1, 1),
  (2, 'Cafea -10%', DATE '2024-03-01', DATE '2024-04-30', 0, 1);
INSERT INTO promopart (codpromopart, codpromo, codpart) VALUES (1, 1, 1);
INSERT INTO promo1 (codpromo1, codpromo, codobiect, cantmin, discount, pretpromo) VALUES
  (1, 1, 2, 3, 0, NULL), (2, 2, 4, 1, 10, NULL), (3, 2, 6, 1, 10, NULL);
INSERT INTO promo1ser (codpromo1ser, codpromo1, serie) VALUES (1, 2, 'LOT2024A');
INSERT INTO promo1cadou (codcadou, codpromo1, codpromo, codobiect, cantitate) VALUES (1, 1, 1, 2, 1);
INSERT INTO promo1cadouser (codpromo1cadouser, codcadou, serie) VALUES (1, 1, 'CADOU-01');
INSERT INTO promosub (codpromosub, codpromo, codsubunit) VALUES (1, 1, 2), (2, 2, 2);
INSERT INTO promoprag (codpromoprag, codpromo, prag, discount) VALUES (1, 2, 100, 5);
INSERT INTO syncpromoretail (codsyncpromo, codpostretail, sincronizat, data, tipmodif, codpromo) VALUES
  (1, 1, 0, TIMESTAMP '2024-03-01 08:00:00', 0, 1),
  (2, 1, 0, TIMESTAMP '2024-03-01 08:05:00', 0, 2),
  (3, 1, NULL, TIMESTAMP '2024-03-01 08:10:00', 1, 3),
  (4, 2, 0, TIMESTAMP '2024-03-01 08:00:00', 0, 1);
DO $$ BEGIN PERFORM setval('seq_syncpromoretail_cod', 100); END $$;

-- Stock: receipts of the workstation's units (1 and 3), of POS2's unit (4) and of the depot (2).
-- Month codes: 2024 * 12 + 1 = 24289 onwards.
INSERT INTO ioart1 (codioart1, codioart, codarticol, alstart, alstop, mg) VALUES
  (1, 1, 1, 24289, 99999, 0),
  (2, 2, 2, 24289, 99999, 0),
  (3, 3, 3, 24289, 99999, 0),
  (4, 4, 4, 24289, 99999, 0),
  (5, 5, 5, 24289, 99999, 3),
  (6, 1, 1, 24200, 24288, 0);
INSERT INTO nir (codnir, nrdoc, datadoc, gest, operat, codpart) VALUES
  (1, '101', DATE '2024-03-01', 1, 1, 2),
  (2, '102', DATE '2024-03-02', 3, 1, 2),
  (3, '103', DATE '2024-03-03', 1, 0, 2),
  (4, '104', DATE '2024-03-04', 4, 1, 2),
  (5, '105', DATE '2024-03-05', 2, 1, 2);
INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantitate, rest) VALUES
  (1, 1, 1, 1, 1, 50, 20),
  (2, 1, 1, 1, 1, 30, 10),
  (3, 1, 1, 2, 2, 40, 25),
  (4, 2, 3, 4, 4, 12, 12),
  (5, 2, 3, 5, 5, 60, 60),
  (6, 3, 1, 2, 2, 99, 99),
  (7, 4, 4, 1, 1, 15, 15),
  (8, 5, 2, 4, 4, 100, 100),
  (9, 1, 1, 3, 3, 1, 1);

-- Loyalty totals: partner 1 holds points at both workstations.
INSERT INTO totalpuncte (codtotalpuncte, codpart, codpostretail, codpunctaj, puncte, valoare) VALUES
  (1, 1, 1, 1, 20, 2.00),
  (2, 1, 2, 1, 50, 5.00),
  (3, 1, 2, 2, 10, 1.00);
